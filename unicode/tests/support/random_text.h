// Random UTF-16 and UTF-32 texts that mix valid text with the faults the
// converters must survive: lone surrogates, reversed pairs and values above
// U+10FFFF.
#ifndef QD_UNICODE_TESTS_SUPPORT_RANDOM_TEXT_H
#define QD_UNICODE_TESTS_SUPPORT_RANDOM_TEXT_H

#include <random>
#include <vector>

namespace random_text {

// Never contains a zero unit.
inline std::vector<unsigned short> Utf16(std::mt19937& rng, std::size_t length) {
  std::vector<unsigned short> text;
  std::uniform_int_distribution<int> kind(0, 9);
  while (text.size() < length) {
    switch (kind(rng)) {
    case 0: text.push_back(static_cast<unsigned short>(0xD800 + rng() % 0x400)); break; // lone high
    case 1: text.push_back(static_cast<unsigned short>(0xDC00 + rng() % 0x400)); break; // lone low
    case 2:
    case 3: { // a proper pair
      unsigned c = 0x10000 + rng() % 0x100000;
      text.push_back(static_cast<unsigned short>(0xD800 + ((c - 0x10000) >> 10)));
      text.push_back(static_cast<unsigned short>(0xDC00 + (c & 0x3FF)));
      break;
    }
    case 4: text.push_back(static_cast<unsigned short>(0x20 + rng() % 0x5F)); break;
    default: {
      unsigned short u;
      do u = static_cast<unsigned short>(1 + rng() % 0xFFFF);
      while (u >= 0xD800 && u <= 0xDFFF);
      text.push_back(u);
    }
    }
  }
  return text;
}

// Never contains a zero unit.
inline std::vector<unsigned int> Utf32(std::mt19937& rng, std::size_t length) {
  std::vector<unsigned int> text;
  std::uniform_int_distribution<int> kind(0, 9);
  while (text.size() < length) {
    switch (kind(rng)) {
    case 0: text.push_back(0x110000 + rng() % 0x1000000); break;
    case 1: text.push_back(0x80000000u | rng()); break;
    case 2: text.push_back(0xD800 + rng() % 0x800); break;
    case 3:
    case 4: text.push_back(0x10000 + rng() % 0x100000); break;
    default: text.push_back(1 + rng() % 0xFFFF);
    }
  }
  return text;
}

} // namespace random_text

#endif
