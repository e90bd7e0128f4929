// The Big5 and EUC-CN encoders, which choose by masks rather than by the
// kind of each character, against the one-character form they replaced
// (written out below): every unit alone and in context and random texts,
// on the loaded tables and on tables of arbitrary bytes, with the bytes past
// the result checked untouched.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "legacy/qd_charset_tables.h"
#include "legacy/qd_fixed_map.h"
#include "legacy_test_support.h"
#include "qd_charset.h"

namespace {

using legacy_test::GetTables;
using legacy_test::Hex;

// The encoders' one-character form: ASCII as itself, the table in its
// range, the fixed map elsewhere; a first byte 0 means no code.
template <unsigned First, unsigned Last, qd_legacy::FixedMap Map, unsigned char HighBits>
std::string EncodeOneAtATime(const unsigned char* table, const std::u16string& text) {
  std::string out;
  for (char16_t u : text) {
    if (u < 0x80) {
      out += static_cast<char>(u);
      continue;
    }
    unsigned char first = 0, second = 0;
    if (!qd_legacy::LookUpEncoderTable(table, First, Last, u, &first, &second))
      qd_legacy::FindFixed(Map, u, &first, &second);
    if (first == 0) continue;
    out += static_cast<char>(first | HighBits);
    out += static_cast<char>(second | HighBits);
  }
  return out;
}

struct Encoder {
  const char* name;
  QD_UTF16ToCharTranscoder encode;
  std::string (*reference)(const unsigned char*, const std::u16string&);
  const unsigned char* table;
  unsigned first, last;
};

std::vector<Encoder> Encoders() {
  using qd_legacy::FixedMap;
  return {{"Big5", QD_UTF16ToBIG5,
           EncodeOneAtATime<qd_legacy::kBig5First, qd_legacy::kBig5Last, FixedMap::Big5, 0>,
           GetTables().big5_enc, qd_legacy::kBig5First, qd_legacy::kBig5Last},
          {"EUC-CN", QD_UTF16ToEUCCN,
           EncodeOneAtATime<qd_legacy::kGbFirst, qd_legacy::kGbLast, FixedMap::Gb2312, 0x80>,
           GetTables().gb_enc, qd_legacy::kGbFirst, qd_legacy::kGbLast}};
}

void ExpectSameAsOneAtATime(const Encoder& e, const std::u16string& text,
                            const unsigned char* table) {
  std::string buffer(2 * text.size() + 8, '\xA5');
  const int n =
      e.encode(table, reinterpret_cast<const unsigned short*>(text.data()),
               static_cast<int>(text.size()), reinterpret_cast<unsigned char*>(&buffer[0]));
  const std::string want = e.reference(table, text);
  ASSERT_EQ(static_cast<size_t>(n), want.size()) << e.name << " " << Hex(text);
  ASSERT_EQ(buffer.substr(0, want.size()), want) << e.name << " " << Hex(text);
  for (size_t i = want.size(); i < buffer.size(); ++i)
    ASSERT_EQ(buffer[i], '\xA5') << e.name << ": byte " << i << " past the result was written";
}

TEST(ChineseEncoderMasks, EncodersOnEveryUnitAndRandomTexts) {
  for (const Encoder& e : Encoders()) {
    for (unsigned u = 0; u < 0x10000; ++u) {
      const char16_t c = static_cast<char16_t>(u);
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(e, std::u16string(1, c), e.table));
      ASSERT_NO_FATAL_FAILURE(
          ExpectSameAsOneAtATime(e, std::u16string{u'a', c, u'\x4E00'}, e.table));
    }
    std::mt19937 rng(936);
    const char16_t firsts[] = {u'\0',     u'a',      u'\x4E00', u'\x7000', u'\x9F90', u'\x3000',
                               u'\x00A0', u'\xD800', u'\xFFF0', u'\xFF01', u'\x2500', u'\x0391'};
    for (int round = 0; round < 4000; ++round) {
      std::u16string text;
      for (int n = static_cast<int>(rng() % 40); n > 0; --n)
        text += static_cast<char16_t>(firsts[rng() % 12] + rng() % 64);
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(e, text, e.table));
    }
  }
}

// A table of arbitrary bytes: first byte 0 for no code, second bytes 0,
// and bytes whose high bit is already set.
TEST(ChineseEncoderMasks, EncodersOnArbitraryTables) {
  std::mt19937 rng(77);
  for (const Encoder& e : Encoders()) {
    std::vector<unsigned char> table(2 * (e.last - e.first + 1));
    for (size_t i = 0; i < table.size(); i += 2) {
      table[i] = rng() % 8 == 0 ? 0 : static_cast<unsigned char>(rng());
      table[i + 1] = rng() % 8 == 0 ? 0 : static_cast<unsigned char>(rng());
    }
    for (unsigned u = e.first; u <= e.last; ++u)
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(
          e, std::u16string{static_cast<char16_t>(u), u'b', static_cast<char16_t>(u)},
          table.data()));
    for (int round = 0; round < 2000; ++round) {
      std::u16string text;
      for (int n = static_cast<int>(rng() % 40); n > 0; --n)
        text += static_cast<char16_t>(rng() % 4 == 0 ? u'a' + rng() % 26 : e.first + rng() % 64);
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(e, text, table.data()));
    }
  }
}

} // namespace
