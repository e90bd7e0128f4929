// Text helpers of the Arabic name-model tests.
#ifndef KYT_TESTS_ARABIC_NAMES_TEXT_H
#define KYT_TESTS_ARABIC_NAMES_TEXT_H

#include <string>
#include <string_view>

#include "qd_ustring.h"

namespace arabicnamestest {

inline qd_ustring U(std::u16string_view text) { return qd_ustring(text.begin(), text.end()); }
inline std::u16string S(const qd_ustring& text) { return std::u16string(text.begin(), text.end()); }

} // namespace arabicnamestest

#endif
