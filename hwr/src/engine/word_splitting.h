// The splitter that cuts a short text into at most MaxSentenceWords words
// and settles every word without Hangul at once.
//
// The text is still in the input code (EUC-KR/CP949 when HangulCodeInput
// is 1): a byte of 0x80 or more begins a double-byte character, 0xFF a
// 3-byte unit copied whole. A word ends at a blank, before most ASCII
// punctuation (a run of it is a word of its own), before a KS X 1001
// symbol, and at the word limits (36 bytes for a run of KS symbols, 50 for
// any other word; status 151 when a word is cut). Numbers with "," or ".",
// hyphenated and dotted words, mail addresses and the possessive 's stay
// whole. Hangul words are left for word analysis.
//
// Status codes: 150 the sentence text was stored cut to 108 bytes, 151 a
// word was cut at 50 bytes, 152 a settled word was cut to 39 bytes, 162 two
// words were stored and the rest is not read, 101 an invalid double-byte
// sequence (its lead byte is dropped).
#ifndef QD_HWR_ENGINE_WORD_SPLITTING_H
#define QD_HWR_ENGINE_WORD_SPLITTING_H

#include "engine/engine_options.h"
#include "engine/sentence_record.h"

namespace qd::hwr::engine {

constexpr int kStatusSentenceCut = 150;
constexpr int kStatusWordCut = 151;
constexpr int kStatusTwoWords = 162;
constexpr int kStatusInvalidDoubleByte = 101;

// Splits `text` into the record's words and returns their number.
int SplitSentence(const char* text, SentenceRecord* sentence, EngineOptions* options);

// Copies the next token from `position` into `output` (kWordTextBytes + 1
// bytes) and returns the position after it, or null when only blanks
// remain. `doubleByteCount` receives the number of double-byte characters,
// `hanjaCount` the number of Hanja among them.
const char* NextWordToken(char* output, const char* position, int* doubleByteCount, int* hanjaCount,
                          EngineOptions* options);

// Gives a word without Hangul its single final candidate.
void SetNonHangulWord(WordRecord* word, const char* text, int hanjaCount, EngineOptions* options);

} // namespace qd::hwr::engine

#endif
