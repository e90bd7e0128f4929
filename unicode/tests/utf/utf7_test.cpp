// UTF-7: the RFC 2152 examples, this library's choices where the RFC leaves
// options, the problems of broken shift sequences (and the byte that ended
// one, which is read again), output that does not fit, and decoding
// against ICU's and glibc's iconv UTF-7 on random text that they encoded.
//
// Differences from the references, by choice: every shift sequence is
// closed with "-"; the optional direct characters (RFC 2152's Set O, such
// as "!") are shifted; a tilde or backslash outside a shift sequence is
// accepted as itself although the encoder shifts both. So "Hi Mom -U+263A-!"
// encodes to "Hi Mom -+Jjo--+ACE-", and the RFC's "Hi Mom -+Jjo--!" decodes
// to the same text.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <random>
#include <string>
#include <vector>

#include "buffer_converters.h"
#include "text_encoding.h"
#include "support/transcoder_driver.h"
#include "utf7_encoding.h"

namespace {

using transcoder_driver::Drive;
using Units = std::vector<unsigned short>;

std::vector<char> bytes_of(const std::string& s) { return std::vector<char>(s.begin(), s.end()); }

std::vector<long> numbers(const std::string& s) {
  std::vector<long> v;
  for (unsigned char c : s) v.push_back(c);
  return v;
}
std::vector<long> numbers(const Units& u) { return std::vector<long>(u.begin(), u.end()); }

std::string encode(const Units& text, size_t step = 64, size_t room = 64) {
  UTF7fromWhatever encoder(false, true);
  std::string out;
  for (long v : Drive<unsigned short, char>(encoder, text, step, room)) {
    EXPECT_GE(v, 0) << "the encoder has no problem result";
    out.push_back(static_cast<char>(v));
  }
  return out;
}

std::vector<long> decode(const std::string& bytes, size_t step = 64, size_t room = 64) {
  UTF7toWhatever decoder;
  return Drive<char, unsigned short>(decoder, bytes_of(bytes), step, room);
}

Units u16(const std::u16string& s) { return Units(s.begin(), s.end()); }

} // namespace

TEST(UTF7, RfcExamplesAndChoices) {
  const Units mom = u16(u"Hi Mom -\u263A-!");
  EXPECT_EQ(decode("Hi Mom -+Jjo--!"), numbers(mom));
  EXPECT_EQ(encode(mom), "Hi Mom -+Jjo--+ACE-");
  EXPECT_EQ(decode(encode(mom)), numbers(mom));
  struct Case {
    Units text;
    std::string bytes;
  } cases[] = {
      {u16(u"A+B"), "A+-B"},
      {{0x7E}, "+AH4-"},
      {{0x5C}, "+AFw-"},
      {{0x21}, "+ACE-"},
      {{0xE9}, "+AOk-"},
      {u16(u"\u65E5\u672C\u8A9E"), "+ZeVnLIqe-"}, // RFC 2152
      {{0xE9, 0x2D}, "+AOk--"},
      {{0xE9, 0x41}, "+AOk-A"},
      {u16(u"a b\tc\r\n'(),-./:?"), "a b\tc\r\n'(),-./:?"},
      {{0xD83D, 0xDE00}, "+2D3eAA-"}, // surrogates are ordinary units
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encode(c.text), c.bytes);
    EXPECT_EQ(decode(c.bytes), numbers(c.text)) << c.bytes;
  }
  // What the encoder would shift is still read as itself outside a shift.
  EXPECT_EQ(decode("~\\!"), numbers("~\\!"));
}

// Problems are -3 in the record. A byte that ended a broken sequence is
// read again outside it: "+" and a space give a problem and the space.
TEST(UTF7, BrokenShiftSequences) {
  struct Case {
    const char* bytes;
    std::vector<long> record;
  } cases[] = {
      {"+AGE-", {0x61}},
      {"+AGE", {0x61}},
      {"+AGF-", {0x61, -3}}, // the unit, then the leftover bits
      {"+AGF.", {0x61, -3, '.'}},
      {"+A-", {-3}},
      {"+ x", {-3, ' ', 'x'}},
      {"+", {-3}},
      {"+-", {'+'}},
      {"a\xE9"
       "b",
       {'a', -3, 'b'}},
      {"+AGE\xE9"
       "b",
       {0x61, -3, 'b'}},
      {"+AG\xE9"
       "b",
       {-3, 'b'}},
      {"+AGE!", {0x61, '!'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode(c.bytes), c.record) << c.bytes;
    EXPECT_EQ(decode(c.bytes, 1, 1), c.record) << c.bytes << " a byte at a time";
  }
}

// A unit's bytes are written whole or not at all; Finish needs room for
// the close; a limit stops in front of a unit that exceeds it.
TEST(UTF7, OutputThatDoesNotFit) {
  UTF7fromWhatever encoder(false, true);
  const unsigned short e9[] = {0xE9};
  const unsigned short* p = e9;
  char out[8];
  char* o = out;
  EXPECT_EQ(encoder.Convert(p, e9 + 1, o, out + 2, -1), 2);
  EXPECT_EQ(p, e9);
  EXPECT_EQ(o, out);
  EXPECT_EQ(encoder.Convert(p, e9 + 1, o, out + 8, 2), 7);
  EXPECT_EQ(encoder.Convert(p, e9 + 1, o, out + 8, -1), 1);
  EXPECT_EQ(std::string(out, o), "+AO");
  char* before = o;
  EXPECT_EQ(encoder.Finish(o, o + 4, -1), 2);
  EXPECT_EQ(o, before);
  EXPECT_EQ(encoder.Finish(o, out + 8, -1), 0);
  EXPECT_EQ(std::string(out, o), "+AOk-");
  // Text in pieces into small rooms gives what the whole does.
  const Units text = u16(u"A\u263A+B~\u00E9-x\u65E5\u672C!");
  const std::string whole = encode(text);
  for (size_t step : {1, 2, 3})
    for (size_t room : {5, 6, 9}) {
      EXPECT_EQ(encode(text, step, room), whole) << step << " " << room;
      EXPECT_EQ(decode(whole, step, room), numbers(text)) << step << " " << room;
    }
}

TEST(UTF7, Variants) {
  const CharEncoding& utf7 = CharEncoding::Unicode20UTF7();
  EXPECT_EQ(CharEncoding::Lookup("UTF-7"), &utf7);
  EXPECT_EQ(CharEncoding::Lookup("utf7"), &utf7);
  EXPECT_STREQ(utf7.MimeName(), "UTF-7");
  EXPECT_EQ(utf7.GetTextEncodingID(), TextEncodingID(0x2002));
  EXPECT_EQ(createUTF7, &EncodingVariation::UTF7());
  // Only the form of UTF-16 itself is named; the form with a mark is
  // named after its parent.
  const TextEncoding* marked =
      Char16Encoding::UTF16().LookupVariant(EncodingVariationID(1 | 2 << 5));
  ASSERT_NE(marked, nullptr);
  EXPECT_STREQ(marked->Name(), "Unicode20:BOM:UTF7");
}

namespace {

// Random valid UTF-16 text: ASCII (with the characters UTF-7 treats
// specially), Latin, CJK and supplementary pairs.
Units random_text(std::mt19937& rng, size_t length) {
  const std::u16string special = u"+-~\\!\"#$%&*;<=>@[]^_`{|} \t\r\n";
  Units text;
  while (text.size() < length) {
    switch (rng() % 6) {
    case 0: text.push_back(special[rng() % special.size()]); break;
    case 1:
    case 2: text.push_back(static_cast<unsigned short>(0x20 + rng() % 0x5F)); break;
    case 3: text.push_back(static_cast<unsigned short>(0xA0 + rng() % 0x200)); break;
    case 4: text.push_back(static_cast<unsigned short>(0x4E00 + rng() % 0x5000)); break;
    default: {
      unsigned c = 0x10000 + rng() % 0x100000;
      text.push_back(static_cast<unsigned short>(0xD800 + ((c - 0x10000) >> 10)));
      text.push_back(static_cast<unsigned short>(0xDC00 + (c & 0x3FF)));
    }
    }
  }
  return text;
}

std::string icu_encode(const Units& text) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open("UTF-7", &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  std::string out(text.size() * 8 + 16, '\0');
  int32_t n = ucnv_fromUChars(cnv, out.data(), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const UChar*>(text.data()),
                              static_cast<int32_t>(text.size()), &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  ucnv_close(cnv);
  out.resize(n);
  return out;
}

Units icu_decode(const std::string& bytes) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open("UTF-7", &status);
  Units out(bytes.size() + 16);
  int32_t n =
      ucnv_toUChars(cnv, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                    bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  ucnv_close(cnv);
  out.resize(n);
  return out;
}

// glibc's iconv between UTF-7 and UTF-16LE; false when it stops.
bool iconv_run(const char* to, const char* from, const std::string& in, std::string* out) {
  iconv_t cd = iconv_open(to, from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv lacks UTF-7 (Debian package libc6)";
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string buffer(in.size() * 8 + 16, '\0');
  char* ip = const_cast<char*>(in.data());
  size_t il = in.size();
  char* op = buffer.data();
  size_t ol = buffer.size();
  bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) &&
            iconv(cd, nullptr, nullptr, &op, &ol) != static_cast<size_t>(-1);
  iconv_close(cd);
  buffer.resize(buffer.size() - ol);
  *out = buffer;
  return ok;
}

std::string as_bytes(const Units& u) {
  return std::string(reinterpret_cast<const char*>(u.data()), u.size() * 2);
}

} // namespace

TEST(UTF7, DecodingAgreesWithIcuAndIconv) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    Units text = random_text(rng, 1 + rng() % 40);
    EXPECT_EQ(decode(icu_encode(text)), numbers(text)) << icu_encode(text);
    std::string byIconv;
    ASSERT_TRUE(iconv_run("UTF-7", "UTF-16LE", as_bytes(text), &byIconv));
    EXPECT_EQ(decode(byIconv), numbers(text)) << byIconv;
    // And what this encoder writes, they read back.
    std::string ours = encode(text);
    EXPECT_EQ(icu_decode(ours), text) << ours;
    std::string back;
    ASSERT_TRUE(iconv_run("UTF-16LE", "UTF-7", ours, &back)) << ours;
    EXPECT_EQ(back, as_bytes(text)) << ours;
  }
}
