// The UTF-16 to UTF-8 encoder's block step and fast loop against its
// one-character-at-a-time form and ICU: random texts of script runs (ASCII,
// two-byte, three-byte, the edges between them, proper pairs, unpaired
// surrogates), cut anywhere, at every amount of target room, in both modes.
#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include <random>
#include <string>
#include <vector>

#include "qd_ConvertUTF.h"
#include "strings/utf16_blocks.h"

namespace {

struct Result {
  int rc;
  size_t consumed;
  std::vector<unsigned char> bytes;
  bool operator==(const Result& o) const {
    return rc == o.rc && consumed == o.consumed && bytes == o.bytes;
  }
};

// The encoder's three forms: one character at a time, the fast loop without
// the block step (a processor without SSSE3), and every step.
enum class Form { kScalar, kFastLoop, kAll };

// The target is a heap buffer of exactly `capacity` bytes, so that the
// sanitizer build sees any store past its end.
Result Convert(const std::vector<unsigned short>& units, size_t capacity, int flags, Form form) {
  qd_utf::SetUtf16FastLoopAllowed(form != Form::kScalar);
  qd_utf::SetUtf16BlocksAllowed(form == Form::kAll);
  std::vector<unsigned char> out(capacity);
  const unsigned short* const s = units.data();
  const unsigned short* src = s;
  unsigned char* t = out.data();
  const int rc = qd_ConvertUTF16toUTF8(&src, s + units.size(), &t, out.data() + capacity, flags);
  qd_utf::SetUtf16FastLoopAllowed(true);
  qd_utf::SetUtf16BlocksAllowed(true);
  out.resize(static_cast<size_t>(t - out.data()));
  return Result{rc, static_cast<size_t>(src - s), out};
}

std::string Hex(const std::vector<unsigned short>& units) {
  std::string h;
  char b[8];
  for (unsigned u : units) {
    std::snprintf(b, sizeof b, "%04X ", u);
    h += b;
  }
  return h;
}

// Every form agrees with the scalar one at each given capacity, in both
// modes.
void ExpectSameAsScalar(const std::vector<unsigned short>& units,
                        const std::vector<size_t>& capacities) {
  for (int flags : {strictConversion, lenientConversion}) {
    for (size_t capacity : capacities) {
      const Result off = Convert(units, capacity, flags, Form::kScalar);
      for (Form form : {Form::kFastLoop, Form::kAll}) {
        const Result on = Convert(units, capacity, flags, form);
        ASSERT_TRUE(on == off) << "form " << static_cast<int>(form) << " changes the answer on "
                               << Hex(units) << "capacity " << capacity << " flags " << flags
                               << " rc " << on.rc << "/" << off.rc << " consumed " << on.consumed
                               << "/" << off.consumed;
      }
    }
  }
}

// With ample room, strict mode gives ICU's bytes, or stops where ICU's
// conversion of the whole text first fails: ours converts the longest
// prefix ICU accepts.
void ExpectSameAsIcu(const std::vector<unsigned short>& units) {
  const Result ours = Convert(units, 3 * units.size() + 4, strictConversion, Form::kAll);
  const std::vector<UChar> prefix(units.begin(),
                                  units.begin() + static_cast<std::ptrdiff_t>(ours.consumed));
  std::vector<char> icu(3 * units.size() + 4);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(icu.data(), static_cast<int32_t>(icu.size()), &length, prefix.data(),
              static_cast<int32_t>(prefix.size()), &status);
  ASSERT_TRUE(U_SUCCESS(status)) << Hex(units);
  ASSERT_EQ(std::string(icu.data(), static_cast<size_t>(length)),
            std::string(ours.bytes.begin(), ours.bytes.end()))
      << Hex(units);
  if (ours.rc == conversionOK) {
    ASSERT_EQ(ours.consumed, units.size());
  } else {
    // ICU refuses the text too (an unpaired surrogate, or a high one last).
    std::vector<UChar> all(units.begin(), units.end());
    status = U_ZERO_ERROR;
    u_strToUTF8(icu.data(), static_cast<int32_t>(icu.size()), &length, all.data(),
                static_cast<int32_t>(all.size()), &status);
    ASSERT_TRUE(U_FAILURE(status)) << Hex(units) << " rc " << ours.rc;
  }
}

// Runs of characters of one kind, the kinds weighted towards the block
// step's cases, with one unpaired surrogate in `loneOneIn` units on average.
std::vector<unsigned short> RandomText(std::mt19937& rng, size_t length, unsigned loneOneIn) {
  // first unit, number of units (edges of each length class included)
  static const unsigned kKinds[][2] = {
      {0x20, 0x5F},     {0x00, 0x80},   {0x7F, 2},       {0x80, 0x780},
      {0x410, 0x40},    {0x7FE, 4},     {0x800, 0x80},   {0x4E00, 0x5200},
      {0xAC00, 0x2BA4}, {0xD7F0, 0x10}, {0xE000, 0x100}, {0xFF00, 0x100},
  };
  constexpr unsigned kKindCount = sizeof kKinds / sizeof kKinds[0];
  std::vector<unsigned short> text;
  while (text.size() < length) {
    const unsigned kind = rng() % (kKindCount + 1);
    for (unsigned n = 1 + rng() % 20; n > 0 && text.size() < length; --n) {
      if (rng() % loneOneIn == 0) {
        text.push_back(static_cast<unsigned short>((rng() & 1 ? 0xD800 : 0xDC00) + rng() % 0x400));
      } else if (kind == kKindCount) { // a proper pair
        text.push_back(static_cast<unsigned short>(0xD800 + rng() % 0x400));
        text.push_back(static_cast<unsigned short>(0xDC00 + rng() % 0x400));
      } else if (rng() % 6 == 0) {
        text.push_back(' ');
      } else {
        text.push_back(static_cast<unsigned short>(kKinds[kind][0] + rng() % kKinds[kind][1]));
      }
    }
  }
  text.resize(length); // may cut a pair
  return text;
}

TEST(Utf16Blocks, ShortTextsAtEveryCapacity) {
  std::mt19937 rng(20261227);
  for (int round = 0; round < 300; ++round) {
    const size_t length = 1 + rng() % 90;
    const std::vector<unsigned short> text = RandomText(rng, length, round % 3 == 0 ? 1000000 : 40);
    std::vector<size_t> capacities;
    for (size_t c = 0; c <= 3 * length + 2; ++c) capacities.push_back(c);
    ExpectSameAsScalar(text, capacities);
    ExpectSameAsIcu(text);
  }
}

TEST(Utf16Blocks, LongTextsCutAnywhere) {
  std::mt19937 rng(7);
  for (int round = 0; round < 1500; ++round) {
    const size_t length = 1 + rng() % 600;
    const std::vector<unsigned short> text = RandomText(rng, length, round % 2 ? 1000000 : 150);
    const size_t ample = 3 * length + 2;
    ExpectSameAsScalar(
        text, {ample, ample / 2, length, 1 + rng() % ample, 1 + rng() % ample, 47, 48, 49});
    ExpectSameAsIcu(text);
  }
}

// A surrogate, a pair, a length change or the end at each place of a block,
// amid each kind the step takes.
TEST(Utf16Blocks, EdgeUnitsAtEveryPlace) {
  const unsigned short kFill[] = {'a', 0xE9, 0x7FF, 0x800, 0x4E00, 0xFFFF};
  // single units, proper pairs and a high surrogate before another
  const std::vector<std::vector<unsigned short>> kEdges = {
      {0x7F},           {0x80},           {0x7FF},          {0x800},
      {0xD7FF},         {0xD800},         {0xDBFF},         {0xDC00},
      {0xDFFF},         {0xE000},         {0xFFFF},         {0},
      {0xD800, 0xDC00}, {0xDBFF, 0xDFFF}, {0xD83D, 0xDE00}, {0xD800, 0xD800},
      {0xDC00, 0xD800}, {0xDC00, 0xDC00}, {0xDFFF, 0xDFFF}};
  for (unsigned short fill : kFill) {
    for (const std::vector<unsigned short>& edge : kEdges) {
      for (size_t place = 0; place < 40; ++place) {
        std::vector<unsigned short> text(40, fill);
        for (size_t i = 0; i < edge.size() && place + i < text.size(); ++i)
          text[place + i] = edge[i];
        for (size_t end : {size_t{40}, place + 1}) {
          const std::vector<unsigned short> cut(text.begin(),
                                                text.begin() + static_cast<std::ptrdiff_t>(end));
          std::vector<size_t> capacities;
          for (size_t c = 0; c <= 3 * end + 2; c += 1 + c / 16) capacities.push_back(c);
          ExpectSameAsScalar(cut, capacities);
          ExpectSameAsIcu(cut);
        }
      }
    }
  }
}

} // namespace
