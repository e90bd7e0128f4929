// The engine's entry for one short text: the text split into words, each
// word analysed and ranked, and the sentence-level steps the options ask
// for (numerals joined, high-frequency words taken as listed, a respelled
// second try for a lone unanalysed word, particle and ending renderings,
// texts back to EUC-KR, the context rules between neighbouring words, the
// preference for known compounds), then the output records.
#ifndef QD_HWR_ENGINE_SENTENCE_ANALYSIS_H
#define QD_HWR_ENGINE_SENTENCE_ANALYSIS_H

#include "engine/analysis_output.h"
#include "engine/engine_options.h"
#include "engine/sentence_record.h"

namespace qd::hwr::engine {

// Analyses `text` (NUL-terminated, in the input code; numeral joining may
// change it in place) into `sentence`, and writes `output` when it is not
// null. statusCode is reset first and holds the last limit reported. The
// result is the number of words stored.
int AnalyzeSentence(char* text, SentenceRecord* sentence, AnalysisOutput* output,
                    EngineOptions* options);

// Runs AnalyzeSentence over a copy of `text` on one process-wide sentence
// record, with the active options and no output, and tells whether some
// analysed word ('S') has a first selection of pattern 2 with a text of at
// least 6 bytes (4 for the first word), of pattern 3 with at least 6 or of
// pattern 11 with at least 4. False without active options.
bool HasLongAnalysedWord(const char* text);

// Tag 'q' with a stem that begins with ", ', ), > or ].
bool IsAfterClosingQuote(const WordCandidate& candidate);

// After a closing quotation mark: a noun reading of the word 인 or 일
// (EUC-KR) loses its category, and the first particle or ending reading
// becomes the only selection. Returns whether such a reading was found.
bool CloseQuoteParticle(WordRecord* word);

// Respells the last syllables of an engine text of at least 6 bytes (시요
// to 시오, 다구 and 라구 to 다고 and 라고, 구요 to 고요, 읍니다 to 습니다);
// returns whether one applied.
bool RespellForReanalysis(char* text);

// Replaces the word's candidates by the selected ones of `reanalysis`,
// copied whole in selection order and all selected; status and text stay.
void MergeReanalysis(WordRecord* word, const WordRecord& reanalysis);

} // namespace qd::hwr::engine

#endif
