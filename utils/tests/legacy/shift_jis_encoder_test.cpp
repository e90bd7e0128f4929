// The Shift_JIS encoder's table-driven path against the one-character
// writer that the other Japanese encoders use (EncodeJis and
// ShiftJisWriter): every unit alone and random texts mixing ASCII, kana,
// kanji, symbols and units without a form, with the bytes past the result
// checked untouched; and the branch-free pair arithmetic against
// JisToShiftJis on every row and cell.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "legacy/qd_jis_writers.h"
#include "legacy/qd_transcoder_J.h"
#include "legacy_test_support.h"
#include "qd_charset.h"

namespace {

using legacy_test::GetTables;

// Builds the expected bytes one unit at a time. A unit of kind None writes nothing, so it vanishes
// from the output instead of being replaced.
std::vector<unsigned char> WriterForm(const std::u16string& text) {
  std::vector<unsigned char> out(2 * text.size() + 8, 0xA5);
  qd_legacy::ShiftJisWriter w(out.data());
  for (char16_t u : text) {
    const qd_legacy::JisForm f = qd_legacy::EncodeJis(GetTables().jis_enc, u);
    switch (f.kind) {
      case qd_legacy::JisKind::Ascii: w.Ascii(f.first); break;
      case qd_legacy::JisKind::Kana: w.Kana(f.first); break;
      case qd_legacy::JisKind::Jis: w.Jis(f.first, f.second); break;
      case qd_legacy::JisKind::None: break;
    }
  }
  // The writer advances its own pointer, so the distance from the start is the length; the 0xA5
  // filler after it is cut off.
  out.resize(static_cast<size_t>(w.End() - out.data()));
  return out;
}

// The count is compared first, since the byte comparison and the filler check both rely on it. A
// failed ASSERT leaves only this function, and the calling loops go on with the next text.
void ExpectSameAsWriter(const std::u16string& text) {
  std::vector<unsigned char> buffer(2 * text.size() + 8, 0xA5);
  const int n = QD_UTF16ToShiftJIS(GetTables().jis_enc, reinterpret_cast<const unsigned short*>(text.data()),
                                   static_cast<int>(text.size()), buffer.data());
  const std::vector<unsigned char> want = WriterForm(text);
  ASSERT_EQ(static_cast<size_t>(n), want.size());
  ASSERT_TRUE(std::equal(want.begin(), want.end(), buffer.begin()));
  for (size_t i = want.size(); i < buffer.size(); ++i)
    ASSERT_EQ(buffer[i], 0xA5) << "byte " << i << " past the result was written";
}

// All 65536 pairs are tried, also those outside the JIS grid of 0x21 to 0x7E, so both forms must
// agree on meaningless input too. Lead 0x82 and trail 0xA0 are compared as the single value
// 0x82A0.
TEST(ShiftJisEncoder, PairArithmeticMatchesOnEveryRowAndCell) {
  for (unsigned row = 0; row < 256; ++row) {
    for (unsigned cell = 0; cell < 256; ++cell) {
      unsigned char lead = 0, trail = 0;
      qd_legacy::JisToShiftJis(static_cast<unsigned char>(row), static_cast<unsigned char>(cell), &lead, &trail);
      ASSERT_EQ(qd_legacy::JisToShiftJisCode(static_cast<unsigned char>(row), static_cast<unsigned char>(cell)),
                static_cast<unsigned>(lead << 8 | trail))
          << row << " " << cell;
    }
  }
}

TEST(ShiftJisEncoder, EveryUnitAloneAndAfterAsciiMatchesTheWriter) {
  for (unsigned u = 0; u < 0x10000; ++u) {
    ExpectSameAsWriter(std::u16string(1, static_cast<char16_t>(u)));
    // With a neighbour on each side, a unit that is dropped or has another width must still leave
    // the following kana in the right place.
    ExpectSameAsWriter(std::u16string{u'a', static_cast<char16_t>(u), u'\x3042'});
  }
}

// The fixed seed repeats the same texts on every run. Lengths go from 0 to 39 units, so empty
// input occurs as well.
TEST(ShiftJisEncoder, RandomMixedTextsMatchTheWriter) {
  std::mt19937 rng(62);
  const char16_t firsts[] = {u'\0', u'a', u'\x3041', u'\x30A1', u'\xFF61', u'\x4E00', u'\x7000', u'\x3000',
                             u'\x00A0', u'\xD800', u'\xFFF0', u'\x9F90'};
  for (int round = 0; round < 4000; ++round) {
    std::u16string text;
    // Each start covers 64 values, enough to run past the end of a range: 0xFF61 reaches 0xFFA0.
    // The cast wraps above 0xFFFF, so 0xFFF0 + 63 becomes 0x002F.
    for (int n = static_cast<int>(rng() % 40); n > 0; --n)
      text += static_cast<char16_t>(firsts[rng() % 12] + rng() % 64);
    ExpectSameAsWriter(text);
  }
}

} // namespace
