// The Java escape form: the decoder's table of states, escapes split across
// calls, output that does not fit, the encoder (a backslash is doubled, so
// a text holding "\u0041" comes back unchanged), and both directions
// against ICU's Hex-Any/Java and Any-Hex/Java transforms. ICU escapes ASCII
// too; this form keeps units below 0x7F as bytes, so encoding is compared
// on text without ASCII.
#include <gtest/gtest.h>
#include <unicode/utrans.h>

#include <random>
#include <string>
#include <vector>

#include "buffer_converters.h"
#include "java_escape_encoding.h"
#include "text_encoding.h"
#include "support/transcoder_driver.h"

namespace {

using transcoder_driver::Drive;
using Units = std::vector<unsigned short>;

std::vector<long> decode(const std::string& bytes, size_t step = 64, size_t room = 64) {
  JavaEncodingVariant::ToUTF16 decoder;
  return Drive<char, unsigned short>(decoder, std::vector<char>(bytes.begin(), bytes.end()), step,
                                     room);
}

std::string encode(const Units& text) {
  JavaEncodingVariant::FromUTF16 encoder;
  std::string out;
  for (long v : Drive<unsigned short, char>(encoder, text, 64, 64))
    out.push_back(static_cast<char>(v));
  return out;
}

std::vector<long> numbers(const std::u16string& s) { return std::vector<long>(s.begin(), s.end()); }

} // namespace

TEST(JavaEscape, Decoding) {
  struct Case {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"A\\u00e9B", u"A\u00E9B"},
      {"A\\u00E9B", u"A\u00E9B"},
      {"\\t", u"\t"},
      {"\\b\\f\\n\\r", u"\b\f\n\r"},
      {"\\\"", u"\""},
      {"\\\\n", u"\\n"},
      {"\\u41 ", u"A "},
      {"\\u4", u""}, // unfinished: Finish reports it, below
      {"\\ux", u"x"},
      {"\xE9", u"\u00E9"},
      {"\\u\xE9", u"\u00E9"},
      {"\\uD83D\\uDE00", u"\U0001F600"}, // two units, not combined
      {"\\u00411", u"A1"},
  };
  for (const Case& c : cases) {
    std::vector<long> expected = numbers(c.text);
    if (c.bytes == "\\u4") expected.push_back(-3);
    EXPECT_EQ(decode(c.bytes), expected) << c.bytes;
    EXPECT_EQ(decode(c.bytes, 1, 2), expected) << c.bytes << " a byte at a time";
  }
  EXPECT_EQ(decode("\\u41"), (std::vector<long>{-3})); // Finish drops the digits
}

// An escape split across two calls decodes whole; a byte whose two units
// do not fit stays unconsumed.
TEST(JavaEscape, SplitAndFull) {
  JavaEncodingVariant::ToUTF16 decoder;
  const char text[] = "\\u00e9";
  const char* p = text;
  unsigned short out[2];
  unsigned short* o = out;
  EXPECT_EQ(decoder.Convert(p, text + 3, o, out + 2, -1), 1);
  EXPECT_EQ(o, out);
  EXPECT_EQ(decoder.Convert(p, text + 6, o, out + 2, -1), 1);
  ASSERT_EQ(o, out + 1);
  EXPECT_EQ(out[0], 0xE9);
  const char two[] = "\\u41 ";
  p = two;
  o = out;
  EXPECT_EQ(decoder.Convert(p, two + 5, o, out + 1, -1), 2);
  EXPECT_EQ(p, two + 4); // the space would write "A" and " "
  EXPECT_EQ(decoder.Convert(p, two + 5, o, out + 2, -1), 1);
  EXPECT_EQ(out[0], 0x41);
  EXPECT_EQ(out[1], 0x20);
}

TEST(JavaEscape, Encoding) {
  EXPECT_EQ(encode({0x41, 0xE9, 0x0A}), "A\\u00E9\n");
  EXPECT_EQ(encode({0x7F}), "\\u007F");
  EXPECT_EQ(encode({0x09, 0x08, 0x0C, 0x0D}), "\\t\\b\\f\r");
  EXPECT_EQ(encode({0x5C}), "\\\\");
  // A text holding an escape comes back unchanged.
  const std::u16string tricky = u"\\u0041 \\\\ \\n";
  std::string bytes = encode(Units(tricky.begin(), tricky.end()));
  EXPECT_EQ(decode(bytes), numbers(tricky)) << bytes;
  JavaEncodingVariant::FromUTF16 encoder;
  const unsigned short e9[] = {0xE9};
  const unsigned short* p = e9;
  char out[8];
  char* o = out;
  EXPECT_EQ(encoder.Convert(p, e9 + 1, o, out + 8, 5), 7);
  EXPECT_EQ(o, out);
  EXPECT_EQ(encoder.Convert(p, e9 + 1, o, out + 5, -1), 2);
  EXPECT_EQ(p, e9);
  EXPECT_EQ(o, out);
}

TEST(JavaEscape, FoundByName) {
  EXPECT_EQ(CharEncoding::Lookup("Java"), &CharEncoding::Unicode20Java());
  EXPECT_EQ(CharEncoding::Lookup("Unicode11:Java"), &CharEncoding::Unicode11Java());
  EXPECT_EQ(CharEncoding::Unicode20Java().GetTextEncodingID(), TextEncodingID(0x7002));
  // The form of Unicode 1.1 moves the Hangul on the way.
  Char16ToCharBufferConverter c;
  ASSERT_TRUE(c.Initialize(Char16Encoding::UTF16(), CharEncoding::Unicode11Java()));
  const unsigned short text[] = {0xAC00};
  const unsigned short* p = text;
  char out[16];
  char* o = out;
  EXPECT_EQ(c.Convert(p, text + 1, o, out + 16, true), ConversionDone);
  EXPECT_EQ(std::string(out, o), "\\u3400");
}

namespace {

std::u16string icu_transform(const char16_t* id, const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  UTransliterator* t = utrans_openU(reinterpret_cast<const UChar*>(id), -1, UTRANS_FORWARD, nullptr,
                                    0, nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  std::u16string buffer = text;
  buffer.resize(text.size() * 12 + 16);
  int32_t length = static_cast<int32_t>(text.size());
  int32_t limit = length;
  utrans_transUChars(t, reinterpret_cast<UChar*>(buffer.data()), &length,
                     static_cast<int32_t>(buffer.size()), 0, &limit, &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  utrans_close(t);
  buffer.resize(length);
  return buffer;
}

} // namespace

TEST(JavaEscape, AgreesWithIcu) {
  std::mt19937 rng(105);
  const char* hex = "0123456789abcdefABCDEF";
  for (int round = 0; round < 200; ++round) {
    // Escapes of four digits in either case between plain ASCII text.
    std::string escaped;
    std::u16string nonAscii;
    for (int k = 0, n = 1 + rng() % 12; k < n; ++k) {
      if (rng() % 2 == 0) {
        escaped += "\\u";
        for (int d = 0; d < 4; ++d) escaped += hex[rng() % 22];
      } else {
        char c = static_cast<char>(0x20 + rng() % 0x5F);
        if (c != '\\') escaped += c;
      }
      unsigned short u = static_cast<unsigned short>(0x7F + rng() % (0xFFFF - 0x7F));
      nonAscii += static_cast<char16_t>(u);
    }
    std::u16string asText(escaped.begin(), escaped.end());
    EXPECT_EQ(decode(escaped), numbers(icu_transform(u"Hex-Any/Java", asText))) << escaped;
    std::u16string byIcu = icu_transform(u"Any-Hex/Java", nonAscii);
    EXPECT_EQ(encode(Units(nonAscii.begin(), nonAscii.end())),
              std::string(byIcu.begin(), byIcu.end()));
  }
}
