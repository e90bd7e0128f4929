// The Japanese transcoders: decoding and encoding rules, the IBM extension
// codes, consumed counts, and the byte-to-byte converters checked against
// the encoders on every character.
#include "legacy/legacy_test_support.h"

#include <gtest/gtest.h>

using namespace legacy_test;

namespace {

// The consumed count is part of the contract: a caller feeding text in pieces has to know which
// bytes to present again.
struct DecodeCase {
  const char* name;
  QD_CharToUTF16Transcoder f;
  Bytes in;
  Units out;
  int consumed;
};

TEST(LegacyJapanese, DecodingRulesAndConsumedCounts) {
  // A sequence that is invalid but complete is dropped and counted, while one cut short is left
  // uncounted: a byte and a lone lead give 1. The kanji mode case counts 3 + 2 + 3 + 1 = 9 bytes,
  // escapes included. Some literals are split in two because a following letter such as b or A
  // would otherwise be taken as one more digit of the hex escape.
  const DecodeCase cases[] = {
      {"SJIS pair via JIS 0x2422", QD_ShiftJISToUTF16, "\x82\xA0", u"\u3042", 2},
      {"SJIS halfwidth katakana", QD_ShiftJISToUTF16, "\xB1", u"\uFF71", 1},
      {"SJIS lead cut short", QD_ShiftJISToUTF16, "a\x82", u"a", 1},
      {"SJIS trail 0x7F names no cell", QD_ShiftJISToUTF16,
       "\x81\x7F"
       "b",
       u"b", 3},
      {"SJIS IBM code 0xFA40", QD_ShiftJISToUTF16, "\xFA\x40", u"\u2170", 2},
      {"SJIS user-defined area", QD_ShiftJISToUTF16, "\xF0\x40", u"", 2},
      {"EUC-JP pair", QD_EUCJPToUTF16, "\xA4\xA2", u"\u3042", 2},
      {"EUC-JP JIS X 0212 dropped", QD_EUCJPToUTF16, "\x8F\xA1\xA1", u"", 3},
      {"EUC-JP 0x8F cut short", QD_EUCJPToUTF16, "a\x8F\xA1", u"a", 1},
      {"EUC-JP lone 0x80 at the end", QD_EUCJPToUTF16, "a\x80", u"a", 1},
      {"EUC-JP 0x80 inside", QD_EUCJPToUTF16,
       "\x80"
       "A",
       u"A", 2},
      {"EUC-JP ASCII second byte", QD_EUCJPToUTF16, "\xA4\x22", u"", 2},
      {"EUC-JP halfwidth katakana", QD_EUCJPToUTF16, "\x8E\xB1", u"\uFF71", 2},
      {"EUC-JP 0x8E before a non-kana byte", QD_EUCJPToUTF16, "\x8E\x41", u"", 2},
      {"EUC-JP lead cut short", QD_EUCJPToUTF16, "\xA4", u"", 0},
      {"ISO-2022-JP kanji mode", QD_ISO2022JPToUTF16,
       "\x1B$B\x24\x22\x1B(B"
       "a",
       u"\u3042a", 9},
      {"ISO-2022-JP ESC $ @", QD_ISO2022JPToUTF16, "\x1B$@\x24\x22", u"\u3042", 5},
      {"ISO-2022-JP unknown escape stops", QD_ISO2022JPToUTF16, "a\x1B(Ib", u"a", 1},
      {"ISO-2022-JP escape cut short", QD_ISO2022JPToUTF16, "a\x1B$", u"a", 1},
      {"ISO-2022-JP pair cut short", QD_ISO2022JPToUTF16, "\x1B$B\x24\x22\x24", u"\u3042", 5},
      {"ISO-2022-JP controls in kanji mode", QD_ISO2022JPToUTF16, "\x1B$B\n\n", u"", 5},
      {"ISO-2022-JP 8-bit kana", QD_ISO2022JPToUTF16, "\xB1", u"\uFF71", 1},
      {"ISO-2022-JP 0x80 names no kana", QD_ISO2022JPToUTF16,
       "\x80"
       "a",
       u"a", 2},
  };
  const Tables& t = GetTables();
  for (const DecodeCase& c : cases) {
    Decoded d = Decode(c.f, t.jis_dec, c.in);
    // Comparing the hex forms makes a failure readable even for units that do not print.
    EXPECT_EQ(Hex(d.units), Hex(Units(c.out))) << c.name;
    EXPECT_EQ(d.consumed, c.consumed) << c.name;
  }
  // A negative length must give no output and a consumed count of 0. The count starts at -1 so
  // that a decoder which leaves it unset fails.
  for (auto f : {QD_ShiftJISToUTF16, QD_EUCJPToUTF16, QD_ISO2022JPToUTF16}) {
    int consumed = -1;
    unsigned short out[1];
    EXPECT_EQ(f(t.jis_dec, reinterpret_cast<const unsigned char*>("a"), -1, out, &consumed), 0);
    EXPECT_EQ(consumed, 0);
  }
}

TEST(LegacyJapanese, ShiftJisToJisPositions) {
  // From 0xFA5C on the IBM codes run along the grid from 0x7921. 0xFA7E is 34 places on, 0x7943,
  // and 0xFA80 follows directly because trail 0x7F is skipped. 0xFB40 is 160 places on, one row of
  // 94 and 66 cells, so 0x7A63. Another 188 codes are exactly two rows, giving 0x7C63 for 0xFC40.
  // The codes before 0xFA5C jump between row 0x2D and the end of row 0x7C, so the ends of those
  // pieces are listed. 0xFA3F follows the general rule: (0xFA - 0xC1) * 2 + 0x21 = 0x93.
  const struct {
    unsigned code, jis;
  } cases
      [] =
          {
              {0xFA40, 0x7C71},
              {0xFA49, 0x7C7A},
              {0xFA4A, 0x2D35},
              {0xFA53, 0x2D3E},
              {0xFA54, 0x7C7B},
              {0xFA57, 0x7C7E},
              {0xFA58, 0x2D6A},
              {0xFA59, 0x2D62},
              {0xFA5A, 0x2D64},
              {0xFA5B, 0x2D7A},
              {0xFA5C, 0x7921},
              {0xFA7E, 0x7943},
              {0xFA80, 0x7944},
              {0xFB40, 0x7A63},
              {0xFC40, 0x7C63},
              {0xFC4B, 0x7C6E},
              {0x889F, 0x3021},
              {0x8140, 0x2121},
              {0x817E, 0x215F},
              {0x8180, 0x2160},
              {0x819F, 0x2221},
              {0xEAA4, 0x7426},
              {0xED40, 0x7921},
              {0xFA3F, 0x9320}, // not in the IBM area: the general rule, off the grid
          };
  for (const auto& c : cases) {
    unsigned char row = 0, cell = 0;
    QD_ShiftJISToJIS(c.code >> 8, c.code & 0xFF, &row, &cell);
    EXPECT_EQ((row << 8) | cell, c.jis) << std::hex << c.code;
  }
}

// One text with its expected bytes in all three encodings; an empty string means that nothing may
// be written, not even an escape sequence.
struct EncodeCase {
  const char* name;
  Units in;
  Bytes sjis, euc, iso;
};

TEST(LegacyJapanese, EncodingRules) {
  // The three forms share one JIS position: U+2170 is 0x7C71, which EUC-JP writes with 0x80 added
  // to each byte as 0xFCF1 and ISO-2022-JP as is after ESC $ B. ISO-2022-JP writes an escape only
  // when the mode changes, the first character included, and returns to ASCII at the end if it is
  // in another mode. In the last case the dropped unit changes no mode, so b needs no second
  // escape.
  const EncodeCase cases[] = {
      {"ASCII then kanji", u"a\u3042", "a\x82\xA0", "a\xA4\xA2", "\x1B(Ba\x1B$B\x24\x22\x1B(B"},
      {"no Japanese form", u"\u00E9", "", "", ""},
      {"fullwidth tilde", u"\uFF5E", "\x81\x60", "\xA1\xC1", "\x1B$B\x21\x41\x1B(B"},
      {"circled one (NEC row 13)", u"\u2460", "\x87\x40", "\xAD\xA1", "\x1B$B\x2D\x21\x1B(B"},
      {"small Roman one (IBM row)", u"\u2170", "\xEE\xEF", "\xFC\xF1", "\x1B$B\x7C\x71\x1B(B"},
      {"halfwidth katakana", u"\uFF71", "\xB1", "\x8E\xB1", "\x1B(J\xB1\x1B(B"},
      {"katakana and hiragana", u"\u30A2\u3093", "\x83\x41\x82\xF1", "\xA5\xA2\xA4\xF3",
       "\x1B$B\x25\x22\x24\x73\x1B(B"},
      {"kana outside the rows", u"\u3094\u30F7\u30FA", "", "", ""},
      {"Greek and Cyrillic gaps", u"\u03A2\u03AA\u03C2\u0402\u0450", "", "", ""},
      {"lone surrogates", u"\xD800\xDC00", "", "", ""},
      {"parallel and double bar share 0x2142", u"\u2225\u2016", "\x81\x61\x81\x61",
       "\xA1\xC2\xA1\xC2", "\x1B$B\x21\x42\x21\x42\x1B(B"},
      {"unmappable keeps the mode", u"a\u00E9b", "ab", "ab", "\x1B(Bab"},
  };
  const Tables& t = GetTables();
  for (const EncodeCase& c : cases) {
    EXPECT_EQ(Hex(Encode(QD_UTF16ToShiftJIS, t.jis_enc, c.in, 2)), Hex(c.sjis)) << c.name;
    EXPECT_EQ(Hex(Encode(QD_UTF16ToEUCJP, t.jis_enc, c.in, 2)), Hex(c.euc)) << c.name;
    EXPECT_EQ(Hex(Encode(QD_UTF16ToISO2022JP, t.jis_enc, c.in, 5, 3)), Hex(c.iso)) << c.name;
  }
}

// All characters the Japanese encoders know, as one text.
Units JapaneseRepertoire() {
  // A zero in the decoding table marks an empty cell and is left out. A character that sits in two
  // cells is added twice, and control characters, ESC among them, are not included.
  const Tables& t = GetTables();
  Units text;
  for (char16_t c = 0x20; c < 0x7F; ++c) text += c;
  for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) text += c;
  for (int i = 0; i < 94 * 94; ++i)
    if (t.jis_dec[i]) text += char16_t(t.jis_dec[i]);
  return text;
}

TEST(LegacyJapanese, ByteConvertersAgreeWithTheEncoders) {
  const Tables& t = GetTables();
  Units text = JapaneseRepertoire();
  // The encoder outputs are the reference for the converters, so this test shows agreement between
  // the two; the fixed bytes in EncodingRules pin down the encoders themselves.
  Bytes sjis = Encode(QD_UTF16ToShiftJIS, t.jis_enc, text, 2);
  Bytes euc = Encode(QD_UTF16ToEUCJP, t.jis_enc, text, 2);
  Bytes iso = Encode(QD_UTF16ToISO2022JP, t.jis_enc, text, 5, 3);
  // The in and out members are references to the three strings above, which must outlive the
  // array. The sizes follow the worst case per input byte: a halfwidth katakana byte of Shift_JIS
  // becomes two bytes in EUC-JP, or ESC ( J and itself in ISO-2022-JP, which is 4, plus 3 for the
  // closing escape. Going to Shift_JIS never lengthens the text.
  const struct {
    const char* name;
    QD_CharToCharTranscoder f;
    const Bytes& in;
    const Bytes& out;
    int per_byte, extra;
  } cases[] = {
      {"SJIS to EUC-JP", QD_ShiftJISToEUCJP, sjis, euc, 2, 0},
      {"SJIS to ISO-2022-JP", QD_ShiftJISToISO2022JP, sjis, iso, 4, 3},
      {"EUC-JP to SJIS", QD_EUCJPToShiftJIS, euc, sjis, 1, 0},
      {"EUC-JP to ISO-2022-JP", QD_EUCJPToISO2022JP, euc, iso, 4, 3},
      {"ISO-2022-JP to SJIS", QD_ISO2022JPToShiftJIS, iso, sjis, 1, 0},
      {"ISO-2022-JP to EUC-JP", QD_ISO2022JPToEUCJP, iso, euc, 2, 0},
  };
  for (const auto& c : cases) {
    Converted r = Convert(c.f, c.in, c.per_byte, c.extra);
    EXPECT_TRUE(r.bytes == c.out) << c.name;
    // The input ends on a complete character, so nothing may be left over.
    EXPECT_EQ(r.consumed, int(c.in.size())) << c.name;
  }
  // And the three decoders read the same text from the three forms.
  Units from_sjis = Decode(QD_ShiftJISToUTF16, t.jis_dec, sjis).units;
  // The decoders are compared with each other, so an error common to all three would not show
  // here.
  EXPECT_TRUE(from_sjis == Decode(QD_EUCJPToUTF16, t.jis_dec, euc).units);
  EXPECT_TRUE(from_sjis == Decode(QD_ISO2022JPToUTF16, t.jis_dec, iso).units);
}

TEST(LegacyJapanese, ByteConverterRulesAndConsumedCounts) {
  // In EUC-JP the converter drops 0x8F alone and reads 0xA4A2 after it as a pair, whereas the
  // UTF-16 decoder drops 0x8F with the two bytes after it. In the case of kana followed by a, the
  // a has already switched back to ASCII, so no closing escape follows. Empty input must not
  // produce an escape either.
  const struct {
    const char* name;
    QD_CharToCharTranscoder f;
    Bytes in, out;
    int consumed, per_byte, extra;
  } cases[] = {
      {"ISO kanji to SJIS", QD_ISO2022JPToShiftJIS, "\x1B$B\x30\x21", "\x88\x9F", 5, 1, 0},
      {"ISO unknown escape stops", QD_ISO2022JPToShiftJIS, "ab\x1B(I", "ab", 2, 1, 0},
      {"ISO 8-bit byte to EUC", QD_ISO2022JPToEUCJP, "\xB1", "\x8E\xB1", 1, 2, 0},
      {"SJIS lead cut short", QD_ShiftJISToEUCJP, "a\x88", "a", 1, 2, 0},
      {"SJIS kana to ISO", QD_ShiftJISToISO2022JP,
       "\xB1"
       "a",
       "\x1B(J\xB1\x1B(Ba", 2, 4, 3},
      {"EUC 0x8F dropped byte by byte", QD_EUCJPToShiftJIS, "\x8F\xA4\xA2", "\x82\xA0", 3, 1, 0},
      {"EUC invalid last byte", QD_EUCJPToShiftJIS, "a\x80", "a", 1, 1, 0},
      {"EUC kana to ISO", QD_EUCJPToISO2022JP, "\x8E\xB1", "\x1B(J\xB1\x1B(B", 2, 4, 3},
      {"nothing in, nothing out", QD_EUCJPToISO2022JP, "", "", 0, 4, 3},
  };
  for (const auto& c : cases) {
    Converted r = Convert(c.f, c.in, c.per_byte, c.extra);
    EXPECT_EQ(Hex(r.bytes), Hex(c.out)) << c.name;
    EXPECT_EQ(r.consumed, c.consumed) << c.name;
  }
}

TEST(LegacyJapanese, EveryDecodedCharacterEncodesBack) {
  // Whatever a decoder produces, the encoder writes in a form that reads
  // back as the same character.
  const Tables& t = GetTables();
  Units text = JapaneseRepertoire();
  // The round trip is by character, not by code: 0xFA40 and 0xEEEF both read as U+2170, the
  // encoder writes 0xEEEF, and that is enough.
  for (char16_t u : text) {
    Units one(1, u);
    Bytes b = Encode(QD_UTF16ToShiftJIS, t.jis_enc, one, 2);
    EXPECT_TRUE(Decode(QD_ShiftJISToUTF16, t.jis_dec, b).units == one) << Hex(one);
  }
}

} // namespace
