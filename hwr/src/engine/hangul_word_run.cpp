/*
 * Takes one Hangul word from its raw splits to a final status. Candidates are proposed, checked
 * against the dictionaries, then joined by whole-word and pre-analysed readings; the full route
 * turns to guessing when that does not end in kWordAnalysed. WordStatus carries the outcome from
 * step to step, so their order matters.
 */
#include "engine/hangul_word_run.h"

#include <cstring>

#include "engine/candidate_appends.h"
#include "engine/candidate_verification.h"
#include "engine/hangul_word_analysis.h"
#include "engine/pre_analysed_words.h"
#include "engine/word_guessing.h"

namespace qd::hwr::engine {

void AddWholeWordCandidate(const char* text, int kind, WordRecord* word, EngineOptions* options) {
  WordCandidate* slot = nullptr;
  if (word->candidateCount >= MaxWordCandidates) {
    ReportWordStatus(options, kStatusCandidatesFull, *word);
    if (word->candidates[MaxWordCandidates - 1].category != 0) {
      return;
    }
    word->candidateCount = MaxWordCandidates;
    slot = &word->candidates[MaxWordCandidates - 1];
  } else {
    if (word->candidateCount < 0) {
      word->candidateCount = 0;
    }
    slot = &word->candidates[word->candidateCount++];
  }
  *slot = WordCandidate{};
  slot->tag = kind == kWholeWordParticle ? 'j' : 'e';
  CopyField(slot->stem, kStemCapacity, text, std::strlen(text));
  slot->pattern = kPatternWholeWord;
  slot->category = kPresumedCategory;
}

int AnalyseHangulWordRun(const char* text, WordRecord* word, EngineOptions* options) {
  // Must precede VerifyCandidates, whose own status would otherwise be overwritten.
  word->WordStatus = kWordFallback;
  const int whole = AnalyseHangulWord(text, word, options);
  VerifyCandidates(word);
  if (whole == kWholeWordParticle || whole == kWholeWordEnding) {
    // Added after the verification, so this reading does not pass through it and brings its own
    // category.
    AddWholeWordCandidate(text, whole, word, options);
    word->WordStatus = kWordAnalysed;
  }
  AddPreAnalysedCandidate(text, word);
  return word->WordStatus;
}

int AnalyzeHangulRoute(const char* text, WordRecord* word, EngineOptions* options) {
  if (AnalyseHangulWordRun(text, word, options) != kWordAnalysed) {
    // The guess's result replaces whatever lesser status the run left.
    word->WordStatus = GuessCandidates(text, word) == 0 ? kWordFallback : kWordGuessed;
  }
  return word->WordStatus;
}

} // namespace qd::hwr::engine
