// One word through the engine: the routing of a word to the analysis its
// characters call for (Hangul, mixed, non-Hangul, or an over-long text
// ending in a full stop), and the single-word entry that also ranks the
// candidates, which automatic spacing uses to ask whether a stretch of
// text reads as one word.
#ifndef QD_HWR_ENGINE_WORD_ANALYSIS_H
#define QD_HWR_ENGINE_WORD_ANALYSIS_H

#include "engine/engine_options.h"
#include "engine/sentence_record.h"

namespace qd::hwr::engine {

// The classes AnalyzeWord routes by.
enum WordClass : int {
  kHangulWordClass = 0,    // double-byte units only
  kMixedWordClass = 1,     // one-byte characters before a double-byte end
  kNonHangulWordClass = 2, // ends in a one-byte character
  kLongSentenceClass = 3,  // more than 50 bytes ending in "."
};

// Resets the word's status, counts and every field of its ten candidates.
void ClearWordAnalyses(WordRecord* word);

// The class of a word's text (engine text; a byte 0x01-0x0C before a byte
// 0xA1-0xFE is a converted KS symbol and counts as a double-byte unit).
int ClassifyWord(const char* text);

// Clears the word's analyses and analyses `text` (the word in engine
// text) into it by its class; returns the WordStatus ('S', 'W' or 'F'),
// which is also stored. The word's own text is only reported in statusText.
int AnalyzeWord(const char* text, WordRecord* word, EngineOptions* options);

// Analyses and ranks one word given in the input code (EUC-KR when
// HangulCodeInput is 1): the word's text becomes `text`, its status
// AnalyzeWord's, and SelectCandidates orders the candidates. A text longer
// than kWordTextBytes only empties the selection (selectedCount 0).
void AnalyzeSingleWord(const char* text, WordRecord* word, EngineOptions* options);

} // namespace qd::hwr::engine

#endif
