// Numeral words on EUC-KR text: numbers written with Arabic digits,
// Sino-Korean digit syllables and unit syllables (삼천, 1억 2천만, 2,500),
// and whether a unit of measure follows them. Numeral conversion joins and
// converts what this recognises, and keyword extraction uses it to class
// numeral words.
#ifndef QD_HWR_ENGINE_NUMERAL_WORDS_H
#define QD_HWR_ENGINE_NUMERAL_WORDS_H

namespace qd::hwr::engine {

// 0: not a numeral; 1: the whole text is a numeral; 2: a numeral followed
// by a unit word; 3: a numeral followed by other text. With
// unitMayContinue set a unit word may be followed by more text (달러짜리).
// A null or empty text gives 0.
int NumeralWordKind(const char* text, bool unitMayContinue);

// With unitMayContinue set: the text begins with 원, 년, 달러 or 미터.
// With it clear: the text is exactly one of them.
bool IsUnitWord(const char* text, bool unitMayContinue);

// Whether a two-syllable numeral reading is a common word instead (이천,
// 오만, 천사, 조사). lastDigit is the ASCII digit of the last digit
// syllable seen, 0 when there was none.
bool IsNumeralLookalike(const char* text, char lastDigit);

} // namespace qd::hwr::engine

#endif
