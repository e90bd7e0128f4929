// Pieces the text-conversion benchmarks share: writing a code point as
// UTF-8 while generating a text, and one whole conversion through iconv.
#ifndef QD_BENCH_TEXT_H
#define QD_BENCH_TEXT_H

#include <iconv.h>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace bench_text {

// Appends one code point (up to U+10FFFF) as UTF-8.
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

// Converts the whole input from a reset state; the benchmark texts are
// valid, so a failure ends the program. Returns the bytes written.
inline size_t Iconv(iconv_t cd, const char* in, size_t inBytes, char* out, size_t outBytes) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in);
  char* dst = out;
  size_t left = outBytes;
  if (iconv(cd, &src, &inBytes, &dst, &left) == static_cast<size_t>(-1)) std::abort();
  return outBytes - left;
}

} // namespace bench_text

#endif
