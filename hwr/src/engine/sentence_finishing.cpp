/*
 * Finishes the candidate texts in place, in two passes over the clamped word and candidate counts.
 * RestoreContractedParticles has to run before ConvertCandidateTexts, because the syllable it
 * inserts is engine text and the later conversion expects the whole particle in that code.
 */
#include "engine/sentence_finishing.h"

#include <cstring>

#include "engine/code_conversion.h"

namespace qd::hwr::engine {

namespace {

constexpr char kE[] = "\xB5\x41"; // 에, engine text

int WordsOf(const SentenceRecord& sentence) {
  return sentence.wordCount < 0                  ? 0
         : sentence.wordCount > MaxSentenceWords ? MaxSentenceWords
                                                 : sentence.wordCount;
}

int CandidatesOf(const WordRecord& word) {
  return word.candidateCount < 0                   ? 0
         : word.candidateCount > MaxWordCandidates ? MaxWordCandidates
                                                   : word.candidateCount;
}

} // namespace

void RestoreContractedParticles(SentenceRecord* sentence) {
  for (int w = 0; w < WordsOf(*sentence); ++w) {
    WordRecord& word = sentence->words[w];
    for (int i = 0; i < CandidatesOf(word); ++i) {
      WordCandidate& c = word.candidates[i];
      const std::size_t length = std::strlen(c.josa);
      // The result needs length + 3 bytes with its NUL, so a particle is lengthened only while
      // length + 2 is below the capacity.
      if (length == 0 || !(c.josaVariant == 4 || c.josaVariant == 7 || c.josaNormal == 1) ||
          length + 2 >= sizeof c.josa) {
        continue;
      }
      // The ranges overlap, hence memmove; length + 1 takes the NUL along.
      std::memmove(c.josa + 2, c.josa, length + 1);
      std::memcpy(c.josa, kE, 2);
    }
  }
}

void ConvertCandidateTexts(SentenceRecord* sentence) {
  for (int w = 0; w < WordsOf(*sentence); ++w) {
    WordRecord& word = sentence->words[w];
    if (word.WordStatus == kWordHighFrequency) {
      // The status change also drops the mark that protected these texts, so a second pass would
      // convert EUC-KR as if it were engine text.
      word.WordStatus = kWordAnalysed;
      continue;
    }
    for (int i = 0; i < CandidatesOf(word); ++i) {
      WordCandidate& c = word.candidates[i];
      if (c.tag != 'Q') {
        CombinationToEucKrInPlace(c.stem);
      }
      CombinationToEucKrInPlace(c.josa);
      CombinationToEucKrInPlace(c.eomi);
      CombinationToEucKrInPlace(c.auxiliary);
    }
  }
}

} // namespace qd::hwr::engine
