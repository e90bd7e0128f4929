// Base64 with the standard alphabet and '=' padding, without line breaks.
#ifndef QD_BASE64_H
#define QD_BASE64_H

#include "qd_utils_export.h"

#include <string>

namespace qd {
namespace base64 {

QD_UTILS_EXPORT std::string base64_encode(const unsigned char* data, unsigned length);

// Decodes up to the first '=' or the first character outside the alphabet and
// ignores the rest; a single leftover character yields nothing. Malformed
// input is not reported.
QD_UTILS_EXPORT std::string base64_decode(const std::string& text);

} // namespace base64
} // namespace qd

#endif
