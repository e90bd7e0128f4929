// The two name-particle matchers on arbitrary patterns and texts: neither
// may read outside the pattern or the text, and neither may claim more
// characters than the text has.
//
// Input: one byte, the pattern's length; that many pattern bytes (copied
// into a buffer of exactly that size plus the terminator, so that a read
// past it is caught); the rest is the text as UTF-16 units.
#include <memory>

#include "fuzz_input.h"
#include "popular_spelling/ar_regexp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const size_t n = in.Byte();
  std::unique_ptr<char[]> pattern(new char[n + 1]);
  for (size_t k = 0; k < n; ++k) {
    const char c = static_cast<char>(in.Byte());
    pattern[k] = c == 0 ? 'a' : c;
  }
  pattern[n] = 0;
  const std::vector<uint16_t> units = in.RestUnits();
  const qd_ustring text(units.begin(), units.end());

  QD_FUZZ_CHECK(ar_regexp(text, pattern.get()) <= text.size());
  QD_FUZZ_CHECK(ar_tail_regexp(text, pattern.get()) <= text.size());
  return 0;
}
