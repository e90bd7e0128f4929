// The analysis of a Hangul word into a word record, as the sentence driver
// runs it for every Hangul word: the particle and predicate splits, the
// verification of their candidates against the dictionaries, the whole
// word as a particle or an ending, and the pre-analysed words. Mixed words
// run it over their Hangul tail. Readings guessed for words the
// dictionaries do not confirm are added by the sentence driver after it.
#ifndef QD_HWR_ENGINE_HANGUL_WORD_RUN_H
#define QD_HWR_ENGINE_HANGUL_WORD_RUN_H

#include "engine/engine_options.h"
#include "engine/sentence_record.h"

namespace qd::hwr::engine {

// Analyses `text` (engine text, Hangul only) into the word's candidates
// and returns the word status it earns: 'S' when a dictionary confirmed a
// reading, else the status the verification left ('F', or 'W' for a
// presumed auxiliary reading).
int AnalyseHangulWordRun(const char* text, WordRecord* word, EngineOptions* options);

// The whole route of a Hangul word: AnalyseHangulWordRun, then, when no
// dictionary confirmed a reading, the guesses (word_guessing.h). Returns
// 'S', 'W' when a noun was guessed from known parts, else 'F'; the word's
// status is set to it.
int AnalyzeHangulRoute(const char* text, WordRecord* word, EngineOptions* options);

// The whole word `text` as one particle (kind 1, tag 'j') or one ending
// (kind 2, tag 'e'): pattern 35, category 10. A full word reports status
// 77 and gives up its tenth candidate unless that one has a category.
void AddWholeWordCandidate(const char* text, int kind, WordRecord* word, EngineOptions* options);

} // namespace qd::hwr::engine

#endif
