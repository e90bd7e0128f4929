// The high-frequency word dictionary hfwords.dic: frequent words with their
// analyses written out, taken as they stand instead of analysing the word.
// One process-wide table, loaded by the first engine start-up that asks
// for it and kept (never reloaded, also not from another directory) for
// the life of the process.
//
// The file is EUC-KR text, one entry per line, sorted by the words as
// unsigned bytes (lookups rely on the order; it is not checked). A line
// beginning with ";" is a comment. A line's word is its first blank-
// delimited token and must begin with a KS X 1001 Hangul syllable; after
// the line's first TAB follow 7-character analysis codes without
// separators: tag letter ('c' compound noun, 'u' noun of subtag u, else
// the tag itself), stem length in bytes ('2'-'9', 'a'-'h' for 10-17),
// pattern letter, pre-final and copula codes (hexadecimal digits), noun
// suffix code ('0'-'3'), one character nobody reads. Lines are read 511
// bytes at a time and lose their last byte, the line feed (so does a last
// line without one). An entry keeps at most its first 10 codes, as many
// as a word holds candidates.
#ifndef QD_HWR_ENGINE_HIGH_FREQ_WORDS_H
#define QD_HWR_ENGINE_HIGH_FREQ_WORDS_H

#include "engine/engine_options.h"
#include "engine/sentence_record.h"

namespace qd::hwr::engine {

constexpr long MaxHighFreqWords = 299999;
constexpr long kHighFreqPoolBytes = 3500000;
constexpr int kMaxHighFreqCodes = MaxWordCandidates;

// Reads DicDirPath + "hfwords.dic" with ReadHighFreqDicFile.
int LoadHighFreqDic(const EngineOptions* options);

// Returns 0 on success or when the table already holds entries, 1 when
// the file cannot be opened. Overflow of the entry count or of the string
// pool stops reading with a message on the standard error stream; entries
// read before stay.
int ReadHighFreqDicFile(const char* path);

// The compiled codes of a word (EUC-KR), 4 bytes each and ended by a zero
// byte, or null when the word is not listed or does not begin with a KS X
// 1001 Hangul syllable.
const unsigned char* LookupHighFreqWord(const char* word);

// When the word is listed: the word's candidates are reset and filled from
// its codes (cost 10, 20, ... in file order, all selected), its status
// becomes 'H', and the result is true. A code whose stem is longer than
// the word, or whose rest does not fit the particle or ending field, gives
// no candidate; an entry left without any is no hit. Texts stay EUC-KR.
bool ApplyHighFreqWord(const char* word, WordRecord* record);

// The number of entries loaded.
long HighFreqWordCount();

// Empties the table so that the next load reads a file again. The engine
// never calls it (the table lives as long as the process); tests and fuzz
// targets that load several files in one process do.
void ResetHighFreqDic();

} // namespace qd::hwr::engine

#endif
