// The Unicode 1.1 encoding: its Hangul table against every row and run
// boundary known of the published correspondence and against the order of
// KS X 1001 in glibc's iconv, both directions unit by unit, the problems
// for syllables the other version lacks, and its names.
#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <vector>

#include "text_encoding.h"
#include "support/transcoder_driver.h"
#include "unicode11_encoding.h"

namespace {

using transcoder_driver::Drive;

// The rows and run boundaries of the correspondence (1.1 unit, 2.0 value).
const unsigned int kKnownRows[][2] = {
    {0x3400, 0xAC00}, {0x3401, 0xAC01}, {0x3402, 0xAC04}, {0x3D2D, 0xD79D}, {0x3D2E, 0xAC02},
    {0x43DA, 0xD294}, {0x43DB, 0xD211}, {0x43FA, 0xD2AF}, {0x43FB, 0xD29F}, {0x44B7, 0xD7A0},
    {0x44B8, 0xBBC3}, {0x44B9, 0xD63B}, {0x44BA, 0xBF59}, {0x44BC, 0xCB94}, {0x44BD, 0xC6D8},
    {0x44BE, 0xAC03}, {0x4DFF, 0xBB5D},
};

// The runs in which the 2.0 values ascend: first and last 1.1 unit.
const unsigned int kRuns[][2] = {{0x3400, 0x3D2D}, {0x3D2E, 0x43DA}, {0x43DB, 0x43FA},
                                 {0x43FB, 0x44B7}, {0x44BA, 0x44BC}, {0x44BE, 0x4DFF}};

// The 2,350 Hangul syllables of KS X 1001 in code order, as iconv's EUC-KR
// decodes rows 0xB0 to 0xC8.
std::vector<unsigned int> ks_x_1001_syllables() {
  iconv_t cd = iconv_open("UTF-32LE", "EUC-KR");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv lacks EUC-KR (Debian package libc6)";
  std::vector<unsigned int> found;
  if (cd == reinterpret_cast<iconv_t>(-1)) return found;
  for (int row = 0xB0; row <= 0xC8; ++row) {
    for (int cell = 0xA1; cell <= 0xFE; ++cell) {
      char in[2] = {static_cast<char>(row), static_cast<char>(cell)};
      unsigned int out = 0;
      char* ip = in;
      char* op = reinterpret_cast<char*>(&out);
      size_t il = 2, ol = 4;
      if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && ol == 0) found.push_back(out);
    }
  }
  iconv_close(cd);
  return found;
}

} // namespace

TEST(Unicode11, TableHoldsTheKnownRowsAndRuns) {
  for (const auto& row : kKnownRows) {
    EXPECT_EQ(unicode11::To20(row[0]), row[1]) << std::hex << row[0];
    EXPECT_EQ(unicode11::To11(row[1]), row[0]) << std::hex << row[1];
  }
  // Each run ascends over its known rows; inside the runs after the first
  // only the boundaries are known, and the rows between them have no
  // character rather than a guessed one.
  for (const auto& run : kRuns) {
    unsigned int last = 0;
    for (unsigned int u = run[0]; u <= run[1]; ++u) {
      unsigned int s = unicode11::To20(u);
      if (s == 0xFFFD) {
        EXPECT_NE(run[0], 0x3400u) << std::hex << u; // the first run is whole
        EXPECT_TRUE(u != run[0] && u != run[1]) << std::hex << u;
        continue;
      }
      EXPECT_GT(s, last) << std::hex << u;
      last = s;
    }
  }
  // One to one over the known rows: 2,350 of KS X 1001 and 13 boundaries.
  std::set<unsigned int> syllables;
  for (unsigned int u = 0x3400; u <= 0x4DFF; ++u) {
    unsigned int s = unicode11::To20(u);
    if (s == 0xFFFD) continue;
    ASSERT_TRUE(s >= 0xAC00 && s <= 0xD7A3) << std::hex << u;
    syllables.insert(s);
    EXPECT_EQ(unicode11::To11(s), u);
  }
  EXPECT_EQ(syllables.size(), 2363u);
  int lacking = 0;
  for (unsigned int s = 0xAC00; s <= 0xD7A3; ++s) lacking += unicode11::To11(s) == 0xFFFD;
  EXPECT_EQ(lacking, 11172 - 2363);
}

TEST(Unicode11, FirstRunIsKsX1001InCodeOrder) {
  std::vector<unsigned int> ks = ks_x_1001_syllables();
  ASSERT_EQ(ks.size(), 2350u);
  for (unsigned int i = 0; i < ks.size(); ++i)
    EXPECT_EQ(unicode11::To20(0x3400 + i), ks[i]) << std::hex << 0x3400 + i;
}

// Every 16-bit value both ways through the UTF-16 transcoders: the Hangul
// moves, everything else passes unchanged, and what has no place on the
// other side is a problem (4 reading 1.1, 5 writing it), consumed.
TEST(Unicode11, EveryValueBothWays) {
  std::vector<unsigned short> all;
  for (unsigned int u = 1; u <= 0xFFFF; ++u) all.push_back(static_cast<unsigned short>(u));
  Unicode11ToUTF16Converter to20;
  UTF16ToUnicode11Converter to11;
  std::vector<long> read = Drive<unsigned short, unsigned short>(to20, all, 1000, 37);
  std::vector<long> written = Drive<unsigned short, unsigned short>(to11, all, 1000, 37);
  size_t r = 0, w = 0;
  for (unsigned int u = 1; u <= 0xFFFF; ++u) {
    bool old = u >= 0x3400 && u <= 0x4DFF;
    bool syllable = u >= 0xAC00 && u <= 0xD7A3;
    long expectRead = old ? long(unicode11::To20(u)) : syllable ? -4 : long(u);
    if (old && expectRead == 0xFFFD) expectRead = -4; // a row not known here
    long expectWritten = old ? -5 : syllable ? long(unicode11::To11(u)) : long(u);
    if (syllable && expectWritten == 0xFFFD) expectWritten = -5;
    ASSERT_LT(r, read.size());
    ASSERT_LT(w, written.size());
    ASSERT_EQ(read[r++], expectRead) << std::hex << u;
    ASSERT_EQ(written[w++], expectWritten) << std::hex << u;
  }
  EXPECT_EQ(r, read.size());
  EXPECT_EQ(w, written.size());
}

// The 32-bit transcoders: values beyond U+FFFF cannot be written in 1.1,
// and surrogate units are read as values of their own.
TEST(Unicode11, ThirtyTwoBitSides) {
  UTF32ToUnicode11Converter to11;
  EXPECT_EQ(
      (Drive<unsigned int, unsigned short>(to11, {0x41, 0xAC02, 0x10000, 0xD7A3, 0x42}, 2, 1)),
      (std::vector<long>{0x41, 0x3D2E, -5, -5, 0x42}));
  Unicode11ToUTF32Converter to20;
  EXPECT_EQ((Drive<unsigned short, unsigned int>(to20, {0xD800, 0xDC00, 0x3400, 0xAC00}, 4, 4)),
            (std::vector<long>{0xD800, 0xDC00, 0xAC00, -4}));
  const Char16Encoding& e = Char16Encoding::Unicode11();
  EXPECT_EQ(e.ToUnicode(0x3402), 0xAC04u);
  EXPECT_EQ(e.ToUnicode(0xAC00), 0xFFFDu);
  EXPECT_EQ(e.FromUnicode(0xAC02), 0x3D2Eu);
  EXPECT_EQ(e.FromUnicode(0xD7A3), 0xFFFDu);
  EXPECT_EQ(e.FromUnicode(0x3400), 0xFFFDu);
  EXPECT_EQ(e.FromUnicode(0x10000), 0xFFFDu);
  EXPECT_EQ(e.FromUnicode(0x41), 0x41u);
}

TEST(Unicode11, FoundByEachName) {
  const Char16Encoding* e = &Char16Encoding::Unicode11();
  EXPECT_EQ(e->GetTextEncodingID(), TextEncodingID::Unicode11());
  EXPECT_STREQ(e->Name(), "Unicode11");
  EXPECT_STREQ(e->MimeName(), "UNICODE-1-1-UTF32");
  for (const char* name :
       {"Unicode11", "csUnicode11", "UNICODE-1-1", "UNICODE-1-1-UCS-2", "UNICODE-1-1-UTF16",
        "Unicode 1.1", "unicode-11", "UNICODE11", "unicode_1_1_ucs2", "CSUNICODE11"})
    EXPECT_EQ(Char16Encoding::Lookup(name), e) << name;
}

// The byte forms of Unicode 1.1 exist and carry the 1.1 MIME names.
TEST(Unicode11, ByteForms) {
  const TextEncoding& parent = Char16Encoding::Unicode11();
  struct Case {
    const CharEncoding* form;
    unsigned long variations;
    const char* mime;
  } cases[] = {
      {&CharEncoding::Unicode11BigEndian(), 4, "UNICODE-1-1-UCS-2"},
      {&CharEncoding::Unicode11ByteStream(), 1 | 6 << 5, "UNICODE-1-1-UCS-2"},
      {&CharEncoding::Unicode11UTF7(), 2, "UNICODE-1-1-UTF-7"},
      {&CharEncoding::Unicode11UTF8(), 3, "UNICODE-1-1-UTF-8"},
      {&CharEncoding::Unicode11UTF8EBCDIC(), 9, nullptr},
      {&CharEncoding::Unicode11Java(), 7, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parent.LookupVariant(EncodingVariationID(c.variations)), c.form) << c.variations;
    if (c.mime == nullptr)
      EXPECT_EQ(c.form->MimeName(), nullptr) << c.form->Name();
    else
      EXPECT_STREQ(c.form->MimeName(), c.mime) << c.form->Name();
  }
  EXPECT_EQ(CharEncoding::Lookup("Unicode11:Java"), &CharEncoding::Unicode11Java());
}
