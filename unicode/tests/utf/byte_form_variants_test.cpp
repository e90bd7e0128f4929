// The byte forms of UTF-16 and UTF-32 as the start-up creates them: their
// identifiers, names, MIME names and substitutes, the shape of their
// converters, their detectors, and their streams in both directions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_order_mark.h"
#include "byte_order_variations.h"
#include "composite_transcoder.h"
#include "encoding_converter_sink.h"
#include "pipeline/encoding_factories.h"
#include "support/transcoder_driver.h"
#include "utf8_encoding.h"
#include "utf_encodings.h"

using pipeline::EncodingFactories;
using transcoder_driver::Drain;

namespace {

// Throws where the lookup finds nothing, so a row built from this result holds a usable reference.
// The address matters too: the tests compare encodings by pointer, not by value.
const CharEncoding& form(unsigned long id) {
  const CharEncoding* e = CharEncoding::Lookup(TextEncodingID(id));
  if (e == nullptr) throw std::runtime_error("no byte form " + std::to_string(id));
  return *e;
}

// Keeps the order of the indices, and the vectors are compared element by element, so a name list
// matches only if its order agrees as well.
std::vector<std::string> nicknames(const TextEncoding& e) {
  std::vector<std::string> names;
  for (unsigned long i = 0; i < e.CountNicknames(); ++i) names.push_back(e.GetNickname(i));
  return names;
}

// The length comes back apart from the bytes and has to be used: the big-endian UTF-32 substitute
// starts with two zero bytes, so reading it as a C string would give an empty result.
std::string substitute(const TextEncoding& e, unsigned long mode) {
  const unsigned char* bytes = nullptr;
  unsigned long n = e.SubstituteChars(bytes, mode);
  return std::string(reinterpret_cast<const char*>(bytes), n);
}

using Names = std::vector<std::string>;
const Names kPboNames = {"UCS2", "UCS-2", "unicode", "ISO-10646-UCS-2", "UTF-16"};
const Names kBigEndianNames = {"big-endian", "BigEndian", "68k",     "PowerPC",
                               "Mac",        "Macintosh", "UTF-16BE"};
const Names kLittleEndianNames = {"little-endian", "LittleEndian", "x86", "UTF-16LE"};
const Names kUTF8Names = {"UTF8", "UTF-8"};

// How each form writes U+FFFD; and its text: the units of its parent in
// byte order, or UTF-8, with or without a mark in front.
enum Layout { kUCS2BE, kUCS2LE, kUTF32BE, kUTF32LE, kUTF8 };

// One expected form. The layout and the mark together fix the bytes its streams must carry,
// through bytes_of; the substitute depends on the layout alone, so a form with a mark does not put
// one in front of its substitute.
struct FormCase {
  const CharEncoding* form;
  unsigned long id;
  const char* name;
  Names names;
  Layout layout;
  bool mark; // written on encoding, removed on decoding
};

// Built on each call instead of as a namespace constant, because form() needs the encodings to be
// registered already and throws for an id it cannot find. The rows that follow the platform's byte
// order are given as little-endian, so the table fits a little-endian machine.
std::vector<FormCase> form_cases() {
  return {
      {&CharEncoding::UTF16(), 0x6002, "Unicode20:UCS2", {}, kUCS2LE, false},
      {&CharEncoding::Unicode20ByteStream(), 0xC1002, "UCS2", kPboNames, kUCS2LE, true},
      {&form(0x81002), 0x81002, "big-endian", kBigEndianNames, kUCS2BE, true},
      {&form(0xA1002), 0xA1002, "little-endian", kLittleEndianNames, kUCS2LE, true},
      {&CharEncoding::Unicode20BigEndian(), 0x4002, "BMP", {"BMP", "BMPstring"}, kUCS2BE, false},
      {&form(0x5002), 0x5002, "Unicode20:little-endian", {}, kUCS2LE, false},
      {&form(0x3002), 0x3002, "UTF8", kUTF8Names, kUTF8, false},
      {&form(0x61002), 0x61002, "Unicode20:BOM:UTF8", {}, kUTF8, true},
      {&CharEncoding::UTF32(), 0x60A9, "UTF32:UCS2", {}, kUTF32LE, false},
      {&CharEncoding::UTF32ByteStream(), 0xC10A9, "UTF32", {"UTF32"}, kUTF32LE, true},
      {&CharEncoding::UTF32BigEndian(), 0x40A9, "UTF32:big-endian", {}, kUTF32BE, false},
      {&form(0x50A9), 0x50A9, "UTF32:little-endian", {}, kUTF32LE, false},
      {&CharEncoding::UTF8(), 0x30A9, "UTF8", kUTF8Names, kUTF8, false},
      {&CharEncoding::UTF8BOM(), 0x610A9, "UTF8BOM", {"UTF8BOM"}, kUTF8, true},
  };
}

// The bytes of a text of code points in a layout, written independently of
// the transcoders under test.
std::string bytes_of(const std::vector<unsigned int>& text, Layout layout, bool mark) {
  // The mark goes in as an ordinary leading value, so the layout code below encodes it like any
  // other: FE FF or FF FE in two bytes, EF BB BF in UTF-8.
  std::vector<unsigned int> values;
  if (mark) values.push_back(0xFEFF);
  values.insert(values.end(), text.begin(), text.end());
  std::string out;
  // Writes the low n bytes of v, and the cast keeps eight bits of each shift. For 0x4E2D with n =
  // 2, big-endian shifts by 8 and then 0, giving 4E 2D; little-endian shifts by 0 and then 8,
  // giving 2D 4E.
  auto put = [&](unsigned int v, int n, bool big) {
    for (int i = 0; i < n; ++i) out += static_cast<char>(v >> (8 * (big ? n - 1 - i : i)));
  };
  for (unsigned int v : values) {
    switch (layout) {
    case kUCS2BE:
    case kUCS2LE:
      // Values beyond one unit become a surrogate pair. 0x1F600 less 0x10000 is 0xF600: its upper
      // bits, 0x3D, give D83D and its low ten bits, 0x200, give DE00. The high unit comes first in
      // both byte orders; only the bytes inside a unit swap.
      if (v > 0xFFFF) {
        put(0xD800 + ((v - 0x10000) >> 10), 2, layout == kUCS2BE);
        put(0xDC00 + ((v - 0x10000) & 0x3FF), 2, layout == kUCS2BE);
      } else {
        put(v, 2, layout == kUCS2BE);
      }
      break;
    case kUTF32BE:
    case kUTF32LE: put(v, 4, layout == kUTF32BE); break;
    case kUTF8:
      // The limits are the largest values that 7, 11 and 16 payload bits can hold, plus one, so
      // the shortest sequence is chosen. 0xE9 takes two bytes: 0xC0 | 3 is C3, and 0x80 | 0x29 is
      // A9.
      if (v < 0x80) {
        out += static_cast<char>(v);
      } else if (v < 0x800) {
        out += static_cast<char>(0xC0 | v >> 6);
        out += static_cast<char>(0x80 | (v & 0x3F));
      } else if (v < 0x10000) {
        // 0x4E2D splits into 4, 0x38 and 0x2D, giving E4 B8 AD. Surrogate values would also pass
        // through here as three bytes, since nothing in this function rejects them.
        out += static_cast<char>(0xE0 | v >> 12);
        out += static_cast<char>(0x80 | (v >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (v & 0x3F));
      } else {
        // 0x1F600 splits into 0, 0x1F, 0x18 and 0, giving F0 9F 98 80. The value must not exceed
        // 0x10FFFF for the lead byte to be right.
        out += static_cast<char>(0xF0 | v >> 18);
        out += static_cast<char>(0x80 | (v >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (v >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (v & 0x3F));
      }
      break;
    }
  }
  return out;
}

// U+FFFD in each layout. The explicit lengths keep the zero bytes of the UTF-32 literals, which
// would otherwise end the string early; the UTF-8 literal has none.
std::string substitute_in(Layout layout) {
  switch (layout) {
  case kUCS2BE: return std::string("\xFF\xFD", 2);
  case kUCS2LE: return std::string("\xFD\xFF", 2);
  case kUTF32BE: return std::string("\x00\x00\xFF\xFD", 4);
  case kUTF32LE: return std::string("\xFD\xFF\x00\x00", 4);
  case kUTF8: return "\xEF\xBF\xBD";
  }
  return "";
}

// Covers one to four bytes of UTF-8, one and two units of UTF-16, and the highest code point.
// U+FFFD is there as genuine text that must come through unchanged. U+FEFF is left out because
// some forms drop it on reading, which would spoil the round trip.
const std::vector<unsigned int> kText = {0x41, 0xE9, 0x4E2D, 0xFFFD, 0x1F600, 0x10FFFF, 0x42};

} // namespace

TEST(ByteForms, IdentifiersNamesAndData) {
  for (const FormCase& c : form_cases()) {
    const CharEncoding& e = *c.form;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<unsigned long>(e.GetTextEncodingID()), c.id);
    // Compared by address: looking up the id must give the very object the accessor returned, not
    // an equal one.
    EXPECT_EQ(TextEncoding::Lookup(TextEncodingID(c.id)), &e);
    EXPECT_STREQ(e.Name(), c.name);
    EXPECT_EQ(nicknames(e), c.names);
    EXPECT_TRUE(e.IsVariantEncoding());
    EXPECT_EQ(e.TokenSize(), 1ul);
    EXPECT_EQ(e.CodePage(), 0u);
    const char* mime = c.layout == kUTF8                              ? "UTF-8"
                       : c.layout == kUTF32BE || c.layout == kUTF32LE ? "UTF-32"
                                                                      : "ISO-10646-UCS-2";
    EXPECT_STREQ(e.MimeName(), mime);
    // The substitute must be the same whatever mode is asked for, so three different values are
    // tried.
    for (unsigned long mode : {0ul, 1ul, 5ul})
      EXPECT_EQ(substitute(e, mode), substitute_in(c.layout));
    EXPECT_EQ(e.IsTextModeSafe(), c.layout == kUTF8);
    // Inherited as it stands, although the two-byte and four-byte forms are
    // not ASCII-based.
    EXPECT_TRUE(e.IsBasedOnASCII());
  }
  // These accessors are two names for one object, so a single table row covers both of them.
  EXPECT_EQ(&CharEncoding::UCS2(), &CharEncoding::UTF16());
  EXPECT_EQ(&CharEncoding::Unicode20UTF8(), &CharEncoding::UTF8());
  EXPECT_EQ(CharEncoding::UTF16().GetParentEncoding(), &Char16Encoding::UTF16());
  EXPECT_EQ(CharEncoding::UTF8().GetParentEncoding(), &Char32Encoding::UTF32());
  // The form with a signature sits two steps from UTF-32 while UTF8() sits one step away. The
  // extra step shows again as the two-part chains expected in the converter test.
  EXPECT_EQ(CharEncoding::UTF8BOM().GetParentEncoding()->GetParentEncoding(),
            &Char32Encoding::UTF32());
  EXPECT_EQ(CharEncoding::Unicode20ByteStream().GetParentVariation(),
            &EncodingVariation::PlatformByteOrder());
}

// Which form a name finds: the one registered first among those that carry
// it (UTF-16's and UTF-32's own names before their byte forms', UTF-16's
// UTF-8 form before UTF-32's).
TEST(ByteForms, Lookups) {
  // A token size of 1 restricts the search to byte forms, while 0 takes the first match of any
  // unit size: "UTF32" gives 0xC10A9 with 1 but 169 with 0. An id of 0 means that nothing is
  // found, as for "UTF8:BOM".
  struct Case {
    const char* name;
    unsigned long tokenSize;
    unsigned long id;
  } cases[] = {
      {"UTF-8", 1, 0x3002},
      {"utf8", 0, 0x3002},
      {"UTF32", 1, 0xC10A9},
      {"UTF32", 0, 169},
      {"UTF-16", 1, 0xC1002},
      {"UTF-16", 0, 2},
      {"UCS-2", 1, 0xC1002}, // the stream with a mark, not CharEncoding::UCS2()
      {"unicode", 1, 0xC1002},
      {"ISO-10646-UCS-2", 1, 0xC1002},
      {"ISO-10646-UCS-2", 0, 2},
      {"UTF-16BE", 1, 0x81002},
      {"Macintosh", 1, 0x81002},
      {"UTF-16LE", 1, 0xA1002},
      {"x86", 0, 0xA1002},
      {"BMP", 1, 0x4002},
      {"UTF8BOM", 1, 0x610A9},
      {"UTF16:little-endian", 1, 0x5002},
      {"UTF16:UCS2", 1, 0x6002},
      {"UTF32:little-endian", 1, 0x50A9},
      {"UTF32:BOM:UTF8", 1, 0x610A9},
      {"UTF8:BOM", 0, 0},
  };
  for (const Case& c : cases) {
    const TextEncoding* e = TextEncoding::Lookup(c.name, c.tokenSize);
    EXPECT_EQ(e != nullptr ? static_cast<unsigned long>(e->GetTextEncodingID()) : 0, c.id)
        << c.name << " " << c.tokenSize;
  }
  EXPECT_NE(CharEncoding::Lookup("UCS-2"), &CharEncoding::UCS2());
}

// Checks the run-time class of each converter, because an unneeded detour through another form
// could still give the right text and go unnoticed by the stream tests.
TEST(ByteForms, ConvertersTakeTheShortestPath) {
  alignas(8) char arena[32768];
  LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);
  using Chain8_16_16 = CompositeOf<char, unsigned short, unsigned short>;
  using Chain8_16_32 = CompositeOf<char, unsigned short, unsigned int>;
  using Chain32_16_8 = CompositeOf<unsigned int, unsigned short, char>;
  using Chain16_32_8 = CompositeOf<unsigned short, unsigned int, char>;
  using Chain8_32_16 = CompositeOf<char, unsigned int, unsigned short>;
  using Chain8_32_32 = CompositeOf<char, unsigned int, unsigned int>;
  using Chain16_16_8 = CompositeOf<unsigned short, unsigned short, char>;
  using Chain32_32_8 = CompositeOf<unsigned int, unsigned int, char>;
  // A row cannot hold a type, so it holds a predicate for each direction that tests for the
  // expected class.
  struct Shapes {
    const CharEncoding* form;
    bool (*toUTF16)(Transcoder<char, unsigned short>*);
    bool (*fromUTF16)(Transcoder<unsigned short, char>*);
    bool (*toUTF32)(Transcoder<char, unsigned int>*);
    bool (*fromUTF32)(Transcoder<unsigned int, char>*);
  };
// The lambda captures nothing, so it converts to whichever function pointer the field needs, and
// auto* takes the matching Transcoder base from it. A null converter makes the cast null too, and
// so fails the expectation instead of crashing.
#define IS(T) [](auto* t) { return dynamic_cast<T*>(t) != nullptr; }
  // UTF8() converts directly to and from both UTF-16 and UTF-32, but the UTF-8 form of UTF-16
  // (0x3002) reaches UTF-32 only through UTF-16 units. The UTF-32 forms likewise reach UTF-16
  // through UTF-32.
  const Shapes shapes[] = {
      {&CharEncoding::UTF16(), IS(UCS2toWhatever), IS(UCS2fromWhatever), IS(Chain8_16_32),
       IS(Chain32_16_8)},
      {&CharEncoding::Unicode20ByteStream(), IS(Chain8_16_16), IS(Chain16_16_8), IS(Chain8_16_32),
       IS(Chain32_16_8)},
      {&form(0x3002), IS(UTF8ToUTF16), IS(UTF16ToUTF8), IS(Chain8_16_32), IS(Chain32_16_8)},
      {&CharEncoding::UTF8(), IS(UTF8ToUTF16), IS(UTF16ToUTF8), IS(UTF8ToUTF32), IS(UTF32ToUTF8)},
      {&CharEncoding::UTF8BOM(), IS(Chain8_32_16), IS(Chain16_32_8), IS(Chain8_32_32),
       IS(Chain32_32_8)},
      {&CharEncoding::UTF32BigEndian(), IS(Chain8_32_16), IS(Chain16_32_8), IS(UTF32toWhatever),
       IS(UTF32fromWhatever)},
  };
#undef IS
  for (const Shapes& s : shapes) {
    SCOPED_TRACE(s.form->Name());
    auto* a = EncodingFactories::ToUTF16(*s.form, allocator);
    auto* b = EncodingFactories::FromUTF16(*s.form, allocator);
    auto* c = EncodingFactories::ToUTF32(*s.form, allocator);
    auto* d = EncodingFactories::FromUTF32(*s.form, allocator);
    EXPECT_TRUE(s.toUTF16(a));
    EXPECT_TRUE(s.fromUTF16(b));
    EXPECT_TRUE(s.toUTF32(c));
    EXPECT_TRUE(s.fromUTF32(d));
    delete a;
    delete b;
    delete c;
    delete d;
  }

  // The chain of the stream with a mark removes it behind the decoder.
  auto* chain = EncodingFactories::ToUTF16(CharEncoding::Unicode20ByteStream(), allocator);
  // The mark FE FF must switch the reading to big-endian before it is removed: 00 41 gives 0x41,
  // where little-endian would give 0x4100.
  EXPECT_EQ(
      transcoder_driver::Drive(*chain, transcoder_driver::Bytes({0xFE, 0xFF, 0x00, 0x41}), 100, 64),
      (std::vector<long>{0x41}));
  delete chain;
  auto* signed8 = EncodingFactories::FromUTF32(CharEncoding::UTF8BOM(), allocator);
  // The input holds no mark, so the three signature bytes can only come from the converter itself.
  EXPECT_EQ(transcoder_driver::Drive(*signed8, std::vector<unsigned int>{0x41}, 100, 64),
            (std::vector<long>{0xEF, 0xBB, 0xBF, 0x41}));
  delete signed8;
}

TEST(ByteForms, Detectors) {
  alignas(8) char arena[1024];
  LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);
  struct Case {
    const CharEncoding* form;
    int kind; // 0 none, 1 UCS-2, 2 UTF-32, 3 UTF-8
  } cases[] = {
      {&CharEncoding::UTF16(), 1},           {&CharEncoding::Unicode20ByteStream(), 1},
      {&CharEncoding::UTF32ByteStream(), 2}, {&CharEncoding::UTF8(), 3},
      {&CharEncoding::UTF8BOM(), 3},         {&form(0x3002), 0},
  };
  // A null detector is a valid answer here, expected for 0x3002 although UTF8() has one, so the
  // loop has to skip the checks that dereference it.
  for (const Case& c : cases) {
    CharEncodingDetector* d = EncodingFactories::Detector(*c.form, allocator);
    EXPECT_EQ(d == nullptr, c.kind == 0) << c.form->Name();
    if (d == nullptr) continue;
    // The detector must name the exact form it was made for: the one for UTF8BOM() reports
    // UTF8BOM() and not UTF8(), though both are of the same class.
    EXPECT_EQ(&d->GetEncoding(), c.form);
    EXPECT_EQ(dynamic_cast<UCS2Detector*>(d) != nullptr, c.kind == 1) << c.form->Name();
    EXPECT_EQ(dynamic_cast<UTF32Detector*>(d) != nullptr, c.kind == 2) << c.form->Name();
    EXPECT_EQ(dynamic_cast<UTF8Detector*>(d) != nullptr, c.kind == 3) << c.form->Name();
    delete d;
  }
}

// Every form through its four streams: what it writes is the text laid out
// in its bytes (with a mark where it has one), and what it reads back is
// the text.
TEST(ByteForms, StreamsOfEveryForm) {
  for (const FormCase& c : form_cases()) {
    SCOPED_TRACE(c.name);
    const CharEncoding& e = *c.form;
    const std::string expected = bytes_of(kText, c.layout, c.mark);
    // Declared inside the loop, so each form starts with an empty arena, and ahead of the streams
    // that are built in it.
    alignas(8) char arena[65536];
    LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);

    StringCharSink written;
    Char32Sink* encoder = EncodingFactories::SinkFromUnicode(e, written, allocator);
    ASSERT_NE(encoder, nullptr);
    // Split after the third code point to show that state carries over between calls: the mark
    // must be written once at the very front, not again with the second piece.
    encoder->Put(kText.data(), kText.data() + 3);
    encoder->Put(kText.data() + 3, kText.data() + kText.size());
    delete encoder; // completes the output
    EXPECT_EQ(std::string(written.data(), written.size()), expected);

    BufferChar32Source text(kText.data(), kText.data() + kText.size());
    CharSource* encoding = EncodingFactories::SourceFromUnicode(e, text, allocator);
    ASSERT_NE(encoding, nullptr);
    std::vector<char> pulled = Drain(*encoding);
    delete encoding;
    EXPECT_EQ(std::string(pulled.begin(), pulled.end()), expected);

    // Reads straight from the expected bytes, so a form with a mark gets one here and has to take
    // it off again to match kText.
    BufferCharSource bytes(expected.data(), expected.data() + expected.size());
    ToUnicodeSource* decoder = EncodingFactories::SourceToUnicode(e, bytes, allocator);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->ActualInputEncoding(), &e);
    EXPECT_EQ(Drain(*decoder), kText);
    delete decoder;

    StringChar32Sink read;
    CharSink* decoding = EncodingFactories::SinkToUnicode(e, read, allocator);
    ASSERT_NE(decoding, nullptr);
    // One byte per call splits the mark, each multi-byte unit and each UTF-8 sequence, so the
    // decoder has to keep unfinished input between calls. U+10FFFF in UTF-8, for one, arrives over
    // four calls.
    for (char byte : expected) decoding->Put(&byte, &byte + 1);
    delete decoding;
    EXPECT_EQ(std::vector<unsigned int>(read.data(), read.data() + read.size()), kText);
  }
}

// The marks: a leading mark in either order sets the order of a UCS-2 or
// UTF-32 stream and stays in the text unless the form has a mark of its
// own; a UTF-8 signature vanishes anywhere.
TEST(ByteForms, MarksOnReading) {
  // Inputs with zero bytes carry an explicit length, or they would be cut at the first zero. In
  // the first row FF FE overrides the form's own big-endian order, so 41 00 reads as 0x41, and the
  // mark stays as 0xFEFF. In the third row only the leading mark goes; the later FF FE is text.
  struct Case {
    const CharEncoding* form;
    std::string bytes;
    std::vector<unsigned int> text;
  } cases[] = {
      {&CharEncoding::Unicode20BigEndian(), std::string("\xFF\xFE\x41\x00", 4), {0xFEFF, 0x41}},
      {&CharEncoding::Unicode20ByteStream(), std::string("\xFE\xFF\x00\x41", 4), {0x41}},
      {&CharEncoding::Unicode20ByteStream(),
       std::string("\xFF\xFE\x41\x00\xFF\xFE\x42\x00", 8),
       {0x41, 0xFEFF, 0x42}},
      {&CharEncoding::UTF32ByteStream(),
       std::string("\x00\x00\xFE\xFF\x00\x00\x00\x41", 8),
       {0x41}},
      {&CharEncoding::UTF32BigEndian(),
       std::string("\xFF\xFE\x00\x00\x41\x00\x00\x00", 8),
       {0xFEFF, 0x41}},
      {&CharEncoding::UTF8BOM(), "\xEF\xBB\xBF\x41", {0x41}},
      {&CharEncoding::UTF8(), "\xEF\xBB\xBF\x41\xEF\xBB\xBF", {0x41}},
      // Problems get the default repair: one U+FFFD each.
      {&CharEncoding::UTF8(), "\xC0\x80\x41", {0xFFFD, 0xFFFD, 0x41}},
      {&CharEncoding::UTF16(), std::string("\x41\x00\x42", 3), {0x41, 0xFFFD}},
      {&CharEncoding::UTF32(), std::string("\x41\x00\x00\x00\x42", 5), {0x41, 0xFFFD}},
      // A lone high surrogate unit becomes U+FFFD; a lone low one passes.
      {&CharEncoding::UTF16(), std::string("\x00\xD8\x41\x00\x00\xDC", 6), {0xFFFD, 0x41, 0xDC00}},
  };
  for (const Case& c : cases) {
    StringChar32Sink read;
    {
      // The inner block destroys the sink before the result is read. A unit cut short, like the
      // lone 42 after 41 00, can be known as unfinished only once the input has ended.
      CharEncodingConverterSink sink(*c.form, Char32Encoding::UTF32(), read);
      sink.Put(c.bytes.data(), c.bytes.data() + c.bytes.size());
    }
    // The case number comes from the distance between c and the start of the array, which works
    // only while c is a reference into it and not a copy.
    EXPECT_EQ(std::vector<unsigned int>(read.data(), read.data() + read.size()), c.text)
        << c.form->Name() << " case " << (&c - cases);
  }
}

// What cannot be written gets the form's own substitute by default: a
// broken surrogate pair or a low surrogate without a high one into UTF-8
// from UTF-16, a value above U+10FFFF into UTF-8 from UTF-32.
TEST(ByteForms, SubstitutesOnWriting) {
  StringCharSink eight;
  {
    Char16EncodingConverterSink sink(Char16Encoding::UTF16(), form(0x3002), eight);
    // 0xD800 is not followed by a low surrogate, so it is substituted and 0x41 is read again as a
    // letter. 0xDC00 has no high one before it, and 0xD83D is still waiting for its partner when
    // the sink is destroyed. That makes three substitutes and one A.
    const unsigned short units[] = {0xD800, 0x41, 0xDC00, 0xD83D};
    sink.Put(units, units + 4);
  }
  // The literal is split because A is a hex digit: written together, \xBDA would be read as a
  // single escape.
  EXPECT_EQ(std::string(eight.data(), eight.size()),
            "\xEF\xBF\xBD"
            "A\xEF\xBF\xBD\xEF\xBF\xBD");

  StringCharSink fromValues;
  {
    Char32EncodingConverterSink sink(Char32Encoding::UTF32(), CharEncoding::UTF8(), fromValues);
    // Only 0x110000 is substituted. 0xD800 comes from UTF-32 and is written as a plain three-byte
    // value, ED A0 80, unlike the same surrogate arriving from UTF-16 above.
    const unsigned int values[] = {0x41, 0x110000, 0xD800, 0x42};
    sink.Put(values, values + 4);
  }
  EXPECT_EQ(std::string(fromValues.data(), fromValues.size()),
            "A\xEF\xBF\xBD\xED\xA0\x80"
            "B");

  StringCharSink signedText;
  {
    // This route goes from UTF-16 through UTF-32 to bytes, and the signature must still come out
    // once, ahead of the text.
    Char16EncodingConverterSink sink(Char16Encoding::UTF16(), CharEncoding::UTF8BOM(), signedText);
    const unsigned short units[] = {0x41};
    sink.Put(units, units + 1);
  }
  EXPECT_EQ(std::string(signedText.data(), signedText.size()),
            "\xEF\xBB\xBF"
            "A");
}
