// The converter sinks: every one of the nine pairings converts through code
// points with both stages built (even between equal encodings), finishing
// the text when destroyed without flushing the target; an encoding that
// cannot be written or read is refused; a behaviour set on the converter
// sink reaches both stages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "char_sink.h"
#include "encoding_converter_sink.h"
#include "support/stub_encodings.h"
#include "unicode_lib_behavior.h"

namespace {

using Units = std::vector<unsigned int>;
using unicode_test::StubLatinEncoding;

const char* kLatinNames[] = {"TestLatin", nullptr};
const char* kOtherLatinNames[] = {"OtherLatin", nullptr};
const char* kReadOnlyNames[] = {"ReadOnlyLatin", nullptr};

// A sink that keeps what it is given as numbers and counts its flushes.
template <class Base>
class KeepingSink : public Base {
 public:
  using T = typename Base::Unit;
  void Flush() override { ++flushes; }
  void PutBuffer(const T* begin, const T* end) override {
    for (const T* p = begin; p < end; ++p)
      units.push_back(static_cast<typename std::make_unsigned<T>::type>(*p));
  }
  Units units;
  int flushes = 0;
};

template <class T>
std::vector<T> as(const Units& units) {
  return std::vector<T>(units.begin(), units.end());
}

// What a converter sink over a keeping target of the output width delivers
// for one put of the text, once destroyed.
template <class ConverterSink, class Target, class In, class Out>
Units through(const Units& text, const In& in, const Out& out) {
  using Unit = typename ConverterSink::Unit;
  std::vector<Unit> units = as<Unit>(text);
  KeepingSink<Target> target;
  {
    ConverterSink sink(in, out, target);
    sink.Put(units.data(), units.data() + units.size());
  }
  EXPECT_EQ(target.flushes, 0);
  return target.units;
}

} // namespace

TEST(EncodingConverterSink, EveryPairing) {
  StubLatinEncoding latin(kLatinNames), otherLatin(kOtherLatinNames);
  const Char16Encoding& utf16 = Char16Encoding::UTF16();
  const Char32Encoding& utf32 = Char32Encoding::UTF32();
  // 0x81 is malformed in the test's Latin-1; a broken pair in UTF-16; a
  // value above U+10FFFF in UTF-32.
  const Units bytes = {'a', 0xE9, 0x81, 'z'};
  const Units units16 = {'a', 0xE9, 0xD83D, 0xDE00, 0xD800, 'z'};
  const Units units32 = {'a', 0xE9, 0x1F600, 0x110000, 'z'};
  struct Row {
    const char* what;
    std::function<Units()> run;
    Units expected;
  } rows[] = {
      {"bytes to bytes",
       [&] { return through<CharEncodingConverterSink, CharSink>(bytes, latin, otherLatin); },
       {'a', 0xE9, '?', 'z'}},
      {"bytes to the same bytes: decoded and encoded all the same",
       [&] { return through<CharEncodingConverterSink, CharSink>(bytes, latin, latin); },
       {'a', 0xE9, '?', 'z'}},
      {"bytes to 16-bit",
       [&] { return through<CharEncodingConverterSink, Char16Sink>(bytes, latin, utf16); },
       {'a', 0xE9, 0xFFFD, 'z'}},
      {"bytes to 32-bit",
       [&] { return through<CharEncodingConverterSink, Char32Sink>(bytes, latin, utf32); },
       {'a', 0xE9, 0xFFFD, 'z'}},
      {"16-bit to bytes",
       [&] { return through<Char16EncodingConverterSink, CharSink>(units16, utf16, latin); },
       {'a', 0xE9, '?', '?', 'z'}},
      {"UTF-16 to UTF-16: through code points, so the broken pair is repaired",
       [&] { return through<Char16EncodingConverterSink, Char16Sink>(units16, utf16, utf16); },
       {'a', 0xE9, 0xD83D, 0xDE00, 0xFFFD, 'z'}},
      {"16-bit to 32-bit",
       [&] { return through<Char16EncodingConverterSink, Char32Sink>(units16, utf16, utf32); },
       {'a', 0xE9, 0x1F600, 0xFFFD, 'z'}},
      {"32-bit to bytes",
       [&] { return through<Char32EncodingConverterSink, CharSink>(units32, utf32, latin); },
       {'a', 0xE9, '?', '?', 'z'}},
      {"32-bit to 16-bit",
       [&] { return through<Char32EncodingConverterSink, Char16Sink>(units32, utf32, utf16); },
       {'a', 0xE9, 0xD83D, 0xDE00, 0xFFFD, 'z'}},
      {"UTF-32 to UTF-32: forwarded as it is",
       [&] { return through<Char32EncodingConverterSink, Char32Sink>(units32, utf32, utf32); },
       units32},
  };
  for (const Row& row : rows) EXPECT_EQ(row.run(), row.expected) << row.what;
}

// Destroying a converter sink finishes what its stages hold (a high
// surrogate still waiting for its low half) but does not flush the target;
// Flush finishes and flushes.
TEST(EncodingConverterSink, DestructionFinishesFlushAlsoFlushes) {
  const Units open = {'a', 0xD800};
  std::vector<unsigned short> text = as<unsigned short>(open);
  for (bool flush : {false, true}) {
    KeepingSink<Char16Sink> target;
    {
      Char16EncodingConverterSink sink(Char16Encoding::UTF16(), Char16Encoding::UTF16(), target);
      sink.Put(text.data(), text.data() + text.size());
      EXPECT_EQ(target.units, Units{'a'});
      if (flush) {
        sink.Flush();
        EXPECT_EQ(target.units, (Units{'a', 0xFFFD}));
      }
    }
    EXPECT_EQ(target.units, (Units{'a', 0xFFFD})) << flush;
    EXPECT_EQ(target.flushes, flush ? 1 : 0);
  }
  StubLatinEncoding latin(kLatinNames);
  KeepingSink<CharSink> bytes;
  Char32EncodingConverterSink sink(Char32Encoding::UTF32(), latin, bytes);
  const unsigned int text32[] = {'o', 'k', 0};
  sink.Put(text32, nullptr);
  sink.Flush();
  EXPECT_EQ(bytes.units, (Units{'o', 'k'}));
  EXPECT_EQ(bytes.flushes, 1);
}

// An output encoding without an encoding stage is refused by name, whatever
// the input width; so is an input encoding without a decoding stage.
TEST(EncodingConverterSink, EncodingsWithoutStagesAreRefused) {
  StubLatinEncoding latin(kLatinNames), readOnly(kReadOnlyNames, false);
  KeepingSink<CharSink> target;
  std::vector<std::function<void()>> builds = {
      [&] { CharEncodingConverterSink sink(latin, readOnly, target); },
      [&] { Char16EncodingConverterSink sink(Char16Encoding::UTF16(), readOnly, target); },
      [&] { Char32EncodingConverterSink sink(Char32Encoding::UTF32(), readOnly, target); },
  };
  for (const auto& build : builds) {
    try {
      build();
      ADD_FAILURE() << "built a converter sink into an unwritable encoding";
    } catch (const InvalidOutputEncoding& e) {
      EXPECT_STREQ(e.what(), "Invalid output encoding: ReadOnlyLatin");
      EXPECT_EQ(e.GetEncoding(), &readOnly);
    }
  }
  static const char* inertNames[] = {"Inert", nullptr};
  unicode_test::StubByteEncoding inert(TextEncodingID::Unknown(), nullptr, inertNames);
  KeepingSink<Char16Sink> units;
  try {
    CharEncodingConverterSink sink(inert, Char16Encoding::UTF16(), units);
    ADD_FAILURE() << "built a converter sink from an unreadable encoding";
  } catch (const InvalidInputEncoding& e) {
    EXPECT_STREQ(e.what(), "Invalid input encoding: Inert");
    EXPECT_EQ(e.GetEncoding(), &inert);
  }
  // A 16-bit encoding registers itself for good, so it lives as long as the
  // process.
  static unicode_test::StubChar16Encoding inert16(TextEncodingID::Unknown(), inertNames);
  EXPECT_THROW(CharEncodingConverterSink(latin, inert16, units), InvalidOutputEncoding);
}

// The stages start with the target's behaviour; SetBehavior on the
// converter sink moves both stages to the new one. Between the test's
// Latin-1 and itself, 0x81 is a problem of the decoding stage and the
// U+FFFD it becomes one of the encoding stage.
TEST(EncodingConverterSink, BehaviourReachesBothStages) {
  StubLatinEncoding latin(kLatinNames);
  error_count_behavior first(false), second(false);
  KeepingSink<CharSink> target;
  target.SetBehavior(&first);
  CharEncodingConverterSink sink(latin, latin, target);
  EXPECT_EQ(sink.GetBehavior(), &first);
  const char bad[] = {'\x81', 0};
  sink.Put(bad, nullptr);
  EXPECT_EQ(first.error_count(), 2);
  EXPECT_EQ(sink.SetBehavior(&second), &first);
  sink.Put(bad, nullptr);
  EXPECT_EQ(first.error_count(), 2);
  EXPECT_EQ(second.error_count(), 2);
  EXPECT_EQ(target.units, (Units{'?', '?'}));

  KeepingSink<CharSink> bytes;
  Char32EncodingConverterSink wide(Char32Encoding::UTF32(), latin, bytes);
  wide.SetBehavior(&second);
  const unsigned int text[] = {0x4E2D, 0};
  wide.Put(text, nullptr);
  EXPECT_EQ(second.error_count(), 3);
}
