// The UTF-16 and UTF-32 pivot encodings: transcoders, stream factories and
// registry entries, checked against ICU on random valid and invalid text.
#include <gtest/gtest.h>
#include <unicode/utf16.h>

#include <cstring>
#include <random>
#include <vector>

#include "buffer_converters.h"
#include "converting_stage.h"
#include "encoding_converter.h"
#include "encoding_converter_sink.h"
#include "encoding_variation.h"
#include "pipeline/encoding_factories.h"
#include "support/random_text.h"
#include "support/transcoder_driver.h"
#include "utf_encodings.h"

using pipeline::EncodingFactories;
using transcoder_driver::Drain;

namespace {

// What conversion with the default behaviour must give: ICU's iteration of
// the text, a lone high surrogate replaced by U+FFFD and the unit after it
// read again, and a lone low surrogate replaced by U+FFFD.
std::vector<unsigned int> expected_utf32(const std::vector<unsigned short>& in,
                                         int* problems = nullptr) {
  std::vector<unsigned int> out;
  int count = 0;
  for (int32_t i = 0, n = static_cast<int32_t>(in.size()); i < n;) {
    UChar32 c;
    U16_NEXT(in.data(), i, n, c);
    if (U16_IS_SURROGATE(c)) { // unpaired, high or low
      c = 0xFFFD;
      ++count;
    }
    out.push_back(static_cast<unsigned int>(c));
  }
  if (problems != nullptr) *problems = count;
  return out;
}

// Values above U+10FFFF become U+FFFD; the rest as ICU appends them.
std::vector<unsigned short> expected_utf16(const std::vector<unsigned int>& in) {
  std::vector<unsigned short> out;
  for (unsigned int v : in) {
    UChar buffer[2];
    int32_t n = 0;
    U16_APPEND_UNSAFE(buffer, n, v > 0x10FFFF ? 0xFFFD : v);
    out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

// A 16-bit source that hands out its text in windows of a given size.
class ChoppedChar16Source : public Char16Source {
 public:
  ChoppedChar16Source(const std::vector<unsigned short>& text, std::size_t step)
      : text_(text), step_(step) {}
  bool FillBuffer() override {
    if (pos_ >= text_.size()) return false;
    std::size_t n = std::min(step_, text_.size() - pos_);
    SetWindow(text_.data() + pos_, text_.data() + pos_ + n);
    pos_ += n;
    return true;
  }

 private:
  const std::vector<unsigned short>& text_;
  std::size_t step_;
  std::size_t pos_ = 0;
};

} // namespace

TEST(UTF16ToUTF32Converter, Cases) {
  UTF16ToUTF32Converter conv;
  unsigned int out[8];
  auto run = [&](std::vector<unsigned short> in, int expected, std::vector<unsigned int> written,
                 std::size_t consumed) {
    const unsigned short* p = in.data();
    unsigned int* o = out;
    EXPECT_EQ(conv.Convert(p, in.data() + in.size(), o, out + 8, -1), expected);
    EXPECT_EQ(std::vector<unsigned int>(out, o), written);
    EXPECT_EQ(static_cast<std::size_t>(p - in.data()), consumed);
  };
  run({0xD83D, 0xDE00}, 1, {0x1F600}, 2);
  // The broken pair is reported; the unit that broke it is read again.
  run({0xD800, 0x41}, 3, {}, 1);
  run({0x41}, 1, {0x41}, 1);
  // A low surrogate without a high one is reported as well, consumed.
  run({0xDC00}, 3, {}, 1);
  run({0x61, 0xDC00, 0x62}, 3, {0x61}, 2);
  run({0x62}, 1, {0x62}, 1);
  run({0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0xDFFF, 0x68, 0x69}, 3,
      {0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67}, 8);
  run({0xD800}, 1, {}, 1);
  run({0xDC00}, 1, {0x10000}, 1);
  run({0xD800, 0xD800, 0xDC00}, 3, {}, 1);
  run({0xD800, 0xDC00}, 1, {0x10000}, 2);
  // Pending across calls, then a break at the start of the next call.
  run({0xD800}, 1, {}, 1);
  run({0x42}, 3, {}, 0);
  run({0x42}, 1, {0x42}, 1);

  unsigned int* o = out;
  const unsigned short d800[] = {0xD800};
  const unsigned short* p = d800;
  conv.Convert(p, d800 + 1, o, out + 8, -1);
  EXPECT_EQ(conv.Finish(o, out + 8, -1), 3);
  EXPECT_EQ(conv.Finish(o, out + 8, -1), 0);
  EXPECT_EQ(conv.Finish(o, out, -1), 2);
  // Output full.
  const unsigned short ab[] = {0x41, 0x42};
  p = ab;
  o = out;
  EXPECT_EQ(conv.Convert(p, ab + 2, o, out + 1, -1), 2);
  EXPECT_EQ(p, ab + 1);
}

TEST(UTF32ToUTF16Converter, Cases) {
  UTF32ToUTF16Converter conv;
  unsigned short out[4];
  struct Case {
    unsigned int value;
    int room;
    int result;
    std::vector<unsigned short> written;
    bool consumed;
  } cases[] = {{0x1F600, 4, 1, {0xD83D, 0xDE00}, true},
               {0xDC00, 4, 1, {0xDC00}, true},
               {0x110000, 4, 3, {}, true},
               {0x10FFFF, 4, 1, {0xDBFF, 0xDFFF}, true},
               {0x10000, 1, 2, {}, false},
               {0x41, 0, 2, {}, false}};
  for (const Case& c : cases) {
    const unsigned int* p = &c.value;
    unsigned short* o = out;
    EXPECT_EQ(conv.Convert(p, p + 1, o, out + c.room, -1), c.result) << std::hex << c.value;
    EXPECT_EQ(std::vector<unsigned short>(out, o), c.written) << std::hex << c.value;
    EXPECT_EQ(p == &c.value + 1, c.consumed) << std::hex << c.value;
  }
  unsigned short* o = out;
  EXPECT_EQ(conv.Finish(o, out + 4, -1), 0);
}

// A long run mixing values of the Basic Multilingual Plane with pairs, with
// room to spare and with room one unit short: the pairs come whole and
// nothing is written after the result.
TEST(UTF32ToUTF16Converter, MixedRunWritesNothingPastTheResult) {
  std::vector<unsigned int> in;
  std::vector<unsigned short> expected;
  for (unsigned int k = 0; k < 50; ++k) {
    unsigned int v = k % 3 == 1 ? 0x20000 + k : 0x4E00 + k;
    in.push_back(v);
    if (v > 0xFFFF) {
      expected.push_back(static_cast<unsigned short>(0xD800 + ((v - 0x10000) >> 10)));
      expected.push_back(static_cast<unsigned short>(0xDC00 + (v & 0x3FF)));
    } else {
      expected.push_back(static_cast<unsigned short>(v));
    }
  }
  for (std::size_t room : {expected.size() + 9, expected.size() - 1}) {
    std::vector<unsigned short> out(expected.size() + 9, 0xABCD);
    UTF32ToUTF16Converter conv;
    const unsigned int* p = in.data();
    unsigned short* o = out.data();
    int r = conv.Convert(p, in.data() + in.size(), o, out.data() + room, -1);
    std::size_t written = static_cast<std::size_t>(o - out.data());
    EXPECT_EQ(r, room > expected.size() ? 1 : 2) << room;
    // One short: the last value is a pair (k = 49) and waits whole.
    EXPECT_EQ(written, room > expected.size() ? expected.size() : expected.size() - 2) << room;
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + written, expected.begin())) << room;
    for (std::size_t k = written; k < out.size(); ++k) EXPECT_EQ(out[k], 0xABCD) << k;
  }
}

// Random text through the transcoders, fed in random pieces and drained into
// random output room, against ICU.
TEST(UTFConverters, RandomTextInPiecesAgainstIcu) {
  std::mt19937 rng(4242);
  for (int round = 0; round < 500; ++round) {
    std::vector<unsigned short> in = random_text::Utf16(rng, 1 + rng() % 300);
    UTF16ToUTF32Converter conv;
    std::vector<unsigned int> got;
    const unsigned short* p = in.data();
    std::size_t fed = 0;
    unsigned int room[16];
    while (fed < in.size()) {
      fed = std::min(in.size(), fed + 1 + rng() % 7);
      const unsigned short* end = in.data() + fed;
      for (;;) {
        unsigned int* o = room;
        int r = conv.Convert(p, end, o, room + 1 + rng() % 16, -1);
        got.insert(got.end(), room, o);
        if (r == 3) got.push_back(0xFFFD);
        if (r == 1) break;
      }
    }
    unsigned int* o = room;
    if (conv.Finish(o, room + 16, -1) == 3) got.push_back(0xFFFD);
    ASSERT_EQ(got, expected_utf32(in));

    std::vector<unsigned int> in32 = random_text::Utf32(rng, 1 + rng() % 300);
    UTF32ToUTF16Converter back;
    std::vector<unsigned short> got16;
    const unsigned int* q = in32.data();
    unsigned short room16[16];
    for (;;) {
      unsigned short* w = room16;
      int r = back.Convert(q, in32.data() + in32.size(), w, room16 + 1 + rng() % 16, -1);
      got16.insert(got16.end(), room16, w);
      if (r == 3) got16.push_back(0xFFFD);
      if (r == 1) break;
    }
    ASSERT_EQ(got16, expected_utf16(in32));
  }
}

// The same through the encodings' stream factories and the default
// behaviour: sources, sinks and the converter sink.
TEST(UTFEncodings, StreamsAgainstIcu) {
  std::mt19937 rng(777);
  const Char16Encoding& utf16 = Char16Encoding::UTF16();
  const Char32Encoding& utf32 = Char32Encoding::UTF32();
  for (int round = 0; round < 200; ++round) {
    std::vector<unsigned short> in = random_text::Utf16(rng, 1 + rng() % 3000);
    int problems = 0;
    std::vector<unsigned int> expected = expected_utf32(in, &problems);
    alignas(8) char arena[12608];
    LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);

    ChoppedChar16Source chopped(in, 1 + rng() % 700);
    error_count_behavior counter(true);
    chopped.SetBehavior(&counter);
    ToUnicodeSource* decoder = EncodingFactories::SourceToUnicode(utf16, chopped, allocator);
    EXPECT_EQ(decoder->ActualInputEncoding(), &utf16);
    ASSERT_EQ(Drain(*decoder), expected);
    EXPECT_EQ(counter.error_count(), problems);
    delete decoder;

    // Back again: decoded text encodes to the units it came from, except
    // that every repaired pair now reads U+FFFD.
    BufferChar32Source decoded(expected.data(), expected.data() + expected.size());
    Char16Source* encoder = EncodingFactories::SourceFromUnicode(utf16, decoded, allocator);
    ASSERT_EQ(Drain(*encoder), expected_utf16(expected));
    delete encoder;

    StringChar32Sink collected;
    {
      Char16EncodingConverterSink sink(utf16, utf32, collected);
      std::size_t pos = 0;
      while (pos < in.size()) {
        std::size_t n = std::min<std::size_t>(1 + rng() % 900, in.size() - pos);
        sink.PutBuffer(in.data() + pos, in.data() + pos + n);
        pos += n;
      }
    } // destroying the converter sink completes the output
    ASSERT_EQ(std::vector<unsigned int>(collected.data(), collected.data() + collected.size()),
              expected);

    std::vector<unsigned int> in32 = random_text::Utf32(rng, 1 + rng() % 2000);
    StringChar16Sink out16;
    Char32Sink* encodingSink = EncodingFactories::SinkFromUnicode(utf16, out16, allocator);
    encodingSink->Put(in32.data(), in32.data() + in32.size());
    delete encodingSink;
    ASSERT_EQ(std::vector<unsigned short>(out16.data(), out16.data() + out16.size()),
              expected_utf16(in32));
  }
}

TEST(UTFEncodings, UTF32StreamsOnlyForward) {
  alignas(8) char arena[1024];
  LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);
  const Char32Encoding& utf32 = Char32Encoding::UTF32();
  unsigned int text[] = {0x41, 0x110000, 0x1F600};
  BufferChar32Source source(text, text + 3);
  ToUnicodeSource* in = EncodingFactories::SourceToUnicode(utf32, source, allocator);
  EXPECT_EQ(in->ActualInputEncoding(), &utf32);
  EXPECT_EQ(in->ActualRating(), INT_MIN);
  EXPECT_EQ(Drain(*in), std::vector<unsigned int>(text, text + 3));
  delete in;
  StringChar32Sink out;
  Char32Sink* sink = EncodingFactories::SinkToUnicode(utf32, out, allocator);
  sink->Put(text, text + 3);
  delete sink;
  EXPECT_EQ(out.size(), 3u);

  EXPECT_EQ(EncodingFactories::ToUTF16(Char16Encoding::UTF16(), allocator), nullptr);
  EXPECT_EQ(EncodingFactories::FromUTF16(Char16Encoding::UTF16(), allocator), nullptr);
  EXPECT_EQ(EncodingFactories::ToUTF32(utf32, allocator), nullptr);
  EXPECT_EQ(EncodingFactories::FromUTF32(utf32, allocator), nullptr);
  auto* a = EncodingFactories::ToUTF32(Char16Encoding::UTF16(), allocator);
  auto* b = EncodingFactories::FromUTF16(utf32, allocator);
  auto* c = EncodingFactories::ToUTF16(utf32, allocator);
  EXPECT_NE(dynamic_cast<UTF16ToUTF32Converter*>(a), nullptr);
  EXPECT_NE(dynamic_cast<UTF16ToUTF32Converter*>(b), nullptr);
  EXPECT_NE(dynamic_cast<UTF32ToUTF16Converter*>(c), nullptr);
  delete a;
  delete b;
  delete c;
}

TEST(UTFEncodings, RegistryEntries) {
  Char16Encoding& utf16 = Char16Encoding::UTF16();
  Char32Encoding& utf32 = Char32Encoding::UTF32();
  EXPECT_EQ(&Char16Encoding::Unicode(), &utf16);
  EXPECT_EQ(&Char16Encoding::Unicode20(), &utf16);
  EXPECT_EQ(&Char32Encoding::Unicode(), &utf32);
  EXPECT_EQ(&Char32Encoding::Unicode20(), &utf32);
  EXPECT_EQ(static_cast<unsigned long>(utf16.GetTextEncodingID()), 2ul);
  EXPECT_EQ(static_cast<unsigned long>(utf32.GetTextEncodingID()), 169ul);
  EXPECT_STREQ(utf16.Name(), "Unicode20");
  EXPECT_STREQ(utf16.MimeName(), "ISO-10646-UCS2");
  EXPECT_EQ(utf16.CountNicknames(), 8ul);
  EXPECT_STREQ(utf16.GetNickname(7), "UTF16");
  EXPECT_EQ(utf16.GetNickname(8), nullptr);
  EXPECT_STREQ(utf32.Name(), "UTF32");
  ASSERT_NE(utf32.MimeName(), nullptr);
  EXPECT_STREQ(utf32.MimeName(), "");
  EXPECT_EQ(utf16.TokenSize(), 2ul);
  EXPECT_EQ(utf32.TokenSize(), 4ul);
  EXPECT_EQ(utf16.ToUnicode(0xD800), 0xD800u);
  EXPECT_EQ(utf32.FromUnicode(0x1F600), 0x1F600u);
  EXPECT_EQ(utf32.SubstituteChar(), 0xFFFDu);
  EXPECT_EQ(utf32.GetCharacterScript(0x4E00), kScriptHan);
  EXPECT_EQ(utf16.GetCharacterScript(0x3042), kScriptHiragana);

  for (unsigned long mode : {0ul, 1ul, 7ul}) {
    const unsigned char* bytes = nullptr;
    ASSERT_EQ(utf32.SubstituteChars(bytes, mode), 2ul);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFD);
    ASSERT_EQ(utf16.SubstituteChars(bytes, mode), 2ul);
    EXPECT_EQ(bytes[1], 0xFD);
  }

  // Lookups by name ignore case, space, '-' and '_', and keep to the width.
  EXPECT_EQ(TextEncoding::Lookup("utf_16", 0), &utf16);
  EXPECT_EQ(TextEncoding::Lookup("UNICODE 2.0", 2), &utf16);
  EXPECT_EQ(TextEncoding::Lookup("UTF161", 0), nullptr);
  EXPECT_EQ(TextEncoding::Lookup("UTF16", 4), nullptr);
  // A byte encoding of that name is UTF-16's byte stream with a mark.
  EXPECT_EQ(CharEncoding::Lookup("UTF16"), &CharEncoding::Unicode20ByteStream());
  EXPECT_EQ(Char16Encoding::Lookup("csUnicode"), &utf16);
  EXPECT_EQ(Char32Encoding::Lookup("utf-32"), &utf32);
  EXPECT_EQ(Char32Encoding::Lookup("UTF-8"), nullptr);
  // Its variant with a byte-order mark, by its composed name.
  const TextEncoding* marked = utf16.LookupVariant(EncodingVariationID::ByteOrderMark());
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(TextEncoding::Lookup("UTF16:BOM", 0), marked);
  EXPECT_EQ(TextEncoding::Lookup("UTF16:BOM", 1), nullptr);
  const unsigned int name32[] = {'c', 's', 'U', 'T', 'F', '3', '2', 0};
  EXPECT_EQ(Char32Encoding::Lookup(name32), &utf32);
  const unsigned int notAscii[] = {'U', 0xE9, 0};
  const unsigned int empty[] = {0};
  EXPECT_EQ(Char32Encoding::Lookup(notAscii), nullptr);
  EXPECT_EQ(Char32Encoding::Lookup(empty), nullptr);

  // By identifier and code page.
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID::UTF16()), &utf16);
  EXPECT_EQ(Char32Encoding::Lookup(TextEncodingID::UTF32()), &utf32);
  EXPECT_EQ(Char32Encoding::Lookup(TextEncodingID::UTF16()), nullptr);
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID::EBCDIK()), nullptr);
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID(0x1002)), marked);
  EXPECT_EQ(Char32Encoding::Lookup(TextEncodingID(0x1002)), nullptr);
  EXPECT_EQ(Char32Encoding::LookupCodePage(1252), nullptr);

  // The list of 32-bit encodings.
  ASSERT_GE(Char32Encoding::Count(), 1ul);
  bool found = false;
  for (unsigned long i = 0; i < Char32Encoding::Count(); ++i)
    found = found || Char32Encoding::Lookup(i) == &utf32;
  EXPECT_TRUE(found);
  EXPECT_EQ(Char32Encoding::Lookup(Char32Encoding::Count()), nullptr);
  EXPECT_EQ(utf32.AsChar32Encoding(), &utf32);
  EXPECT_EQ(utf16.AsChar32Encoding(), nullptr);
  EXPECT_TRUE(utf16 != utf32);
  EXPECT_TRUE(utf16.IsLoadable());
}

// A low surrogate without a high one is a problem of UTF-16 text, as a lone
// high one is, whatever the text becomes: code points through the converter,
// the converter sink and the buffer converter, UTF-8 through the converter
// that reads UTF-16 in one pass, through code points and through the UTF-8
// form of UTF-16. Each road reports one problem and substitutes it. Only the
// byte streams of UTF-16 carry the unit as it stands, both ways.
TEST(UTFEncodings, LoneLowSurrogateIsAProblemOnEveryRoad) {
  const std::vector<unsigned short> in = {0x61, 0xDC00, 0x62};
  const std::vector<unsigned int> substituted = {0x61, 0xFFFD, 0x62};
  const std::string substitutedBytes =
      "a\xEF\xBF\xBD"
      "b";
  const CharEncoding* utf8OfUtf16 = CharEncoding::Lookup(TextEncodingID(0x3002));
  ASSERT_NE(utf8OfUtf16, nullptr);
  {
    error_count_behavior counter(true);
    BufferChar16Source source(in.data(), in.data() + in.size());
    source.SetBehavior(&counter);
    Char32EncodingConverter converter(source, Char16Encoding::UTF16(), Char32Encoding::UTF32());
    EXPECT_EQ(Drain(converter), substituted);
    EXPECT_EQ(counter.error_count(), 1);
  }
  {
    error_count_behavior counter(true);
    StringChar32Sink collected;
    collected.SetBehavior(&counter);
    {
      Char16EncodingConverterSink sink(Char16Encoding::UTF16(), Char32Encoding::UTF32(), collected);
      sink.SetBehavior(&counter);
      sink.PutBuffer(in.data(), in.data() + in.size());
    }
    EXPECT_EQ(std::vector<unsigned int>(collected.data(), collected.data() + collected.size()),
              substituted);
    EXPECT_EQ(counter.error_count(), 1);
  }
  {
    Char16ToChar32BufferConverter buffer;
    ASSERT_TRUE(buffer.Initialize(Char16Encoding::UTF16(), Char32Encoding::UTF32()));
    unsigned int out[8];
    const unsigned short* p = in.data();
    unsigned int* o = out;
    EXPECT_EQ(buffer.Convert(p, in.data() + in.size(), o, out + 8, true),
              ConversionDoneWithSubstitutions);
    EXPECT_EQ(std::vector<unsigned int>(out, o), substituted);
  }
  for (int road = 0; road < 3; ++road) {
    SCOPED_TRACE(road);
    error_count_behavior counter(true);
    BufferChar16Source source(in.data(), in.data() + in.size());
    source.SetBehavior(&counter);
    std::vector<char> got;
    if (road == 0) { // in one pass
      CharEncodingConverter bytes(source, Char16Encoding::UTF16(), CharEncoding::UTF8());
      got = Drain(bytes);
    } else if (road == 1) { // through code points
      Char32EncodingConverter codePoints(source, Char16Encoding::UTF16(), Char32Encoding::UTF32());
      CharEncodingConverter bytes(codePoints, Char32Encoding::UTF32(), CharEncoding::UTF8());
      got = Drain(bytes);
    } else { // the UTF-8 form of UTF-16
      CharEncodingConverter bytes(source, Char16Encoding::UTF16(), *utf8OfUtf16);
      got = Drain(bytes);
    }
    EXPECT_EQ(std::string(got.begin(), got.end()), substitutedBytes);
    EXPECT_EQ(counter.error_count(), 1);
  }
  // The buffer converters into either UTF-8 form take UTF-16 in one step.
  const CharEncoding* const utf8Forms[] = {utf8OfUtf16, &CharEncoding::UTF8()};
  for (const CharEncoding* utf8 : utf8Forms) {
    Char16ToCharBufferConverter buffer;
    ASSERT_TRUE(buffer.Initialize(Char16Encoding::UTF16(), *utf8));
    char out[16];
    const unsigned short* p = in.data();
    char* o = out;
    EXPECT_EQ(buffer.Convert(p, in.data() + in.size(), o, out + 16, true),
              ConversionDoneWithSubstitutions);
    EXPECT_EQ(std::string(out, o), substitutedBytes);
  }

  // The byte stream writes the unit and reads it back as its value.
  const std::string bytes("\0a\xDC\0\0b", 6);
  StringCharSink written;
  {
    Char16EncodingConverterSink sink(Char16Encoding::UTF16(), CharEncoding::Unicode20BigEndian(),
                                     written);
    sink.PutBuffer(in.data(), in.data() + in.size());
  }
  EXPECT_EQ(std::string(written.data(), written.size()), bytes);
  error_count_behavior counter(true);
  BufferCharSource source(bytes.data(), bytes.data() + bytes.size());
  source.SetBehavior(&counter);
  Char32EncodingConverter read(source, CharEncoding::Unicode20BigEndian(), Char32Encoding::UTF32());
  EXPECT_EQ(Drain(read), std::vector<unsigned int>(in.begin(), in.end()));
  EXPECT_EQ(counter.error_count(), 0);
}
