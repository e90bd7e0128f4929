// UTF-8 and UTF-16 conversions of the name cleaner: its rules and word lists
// arrive in UTF-8, its texts are UTF-16, its messages UTF-8. Ill-formed
// input is converted leniently (each bad sequence becomes U+FFFD) rather
// than cut short.
#ifndef KYT_ARABIC_NAMES_CLEANER_TEXT_H
#define KYT_ARABIC_NAMES_CLEANER_TEXT_H

#include <cstddef>
#include <string>

#include "qd_ustring.h"

namespace QD_VORLIX {

qd_ustring Utf8ToUtf16(const char* text, size_t length);
std::string Utf16ToUtf8(const qd_ustring& text);

} // namespace QD_VORLIX

#endif
