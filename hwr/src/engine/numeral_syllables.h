// The two syllable tests that numeral recognition and numeral conversion
// share, on EUC-KR text: the Sino-Korean digit syllables and the
// power-of-ten unit syllables.
#ifndef QD_HWR_ENGINE_NUMERAL_SYLLABLES_H
#define QD_HWR_ENGINE_NUMERAL_SYLLABLES_H

namespace qd::hwr::engine {

// The ASCII digit ('1' to '9') of the digit syllable (일 이 삼 사 오 육 칠
// 팔 구) at the start of the text, or 0 for any other text.
char DigitOfSyllable(const char* text);

// Whether the text starts with one of the units 십, 백, 천, 만, 억, 조.
bool IsUnitSyllable(const char* text);

} // namespace qd::hwr::engine

#endif
