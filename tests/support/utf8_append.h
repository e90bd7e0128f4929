// Writing one code point as UTF-8, for tests and benchmarks that build their
// texts by hand. Every value up to 1FFFFF hex gets its 1- to 4-byte form,
// surrogates included, so that a test can also make ill-formed text on
// purpose; checking the value is the caller's concern.
#ifndef QD_TEST_UTF8_APPEND_H
#define QD_TEST_UTF8_APPEND_H

#include <string>

namespace qdtest {

inline void AppendUtf8(std::string& out, unsigned c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

} // namespace qdtest

#endif
