// The search of romanised names in Arabic text by sound, single-word and
// multi-word, on arbitrary text, pattern, offsets, direction and flags.
//
// Input: one byte of control bits (bit 0 backward, bit 1 the whole-match
// call instead of the search, bit 2 a result of the wrong mode), one byte
// of match flags (bits 0..2 as they are, bit 3 the katakana flag), one byte
// each for before and after (taken modulo the text length + 3, minus 1, so
// that invalid offsets occur too), one byte for the pattern length, then
// UTF-16 units (little endian): the pattern, then the text. Text and
// pattern live in buffers of exactly their length.
#include <cstdint>
#include <vector>

#include "fuzz_input.h"
#include "qd_fuzzy_arabic_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t bits = in.Byte();
  const uint8_t flagBits = in.Byte();
  const uint8_t beforeByte = in.Byte();
  const uint8_t afterByte = in.Byte();
  const size_t patternLength = in.Byte();
  std::vector<uint16_t> units = in.RestUnits();
  const size_t split = patternLength < units.size() ? patternLength : units.size();
  const std::vector<unsigned short> pattern(units.begin(), units.begin() + split);
  const std::vector<unsigned short> text(units.begin() + split, units.end());

  const int n = static_cast<int>(text.size());
  const int m = static_cast<int>(pattern.size());
  const int before = beforeByte % (n + 3) - 1;
  const int after = afterByte % (n + 3) - 1;
  const bool backward = (bits & 1) != 0;
  const bool whole = (bits & 2) != 0;
  const int flags = (flagBits & 7) | ((flagBits & 8) ? FUZZY_ARABIC_KATAKANA : 0);

  fuzzy_search_result result{(bits & 4) ? 0 : 1, -7, -7, -7};
  // Empty vectors give null pointers, which the searches must refuse.
  const unsigned short* t = text.empty() ? nullptr : text.data();
  const unsigned short* p = pattern.empty() ? nullptr : pattern.data();
  const int rc = whole ? fuzzy_Arabic_match(t, n, p, m, &result, flags)
                       : fuzzy_Arabic_search(t, n, p, m, &result, before, after, backward ? 1 : 0);
  bool valid = (bits & 4) == 0 && n > 0 && m > 0;
  if (!whole) valid = valid && before >= 0 && before <= after && after <= n;
  QD_FUZZ_CHECK(valid ? rc == 0 || rc == 1 : rc == -1);
  if (rc != 1) {
    QD_FUZZ_CHECK(result.score == -7 && result.start == -7 && result.end == -7);
    return 0;
  }
  QD_FUZZ_CHECK(result.score >= 0 && result.score <= 4);
  QD_FUZZ_CHECK(0 <= result.start);
  // With the prefix flag the end is an offset in the pattern.
  if (whole && (flags & FUZZY_ARABIC_PREFIX)) {
    QD_FUZZ_CHECK(result.end <= m);
  } else {
    QD_FUZZ_CHECK(result.start <= result.end && result.end <= n);
  }
  return 0;
}
