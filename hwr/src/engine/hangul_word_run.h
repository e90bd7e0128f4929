// The analysis of a Hangul word into a word record, as the sentence driver
// runs it for every Hangul word: the particle and predicate splits, the
// verification of their candidates against the dictionaries and the rules
// that give the word its status. Mixed words run it over their Hangul
// tail.
#ifndef QD_HWR_ENGINE_HANGUL_WORD_RUN_H
#define QD_HWR_ENGINE_HANGUL_WORD_RUN_H

#include "engine/engine_options.h"
#include "engine/sentence_record.h"

namespace qd::hwr::engine {

// Analyses `text` (engine text, Hangul only) into the word's candidates
// and returns the word status it earns: 'S' when a dictionary confirmed a
// reading, else another status or 0.
int AnalyseHangulWordRun(const char* text, WordRecord* word, EngineOptions* options);

} // namespace qd::hwr::engine

#endif
