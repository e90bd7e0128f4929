// The Shift_JIS decoder's branch-free loop against the one-character form
// it replaced (the kind of each lead byte, QD_ShiftJISToJIS and the JIS
// grid lookup): every lead with every trail, alone and before a last byte,
// and random texts of ASCII, kana, pairs (IBM extension codes, trail 0x7F
// and positions off the grid among them) cut anywhere, with the units past
// the result checked untouched.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "legacy/qd_transcoder_J.h"
#include "legacy_test_support.h"
#include "qd_charset.h"

namespace {

using legacy_test::GetTables;

// One character at a time; returns the units and sets the bytes consumed.
std::vector<unsigned short> OneAtATime(const std::string& bytes, int& consumed) {
  std::vector<unsigned short> out;
  const auto* input = reinterpret_cast<const unsigned char*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int i = 0;
  while (i < length) {
    const unsigned char b = input[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
    } else if (qd_legacy::IsKanaByte(b)) {
      out.push_back(static_cast<unsigned short>(b + qd_legacy::kKanaOffset));
      ++i;
    } else {
      if (i + 1 >= length) break;
      const unsigned char trail = input[i + 1];
      if (trail != 0x7F) {
        unsigned char row, cell;
        QD_ShiftJISToJIS(b, trail, &row, &cell);
        if (unsigned short u = qd_legacy::DecodeJis(GetTables().jis_dec, row, cell))
          out.push_back(u);
      }
      i += 2;
    }
  }
  consumed = i;
  return out;
}

void ExpectSameAsOneAtATime(const std::string& bytes) {
  int wantConsumed = -1;
  const std::vector<unsigned short> want = OneAtATime(bytes, wantConsumed);
  std::vector<unsigned short> buffer(bytes.size() + 4, 0xA5A5);
  int consumed = -1;
  const int n =
      QD_ShiftJISToUTF16(GetTables().jis_dec, reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<int>(bytes.size()), buffer.data(), &consumed);
  ASSERT_EQ(consumed, wantConsumed);
  ASSERT_EQ(static_cast<size_t>(n), want.size());
  ASSERT_TRUE(std::equal(want.begin(), want.end(), buffer.begin()));
  for (size_t i = want.size(); i < buffer.size(); ++i)
    ASSERT_EQ(buffer[i], 0xA5A5) << "unit " << i << " past the result was written";
}

TEST(ShiftJisDecoder, EveryLeadWithEveryTrail) {
  for (unsigned lead = 0; lead < 256; ++lead) {
    for (unsigned trail = 0; trail < 256; ++trail) {
      const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(pair)) << lead << " " << trail;
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime("a" + pair + "b")) << lead << " " << trail;
    }
    // A lead, or a byte alone, at the very end.
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(std::string(1, static_cast<char>(lead))));
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime("xy" + std::string(1, static_cast<char>(lead))));
  }
}

TEST(ShiftJisDecoder, RandomTextsCutAnywhere) {
  std::mt19937 random(932);
  const std::vector<std::string> codes = {
      "A",        "\n",       std::string(1, '\0'), "\xB1",     "\xDF",     "\x82\xA0",
      "\x88\x9F", "\x81\x40", "\xFA\x40",           "\xFA\x5C", "\xFC\x4B", "\xED\x40",
      "\x81\x7F", "\x85\x40", "\xEB\x9F",           "\x80",     "\xA0",     "\xFD",
      "\xFF"};
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (unsigned n = random() % 48; n > 0; --n) {
      if (random() % 3 == 0) { // any pair
        text += static_cast<char>(0x81 + random() % 0x7F);
        text += static_cast<char>(random() % 256);
      } else {
        text += codes[random() % codes.size()];
      }
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(text)) << round;
    if (!text.empty()) {
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(text.substr(0, random() % text.size())))
          << round;
    }
  }
}

} // namespace
