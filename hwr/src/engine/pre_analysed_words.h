// The pre-analysed word dictionary jov-rma.dic: words whose complete
// analysis is stored, copied into a word's candidates as they are. One
// process-wide table, filled by the engine's initialisation and read by
// the analysis.
//
// The file is EUC-KR text. Lines beginning with ";" are comments; every
// other line holds the word, its stem, a CategoryTable string and then
// pairs of a morpheme and a one-letter tag (e ending, j particle, c the
// copula 이, f pre-final endings, s noun suffix, t copula form, W
// auxiliary), separated by blanks or any of ( + , < >. Keys must ascend.
//
// Faulty lines are skipped with a status left in statusCode and the line
// in statusText: 37 no noun suffix, 38 no copula form, 39 a pre-final
// syllable that is none, 40 an unknown tag, a morpheme without its tag or
// one longer than its field, 41 an unknown category. Loading stops at a
// key out of order (32), at 4,999 entries (33) and when the 40,000-byte key
// pool is full (34); what was loaded before stays usable.
#ifndef QD_HWR_ENGINE_PRE_ANALYSED_WORDS_H
#define QD_HWR_ENGINE_PRE_ANALYSED_WORDS_H

#include "engine/engine_options.h"
#include "engine/sentence_record.h"

namespace qd::hwr::engine {

constexpr int kStatusPreAnalysedMissing = 31;
constexpr int kStatusKeyOutOfOrder = 32;
constexpr int kStatusPreAnalysedFull = 33;
constexpr int kStatusKeyPoolFull = 34;
constexpr int kStatusNoSuffix = 37;
constexpr int kStatusNoCopulaForm = 38;
constexpr int kStatusNoPrefinal = 39;
constexpr int kStatusBadTag = 40;
constexpr int kStatusUnknownCategory = 41;

constexpr int kMaxPreAnalysedWords = 4999;
constexpr int kPreAnalysedKeyPool = 40000;

// Loads DicDirPath + "jov-rma.dic", replacing the table. Returns 0, or 1
// with status 31 when the file cannot be opened.
int LoadPreAnalysedWords(EngineOptions* options);

// Empties the table.
void ReleasePreAnalysedWords();

// The number of entries loaded.
int PreAnalysedWordCount();

// The stored candidate of a word (engine text), or null.
const WordCandidate* FindPreAnalysedWord(const char* text);

// When the word is a key: its candidate goes into the word's next slot
// (the last one when all are taken) with selectHint 1, and the word gets
// status 'S'. Returns 1 then, else 0.
int AddPreAnalysedCandidate(const char* text, WordRecord* word);

} // namespace qd::hwr::engine

#endif
