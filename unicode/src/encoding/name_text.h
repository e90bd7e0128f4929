// Encoding and variation names between bytes and wide text. Names are ASCII
// by definition (InternalNameEncoding), so these conversions do what the
// ASCII encoding does for them without needing its conversion tables: name
// lookups and names in UTF-16 work before any table library is loaded.
#ifndef QD_UNICODE_ENCODING_NAME_TEXT_H
#define QD_UNICODE_ENCODING_NAME_TEXT_H

#include <string>

#include "qd_strings.h"

namespace qd::unicode::internal::name_text {

// A byte outside ASCII has no character in ASCII: it becomes U+FFFD, as the
// default behaviour would make it.
inline qd_wstring Widen(const char* name) {
  qd_wstring wide;
  if (name == nullptr) return wide;
  for (const char* p = name; *p != 0; ++p) {
    unsigned char byte = static_cast<unsigned char>(*p);
    wide += static_cast<unsigned short>(byte < 0x80 ? byte : 0xFFFD);
  }
  return wide;
}

// False for a null name or one with a unit outside ASCII, which matches no
// name (in ASCII it would become the substitute byte).
template <class Unit>
bool Narrow(const Unit* name, std::string& bytes) {
  bytes.clear();
  if (name == nullptr) return false;
  for (const Unit* p = name; *p != 0; ++p) {
    if (*p > 0x7F) return false;
    bytes += static_cast<char>(*p);
  }
  return true;
}

} // namespace qd::unicode::internal::name_text

#endif
