// The EUC-KR encoder, which chooses by masks rather than by the kind of
// each character, or reads the loader's ready map of codes, against the
// one-character form it replaced (written out below): every unit alone and
// in context, random texts cut anywhere, on the loaded tables and on tables
// of arbitrary bytes, with the bytes past the result checked untouched. Each
// check runs on a record with the ready map and on the same tables without.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "legacy/qd_charset_tables.h"
#include "legacy/qd_fixed_map.h"
#include "legacy/qd_ks_code_map.h"
#include "legacy_test_support.h"
#include "qd_charset.h"

namespace {

using legacy_test::GetTables;
using legacy_test::Hex;
using namespace qd_legacy;

// ASCII as itself; a unit in a table's range takes its cell there, any
// other the fixed map's; a unit without a cell is escaped as 0xFF, high, low.
std::string EncodeOneAtATime(const QD_KSX1001EncoderTables& t, const std::u16string& text) {
  std::string out;
  for (char16_t u : text) {
    if (u < 0x80) {
      out += static_cast<char>(u);
      continue;
    }
    unsigned char row = 0, cell = 0;
    if (!LookUpEncoderTable(t.hangul, kKsHangulFirst, kKsHangulLast, u, &row, &cell) &&
        !LookUpEncoderTable(t.unified, kKsUnifiedFirst, kKsUnifiedLast, u, &row, &cell) &&
        !LookUpEncoderTable(t.compatibility, kKsCompatFirst, kKsCompatLast, u, &row, &cell))
      FindFixed(FixedMap::KsX1001, u, &row, &cell);
    if (row != 0) {
      out += static_cast<char>(row | 0x80);
      out += static_cast<char>(cell | 0x80);
    } else {
      out += '\xFF';
      out += static_cast<char>(u >> 8);
      out += static_cast<char>(u & 0xFF);
    }
  }
  return out;
}

// The output holds exactly the 3 bytes per unit the encoder asks for, then
// guard bytes.
void ExpectSameAsOneAtATime(const QD_KSX1001EncoderTables& t, const std::u16string& text) {
  std::string buffer(3 * text.size() + 8, '\xA5');
  const int n =
      QD_UTF16ToEUCKR(&t, reinterpret_cast<const unsigned short*>(text.data()),
                      static_cast<int>(text.size()), reinterpret_cast<unsigned char*>(&buffer[0]));
  const std::string want = EncodeOneAtATime(t, text);
  ASSERT_EQ(static_cast<size_t>(n), want.size()) << Hex(text);
  ASSERT_EQ(buffer.substr(0, want.size()), want) << Hex(text);
  for (size_t i = want.size(); i < buffer.size(); ++i)
    ASSERT_EQ(buffer[i], '\xA5') << "byte " << i << " past the result was written, " << Hex(text);
}

// The tables both ways: with a ready map of their codes (built as the loader
// builds it) and without, when the encoder reads the tables.
struct BothForms {
  explicit BothForms(const QD_KSX1001EncoderTables& t)
      : plain{t.hangul, t.unified, t.compatibility, nullptr},
        map(BuildKsCodeMap(plain), std::free),
        ready{t.hangul, t.unified, t.compatibility, map.get()} {}
  QD_KSX1001EncoderTables plain;
  std::unique_ptr<void, void (*)(void*)> map;
  QD_KSX1001EncoderTables ready;
};

void ExpectBothSameAsOneAtATime(const BothForms& forms, const std::u16string& text) {
  ASSERT_NE(forms.ready.codes, nullptr);
  ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(forms.plain, text)) << "without the ready map";
  ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(forms.ready, text)) << "with the ready map";
}

// Runs from the places where the kinds of unit meet: ASCII, C1, the ends of
// the three tables' ranges, symbols of the fixed map, surrogates.
std::u16string RandomText(std::mt19937& rng, unsigned first, unsigned last) {
  const char16_t starts[] = {u'\0',     u'a',      u'\x0080', u'\x00A0', u'\x2500', u'\x3131',
                             u'\x4DF0', u'\x4E00', u'\x9F90', u'\xABF0', u'\xAC00', u'\xD790',
                             u'\xD800', u'\xF8F0', u'\xF900', u'\xFA00', u'\xFF01', u'\xFFF0'};
  std::u16string text;
  for (int n = static_cast<int>(rng() % 40); n > 0; --n) {
    if (rng() % 3 == 0)
      text += static_cast<char16_t>(first + rng() % (last - first + 1));
    else
      text += static_cast<char16_t>(starts[rng() % 18] + rng() % 32);
  }
  return text;
}

TEST(KoreanEncoderMasks, EveryUnitAndRandomTexts) {
  const QD_KSX1001EncoderTables& loaded = *GetTables().ks_enc;
  // The loader's own map, and one built again from its tables, which the
  // loaded record's map must equal.
  ASSERT_NE(loaded.codes, nullptr);
  const BothForms forms(loaded);
  ASSERT_EQ(std::memcmp(loaded.codes, forms.ready.codes, 0x10000 * 4), 0);
  for (unsigned u = 0; u < 0x10000; ++u) {
    const char16_t c = static_cast<char16_t>(u);
    ASSERT_NO_FATAL_FAILURE(ExpectBothSameAsOneAtATime(forms, std::u16string(1, c)));
    ASSERT_NO_FATAL_FAILURE(
        ExpectBothSameAsOneAtATime(forms, std::u16string{u'a', c, u'\xAC00', u'b', c}));
  }
  std::mt19937 rng(949);
  for (int round = 0; round < 4000; ++round) {
    const std::u16string text = RandomText(rng, kKsHangulFirst, kKsHangulLast);
    ASSERT_NO_FATAL_FAILURE(
        ExpectBothSameAsOneAtATime(forms, text.substr(0, rng() % (text.size() + 1))));
  }
}

// Tables of arbitrary bytes: rows 0 (no cell, escaped), cells 0, and bytes
// whose high bit is already set.
TEST(KoreanEncoderMasks, ArbitraryTables) {
  std::mt19937 rng(1001);
  auto arbitrary = [&rng](unsigned first, unsigned last) {
    std::vector<unsigned char> table(2 * (last - first + 1));
    for (size_t i = 0; i < table.size(); i += 2) {
      table[i] = rng() % 6 == 0 ? 0 : static_cast<unsigned char>(rng());
      table[i + 1] = rng() % 6 == 0 ? 0 : static_cast<unsigned char>(rng());
    }
    return table;
  };
  std::vector<unsigned char> hangul = arbitrary(kKsHangulFirst, kKsHangulLast);
  std::vector<unsigned char> unified = arbitrary(kKsUnifiedFirst, kKsUnifiedLast);
  std::vector<unsigned char> compatibility = arbitrary(kKsCompatFirst, kKsCompatLast);
  const QD_KSX1001EncoderTables t{hangul.data(), unified.data(), compatibility.data(), nullptr};
  const BothForms forms(t);
  const unsigned ranges[][2] = {{kKsHangulFirst, kKsHangulLast},
                                {kKsUnifiedFirst, kKsUnifiedLast},
                                {kKsCompatFirst, kKsCompatLast}};
  for (const auto& r : ranges) {
    for (unsigned u = r[0] - 2; u <= r[1] + 2; ++u)
      ASSERT_NO_FATAL_FAILURE(ExpectBothSameAsOneAtATime(
          forms, std::u16string{static_cast<char16_t>(u), u'b', static_cast<char16_t>(u)}));
    for (int round = 0; round < 1000; ++round)
      ASSERT_NO_FATAL_FAILURE(ExpectBothSameAsOneAtATime(forms, RandomText(rng, r[0], r[1])));
  }
}

} // namespace
