// The encoding converters (sources): which stages each of the nine pairings
// builds, what it hands out, what it says about its input encoding, how it
// passes its behaviour on, and that a failing construction leaves nothing
// behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "char_source.h"
#include "converting_stage.h"
#include "encoding_converter.h"
#include "encoding_not_loaded.h"
#include "support/stub_encodings.h"
#include "unicode_lib_behavior.h"
#include "utf_encodings.h"

namespace {

using Units = std::vector<unsigned int>;
using unicode_test::StubLatinEncoding;

// How often the test encodings below built a stage, and deleted one.
struct Counts {
  int toUnicode = 0;
  int fromUnicode = 0;
  int deleted = 0;
  const UnicodeLibActor* lastStage = nullptr;
};

template <class Stage>
class Counted : public Stage {
 public:
  template <class... Args>
  explicit Counted(Counts& counts, Args&&... args)
      : Stage(std::forward<Args>(args)...), counts_(counts) {
    counts_.lastStage = this;
  }
  ~Counted() override { ++counts_.deleted; }

 private:
  Counts& counts_;
};

const char* kNames16[] = {"Counted16", nullptr};
const char* kNames32[] = {"Counted32", nullptr};

// UTF-16 under another identity (it compares unequal to UTF-16 and to UTF-32)
// that counts the stages it builds.
class Counted16 : public unicode_test::StubChar16Encoding {
 public:
  explicit Counted16(Counts& counts)
      : unicode_test::StubChar16Encoding(TextEncodingID::Unknown(), kNames16), counts_(counts) {}

 protected:
  ToUnicodeSource* CreateCharSourceToUnicode(Char16Source& source,
                                             UnicodeLibAllocator& allocator) const override {
    ++counts_.toUnicode;
    return new (allocator) Counted<CharSource_16_to_32>(
        counts_, source, *this, new (allocator) UTF16ToUTF32Converter, Char32Encoding::UTF32());
  }
  Char16Source* CreateCharSourceFromUnicode(Char32Source& source,
                                            UnicodeLibAllocator& allocator) const override {
    ++counts_.fromUnicode;
    return new (allocator) Counted<CharSource_32_to_16>(
        counts_, source, Char32Encoding::UTF32(), new (allocator) UTF32ToUTF16Converter, *this);
  }

 private:
  Counts& counts_;
};

// UTF-32 under another identity, counting its stages (which only forward).
class Counted32 : public unicode_test::StubChar32Encoding {
 public:
  explicit Counted32(Counts& counts)
      : unicode_test::StubChar32Encoding(TextEncodingID::Unknown(), kNames32), counts_(counts) {}

 protected:
  ToUnicodeSource* CreateCharSourceToUnicode(Char32Source& source,
                                             UnicodeLibAllocator& allocator) const override {
    ++counts_.toUnicode;
    return new (allocator) Counted<ToUnicodeProxySource>(counts_, *this, &source);
  }
  Char32Source* CreateCharSourceFromUnicode(Char32Source& source,
                                            UnicodeLibAllocator& allocator) const override {
    ++counts_.fromUnicode;
    return new (allocator) Counted<Char32ProxySource>(counts_, &source);
  }

 private:
  Counts& counts_;
};

// The test's Latin-1, counting its stages. The detecting form's decoding
// stage claims to have recognised another encoding, with rating 7.
class CountedLatin : public StubLatinEncoding {
 public:
  CountedLatin(Counts& counts, const TextEncoding* detected = nullptr, bool writable = true)
      : StubLatinEncoding(kNames, writable), counts_(counts), detected_(detected) {}
  static const char* kNames[];

 protected:
  class Detecting : public Counted<CharSource_8_to_32> {
   public:
    Detecting(Counts& counts, const TextEncoding& detected, CharSource& source,
              const CharEncoding& in, UnicodeLibAllocator& allocator)
        : Counted(counts, source, in, new (allocator) unicode_test::StubLatinDecoder,
                  Char32Encoding::UTF32()),
          detected_(detected) {}
    const TextEncoding* ActualInputEncoding() const override { return &detected_; }
    int ActualRating() const override { return 7; }

   private:
    const TextEncoding& detected_;
  };

  ToUnicodeSource* CreateCharSourceToUnicode(CharSource& source,
                                             UnicodeLibAllocator& allocator) const override {
    ++counts_.toUnicode;
    if (detected_ != nullptr)
      return new (allocator) Detecting(counts_, *detected_, source, *this, allocator);
    return new (allocator) Counted<CharSource_8_to_32>(
        counts_, source, *this, new (allocator) unicode_test::StubLatinDecoder,
        Char32Encoding::UTF32());
  }
  CharSource* CreateCharSourceFromUnicode(Char32Source& source,
                                          UnicodeLibAllocator& allocator) const override {
    ++counts_.fromUnicode;
    CharSource* plain = StubLatinEncoding::CreateCharSourceFromUnicode(source, allocator);
    if (plain == nullptr) return nullptr;
    delete plain;
    return new (allocator)
        Counted<CharSource_32_to_8>(counts_, source, Char32Encoding::UTF32(),
                                    new (allocator) unicode_test::StubLatinEncoder, *this);
  }

 private:
  Counts& counts_;
  const TextEncoding* detected_;
};

const char* CountedLatin::kNames[] = {"CountedLatin", nullptr};

// Every 16-bit and 32-bit encoding registers itself for good (and gets the
// variants of the library's variations), so the test's live as long as the
// process; each test resets the counts. One encoding of each width counts
// as input, one as output.
Counts& input_counts() {
  static Counts counts;
  return counts;
}
Counts& output_counts() {
  static Counts counts;
  return counts;
}
const Counted16& counted16(bool input) {
  static Counted16 in(input_counts()), out(output_counts());
  return input ? in : out;
}
const Counted32& counted32(bool input) {
  static Counted32 in(input_counts()), out(output_counts());
  return input ? in : out;
}

// A byte encoding whose encoding stage cannot be built: its tables are
// missing, say.
struct Unloadable {};
class UnloadableOutput : public StubLatinEncoding {
 public:
  UnloadableOutput() : StubLatinEncoding(nullptr) {}

 protected:
  CharSource* CreateCharSourceFromUnicode(Char32Source&, UnicodeLibAllocator&) const override {
    throw Unloadable();
  }
};

// What a converter says of its input, everything it hands out, and whether
// every window was one of the caller's own.
struct Read {
  const TextEncoding* inputEncoding = nullptr;
  int rating = 0;
  Units units;
  bool callersWindows = true;
};

template <class Converter, class T>
Read read_all(Converter& converter, const std::vector<T>& callers) {
  Read r;
  r.inputEncoding = converter.ActualInputEncoding();
  r.rating = converter.ActualRating();
  const typename Converter::Unit* b;
  const typename Converter::Unit* e;
  while (converter.GetBuffer(b, e)) {
    const void* first = callers.data();
    const void* last = callers.data() + callers.size();
    if (!(static_cast<const void*>(b) >= first && static_cast<const void*>(e) <= last))
      r.callersWindows = false;
    for (const auto* p = b; p < e; ++p)
      r.units.push_back(
          static_cast<typename std::make_unsigned<typename Converter::Unit>::type>(*p));
    converter.DoneWith(e);
  }
  return r;
}

template <class T>
std::vector<T> as(const Units& units) {
  return std::vector<T>(units.begin(), units.end());
}

template <class T>
struct BufferSourceOf;
template <>
struct BufferSourceOf<char> {
  using type = BufferCharSource;
};
template <>
struct BufferSourceOf<unsigned short> {
  using type = BufferChar16Source;
};
template <>
struct BufferSourceOf<unsigned int> {
  using type = BufferChar32Source;
};

// The text read through a converter built over a buffer source.
template <class Converter, class T, class In, class Out>
Read convert(const std::vector<T>& text, const In& in, const Out& out) {
  typename BufferSourceOf<T>::type source(text.data(), text.data() + text.size());
  Converter converter(source, in, out);
  return read_all(converter, text);
}

} // namespace

// One row per pairing and case: the stages built (counted on the test
// encodings), the text handed out, whether it came in the caller's own
// windows, and the input encoding in effect: the caller's when no decoding
// stage stands at the head (equal encodings, code points, 16-bit to 16-bit),
// else what that stage says, which for a detecting one is its choice and its
// rating.
TEST(EncodingConverter, EveryPairing) {
  Counts& in = input_counts();
  Counts& out = output_counts();
  CountedLatin latinIn(in), latinOut(out);
  CountedLatin detecting(in, &CharEncoding::ISOLatin1());
  const Counted16& c16in = counted16(true);
  const Counted16& c16out = counted16(false);
  const Counted32& c32in = counted32(true);
  const Counted32& c32out = counted32(false);
  const Char16Encoding& utf16 = Char16Encoding::UTF16();
  const Char32Encoding& utf32 = Char32Encoding::UTF32();
  // A table encoding to itself copies: its tables are not even loaded.
  const CharEncoding& latin1 = CharEncoding::ISOLatin1();
  ASSERT_FALSE(latin1.IsLoaded());
  const Units latin = {'a', 0xE9, 'z'};
  const Units wide = {'a', 0xE9, 0x4E2D, 0x1F600};
  const Units wideAsLatin = {'a', 0xE9, '?', '?'};
  const Units wideAs16 = {'a', 0xE9, 0x4E2D, 0xD83D, 0xDE00};
  const int fixed = INT_MIN;

  struct Row {
    const char* what;
    std::function<Read()> run;
    Units expected;
    int toUnicode, fromUnicode;
    bool callersWindows;
    const TextEncoding* input;
    int rating;
  };
  const std::vector<char> bytes = as<char>(latin);
  const std::vector<unsigned short> units16 = as<unsigned short>(wideAs16);
  const std::vector<unsigned int>& units32 = wide;
  using C8 = CharEncodingConverter;
  using C16 = Char16EncodingConverter;
  using C32 = Char32EncodingConverter;
  const Row rows[] = {
      {"bytes to equal bytes", [&] { return convert<C8>(bytes, latinIn, latinIn); }, latin, 0, 0,
       true, &latinIn, fixed},
      {"a table encoding to itself", [&] { return convert<C8>(bytes, latin1, latin1); }, latin, 0,
       0, true, &latin1, fixed},
      {"16-bit to bytes", [&] { return convert<C8>(units16, c16in, latinOut); }, wideAsLatin, 1, 1,
       false, &c16in, fixed},
      {"UTF-32 to bytes", [&] { return convert<C8>(units32, utf32, latinOut); }, wideAsLatin, 0, 1,
       false, &utf32, fixed},
      {"other 32-bit to bytes", [&] { return convert<C8>(units32, c32in, latinOut); }, wideAsLatin,
       1, 1, false, &c32in, fixed},
      {"bytes to 16-bit", [&] { return convert<C16>(bytes, latinIn, c16out); }, latin, 1, 1, false,
       &latinIn, fixed},
      {"detected bytes to 16-bit", [&] { return convert<C16>(bytes, detecting, c16out); }, latin, 1,
       1, false, &latin1, 7},
      {"16-bit to equal 16-bit", [&] { return convert<C16>(units16, c16in, c16in); }, wideAs16, 0,
       0, true, &c16in, fixed},
      {"UTF-16 to UTF-16", [&] { return convert<C16>(units16, utf16, utf16); }, wideAs16, 0, 0,
       true, &utf16, fixed},
      {"16-bit to other 16-bit", [&] { return convert<C16>(units16, c16in, utf16); }, wideAs16, 1,
       0, false, &c16in, fixed},
      {"32-bit to 16-bit", [&] { return convert<C16>(units32, c32in, c16out); }, wideAs16, 1, 1,
       false, &c32in, fixed},
      {"UTF-32 to 16-bit: decoded all the same",
       [&] { return convert<C16>(units32, utf32, c16out); }, wideAs16, 0, 1, false, &utf32, fixed},
      {"bytes to UTF-32", [&] { return convert<C32>(bytes, latinIn, utf32); }, latin, 1, 0, false,
       &latinIn, fixed},
      {"detected bytes to UTF-32", [&] { return convert<C32>(bytes, detecting, utf32); }, latin, 1,
       0, false, &latin1, 7},
      {"bytes to other 32-bit", [&] { return convert<C32>(bytes, latinIn, c32out); }, latin, 1, 1,
       false, &latinIn, fixed},
      {"16-bit to UTF-32", [&] { return convert<C32>(units16, c16in, utf32); }, wide, 1, 0, false,
       &c16in, fixed},
      {"16-bit to other 32-bit", [&] { return convert<C32>(units16, c16in, c32out); }, wide, 1, 1,
       false, &c16in, fixed},
      {"UTF-32 to UTF-32", [&] { return convert<C32>(units32, utf32, utf32); }, wide, 0, 0, true,
       &utf32, fixed},
      {"other 32-bit to UTF-32", // forwarding stages hand out the caller's windows
       [&] { return convert<C32>(units32, c32in, utf32); }, wide, 1, 0, true, &c32in, fixed},
      {"UTF-32 to other 32-bit", [&] { return convert<C32>(units32, utf32, c32out); }, wide, 0, 1,
       true, &utf32, fixed},
      {"other 32-bit to itself: no equality test on this pairing",
       [&] { return convert<C32>(units32, c32in, c32in); }, wide, 1, 1, true, &c32in, fixed},
  };
  for (const Row& row : rows) {
    in = Counts();
    out = Counts();
    Read r = row.run();
    EXPECT_EQ(r.units, row.expected) << row.what;
    EXPECT_EQ(in.toUnicode + out.toUnicode, row.toUnicode) << row.what;
    EXPECT_EQ(in.fromUnicode + out.fromUnicode, row.fromUnicode) << row.what;
    EXPECT_EQ(in.deleted + out.deleted, row.toUnicode + row.fromUnicode) << row.what;
    EXPECT_EQ(r.callersWindows, row.callersWindows) << row.what;
    EXPECT_EQ(r.inputEncoding, row.input) << row.what;
    EXPECT_EQ(r.rating, row.rating) << row.what;
  }
  EXPECT_FALSE(latin1.IsLoaded());
}

// The behaviour: at construction the whole chain takes the caller source's;
// SetBehavior gives a behaviour to both stages and on down to the source
// read from (the caller's, when no stage was built); a null one is only
// passed down the proxy's way.
TEST(EncodingConverter, Behaviour) {
  UnicodeLibBehavior first(false), second(false);
  Counts& in = input_counts();
  Counts& out = output_counts();
  in = Counts();
  out = Counts();
  CountedLatin latin(in);
  const Counted16& c16 = counted16(false);
  const char text[] = "ab";
  BufferCharSource bytes(text, nullptr);
  bytes.SetBehavior(&first);
  Char16EncodingConverter converter(bytes, latin, c16);
  ASSERT_NE(in.lastStage, nullptr);
  ASSERT_NE(out.lastStage, nullptr);
  EXPECT_EQ(converter.GetBehavior(), &first);
  EXPECT_EQ(in.lastStage->GetBehavior(), &first);
  EXPECT_EQ(out.lastStage->GetBehavior(), &first);
  EXPECT_EQ(converter.SetBehavior(&second), &first);
  EXPECT_EQ(converter.GetBehavior(), &second);
  EXPECT_EQ(in.lastStage->GetBehavior(), &second);
  EXPECT_EQ(out.lastStage->GetBehavior(), &second);
  converter.SetBehavior(nullptr);
  UnicodeLibBehavior* byDefault = UnicodeLibBehavior::GetDefaultBehavior();
  EXPECT_EQ(converter.GetBehavior(), byDefault);
  EXPECT_EQ(out.lastStage->GetBehavior(), byDefault);
  EXPECT_EQ(in.lastStage->GetBehavior(), &second);

  const unsigned int text32[] = {'a', 0};
  BufferChar32Source units32(text32, nullptr);
  units32.SetBehavior(&first);
  Char32EncodingConverter copying(units32, Char32Encoding::UTF32(), Char32Encoding::UTF32());
  EXPECT_EQ(copying.GetBehavior(), &first);
  copying.SetBehavior(&second);
  EXPECT_EQ(units32.GetBehavior(), &second);
}

// An output encoding that cannot be written, an input encoding that cannot
// be read and a factory that throws all leave the constructor with the
// stages built so far deleted.
TEST(EncodingConverter, FailedConstructionLeavesNothing) {
  Counts& in = input_counts();
  in = Counts();
  const Counted16& c16 = counted16(true);
  const Counted32& c32 = counted32(true);
  const char* readOnlyNames[] = {"ReadOnlyLatin", nullptr};
  StubLatinEncoding readOnly(readOnlyNames, false);
  const unsigned short text16[] = {'a', 0};
  const unsigned int text32[] = {'a', 0};
  BufferChar16Source units16(text16, nullptr);
  BufferChar32Source units32(text32, nullptr);
  try {
    CharEncodingConverter c(units16, c16, readOnly);
    ADD_FAILURE() << "built a converter into an unwritable encoding";
  } catch (const InvalidOutputEncoding& e) {
    EXPECT_STREQ(e.what(), "Invalid output encoding: ReadOnlyLatin");
    EXPECT_EQ(e.GetEncoding(), &readOnly);
  }
  EXPECT_EQ(in.deleted, 1);
  EXPECT_THROW(CharEncodingConverter(units32, c32, readOnly), InvalidOutputEncoding);
  EXPECT_EQ(in.deleted, 2);
  UnloadableOutput unloadable;
  EXPECT_THROW(CharEncodingConverter(units32, c32, unloadable), Unloadable);
  EXPECT_EQ(in.deleted, 3);
  EXPECT_EQ(in.toUnicode, 3);

  // Bytes to other bytes, where the output's tables cannot be found.
  Counts bytesIn;
  CountedLatin latin(bytesIn);
  const char text[] = "a";
  BufferCharSource bytes(text, nullptr);
  EXPECT_THROW(CharEncodingConverter(bytes, latin, CharEncoding::ISOLatin1()), EncodingNotLoaded);
  EXPECT_EQ(bytesIn.toUnicode, 1);
  EXPECT_EQ(bytesIn.deleted, 1);

  // Encodings that build nothing at all.
  static const char* inertNames[] = {"Inert", nullptr};
  unicode_test::StubByteEncoding inert(TextEncodingID::Unknown(), nullptr, inertNames);
  static unicode_test::StubChar16Encoding inert16(TextEncodingID::Unknown(), inertNames);
  try {
    Char32EncodingConverter c(bytes, inert, Char32Encoding::UTF32());
    ADD_FAILURE() << "built a converter from an unreadable encoding";
  } catch (const InvalidInputEncoding& e) {
    EXPECT_STREQ(e.what(), "Invalid input encoding: Inert");
  }
  EXPECT_THROW(Char16EncodingConverter(units32, c32, inert16), InvalidOutputEncoding);
  EXPECT_EQ(in.deleted, 4);
}

TEST(EncodingConverter, NoFactoryFunctionForToUnicodeSources) {
  alignas(8) char arena[64];
  LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);
  const char* names[] = {"Latin", nullptr};
  StubLatinEncoding latin(names);
  BufferCharSource bytes("a", nullptr);
  EXPECT_EQ(create_charsource_to_unicode(latin, bytes, allocator), nullptr);
}
