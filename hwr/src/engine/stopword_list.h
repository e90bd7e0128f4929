// The stop-word list that keyword extraction consults (stopword.dic): a
// process-wide pool of entries, each a marker byte ("*", "0", "1" or "_")
// followed by the word, kept sorted by the word, with a presence table over
// the KS X 1001 syllables that begin a stop word so that most words are
// rejected without a search. The words are in the code of the engine's
// output: EUC-KR, or engine text when HangulCodeOutput is 0.
#ifndef QD_HWR_ENGINE_STOPWORD_LIST_H
#define QD_HWR_ENGINE_STOPWORD_LIST_H

#include "engine/engine_options.h"

namespace qd::hwr::engine {

// Loads StopDicName (a path of its own when it begins with "/" or "\\" or
// has ":" as its second character, else inside DicDirPath). Returns 0, or 1
// with statusCode 51 when the file cannot be opened; a full list leaves
// statusCode 53, a full pool 54, and keeps what was loaded.
int LoadStopwords(EngineOptions* options);

// The marker byte of a stop word, 0 when it is none.
char LookupStopword(const char* text);

} // namespace qd::hwr::engine

#endif
