// The character classes by which the Korean analyzer cuts its buffer.
#ifndef QD_HWR_KOREAN_CHAR_CLASSES_H
#define QD_HWR_KOREAN_CHAR_CLASSES_H

#include <cstdint>

namespace qd::hwr::internal {

// A Hangul syllable, a compatibility jamo, or a Hanja that KS X 1001 codes
// (asked of the EUC-KR encoder).
bool IsKoreanCharacter(std::uint16_t unit);
// Script Latin and category Nd.
bool IsLatinDigit(std::uint16_t unit);
// A-Z, a-z and their full-width forms.
bool IsLatinLetter(std::uint16_t unit);
// TAB, LF, CR, space, U+0085, U+00A0, U+2028, U+3000.
bool IsKoreanWhiteSpace(std::uint16_t unit);
// Comma, full stop and their full-width forms.
bool IsNumberSeparator(std::uint16_t unit);
bool IsControl(std::uint32_t cp);
bool IsPunctuation(std::uint32_t cp);
bool IsSymbol(std::uint32_t cp);
bool IsDefined(std::uint32_t cp);
// The utilities' script system, 0 when unknown.
int ScriptOf(std::uint32_t cp);

} // namespace qd::hwr::internal

#endif
