// Text in and out of the example programs. Arguments, lines of standard
// input and files arrive as UTF-8 and the libraries take UTF-16, so every
// example converts through these two functions, which use the Unicode
// library's buffer converters (buffer_converters.h). An ill-formed UTF-8
// sequence becomes U+FFFD, so a bad byte shows in the output instead of
// silently ending the text there.
#ifndef EXAMPLE_TEXT_H
#define EXAMPLE_TEXT_H

#include "buffer_converters.h"
#include "text_encoding.h"

#include <string>
#include <vector>

namespace example {

// UTF-8 to zero-terminated UTF-16. A text never needs more UTF-16 units
// than it has bytes, so one call converts it all.
inline std::vector<unsigned short> Utf16(const std::string& utf8) {
  CharToChar16BufferConverter converter;
  converter.Initialize(CharEncoding::UTF8(), Char16Encoding::UTF16());
  std::vector<unsigned short> units(utf8.size() + 1);
  const char* in = utf8.data();
  unsigned short* out = units.data();
  converter.Convert(in, in + utf8.size(), out, units.data() + utf8.size(), true);
  units.resize(static_cast<size_t>(out - units.data()));
  units.push_back(0);
  return units;
}

// UTF-16 to UTF-8: at most three bytes for each unit.
inline std::string Utf8(const unsigned short* units, size_t length) {
  Char16ToCharBufferConverter converter;
  converter.Initialize(Char16Encoding::UTF16(), CharEncoding::UTF8());
  std::string utf8(3 * length, '\0');
  const unsigned short* in = units;
  char* out = &utf8[0];
  converter.Convert(in, units + length, out, utf8.data() + utf8.size(), true);
  utf8.resize(static_cast<size_t>(out - utf8.data()));
  return utf8;
}

// The same for a zero-terminated text.
inline std::string Utf8(const unsigned short* units) {
  size_t length = 0;
  while (units[length] != 0) ++length;
  return Utf8(units, length);
}

} // namespace example

#endif
