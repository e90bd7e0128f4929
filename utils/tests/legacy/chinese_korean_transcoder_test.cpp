// The Chinese, Korean and Latin-1 transcoders: their rules, the mended
// faults (GB18030 empty entries and four-byte codes, Big5 trails
// 0x7F-0xA0, EUC second bytes, Latin-1 units above U+00FF) and round trips.
#include "legacy/legacy_test_support.h"
#include "legacy/qd_transcoder_latin1.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace legacy_test;
using namespace std::string_literals; // byte strings with NUL bytes

namespace {

// One row of the decoding table: the bytes fed to a decoder, the units it must give and how much
// of the input it must use.
struct DecodeCase {
  const char* name;
  QD_CharToUTF16Transcoder f;
  const void* table;
  // A row that holds a NUL byte needs the s suffix on its literal. Without it the string would
  // stop at the NUL, and "\xFF\x00\xE9" would arrive as the single byte 0xFF.
  Bytes in;
  Units out;
  // Counts input bytes, not units. It stays below the input's size when the text ends inside a
  // code: "a\xA1" uses 1 byte and leaves the lead. A complete but invalid pair such as "\xB0\x41"
  // uses both bytes and gives no unit.
  int consumed;
};

// The GB18030 rows show where decoding resumes. A whole four-byte code is skipped without output,
// so two of them and an "a" use 4 + 4 + 1 = 9 bytes. When the sequence breaks off, only the lead
// is dropped: 81 30 81 41 gives "0" from the digit and then U+4E04 from the pair 81 41.
TEST(LegacyChineseKorean, DecodingRulesAndConsumedCounts) {
  const Tables& t = GetTables();
  // Some literals are split in two because a hex escape takes every hex digit that follows:
  // "\x80a" would be read as one escape, not as 0x80 and "a".
  const DecodeCase cases[] = {
      {"EUC-CN pair", QD_EUCCNToUTF16, t.gb_dec, "\xD6\xD0", u"\u4E2D", 2},
      {"EUC-CN lead at the end", QD_EUCCNToUTF16, t.gb_dec, "a\xA1", u"a", 1},
      {"EUC-CN ASCII second byte", QD_EUCCNToUTF16, t.gb_dec, "\xB0\x41", u"", 2},
      {"EUC-CN 0x80 dropped", QD_EUCCNToUTF16, t.gb_dec,
       "\x80"
       "a\xFF",
       u"a", 2},
      {"EUC-KR escape", QD_EUCKRToUTF16, t.ks_dec, "\xFF\x00\xE9"s, u"\u00E9", 3},
      {"EUC-KR escape cut short", QD_EUCKRToUTF16, t.ks_dec, "a\xFF\x00"s, u"a", 1},
      {"EUC-KR Hangul", QD_EUCKRToUTF16, t.ks_dec, "\xB0\xA1", u"\uAC00", 2},
      {"EUC-KR ASCII second byte", QD_EUCKRToUTF16, t.ks_dec, "\xB0\x41", u"", 2},
      {"EUC-KR 0xA0 dropped", QD_EUCKRToUTF16, t.ks_dec,
       "\xA0"
       "a",
       u"a", 2},
      {"Big5 pair", QD_BIG5ToUTF16, t.big5_dec, "\xA4\x40", u"\u4E00", 2},
      {"Big5 high trail", QD_BIG5ToUTF16, t.big5_dec, "\xA4\xA1", u"\u4E11", 2},
      {"Big5 user-defined lead", QD_BIG5ToUTF16, t.big5_dec,
       "\xFA\x40"
       "a",
       u"a", 3},
      {"Big5 trail 0x7F", QD_BIG5ToUTF16, t.big5_dec, "\xA4\x7F", u"", 2},
      {"Big5 trail 0x80", QD_BIG5ToUTF16, t.big5_dec, "\xA4\x80", u"", 2},
      {"Big5 trail 0xA0", QD_BIG5ToUTF16, t.big5_dec, "\xA4\xA0", u"", 2},
      {"Big5 trail below 0x40", QD_BIG5ToUTF16, t.big5_dec, "\xA4\x3F", u"", 2},
      {"Big5 lead at the end", QD_BIG5ToUTF16, t.big5_dec, "a\xA4", u"a", 1},
      {"GB18030 pair", QD_GB18030ToUTF16, t.gb18030_dec, "\x81\x40", u"\u4E02", 2},
      {"GB18030 empty entry", QD_GB18030ToUTF16, t.gb18030_dec,
       "\x81\x7F"
       "a",
       u"a", 3},
      {"GB18030 four-byte code", QD_GB18030ToUTF16, t.gb18030_dec, "\x81\x30\x81\x30", u"", 4},
      {"GB18030 two four-byte codes", QD_GB18030ToUTF16, t.gb18030_dec,
       "\x81\x30\x81\x30\x95\x32\x82\x36"
       "a",
       u"a", 9},
      {"GB18030 four-byte code cut short", QD_GB18030ToUTF16, t.gb18030_dec, "a\x81\x30\x81", u"a",
       1},
      {"GB18030 four-byte code cut after two", QD_GB18030ToUTF16, t.gb18030_dec, "a\x81\x30", u"a",
       1},
      {"GB18030 lead, digit, ASCII", QD_GB18030ToUTF16, t.gb18030_dec,
       "\x81\x30"
       "A",
       u"0A", 3},
      {"GB18030 lead, two digits", QD_GB18030ToUTF16, t.gb18030_dec, "\x81\x30\x81\x41", u"0\u4E04",
       4},
      {"GB18030 lead before a control", QD_GB18030ToUTF16, t.gb18030_dec, "\x81\n", u"\n", 2},
      {"GB18030 0x80 at the end", QD_GB18030ToUTF16, t.gb18030_dec, "a\x80", u"a", 1},
      {"ISO-8859-1", ISO88591ToUTF16, nullptr, "\xE9\x00\xFF"s, u"\u00E9\0\u00FF"s, 3},
  };
  for (const DecodeCase& c : cases) {
    Decoded d = Decode(c.f, c.table, c.in);
    // Both checks are non-fatal, so one run reports every failing row by its name.
    EXPECT_EQ(Hex(d.units), Hex(c.out)) << c.name;
    EXPECT_EQ(d.consumed, c.consumed) << c.name;
  }
}

// The encoders differ on a unit without a code. EUC-CN, Big5 and ISO-8859-1 write nothing for it,
// while EUC-KR writes 0xFF and then the unit's high and low bytes: U+20AC becomes FF 20 AC, and
// even the lone surrogate U+D800 becomes FF D8 00.
TEST(LegacyChineseKorean, EncodingRules) {
  const Tables& t = GetTables();
  const struct {
    const char* name;
    QD_UTF16ToCharTranscoder f;
    const void* table;
    // The most bytes the encoder writes for one unit, handed to Encode: 3 for EUC-KR because of
    // its escape, 2 for the pair encodings, 1 for ISO-8859-1.
    int per_unit;
    Units in;
    Bytes out;
  } cases[] = {
      {"EUC-CN middle dot", QD_UTF16ToEUCCN, t.gb_enc, 2, u"\u00B7", "\xA1\xA4"},
      {"EUC-CN small Roman one", QD_UTF16ToEUCCN, t.gb_enc, 2, u"\u2170", "\xA2\xA1"},
      {"EUC-CN past the table", QD_UTF16ToEUCCN, t.gb_enc, 2, u"\u9FA0\u9F9D", ""},
      {"EUC-CN ideograph and ASCII", QD_UTF16ToEUCCN, t.gb_enc, 2, u"\u4E2Da",
       "\xD6\xD0"
       "a"},
      {"EUC-CN unmappable", QD_UTF16ToEUCCN, t.gb_enc, 2, u"\u00E4\u0402\uAC00", ""},
      {"Big5 double horizontal", QD_UTF16ToBIG5, t.big5_enc, 2, u"\u2550", "\xF9\xF9"},
      {"Big5 compatibility ideograph", QD_UTF16ToBIG5, t.big5_enc, 2, u"\uFA0C", "\xC9\x4A"},
      {"Big5 unmappable", QD_UTF16ToBIG5, t.big5_enc, 2, u"\u00E9\u20AC", ""},
      {"EUC-KR escape", QD_UTF16ToEUCKR, t.ks_enc, 3, u"\u00E9", "\xFF\x00\xE9"s},
      {"EUC-KR jamo", QD_UTF16ToEUCKR, t.ks_enc, 3, u"\u3131", "\xA4\xA1"},
      {"EUC-KR circled one", QD_UTF16ToEUCKR, t.ks_enc, 3, u"\u2460", "\xA8\xE7"},
      {"EUC-KR fullwidth backslash", QD_UTF16ToEUCKR, t.ks_enc, 3, u"\uFF3C", "\xA1\xAC"},
      {"EUC-KR second code points", QD_UTF16ToEUCKR, t.ks_enc, 3, u"\u2010\u2016\u25EF",
       "\xA1\xA9\xA1\xAB\xA1\xDB"},
      {"EUC-KR euro, registered, surrogate", QD_UTF16ToEUCKR, t.ks_enc, 3, u"\u20AC\u00AE\xD800",
       "\xFF\x20\xAC\xFF\x00\xAE\xFF\xD8\x00"s},
      {"EUC-KR compatibility ideograph", QD_UTF16ToEUCKR, t.ks_enc, 3, u"\uF900", "\xCB\xD0"},
      {"ISO-8859-1 keeps U+0000-U+00FF", QD_UTF16ToISO88591, nullptr, 1, u"\0\u00E9\u00FF"s,
       "\0\xE9\xFF"s},
      {"ISO-8859-1 drops units above U+00FF", QD_UTF16ToISO88591, nullptr, 1, u"a\u20AC\u0100b",
       "ab"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Hex(Encode(c.f, c.table, c.in, c.per_unit)), Hex(c.out)) << c.name;
}

TEST(LegacyChineseKorean, EucKrCarriesEveryUnit) {
  // The escape lets any UTF-16 text through; only the units that share a
  // cell with another code point come back as that cell's character.
  const Tables& t = GetTables();
  Units all;
  // The counter is wider than char16_t, which could never reach 0x10000 and would loop forever.
  // Afterwards all[u] == u, so a unit serves as its own index.
  for (unsigned u = 0; u < 0x10000; ++u) all += char16_t(u);
  Units back = Decode(QD_EUCKRToUTF16, t.ks_dec, Encode(QD_UTF16ToEUCKR, t.ks_enc, all, 3)).units;
  // Fatal, because the code below indexes back by unit value: a shorter result would be read past
  // its end, and one lost unit would shift all that follow.
  ASSERT_EQ(back.size(), all.size());
  const struct {
    // For example, U+2010 is written as A1 A9, and that cell decodes to U+00AD.
    char16_t in, out;
  } shared[] = {{0x2010, 0x00AD}, {0x2016, 0x2225}, {0x25EF, 0x25CB}};
  for (const auto& s : shared) {
    EXPECT_EQ(unsigned(back[s.in]), unsigned(s.out));
    // Once its expected replacement is checked, the original unit is put back so that the last
    // loop can demand identity at every index without exceptions.
    back[s.in] = s.in;
  }
  for (unsigned u = 0; u < 0x10000; ++u) EXPECT_EQ(unsigned(back[u]), u);
}

TEST(LegacyChineseKorean, EveryDecodedCharacterEncodesBack) {
  // Whatever a decoder produces, its encoder writes in a form that reads
  // back as the same character, except where listed.
  const Tables& t = GetTables();
  const struct {
    const char* name;
    // The decoding table serves twice: its entries are the characters to test, and the decoder
    // reads it again on the way back.
    const unsigned short* grid;
    // Big5 has 89 leads (0xA1-0xF9) with 157 trails each: 63 in 0x40-0x7E and 94 in 0xA1-0xFE. The
    // EUC grids have 94 of each, 0xA1-0xFE.
    int entries;
    QD_UTF16ToCharTranscoder enc;
    const void* enc_table;
    QD_CharToUTF16Transcoder dec;
    std::vector<char16_t> unmappable; // decoded but outside the encoder's repertoire
  } cases[] = {
      {"EUC-CN",
       t.gb_dec,
       94 * 94,
       QD_UTF16ToEUCCN,
       t.gb_enc,
       QD_EUCCNToUTF16,
       {0x9F9F, 0x9FA0}}, // past the encoder table's U+9F9C
      {"Big5", t.big5_dec, 89 * 157, QD_UTF16ToBIG5, t.big5_enc, QD_BIG5ToUTF16, {}},
      {"EUC-KR", t.ks_dec, 94 * 94, QD_UTF16ToEUCKR, t.ks_enc, QD_EUCKRToUTF16, {}},
  };
  for (const auto& c : cases) {
    int lost = 0;
    for (int i = 0; i < c.entries; ++i) {
      char16_t u = c.grid[i];
      // An entry of 0 marks a cell without a character, so there is nothing to send back.
      if (u == 0) continue;
      Units one(1, u);
      // Three bytes for the one unit suit all three encoders, since EUC-KR's escape is the longest
      // form.
      Units back = Decode(c.dec, c.grid, Encode(c.enc, c.enc_table, one, 3)).units;
      bool listed = std::find(c.unmappable.begin(), c.unmappable.end(), u) != c.unmappable.end();
      bool private_use = u >= 0xE000 && u <= 0xF8FF;
      // Only a missing result is excused, and only for listed units, private-use units and the
      // euro sign. A wrong character in its place still fails the check below.
      if (back.empty() && (listed || private_use || u == 0x20AC)) {
        ++lost;
        continue;
      }
      EXPECT_TRUE(back == one) << c.name << " " << Hex(one) << " -> " << Hex(back);
    }
    // Bounds the excused losses, which count table entries and not distinct characters. Without
    // it, an encoder that dropped a great many private-use units would still pass.
    EXPECT_LT(lost, 1000) << c.name;
  }
}

} // namespace
