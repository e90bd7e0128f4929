// A word's pieces with a class each, for every split the search finds: the
// sentence level asks which pieces of a word are known nouns, user
// entries or unknown, and the mixed-script splitter asks whether a Hangul
// rest holds unknown pieces.
#ifndef QD_HWR_ENGINE_SEGMENT_PROFILE_H
#define QD_HWR_ENGINE_SEGMENT_PROFILE_H

#include <cstddef>
#include <cstdint>

namespace qd::hwr::engine {

// SegmentClass letters.
enum SegmentClass : char {
  kUserEntrySegment = 'U',  // the piece as a whole is a user-dictionary key
  kOwnPatternSegment = 'D', // the whole word was split by its own pattern
  kKnownNounSegment = 'P',  // a known noun
  kUnknownSegment = 'K',    // an unknown piece
};

constexpr std::size_t kProfilePieces = 16;

struct SegmentProfile {
  std::uint8_t length[kProfilePieces]; // bytes; 0 after the last piece
  char segmentClass[kProfilePieces];   // SegmentClass; 0 after the last piece
  std::int32_t score;
};

// ProfileNounSegments writes at most this many profiles.
constexpr std::size_t kMostSegmentProfiles = 50;

// The profiles of an EUC-KR word, one per split in rank order, into
// `profiles` (room for kMostSegmentProfiles); returns how many (0 when
// nothing was found). A word with one-byte characters gets the one profile
// of its mixed-script pieces; a split with more pieces than a profile
// holds has its last ones joined into the sixteenth.
int ProfileNounSegments(const char* word, SegmentProfile* profiles);

} // namespace qd::hwr::engine

#endif
