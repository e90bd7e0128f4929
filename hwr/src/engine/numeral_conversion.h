// Numerals in Sino-Korean digit and unit syllables on EUC-KR text: the pass
// that joins a number split by spaces (삼천 오백만) before a sentence is
// split into words, and the conversion of a numeral word into Arabic digits
// (삼천오백만 → 35000000) for index terms.
#ifndef QD_HWR_ENGINE_NUMERAL_CONVERSION_H
#define QD_HWR_ENGINE_NUMERAL_CONVERSION_H

#include <cstddef>

namespace qd::hwr::engine {

// Removes the spaces inside numbers in place: a token ending in a unit
// syllable joins the numeral word after it, and the removed space moves
// behind the joined number, so the text keeps its length. The following
// word must itself begin with a numeral (a digit, a digit syllable or a
// unit syllable): a unit of measure alone (원) stays a word of its own.
// A null text is left alone.
void JoinNumeralWords(char* text);

// Converts the numeral at the start of text into Arabic digits, followed by
// the text after it. Returns '+' when the whole text was a numeral that
// changed, '#' when it was plain ASCII digits, '$' when text followed the
// numeral, and 0 when the text does not begin with a numeral (the output is
// then the text unchanged). The output never holds more than capacity
// bytes, its NUL included: a longer result is cut, never inside a two-byte
// character. A capacity of 0 writes nothing.
char ConvertNumeralText(const char* text, char* output, std::size_t capacity);

} // namespace qd::hwr::engine

#endif
