// Foldings of single UTF-16 units for case, width and kana, and diacritic
// stripping, used to normalise names before they are compared. Each returns
// the unit unchanged when no rule applies; surrogates are never changed.
#ifndef QD_XTRANSFORMS_H
#define QD_XTRANSFORMS_H

#include "qd_utils_export.h"

namespace QD_UTIL {

// Simple case mappings of Unicode 4.0.1.
QD_UTILS_EXPORT unsigned short ToUppercase16(unsigned short unit);
QD_UTILS_EXPORT unsigned short ToLowercase16(unsigned short unit);

// Halfwidth and fullwidth forms (the narrow and wide compatibility
// decompositions, and the ideographic space); each is the other's inverse.
QD_UTILS_EXPORT unsigned short ToHalfwidth16(unsigned short unit);
QD_UTILS_EXPORT unsigned short ToFullwidth16(unsigned short unit);

// Hiragana to katakana and back.
QD_UTILS_EXPORT unsigned short ToKatakana16(unsigned short unit);
QD_UTILS_EXPORT unsigned short ToHiragana16(unsigned short unit);

// The base letter of a Latin, Greek, Cyrillic or Hebrew letter.
QD_UTILS_EXPORT unsigned short StripDiacritics16(unsigned short unit);

// Loose foldings for comparison: fullwidth and halfwidth forms to their
// standard forms, capitals to small letters, hiragana to katakana.
QD_UTILS_EXPORT unsigned short ToGenericWidth16(unsigned short unit);
QD_UTILS_EXPORT unsigned short ToGenericCase16(unsigned short unit);
QD_UTILS_EXPORT unsigned short ToGenericKana16(unsigned short unit);

} // namespace QD_UTIL

#endif
