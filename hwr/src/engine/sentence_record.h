// The records that carry one short text through the engine: the sentence
// with at most MaxSentenceWords words, and each word with its candidates
// and their selection. The caller zeroes a SentenceRecord before use; every
// text field stays NUL-terminated inside its capacity.
#ifndef QD_HWR_ENGINE_SENTENCE_RECORD_H
#define QD_HWR_ENGINE_SENTENCE_RECORD_H

#include <cstdint>

#include "engine/word_candidate.h"

namespace qd::hwr::engine {

constexpr int MaxSentenceWords = 2;
constexpr int kSentenceTextBytes = 108; // stored bytes, NUL not counted
constexpr int kWordTextBytes = 54;

// WordStatus letters (0 before analysis).
constexpr std::int32_t kWordAnalysed = 'S';
constexpr std::int32_t kWordGuessed = 'W';
constexpr std::int32_t kWordFallback = 'F';
constexpr std::int32_t kWordHighFrequency = 'H';

struct WordRecord {
  char text[kWordTextBytes + 1];
  std::int32_t WordStatus;
  std::int32_t candidateCount;
  WordCandidate candidates[MaxWordCandidates];
  std::uint8_t selectedCount;
  std::uint8_t order[MaxWordCandidates];
};

struct SentenceRecord {
  char text[kSentenceTextBytes + 1];
  std::int32_t SentenceEndType; // 'I' "!", 'D' ".", 'Q' "?", 'T' otherwise
  std::int32_t wordCount;
  WordRecord words[MaxSentenceWords];
};

} // namespace qd::hwr::engine

#endif
