/*
 * Edits a stem by unpacking its text into syllable codes, changing them and packing them back into
 * the same field. A caller that wants to keep the unedited reading appends a copy first and edits
 * one of the two.
 */
#include "engine/stem_edits.h"

#include <cstring>

#include "engine/candidate_appends.h"

namespace qd::hwr::engine {

int StemCodes(const WordCandidate& candidate, CombinationCode* codes) {
  const std::size_t length = strnlen(candidate.stem, kStemCapacity);
  return TextToSyllableCodes(candidate.stem, length, codes, kStemCodeCapacity);
}

void SetStemCodes(WordCandidate* candidate, const CombinationCode* codes, int count) {
  CombinationCode copy[kStemCodeCapacity];
  // Leaves one place for the closing 0, so codes beyond kStemCapacity / 2 are dropped.
  const int kept = count < kStemCodeCapacity - 1 ? count : kStemCodeCapacity - 1;
  for (int at = 0; at < kept; ++at) {
    copy[at] = codes[at];
  }
  copy[kept] = 0;
  CodesToEngineText(copy, candidate->stem, kStemCapacity);
}

void SetLastStemSyllable(WordCandidate* candidate, CombinationCode code) {
  CombinationCode codes[kStemCodeCapacity];
  const int count = StemCodes(*candidate, codes);
  if (count > 0) {
    codes[count - 1] = code;
    SetStemCodes(candidate, codes, count);
  }
}

int AppendCandidateCopy(WordRecord* word, int index) {
  const int slot = word->candidateCount;
  if (slot < 0 || slot >= MaxWordCandidates ||
      !CopyCandidate(&word->candidates[slot], word->candidates[index], slot)) {
    return -1;
  }
  // The count grows only after a successful copy, so a failed one leaves the word's candidates as
  // they were.
  ++word->candidateCount;
  return slot;
}

} // namespace qd::hwr::engine
