// The numbered Arabic-to-Latin schemes on arbitrary text, lengths, schemes,
// option words and capacities, through ARTRANS_PrecomputeLength and
// ARTRANS_Transliterate.
//
// Input: a scheme byte (values 6 and 7 are invalid), a 32-bit option word,
// a 16-bit capacity (biased by -8), a length selector byte, then the text as
// 16-bit units. Checks: an error of one function is an error of the other;
// with the caller's protocol (L + 2 units, capacity L + 1) at most L units
// are written, terminated, and the return is their number; with the given
// capacity no unit at or past it changes and the output is terminated.
#include <vector>

#include "fuzz_input.h"
#include "qd_kyt_arabic_schemes.h"

namespace {

constexpr uint16_t kGuard = 0xFDD2;

long SelectLength(uint8_t selector, size_t size) {
  switch (selector % 8) {
  case 0: return -1;
  case 1: return 4294967295L;
  case 2: return 1L << 40;
  case 3: return size == 0 ? 0 : static_cast<long>(selector % size);
  default: return static_cast<long>(size);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const auto scheme = static_cast<ARTRANS_SCHEME>(in.Byte() % 8);
  const int flags = static_cast<int>(in.Word());
  const long capacity = static_cast<long>(in.Unit() % 512) - 8;
  const uint8_t selector = in.Byte();
  const std::vector<uint16_t> text = in.RestUnits();
  const long length = SelectLength(selector, text.size());
  const uint16_t* source = text.empty() ? (selector & 1 ? nullptr : &kGuard) : text.data();

  // A fresh object, so that the persistent letter choices of scheme 2 do
  // not carry over from one input to the next.
  QD_ArabicTransliterate object;
  object.SetOptions(scheme, flags);

  const long L = object.TransliterateUnits(scheme, source, length, nullptr, 0);
  std::vector<uint16_t> buffer(L >= 0 ? static_cast<size_t>(L) + 2 : 2, kGuard);
  const long w =
      object.TransliterateUnits(scheme, source, length, buffer.data(), L >= 0 ? L + 1 : 1);
  QD_FUZZ_CHECK((L < 0) == (w < 0));
  if (L >= 0) {
    QD_FUZZ_CHECK(w <= L);
    QD_FUZZ_CHECK(buffer[static_cast<size_t>(w)] == 0);
    QD_FUZZ_CHECK(buffer[static_cast<size_t>(L) + 1] == kGuard);
  }

  std::vector<uint16_t> small(capacity > 0 ? static_cast<size_t>(capacity) + 8 : 8, kGuard);
  const long r = object.TransliterateUnits(scheme, source, length, small.data(), capacity);
  QD_FUZZ_CHECK((r < 0) == (L < 0));
  const size_t limit = capacity > 0 ? static_cast<size_t>(capacity) : 0;
  for (size_t i = limit; i < small.size(); ++i) QD_FUZZ_CHECK(small[i] == kGuard);
  if (capacity > 0) {
    bool terminated = false;
    for (size_t i = 0; i < limit && !terminated; ++i) terminated = small[i] == 0;
    QD_FUZZ_CHECK(terminated);
  }

  // The plain functions on the process-wide object agree with a fresh one
  // (scheme 2's letter choices left out: they persist).
  const int plain_flags = scheme == ARTRANS_SCHEME_QUENDAL ? (flags & ~0x7) : flags;
  ARTRANS_SetSchemeOptions(scheme, plain_flags);
  const long plain = ARTRANS_PrecomputeLength(scheme, source, length);
  QD_FUZZ_CHECK((plain < 0) == (L < 0));
  ARTRANS_SetSchemeOptions(scheme, 0);
  return 0;
}
