// Helpers of the Japanese transform tests: UTF-8 in and out, and a run of a
// transform over a text delivered whole or one code point per window.
#ifndef QD_UNICODE_TESTS_TRANSFORMS_JAPANESE_FIXTURES_H
#define QD_UNICODE_TESTS_TRANSFORMS_JAPANESE_FIXTURES_H

#include <string>
#include <vector>

#include "character_test.h"
#include "normalization/normalization_fixtures.h"

namespace japanese_fixtures {

using normalization_fixtures::Text;

inline Text Decode(const std::string& utf8) {
  Text text;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    unsigned int c = length == 1 ? b : b & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    text.push_back(c);
    i += length;
  }
  return text;
}

inline std::string Encode(const Text& text) {
  std::string s;
  for (unsigned int c : text) {
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | c >> 6);
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | c >> 12);
      s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | c >> 18);
      s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return s;
}

template <class Source>
Text Drain(Source& source) {
  Text out;
  const unsigned int* b = nullptr;
  const unsigned int* e = nullptr;
  while (source.GetBuffer(b, e)) {
    out.insert(out.end(), b, e);
    source.DoneWith(e);
  }
  return out;
}

// The transform T over `in`, in one window or one code point per window.
template <class T, class... Args>
Text RunText(const Text& in, bool oneByOne, Args... args) {
  std::vector<std::size_t> cuts;
  if (oneByOne)
    for (std::size_t i = 1; i < in.size(); ++i) cuts.push_back(i);
  normalization_fixtures::WindowedSource<Char32Source> source(in, cuts);
  T transform(source, args...);
  return Drain(transform);
}

template <class T, class... Args>
std::string Apply(const std::string& in, Args... args) {
  return Encode(RunText<T>(Decode(in), false, args...));
}

// Selects every character but one.
class AllBut : public CharacterTest {
 public:
  explicit AllBut(unsigned int c) : c_(c) {}
  bool Test(unsigned int c) const override { return c != c_; }

 private:
  unsigned int c_;
};

} // namespace japanese_fixtures

#endif
