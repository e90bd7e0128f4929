// UTF-EBCDIC: the I8 tables (each the other's inverse, the single-byte
// characters at the bytes of glibc's iconv IBM1047), the rows of the
// report's examples, every code point through the form of UTF-16 and back,
// and the problems with the byte that broke a sequence read again.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <string>
#include <vector>

#include "buffer_converters.h"
#include "text_encoding.h"
#include "support/transcoder_driver.h"
#include "utf_ebcdic_encoding.h"

namespace {

using transcoder_driver::Bytes;
using transcoder_driver::Drive;
using utf_ebcdic::etoi8;
using utf_ebcdic::i8toe;

// The EBCDIC bytes of a text through the encoder, I8 bytes mapped back.
std::vector<long> i8_of(const std::vector<unsigned short>& text) {
  UTF8EBCDICfromWhatever encoder(true);
  std::vector<long> out = Drive<unsigned short, char>(encoder, text, 16, 16);
  for (long& b : out)
    if (b >= 0) b = etoi8[b];
  return out;
}

} // namespace

TEST(UTFEBCDIC, TablesAreInversesAndFollowIBM1047) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(i8toe[etoi8[b]], b);
    EXPECT_EQ(etoi8[i8toe[b]], b);
  }
  iconv_t cd = iconv_open("IBM1047", "UTF-32LE");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv lacks IBM1047 (Debian package libc6)";
  for (unsigned int c = 0; c < 0xA0; ++c) {
    char out = 0;
    char* ip = reinterpret_cast<char*>(&c);
    char* op = &out;
    size_t il = 4, ol = 1;
    ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<size_t>(-1)) << c;
    EXPECT_EQ(i8toe[c], static_cast<unsigned char>(out)) << std::hex << c;
  }
  iconv_close(cd);
}

TEST(UTFEBCDIC, ReportRows) {
  UTF8EBCDICtoWhatever decoder(true);
  EXPECT_EQ((Drive<char, unsigned short>(decoder, Bytes({0xC1, 0x40}), 8, 8)),
            (std::vector<long>{0x41, 0x20}));
  EXPECT_EQ((Drive<char, unsigned short>(decoder, Bytes({0x15}), 8, 8)), (std::vector<long>{0x85}));
  UTF8EBCDICfromWhatever encoder(true);
  EXPECT_EQ((Drive<unsigned short, char>(encoder, {0x41, 0x85}, 8, 8)),
            (std::vector<long>{0xC1, 0x15}));
  EXPECT_EQ(i8_of({0x85}), (std::vector<long>{0x85}));
  EXPECT_EQ(i8toe[0x85], 0x15);
  EXPECT_EQ(i8_of({0xE9}), (std::vector<long>{0xC7, 0xA9}));
  EXPECT_EQ((Drive<char, unsigned short>(decoder, Bytes({i8toe[0xC7], i8toe[0xA9]}), 1, 1)),
            (std::vector<long>{0xE9}));
  EXPECT_EQ(i8_of({0xD800, 0xDC00}), (std::vector<long>{0xF2, 0xA0, 0xA0, 0xA0}));
  EXPECT_EQ(i8_of({0xDBFF, 0xDFFF}), (std::vector<long>{0xF9, 0xA1, 0xBF, 0xBF, 0xBF}));
}

// Problems are negative in the record.
TEST(UTFEBCDIC, Problems) {
  auto e = [](std::initializer_list<int> i8) {
    std::vector<char> bytes;
    for (int b : i8) bytes.push_back(static_cast<char>(i8toe[b]));
    return bytes;
  };
  struct Case {
    std::vector<char> bytes;
    bool surrogates;
    std::vector<long> record;
  } cases[] = {
      {e({0xA5, 0x41}), true, {-3, 0x41}}, // a trailing byte alone
      {e({0xC7, 0x41}), true, {-3, 0x41}}, // the byte that broke it is read again
      {e({0xC7, 0xC7, 0xA9}), true, {-3, 0xE9}},
      {e({0xF2, 0xA0, 0xA0, 0xA0}), false, {-4}}, // beyond U+FFFF for Unicode 1.1
      {e({0xF2, 0xA0, 0xA0, 0xA0}), true, {0xD800, 0xDC00}},
      {e({0xC0}), true, {-3}},                                     // unfinished at the end
      {e({0xC0, 0xA1}), true, {0x01}},                             // a longer form than needed
      {e({0xFE, 0xA1, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0}), true, {-4}}, // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    UTF8EBCDICtoWhatever decoder(c.surrogates);
    EXPECT_EQ((Drive<char, unsigned short>(decoder, c.bytes, 8, 8)), c.record);
    EXPECT_EQ((Drive<char, unsigned short>(decoder, c.bytes, 1, 2)), c.record); // room for a pair
  }
  // A lone high surrogate gives 6 and the unit after it is still written.
  UTF8EBCDICfromWhatever encoder(true);
  EXPECT_EQ((Drive<unsigned short, char>(encoder, {0xD800, 0x41}, 8, 8)),
            (std::vector<long>{-6, 0xC1}));
  EXPECT_EQ((Drive<unsigned short, char>(encoder, {0x41, 0xD800}, 8, 8)),
            (std::vector<long>{0xC1, -3}));
  // A low surrogate without a high one is malformed, consumed; without
  // pairing it is a value of its own.
  EXPECT_EQ((Drive<unsigned short, char>(encoder, {0xDC00, 0x41}, 8, 8)),
            (std::vector<long>{-3, 0xC1}));
  UTF8EBCDICfromWhatever unpaired(false);
  std::vector<long> alone = Drive<unsigned short, char>(unpaired, {0xDC00}, 8, 8);
  EXPECT_EQ(alone.size(), 4u); // four bytes of I8, no problem
  EXPECT_TRUE(std::all_of(alone.begin(), alone.end(), [](long b) { return b >= 0; }));
}

// Every code point through the form of UTF-16 and back; the lengths are
// those of I8.
TEST(UTFEBCDIC, EveryCodePointRoundTrips) {
  std::vector<unsigned short> text;
  for (unsigned int c = 1; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (c <= 0xFFFF) {
      text.push_back(static_cast<unsigned short>(c));
    } else {
      text.push_back(static_cast<unsigned short>(0xD800 + ((c - 0x10000) >> 10)));
      text.push_back(static_cast<unsigned short>(0xDC00 + (c & 0x3FF)));
    }
  }
  const CharEncoding& form = CharEncoding::Unicode20UTF8EBCDIC();
  Char16ToCharBufferConverter out;
  ASSERT_TRUE(out.Initialize(Char16Encoding::UTF16(), form));
  std::vector<char> bytes(text.size() * 5);
  const unsigned short* p = text.data();
  char* o = bytes.data();
  ASSERT_EQ(out.Convert(p, text.data() + text.size(), o, bytes.data() + bytes.size(), true),
            ConversionDone);
  bytes.resize(o - bytes.data());
  // 0x9F of one byte, then 2 for up to 0x3FF, 3 to 0x3FFF, 4 to 0x3FFFF, 5.
  size_t expected = 0x9F + 2 * (0x3FF - 0x9F) + 3 * (0x3FFF - 0x3FF) +
                    4 * (0x3FFFF - 0x3FFF - 0x800) + 5 * (0x10FFFF - 0x3FFFF);
  EXPECT_EQ(bytes.size(), expected);
  CharToChar16BufferConverter in;
  ASSERT_TRUE(in.Initialize(form, Char16Encoding::UTF16()));
  std::vector<unsigned short> back(text.size());
  const char* q = bytes.data();
  unsigned short* w = back.data();
  ASSERT_EQ(in.Convert(q, bytes.data() + bytes.size(), w, back.data() + back.size(), true),
            ConversionDone);
  back.resize(w - back.data());
  EXPECT_TRUE(back == text);
}

TEST(UTFEBCDIC, Variants) {
  const CharEncoding& form = CharEncoding::Unicode20UTF8EBCDIC();
  for (const char* name : {"UTF-EBCDIC", "UTF8-EBCDIC", "UTF-8-EBCDIC"})
    EXPECT_EQ(CharEncoding::Lookup(name), &form) << name;
  EXPECT_EQ(form.MimeName(), nullptr);
  EXPECT_EQ(createUTF8EBCDIC, &EncodingVariation::UTF8EBCDIC());
  EXPECT_STREQ(CharEncoding::Unicode11UTF8EBCDIC().Name(), "Unicode11:UTF-EBCDIC");
}
