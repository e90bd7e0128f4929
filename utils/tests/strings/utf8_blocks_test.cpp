// The UTF-8 decoder's block steps for runs of two- and three-byte sequences
// against its one-character-at-a-time form (the steps turned off) and ICU:
// every lead byte with edge continuation bytes at every place of a block,
// inside runs long enough for the blocks to be taken, and random texts of
// script runs with faults, with ample and short targets.
#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include <random>
#include <string>
#include <vector>

#include "qd_ConvertUTF.h"
#include "strings/utf8_blocks.h"
#include "utf8_append.h"

namespace {

struct Result {
  int rc;
  size_t consumed;
  std::vector<unsigned short> units;
  bool operator==(const Result& o) const {
    return rc == o.rc && consumed == o.consumed && units == o.units;
  }
};

Result Convert(const std::string& bytes, size_t capacity, int flags, bool blocks) {
  qd_utf::SetUtf8BlocksAllowed(blocks);
  std::vector<unsigned short> out(capacity + 1);
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* src = s;
  unsigned short* t = out.data();
  const int rc = qd_ConvertUTF8toUTF16(&src, s + bytes.size(), &t, out.data() + capacity, flags);
  qd_utf::SetUtf8BlocksAllowed(true);
  out.resize(static_cast<size_t>(t - out.data()));
  return Result{rc, static_cast<size_t>(src - s), out};
}

std::string Hex(const std::string& s) {
  std::string h;
  char b[4];
  for (unsigned char c : s) {
    std::snprintf(b, sizeof b, "%02X ", c);
    h += b;
  }
  return h;
}

// Both forms agree, at several capacities and in both modes; a whole
// conversion gives ICU's units, and ICU refuses what we refuse.
void ExpectSameAsScalar(const std::string& bytes) {
  for (int flags : {strictConversion, lenientConversion}) {
    for (size_t capacity : {bytes.size() + 2, bytes.size() / 2, size_t{17}, size_t{5}}) {
      const Result off = Convert(bytes, capacity, flags, false);
      const Result on = Convert(bytes, capacity, flags, true);
      ASSERT_TRUE(on == off) << "blocks change the answer on " << Hex(bytes) << "capacity "
                             << capacity << " rc " << on.rc << "/" << off.rc << " consumed "
                             << on.consumed << "/" << off.consumed;
    }
  }
  std::vector<UChar> icu(bytes.size() + 1);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(icu.data(), static_cast<int32_t>(icu.size()), &length, bytes.data(),
                static_cast<int32_t>(bytes.size()), &status);
  const Result whole = Convert(bytes, bytes.size() + 2, strictConversion, true);
  if (U_SUCCESS(status)) {
    ASSERT_EQ(whole.rc, conversionOK) << Hex(bytes);
    ASSERT_EQ(std::vector<unsigned short>(icu.begin(), icu.begin() + length), whole.units)
        << Hex(bytes);
  } else {
    ASSERT_NE(whole.rc, conversionOK) << Hex(bytes);
  }
}

const unsigned char kEdges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2,
                                0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xFF};

TEST(Utf8Blocks, EveryLeadWithEdgeContinuationsAtEveryPlace) {
  const std::string cyr = "\xD0\x96";    // U+0416
  const std::string han = "\xE4\xB8\x80"; // U+4E00
  for (int lead = 0xC0; lead < 0xF0; ++lead) {
    const std::string& unit = lead < 0xE0 ? cyr : han;
    const int place_count = lead < 0xE0 ? 9 : 6;
    for (int place = 0; place < place_count; ++place) {
      for (unsigned char c1 : kEdges) {
        for (unsigned char c2 : kEdges) {
          std::string seq{static_cast<char>(lead), static_cast<char>(c1)};
          if (lead >= 0xE0) seq += static_cast<char>(c2);
          else if (c2 != kEdges[0]) continue;
          std::string text;
          for (int i = 0; i < place; ++i) text += unit;
          text += seq;
          for (int i = 0; i < 8; ++i) text += unit;
          text += "tail of ascii....";
          ExpectSameAsScalar(text);
        }
      }
    }
  }
}

TEST(Utf8Blocks, RandomScriptRunsWithFaults) {
  std::mt19937 rng(62);
  const unsigned firsts[] = {'a', 0x80, 0x400, 0x7C0, 0x800, 0x4E00, 0xD7F0, 0xE000, 0xFFF0, 0x10000};
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int runs = 1 + static_cast<int>(rng() % 5);
    for (int r = 0; r < runs; ++r) {
      const unsigned first = firsts[rng() % 10];
      for (int n = static_cast<int>(rng() % 30); n > 0; --n) {
        qdtest::AppendUtf8(text, first + rng() % 16);
      }
    }
    if (!text.empty() && rng() % 2) text[rng() % text.size()] = static_cast<char>(kEdges[rng() % sizeof kEdges]);
    ExpectSameAsScalar(text);
  }
}

} // namespace
