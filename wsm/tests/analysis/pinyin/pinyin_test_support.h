// Shared by the pinyin tests: building syllable codes and running a converter
// into a buffer of exactly the given size.
#ifndef QD_WSM_TEST_PINYIN_TEST_SUPPORT_H
#define QD_WSM_TEST_PINYIN_TEST_SUPPORT_H

#include "analysis/pinyin/syllable_converters.h"

#include <string>
#include <vector>

namespace qdwsmtest {

inline unsigned short Code(unsigned initial, unsigned tone, unsigned final) {
  return static_cast<unsigned short>(initial << 11 | tone << 8 | final);
}

struct Spelled {
  int result = 0;
  std::u16string text; // the units counted (out - begin)
};

// Runs the converter into a heap buffer of exactly `size` units, so that the
// sanitizer build catches any write past it.
inline Spelled Spell(qd::wsm::internal::x_WUR_ConversionBase& converter, unsigned short code,
                     std::size_t size = 32) {
  std::vector<unsigned short> buffer(size);
  unsigned short* out = buffer.data();
  Spelled s;
  s.result = converter.GenerateSyllable(code, out, buffer.data() + size);
  s.text.assign(buffer.data(), out);
  return s;
}

} // namespace qdwsmtest

#endif
