// The orthography-tolerant Arabic search, literal and root mode, on
// arbitrary text, pattern, positions and option bits.
//
// Input: one byte of option bits (bit 0 backward, 1 ASCII case, 2 marks,
// 3 root, 4 anchored, 5 whole end, 6 a result of the wrong version), one
// byte each for the index and the start (taken modulo the text length + 3,
// minus 1, so that invalid positions occur too), one byte for the pattern
// length, then UTF-16 units (little endian): the pattern, then the text.
// Text and pattern live in buffers of exactly their length.
#include <cstdint>
#include <vector>

#include "fuzz_input.h"
#include "qd_arabic_orthographic_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t bits = in.Byte();
  const uint8_t indexByte = in.Byte();
  const uint8_t startByte = in.Byte();
  const size_t patternLength = in.Byte();
  std::vector<uint16_t> units = in.RestUnits();
  const size_t split = patternLength < units.size() ? patternLength : units.size();
  const std::vector<unsigned short> pattern(units.begin(), units.begin() + split);
  const std::vector<unsigned short> text(units.begin() + split, units.end());

  int flags = 0;
  const int flagOf[] = {ARABIC_SEARCH_BACKWARD, ARABIC_SEARCH_IGNORE_CASE, ARABIC_SEARCH_SKIP_MARKS,
                        ARABIC_SEARCH_ROOT,     ARABIC_SEARCH_ANCHORED,    ARABIC_SEARCH_WHOLE_END};
  for (int b = 0; b < 6; ++b) {
    if (bits & (1 << b)) flags |= flagOf[b];
  }
  const int n = static_cast<int>(text.size());
  const int m = static_cast<int>(pattern.size());
  const int index = indexByte % (n + 3) - 1;
  const int start = startByte % (n + 3) - 1;

  arabic_search_result result{(bits & 0x40) ? 0 : 1, -7, -7};
  // Empty vectors give null pointers, which the search must refuse.
  const int rc = QD_UTIL::Arabic_search(text.empty() ? nullptr : text.data(), n,
                                        pattern.empty() ? nullptr : pattern.data(), m, &result,
                                        index, start, flags);
  const bool valid = (bits & 0x40) == 0 && n > 0 && m > 0 && index >= 0 && start >= index &&
                     start <= n && ((flags & ARABIC_SEARCH_ROOT) == 0 || m <= 20);
  QD_FUZZ_CHECK(valid ? rc == 0 || rc == 1 : rc == -1);
  if (rc != 1) {
    QD_FUZZ_CHECK(result.start == -7 && result.end == -7);
    return 0;
  }
  const bool backward = (flags & ARABIC_SEARCH_BACKWARD) != 0;
  QD_FUZZ_CHECK(0 <= result.start && result.start <= result.end);
  QD_FUZZ_CHECK(result.end <= (backward ? index : n));
  if (!backward) QD_FUZZ_CHECK(result.start >= start);
  return 0;
}
