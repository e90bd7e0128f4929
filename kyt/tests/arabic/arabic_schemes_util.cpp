/*
 * Converts text in two calls, one for the length and one for the writing, and returns UTF-8 that a
 * test can compare. Both overloads wrap their calls in lambdas for one shared template, so the
 * plain functions and a caller's own object meet identical checks. The checks record a failure
 * without ending the test, hence the marker strings returned on bad lengths.
 */
#include "arabic_schemes_util.h"

#include <gtest/gtest.h>

#include <vector>

#include "letter_engine_util.h"

namespace arabic_test {

namespace {

// U+FDD0 is a Unicode noncharacter, so ordinary text does not contain it and an overwritten guard
// unit shows.
constexpr uint16_t kGuard = 0xFDD0;

template <class Count, class Write>
std::string Protocol(const std::u16string& text, Count count, Write write) {
  const long L = count();
  EXPECT_GE(L, 0) << Utf8(text);
  if (L < 0) return "<error>";
  std::vector<uint16_t> buffer(static_cast<size_t>(L) + 2, kGuard);
  const long written = write(buffer.data(), L + 1);
  EXPECT_GE(written, 0) << Utf8(text);
  EXPECT_LE(written, L) << Utf8(text);
  EXPECT_EQ(buffer[static_cast<size_t>(L) + 1], kGuard) << Utf8(text);
  // The expectations above do not stop execution, so this return keeps a bad count from indexing
  // outside the buffer below.
  if (written < 0 || written > L) return "<overrun>";
  EXPECT_EQ(buffer[static_cast<size_t>(written)], 0) << "unterminated: " << Utf8(text);
  for (long i = 0; i < written; ++i) EXPECT_NE(buffer[static_cast<size_t>(i)], 0) << Utf8(text);
  return Utf8(std::u16string(buffer.begin(), buffer.begin() + written));
}

} // namespace

std::string Transliterated(ARTRANS_SCHEME scheme, const std::u16string& text) {
  const long n = static_cast<long>(text.size());
  return Protocol(
      text, [&] { return ARTRANS_PrecomputeLength(scheme, Units(text), n); },
      [&](uint16_t* out, long capacity) {
        return ARTRANS_Transliterate(scheme, Units(text), n, out, capacity);
      });
}

std::string Transliterated(QD_ArabicTransliterate& object, ARTRANS_SCHEME scheme,
                           const std::u16string& text) {
  const unsigned n = static_cast<unsigned>(text.size());
  return Protocol(
      text, [&] { return static_cast<long>(object.PrecomputeLength(scheme, Units(text), n)); },
      [&](uint16_t* out, long capacity) {
        return static_cast<long>(
            object.Transliterate(scheme, Units(text), n, out, static_cast<unsigned>(capacity)));
      });
}

} // namespace arabic_test
