// Small helpers shared by the matchers and the translator library: the
// internal assertion, ASCII lower-casing, removal of Latin diacritics,
// splitting of 8-bit text and the comparison of floats by units in the last
// place.
#ifndef QD_NM_UTIL_H
#define QD_NM_UTIL_H

#include "qd_ustring.h"
#include "qd_wsm_export.h"

#include <string>
#include <vector>

namespace QDNM {

// Throws InternalException "WSM internal error (report to Quendalcorp):
// assertion failure in file <file> line <line>: <expression>"; never returns.
[[noreturn]] QD_WSM_EXPORT void ThrowAssert(const char* expression, const char* file,
                                            unsigned line);

// Adds 32 to every unit in 'A'..'Z'; nothing else changes.
QD_WSM_EXPORT void LowercaseChars(qd_ustring& text);

// The text with combining marks U+0300..U+036F dropped and the Latin letters
// of the de-diacritisation table (qd_latin_diacritics.h) replaced by their
// plain letters; never longer than the input.
QD_WSM_EXPORT qd_ustring StripAnyDiacritics(const qd_ustring& text);

// The non-empty pieces of the text between separators, in order.
QD_WSM_EXPORT std::vector<std::string> split(std::string text, char separator);

// True when a and b lie at most maxUlps representable floats apart; maxUlps
// must lie in 1 .. 4*1024*1024-1 (otherwise the assertion fails).
QD_WSM_EXPORT bool AlmostEqual2sComplement(float a, float b, int maxUlps);

} // namespace QDNM

#endif
