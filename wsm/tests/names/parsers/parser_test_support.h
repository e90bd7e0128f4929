// Small helpers of the parser tests: UTF-16 literals as qd_ustring, and the
// component strings of a parsed name.
#ifndef QD_WSM_TESTS_PARSER_TEST_SUPPORT_H
#define QD_WSM_TESTS_PARSER_TEST_SUPPORT_H

#include "qd_nm_name.h"
#include "qd_ustring.h"

#include <string>
#include <vector>

namespace qdtest_parsers {

inline qd_ustring U(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }

// A null pointer gives an empty string, so an absent string compares like an empty one. Copying
// stops at the first zero unit.
inline std::u16string S(const unsigned short* s) {
  std::u16string out;
  while (s != nullptr && *s != 0) out += static_cast<char16_t>(*s++);
  return out;
}

inline std::vector<std::u16string> Strings(const QDNM::Name& name) {
  unsigned count = 0;
  // The count comes back through the reference argument. The strings are copied out, so the result
  // may outlive the name.
  const QDNM::NameComponent* const* cs = name.Components(count);
  std::vector<std::u16string> out;
  for (unsigned i = 0; i < count; ++i) out.push_back(S(cs[i]->String()));
  return out;
}

// UTF-8 for failure messages.
inline std::string Utf8(const std::u16string& s) {
  std::string out;
  // Units are encoded one by one, and a 16-bit unit needs at most three bytes: U+00FC gives C3 BC.
  for (char16_t c : s) {
    unsigned u = c;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

} // namespace qdtest_parsers

#endif
