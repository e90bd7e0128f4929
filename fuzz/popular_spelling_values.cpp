// The readers of the popular-spelling dictionaries' values on arbitrary
// text: the pinyin-to-characters entries (separators, fields, numbers) and
// the origin word. The value is copied into a buffer that ends with its
// zero unit, so a read past it is caught.
//
// Input: one byte for the maximum, then the value's UTF-16 units (little
// endian; a zero unit ends the value early, as in a dictionary).
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "popular_spelling/popular_spelling_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const size_t maximum = in.Byte() % 8;
  std::vector<uint16_t> units = in.RestUnits();
  const size_t length = units.size();
  std::unique_ptr<unsigned short[]> value(new unsigned short[length + 1]);
  for (size_t i = 0; i < length; ++i) value[i] = units[i];
  value[length] = 0;
  size_t stored = 0; // the units before the first zero
  while (value[stored] != 0) ++stored;

  const std::vector<qd::kyt::internal::PinyinEntry> entries =
      qd::kyt::internal::ParsePinyinValue(value.get(), maximum);
  QD_FUZZ_CHECK(entries.size() <= maximum);
  size_t characters = 0;
  for (const qd::kyt::internal::PinyinEntry& e : entries) {
    QD_FUZZ_CHECK(!e.characters.empty());
    QD_FUZZ_CHECK(!std::isnan(e.probability));
    for (unsigned short unit : e.characters) QD_FUZZ_CHECK(unit != ';' && unit != '|' && unit != 0);
    characters += e.characters.size();
  }
  QD_FUZZ_CHECK(characters <= stored);

  static const unsigned short kNative[] = {'n', 'a', 't', 'i', 'v', 'e'};
  bool expected = stored == 6;
  for (size_t i = 0; expected && i < 6; ++i) expected = value[i] == kNative[i];
  QD_FUZZ_CHECK(qd::kyt::internal::ValueIsWord(value.get(), "native") == expected);
  return 0;
}
