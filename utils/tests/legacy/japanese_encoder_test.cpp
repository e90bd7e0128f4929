// The Shift_JIS and EUC-JP encoders' table-driven path against the
// one-character writers that ISO-2022-JP still uses (EncodeJis with
// ShiftJisWriter or EucJpWriter): every unit alone and random texts mixing
// ASCII, kana, kanji, symbols and units without a form, with the bytes past
// the result checked untouched; and the branch-free pair arithmetic against
// JisToShiftJis on every row and cell.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "legacy/qd_charset_tables.h"
#include "legacy/qd_jis_writers.h"
#include "legacy/qd_transcoder_J.h"
#include "legacy_test_support.h"
#include "qd_charset.h"

namespace {

using legacy_test::GetTables;

template <typename Writer>
std::vector<unsigned char> WriterForm(const unsigned char* table, const std::u16string& text) {
  std::vector<unsigned char> out(2 * text.size() + 8, 0xA5);
  Writer w(out.data());
  for (char16_t u : text) {
    const qd_legacy::JisForm f = qd_legacy::EncodeJis(table, u);
    switch (f.kind) {
    case qd_legacy::JisKind::Ascii: w.Ascii(f.first); break;
    case qd_legacy::JisKind::Kana: w.Kana(f.first); break;
    case qd_legacy::JisKind::Jis: w.Jis(f.first, f.second); break;
    case qd_legacy::JisKind::None: break;
    }
  }
  out.resize(static_cast<size_t>(w.End() - out.data()));
  return out;
}

struct Encoder {
  const char* name;
  QD_UTF16ToCharTranscoder encode;
  std::vector<unsigned char> (*writer)(const unsigned char*, const std::u16string&);
};

const Encoder kEncoders[] = {
    {"Shift_JIS", QD_UTF16ToShiftJIS, WriterForm<qd_legacy::ShiftJisWriter>},
    {"EUC-JP", QD_UTF16ToEUCJP, WriterForm<qd_legacy::EucJpWriter>},
};

void ExpectSameAsWriter(const std::u16string& text,
                        const unsigned char* table = GetTables().jis_enc) {
  for (const Encoder& e : kEncoders) {
    std::vector<unsigned char> buffer(2 * text.size() + 8, 0xA5);
    const int n = e.encode(table, reinterpret_cast<const unsigned short*>(text.data()),
                           static_cast<int>(text.size()), buffer.data());
    const std::vector<unsigned char> want = e.writer(table, text);
    ASSERT_EQ(static_cast<size_t>(n), want.size()) << e.name << " " << legacy_test::Hex(text);
    ASSERT_TRUE(std::equal(want.begin(), want.end(), buffer.begin()))
        << e.name << " " << legacy_test::Hex(text);
    for (size_t i = want.size(); i < buffer.size(); ++i)
      ASSERT_EQ(buffer[i], 0xA5) << e.name << ": byte " << i << " past the result was written";
  }
}

TEST(JapaneseEncoders, PairArithmeticMatchesOnEveryRowAndCell) {
  for (unsigned row = 0; row < 256; ++row) {
    for (unsigned cell = 0; cell < 256; ++cell) {
      unsigned char lead = 0, trail = 0;
      qd_legacy::JisToShiftJis(static_cast<unsigned char>(row), static_cast<unsigned char>(cell),
                               &lead, &trail);
      ASSERT_EQ(qd_legacy::JisToShiftJisCode(static_cast<unsigned char>(row),
                                             static_cast<unsigned char>(cell)),
                static_cast<unsigned>(lead << 8 | trail))
          << row << " " << cell;
    }
  }
}

TEST(JapaneseEncoders, EveryUnitAloneAndAfterAsciiMatchesTheWriter) {
  for (unsigned u = 0; u < 0x10000; ++u) {
    ExpectSameAsWriter(std::u16string(1, static_cast<char16_t>(u)));
    ExpectSameAsWriter(std::u16string{u'a', static_cast<char16_t>(u), u'\x3042'});
  }
}

TEST(JapaneseEncoders, RandomMixedTextsMatchTheWriter) {
  std::mt19937 rng(62);
  const char16_t firsts[] = {u'\0',     u'a',      u'\x3041', u'\x30A1', u'\xFF61', u'\x4E00',
                             u'\x7000', u'\x3000', u'\x00A0', u'\xD800', u'\xFFF0', u'\x9F90'};
  for (int round = 0; round < 4000; ++round) {
    std::u16string text;
    for (int n = static_cast<int>(rng() % 40); n > 0; --n)
      text += static_cast<char16_t>(firsts[rng() % 12] + rng() % 64);
    ExpectSameAsWriter(text);
  }
}

// Long runs of two-byte codes (kanji, kana, symbols) broken now and then by
// a single byte or a unit without a form, so that runs of every length
// start and end at every place around the end of the text.
TEST(JapaneseEncoders, TwoByteRunsBrokenAnywhereMatchTheWriter) {
  std::mt19937 rng(30);
  const char16_t two_byte[] = {u'\x4E00', u'\x6F22', u'\x3041', u'\x30A1', u'\x3000', u'\x9F90'};
  const char16_t breaks[] = {u'a', u'\0', u'\xFF61', u'\xD800', u'\xFFF0', u'\x00A0'};
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    const unsigned odds = 2 + rng() % 30; // one break in `odds` units
    for (int n = static_cast<int>(rng() % 70); n > 0; --n)
      text += rng() % odds == 0 ? static_cast<char16_t>(breaks[rng() % 6] + rng() % 8)
                                : static_cast<char16_t>(two_byte[rng() % 6] + rng() % 80);
    ExpectSameAsWriter(text);
  }
}

// The loaded table is data: a table of arbitrary rows and cells (row 0 for
// no character, and rows whose bytes wrap to 0) must be written as the
// writer writes it.
TEST(JapaneseEncoders, ArbitraryTableMatchesTheWriter) {
  std::mt19937 rng(32);
  std::vector<unsigned char> table(2 * (qd_legacy::kJisLast - qd_legacy::kJisFirst + 1));
  for (size_t i = 0; i < table.size(); i += 2) {
    table[i] = rng() % 8 == 0 ? 0 : static_cast<unsigned char>(rng());
    table[i + 1] = static_cast<unsigned char>(rng());
  }
  table[2 * (0x5000 - qd_legacy::kJisFirst)] = 0x9F; // lead byte 0
  table[2 * (0x5000 - qd_legacy::kJisFirst) + 1] = 0x82;
  table[2 * (0x5001 - qd_legacy::kJisFirst)] = 0x20; // trail byte 0
  table[2 * (0x5001 - qd_legacy::kJisFirst) + 1] = 0x82;
  for (unsigned u = qd_legacy::kJisFirst; u <= qd_legacy::kJisLast; ++u)
    ExpectSameAsWriter(std::u16string{static_cast<char16_t>(u), u'\x6F22', u'\x3042', u'\x3042',
                                      u'\x3042', static_cast<char16_t>(u)},
                       table.data());
  for (int round = 0; round < 2000; ++round) {
    std::u16string text;
    for (int n = static_cast<int>(rng() % 40); n > 0; --n)
      text += static_cast<char16_t>(rng() % 4 == 0 ? u'\x3041' + rng() % 80 : 0x5000 + rng() % 64);
    ExpectSameAsWriter(text, table.data());
  }
}

} // namespace
