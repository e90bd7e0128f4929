// Helpers of the numbered-scheme tests: the caller's protocol in one call,
// and a guard that restores a scheme's option word.
#ifndef KYT_TESTS_ARABIC_ARABIC_SCHEMES_UTIL_H
#define KYT_TESTS_ARABIC_ARABIC_SCHEMES_UTIL_H

#include <string>

#include "qd_kyt_arabic_schemes.h"

namespace arabic_test {

// What the Arabic name translator does: L from ARTRANS_PrecomputeLength, a
// buffer of L + 2 units, capacity L + 1. Checks that at most L units are
// written, terminated, that the return value is their number and that the
// unit past the capacity is untouched; returns the text (UTF-8).
std::string Transliterated(ARTRANS_SCHEME scheme, const std::u16string& text);

// The same protocol on a caller's own object.
std::string Transliterated(QD_ArabicTransliterate& object, ARTRANS_SCHEME scheme,
                           const std::u16string& text);

// Sets a scheme's option word of the process-wide object for the guard's
// lifetime (then 0 again).
class SchemeOptions {
 public:
  SchemeOptions(ARTRANS_SCHEME scheme, int flags) : scheme_(scheme) {
    ARTRANS_SetSchemeOptions(scheme, flags);
  }
  ~SchemeOptions() { ARTRANS_SetSchemeOptions(scheme_, 0); }
  SchemeOptions(const SchemeOptions&) = delete;
  SchemeOptions& operator=(const SchemeOptions&) = delete;

 private:
  ARTRANS_SCHEME scheme_;
};

} // namespace arabic_test

#endif
