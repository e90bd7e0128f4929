// The buffer converters: all nine classes on one text, the states
// (uninitialized, finished, reset), substitutes and their count, input in
// pieces, a full output followed by a retry with more room, and the choice
// of the pivot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buffer_converters.h"
#include "support/stub_encodings.h"
#include "text_encoding.h"

namespace {

using Units16 = std::vector<unsigned short>;
using Units32 = std::vector<unsigned int>;

// Converts the whole input in pieces of `step` units into output room of
// `room` units at a time, retrying a full output with fresh room; returns
// everything written, and the last result through *result.
template <class Converter, class In, class Out>
std::vector<Out> RunInPieces(Converter& c, const std::vector<In>& input, size_t step, size_t room,
                             BufferConverterResult* result) {
  std::vector<Out> all;
  std::vector<Out> buffer(room);
  const In* p = input.data();
  const In* const end = input.data() + input.size();
  BufferConverterResult r = NeedMoreInput;
  for (int guard = 0; guard < 100000; ++guard) {
    const In* pieceEnd = std::min(end, p + step);
    bool final = pieceEnd == end;
    Out* o = buffer.data();
    r = c.Convert(p, pieceEnd, o, buffer.data() + room, final);
    all.insert(all.end(), buffer.data(), o);
    if (r == OutputBufferFull) continue;
    if (r != NeedMoreInput) break;
    EXPECT_EQ(p, pieceEnd);
  }
  *result = r;
  return all;
}

template <class Converter, class In, class Out, class InE, class OutE>
std::vector<Out> ConvertWhole(const InE& from, const OutE& to, const std::vector<In>& input,
                              BufferConverterResult* result, unsigned int* substitutions) {
  Converter c;
  EXPECT_TRUE(c.Initialize(from, to));
  std::vector<Out> out(input.size() * 8 + 16);
  const In* p = input.data();
  Out* o = out.data();
  *result = c.Convert(p, input.data() + input.size(), o, out.data() + out.size(), true);
  out.resize(o - out.data());
  *substitutions = c.Substitutions();
  return out;
}

std::vector<char> Bytes(const std::string& s) { return std::vector<char>(s.begin(), s.end()); }

} // namespace

// One text through each of the nine classes, each side in a form that
// holds it: "A", e acute, a Hangul syllable, an emoji.
TEST(BufferConverter, AllNineClasses) {
  const std::string utf8 = "A\xC3\xA9\xEA\xB0\x80\xF0\x9F\x98\x80";
  const Units16 utf16 = {0x41, 0xE9, 0xAC00, 0xD83D, 0xDE00};
  const Units32 utf32 = {0x41, 0xE9, 0xAC00, 0x1F600};
  const CharEncoding& b = CharEncoding::UTF8();
  const Char16Encoding& w = Char16Encoding::UTF16();
  const Char32Encoding& d = Char32Encoding::UTF32();
  BufferConverterResult r;
  unsigned int n;
  EXPECT_EQ((ConvertWhole<CharToCharBufferConverter, char, char>(b, CharEncoding::UTF8(),
                                                                 Bytes(utf8), &r, &n)),
            Bytes(utf8));
  EXPECT_EQ(r, ConversionDone);
  EXPECT_EQ(
      (ConvertWhole<CharToChar16BufferConverter, char, unsigned short>(b, w, Bytes(utf8), &r, &n)),
      utf16);
  EXPECT_EQ(r, ConversionDone);
  EXPECT_EQ(
      (ConvertWhole<CharToChar32BufferConverter, char, unsigned int>(b, d, Bytes(utf8), &r, &n)),
      utf32);
  EXPECT_EQ((ConvertWhole<Char16ToCharBufferConverter, unsigned short, char>(w, b, utf16, &r, &n)),
            Bytes(utf8));
  EXPECT_EQ((ConvertWhole<Char16ToChar32BufferConverter, unsigned short, unsigned int>(w, d, utf16,
                                                                                       &r, &n)),
            utf32);
  EXPECT_EQ((ConvertWhole<Char32ToCharBufferConverter, unsigned int, char>(d, b, utf32, &r, &n)),
            Bytes(utf8));
  EXPECT_EQ((ConvertWhole<Char32ToChar16BufferConverter, unsigned int, unsigned short>(d, w, utf32,
                                                                                       &r, &n)),
            utf16);
  EXPECT_EQ(r, ConversionDone);
  // The same width on both sides needs a second encoding of that width.
  const Char16Encoding& u11 = Char16Encoding::Unicode11();
  EXPECT_EQ((ConvertWhole<Char16ToChar16BufferConverter, unsigned short, unsigned short>(
                w, u11, {0x41, 0xAC00, 0xAC02}, &r, &n)),
            (Units16{0x41, 0x3400, 0x3D2E}));
  EXPECT_EQ(r, ConversionDone);
  // UTF-32 to itself offers no converter (none is needed).
  Char32ToChar32BufferConverter same;
  EXPECT_FALSE(same.Initialize(d, d));
}

// UTF-32 {0x41, 0x10000} into Unicode 1.1 writes 0041 FFFD, returns 1 and
// counts 1; Reset clears the count; a lossy UTF-16 into UTF-8 counts too.
TEST(BufferConverter, SubstitutesAndCounts) {
  BufferConverterResult r;
  unsigned int n;
  EXPECT_EQ((ConvertWhole<Char32ToChar16BufferConverter, unsigned int, unsigned short>(
                Char32Encoding::UTF32(), Char16Encoding::Unicode11(), {0x41, 0x10000}, &r, &n)),
            (Units16{0x41, 0xFFFD}));
  EXPECT_EQ(r, ConversionDoneWithSubstitutions);
  EXPECT_EQ(n, 1u);
  EXPECT_EQ((ConvertWhole<Char16ToCharBufferConverter, unsigned short, char>(
                Char16Encoding::UTF16(), CharEncoding::UTF8(), {0xD800}, &r, &n)),
            Bytes("\xEF\xBF\xBD"));
  EXPECT_EQ(r, ConversionDoneWithSubstitutions);
  EXPECT_EQ(n, 1u);
  // Syllables that the other version lacks are counted too.
  EXPECT_EQ((ConvertWhole<Char16ToChar16BufferConverter, unsigned short, unsigned short>(
                Char16Encoding::Unicode11(), Char16Encoding::UTF16(), {0xAC00, 0x3400}, &r, &n)),
            (Units16{0xFFFD, 0xAC00}));
  EXPECT_EQ(n, 1u);
  EXPECT_EQ((ConvertWhole<Char16ToChar16BufferConverter, unsigned short, unsigned short>(
                Char16Encoding::UTF16(), Char16Encoding::Unicode11(), {0xD7A3}, &r, &n)),
            (Units16{0xFFFD}));
  EXPECT_EQ(n, 1u);
  // Byte output takes the output form's substitution bytes.
  struct Case {
    const CharEncoding* to;
    std::string substitute;
  } cases[] = {
      {&CharEncoding::Unicode20UTF7(), "+//0-"},
      {&CharEncoding::Unicode20Java(), "\\uFFFD"},
      {&CharEncoding::Unicode20UTF8EBCDIC(), "\xDD\x73\x73\x71"},
      {&CharEncoding::Unicode20BigEndian(), std::string("\xFF\xFD", 2)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((ConvertWhole<Char32ToCharBufferConverter, unsigned int, char>(
                  Char32Encoding::UTF32(), *c.to, {0x110000}, &r, &n)),
              Bytes(c.substitute))
        << c.to->Name();
    EXPECT_EQ(n, 1u);
  }
  Char32ToChar16BufferConverter c;
  ASSERT_TRUE(c.Initialize(Char32Encoding::UTF32(), Char16Encoding::Unicode11()));
  const unsigned int in[] = {0x10000};
  const unsigned int* p = in;
  unsigned short out[4];
  unsigned short* o = out;
  EXPECT_EQ(c.Convert(p, in + 1, o, out + 4, true), ConversionDoneWithSubstitutions);
  EXPECT_TRUE(c.Reset());
  EXPECT_EQ(c.Substitutions(), 0u);
}

TEST(BufferConverter, States) {
  CharToChar16BufferConverter c;
  const char text[] = "abc";
  const char* p = text;
  unsigned short out[8];
  unsigned short* o = out;
  EXPECT_EQ(c.Convert(p, text + 3, o, out + 8, true), ConverterNotInitialized);
  EXPECT_EQ(p, text);
  EXPECT_EQ(o, out);
  EXPECT_FALSE(c.Reset());
  ASSERT_TRUE(c.Initialize(CharEncoding::UTF8(), Char16Encoding::UTF16()));
  EXPECT_FALSE(c.Initialize(CharEncoding::UTF8(), Char16Encoding::UTF16()));
  EXPECT_EQ(c.Convert(p, p, o, out + 8, true), ConversionDone);
  EXPECT_EQ(c.Convert(p, text + 3, o, out + 8, true), ConversionAlreadyFinished);
  EXPECT_EQ(o, out);
  EXPECT_TRUE(c.Reset());
  EXPECT_EQ(c.Convert(p, text + 1, o, out + 8, false), NeedMoreInput);
  EXPECT_EQ(c.Convert(p, text + 3, o, out + 8, true), ConversionDone);
  EXPECT_EQ(o - out, 3);
}

// A final call into an output one unit too small returns 2 with the output
// at its end; repeated with more room it completes, losing nothing. (The
// call used to finish the converter before completing, so the retry got 5
// and the output held back was lost.)
TEST(BufferConverter, FullOutputThenRetry) {
  Char16ToCharBufferConverter c;
  ASSERT_TRUE(c.Initialize(Char16Encoding::UTF16(), CharEncoding::Unicode20UTF7()));
  const Units16 text = {0x48, 0x69, 0x20, 0x263A, 0x21};
  const unsigned short* p = text.data();
  char out[16];
  char* o = out;
  // "Hi +JjoAIQ-" is 11 bytes ("!" is shifted); the closing digit and dash
  // come at the end.
  EXPECT_EQ(c.Convert(p, text.data() + text.size(), o, out + 8, true), OutputBufferFull);
  EXPECT_EQ(std::string(out, o), "Hi +Jj");
  EXPECT_EQ(c.Convert(p, text.data() + text.size(), o, out + 16, true), ConversionDone);
  EXPECT_EQ(std::string(out, o), "Hi +JjoAIQ-");
  EXPECT_EQ(c.Convert(p, text.data() + text.size(), o, out + 16, true), ConversionAlreadyFinished);

  // A substitute that does not fit is written first by the next call.
  Char32ToCharBufferConverter s;
  ASSERT_TRUE(s.Initialize(Char32Encoding::UTF32(), CharEncoding::Unicode20Java()));
  const Units32 bad = {0x41, 0x110000, 0x42};
  const unsigned int* q = bad.data();
  char* w = out;
  EXPECT_EQ(s.Convert(q, bad.data() + 3, w, out + 4, true), OutputBufferFull);
  EXPECT_EQ(s.Substitutions(), 1u);
  EXPECT_EQ(s.Convert(q, bad.data() + 3, w, out + 16, true), ConversionDoneWithSubstitutions);
  EXPECT_EQ(std::string(out, w), "A\\uFFFDB");
  EXPECT_EQ(s.Substitutions(), 1u);
}

// Input in pieces and output in small rooms give what the whole does, for
// every pair of the forms below and a text with problems in it.
TEST(BufferConverter, PiecesConvertAsTheWhole) {
  const Units16 text = {0x48,   0x2B,   0xE9, 0x5C, 0x7E,   0xD800, 0xAC00,
                        0xD83D, 0xDE00, 0x2D, 0x41, 0x263A, 0x9,    0x3400};
  const CharEncoding* forms[] = {
      &CharEncoding::UTF8(),          &CharEncoding::Unicode20UTF7(),
      &CharEncoding::Unicode11UTF7(), &CharEncoding::Unicode20UTF8EBCDIC(),
      &CharEncoding::Unicode20Java(), &CharEncoding::Unicode11Java(),
      &CharEncoding::Unicode11UTF8(), &CharEncoding::Unicode20ByteStream()};
  for (const CharEncoding* from : forms) {
    BufferConverterResult r;
    unsigned int n;
    std::vector<char> bytes = ConvertWhole<Char16ToCharBufferConverter, unsigned short, char>(
        Char16Encoding::UTF16(), *from, text, &r, &n);
    for (const CharEncoding* to : forms) {
      std::vector<char> whole =
          ConvertWhole<CharToCharBufferConverter, char, char>(*from, *to, bytes, &r, &n);
      for (size_t step : {1, 2, 5}) {
        for (size_t room : {8, 13}) {
          CharToCharBufferConverter c;
          ASSERT_TRUE(c.Initialize(*from, *to));
          BufferConverterResult last;
          std::vector<char> pieces =
              RunInPieces<CharToCharBufferConverter, char, char>(c, bytes, step, room, &last);
          EXPECT_EQ(pieces, whole)
              << from->Name() << " to " << to->Name() << " step " << step << " room " << room;
          EXPECT_EQ(last, r);
          EXPECT_EQ(c.Substitutions(), n);
        }
      }
    }
  }
}

namespace {

// A byte encoding whose tables may hold code points beyond U+FFFF; it
// converts only through UTF-32, so a UTF-16 pivot fails to initialize.
class WideTableEncoding : public unicode_test::StubLatinEncoding {
 public:
  explicit WideTableEncoding(bool wide) : StubLatinEncoding(nullptr) { set_isUTF32InUnicode(wide); }
};

} // namespace

TEST(BufferConverter, PivotChoice) {
  WideTableEncoding narrow(false);
  WideTableEncoding wide(true);
  CharToCharBufferConverter viaUTF16;
  EXPECT_FALSE(viaUTF16.Initialize(narrow, CharEncoding::Unicode20UTF7()));
  CharToCharBufferConverter viaUTF32;
  EXPECT_TRUE(viaUTF32.Initialize(wide, CharEncoding::Unicode20UTF7()));
  CharToChar32BufferConverter toUTF32;
  EXPECT_TRUE(toUTF32.Initialize(narrow, Char32Encoding::UTF32()));
  CharToChar16BufferConverter toUTF16;
  EXPECT_FALSE(toUTF16.Initialize(narrow, Char16Encoding::UTF16()));
  const char text[] = "a\x80";
  const char* p = text;
  char out[16];
  char* o = out;
  EXPECT_EQ(viaUTF32.Convert(p, text + 2, o, out + 16, true), ConversionDone);
  EXPECT_EQ(std::string(out, o), "a+AIA-");
}

// Into UTF-7 a substitute due inside a shift sequence is written by the
// encoder, so the sequence stays whole: bytes "+//0-" written there would
// end it with bits pending and lose the character before it.
TEST(BufferConverter, SubstituteInsideUTF7Shift) {
  const std::string utf8 = "\xC3\xA9\xFF!\xE6\x97\xA5";
  for (size_t room : {64, 6, 5}) { // the encoder closes a sequence only with 5 free
    CharToCharBufferConverter c;
    ASSERT_TRUE(c.Initialize(CharEncoding::UTF8(), CharEncoding::Unicode20UTF7()));
    BufferConverterResult r;
    std::vector<char> bytes =
        RunInPieces<CharToCharBufferConverter, char, char>(c, Bytes(utf8), 2, room, &r);
    EXPECT_EQ(r, ConversionDoneWithSubstitutions);
    EXPECT_EQ(c.Substitutions(), 1u);
    unsigned int n;
    EXPECT_EQ((ConvertWhole<CharToChar16BufferConverter, char, unsigned short>(
                  CharEncoding::Unicode20UTF7(), Char16Encoding::UTF16(), bytes, &r, &n)),
              (Units16{0xE9, 0xFFFD, 0x21, 0x65E5}))
        << std::string(bytes.begin(), bytes.end()) << " room " << room;
    EXPECT_EQ(n, 0u);
  }
  // Outside a shift sequence it is the substitution bytes themselves.
  BufferConverterResult r;
  unsigned int n;
  EXPECT_EQ(
      (ConvertWhole<Char32ToCharBufferConverter, unsigned int, char>(
          Char32Encoding::UTF32(), CharEncoding::Unicode11UTF7(), {0x41, 0x10000, 0x42}, &r, &n)),
      Bytes("A+//0-B"));
}
