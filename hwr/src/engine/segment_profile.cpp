/*
 * Describes an EUC-KR word by the byte length and class of its pieces. A word with one-byte
 * characters goes through SplitMixedWord and gets one profile with score 0, its lengths counted in
 * EUC-KR bytes. Other words are converted to engine text and get a profile per alternative from
 * FindNounSplits, with lengths in engine bytes. On both routes SegmentClassOf picks the classes,
 * asking the user dictionary first, and Fill writes the profile.
 */
#include "engine/segment_profile.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/code_conversion.h"
#include "engine/main_dictionary.h"
#include "engine/mixed_word_split.h"
#include "engine/noun_split_search.h"
#include "engine/split_alternative.h"
#include "engine/user_dictionary.h"

namespace qd::hwr::engine {

namespace {

// Where a piece comes from, for its class.
// The engine text of a word can be one byte longer than the word.
constexpr std::size_t kLongestProfiledWord = 254;

enum class PieceSource {
  kAlternativeKnown,   // a split's piece with its known bit
  kAlternativeUnknown, // a split's piece without it
  kWholeOrMixed,       // the whole word, or a mixed-script piece
};

std::string Engine(const char* euc, std::size_t length) {
  std::string piece(euc, length);
  // Room for the one byte the text may grow by and for the terminator.
  std::vector<char> converted(length + 2);
  EucKrToCombination(piece.c_str(), converted.data());
  return converted.data();
}

// SegmentClassOf: the class of an engine-text piece.
char SegmentClassOf(const std::string& piece, PieceSource source, int patternFlag) {
  if (UserDictionaryLookup(piece.c_str()) != 0) {
    return kUserEntrySegment;
  }
  if (patternFlag == 1) {
    return kOwnPatternSegment;
  }
  const auto noun = [&piece] { return MainDictionaryLookupNoun(piece.data(), piece.size()); };
  switch (source) {
  case PieceSource::kAlternativeKnown: return kKnownNounSegment;
  case PieceSource::kAlternativeUnknown:
    // A single syllable without its known bit gets a second chance in the main dictionary; longer
    // pieces stay unknown.
    return piece.size() == 2 && noun() != 0 ? kKnownNounSegment : kUnknownSegment;
  case PieceSource::kWholeOrMixed: return noun() != 0 ? kKnownNounSegment : kUnknownSegment;
  }
  return kUnknownSegment;
}

// Fills a profile from byte lengths and classes, joining pieces beyond the
// sixteenth into it.
void Fill(SegmentProfile& profile, const std::vector<std::size_t>& lengths,
          const std::vector<char>& classes, std::int32_t score) {
  std::memset(&profile, 0, sizeof profile);
  profile.score = score;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const std::size_t slot = i < kProfilePieces ? i : kProfilePieces - 1;
    // With 18 pieces, slot 15 sums the lengths of the last three and keeps the class of the
    // sixteenth.
    profile.length[slot] = static_cast<std::uint8_t>(profile.length[slot] + lengths[i]);
    if (i < kProfilePieces) {
      profile.segmentClass[slot] = classes[i];
    }
  }
}

} // namespace

int ProfileNounSegments(const char* word, SegmentProfile* profiles) {
  const std::size_t n = std::strlen(word);
  if (n == 0) {
    return 0;
  }
  bool mixed = false;
  // Steps of two are enough: up to the first one-byte character every character has two bytes, so
  // that one falls on an even offset. Misalignment after it no longer matters.
  for (std::size_t i = 0; i < n; i += 2) {
    mixed = mixed || static_cast<unsigned char>(word[i]) < 0x80;
  }
  if (mixed) {
    char pieces[kMixedSplitOutputSize];
    int patternFlag = 0;
    int separatorFlag = 0;
    const int count = SplitMixedWord(word, pieces, 0, &patternFlag, &separatorFlag);
    if (count <= 0) {
      return 0;
    }
    std::vector<std::size_t> lengths;
    std::vector<char> classes;
    const char* at = pieces;
    for (int i = 0; i < count; ++i) {
      const std::size_t length = std::strlen(at);
      lengths.push_back(length);
      // The flag is passed as 0, so a mixed-script piece is never classed 'D'.
      classes.push_back(SegmentClassOf(Engine(at, length), PieceSource::kWholeOrMixed, 0));
      at += length + 1;
    }
    Fill(profiles[0], lengths, classes, 0);
    return 1;
  }
  // A piece's length is one byte: longer words have no profile.
  if (n > kLongestProfiledWord) {
    return 0;
  }
  const std::string text = Engine(word, n);
  SplitAlternative alternatives[kSplitAlternativeSlots];
  int patternFlag = 0;
  const int found = FindNounSplits(text.c_str(), alternatives, &patternFlag);
  // A single alternative with no pieces stands for the unsplit word, which becomes one piece.
  if (found == 1 && alternatives[0].count == 0) {
    Fill(profiles[0], {text.size()},
         {SegmentClassOf(text, PieceSource::kWholeOrMixed, patternFlag)}, alternatives[0].score);
    return 1;
  }
  for (int j = 0; j < found; ++j) {
    const SplitAlternative& alternative = alternatives[j];
    std::vector<std::size_t> lengths;
    std::vector<char> classes;
    std::size_t at = 0;
    for (int i = 0; i < alternative.count; ++i) {
      const std::size_t bytes = static_cast<std::size_t>(alternative.length[i]) * 2;
      // Bit i belongs to piece i, so known = 5 marks the first and third. Pieces after the eighth
      // count as unknown.
      const bool known = i < 8 && (alternative.known >> i & 1) != 0;
      lengths.push_back(bytes);
      classes.push_back(SegmentClassOf(
          text.substr(at, bytes),
          known ? PieceSource::kAlternativeKnown : PieceSource::kAlternativeUnknown, patternFlag));
      at += bytes;
    }
    Fill(profiles[j], lengths, classes, alternative.score);
  }
  return found;
}

} // namespace qd::hwr::engine
