// The chain through which the translators hand text on: code points are
// encoded into the byte form of UTF-16 by a converter, pumped into a
// converter sink that decodes those bytes into UTF-16 units. Whatever the
// sizes of the windows and of the puts, the units that come out are the
// text that went in, and malformed code points come out as U+FFFD.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "char_sink.h"
#include "char_source.h"
#include "encoding_converter.h"
#include "encoding_converter_sink.h"
#include "text_encoding.h"
#include "unicode_lib_behavior.h"

namespace {

using Units = std::vector<unsigned int>;

// Hands out its text in windows of a fixed number of code points.
class ChunkedSource : public Char32Source {
 public:
  ChunkedSource(const Units& text, std::size_t chunk) : text_(text), chunk_(chunk) {}
  bool FillBuffer() override {
    if (next_ >= text_.size()) return false;
    std::size_t n = std::min(chunk_, text_.size() - next_);
    SetWindow(text_.data() + next_, text_.data() + next_ + n);
    next_ += n;
    return true;
  }

 private:
  const Units& text_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};

// The text through the chain, the source handing out `chunk` code points a
// window and the bytes put into the converter sink `step` at a time.
Units through_chain(const Units& text, std::size_t chunk, std::size_t step,
                    UnicodeLibBehavior* behavior = nullptr) {
  ChunkedSource source(text, chunk);
  StringChar16Sink result;
  if (behavior != nullptr) {
    source.SetBehavior(behavior);
    result.SetBehavior(behavior);
  }
  {
    CharEncodingConverter encoder(source, Char32Encoding::UTF32(), CharEncoding::UTF16());
    CharEncodingConverterSink decoder(CharEncoding::UTF16(), Char16Encoding::UTF16(), result);
    const char* b;
    const char* e;
    while (encoder.GetBuffer(b, e)) {
      for (const char* p = b; p < e; p += std::min<std::size_t>(step, e - p))
        decoder.Put(p, p + std::min<std::size_t>(step, e - p));
      encoder.DoneWith(e);
    }
  } // the converter sink finishes the text as it goes
  return Units(result.data(), result.data() + result.size());
}

Units utf16_of(const Units& text) {
  Units units;
  for (unsigned int c : text) {
    if (c <= 0xFFFF) {
      units.push_back(c);
    } else {
      units.push_back(0xD800 + ((c - 0x10000) >> 10));
      units.push_back(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return units;
}

// Latin, Cyrillic, Arabic, CJK, Hangul, kana and supplementary characters,
// repeated with a drifting offset so that every character meets every
// window edge.
Units mixed_text(std::size_t length) {
  const Units sample = {'L',    'a',    't',     0xE9,    ' ',      0x0416,  0x0438, 0x0437, 0x043D,
                        0x044C, ' ',    0x0627,  0x0644,  0x0639,   0x0631,  0x0628, 0x064A, ' ',
                        0x4E2D, 0x6587, ' ',     0xD55C,  0xAE00,   ' ',     0x3072, 0x3089, 0x30AB,
                        0x30CA, ' ',    0x1F600, 0x20000, 0x10FFFF, 0x1D11E, 0xFFFD, 0xFFFF, '\n'};
  Units text;
  for (std::size_t i = 0; text.size() < length; ++i) {
    text.push_back(sample[i % sample.size()]);
    if (i % 7 == 0) text.push_back('0' + i % 10);
  }
  return text;
}

} // namespace

TEST(TranslatorChain, ShortTextComesBackWhole) {
  const Units text = {'a', 'b', 0xE9};
  ChunkedSource source(text, 16);
  StringChar16Sink result;
  {
    CharEncodingConverter encoder(source, Char32Encoding::UTF32(), CharEncoding::UTF16());
    CharEncodingConverterSink decoder(CharEncoding::UTF16(), Char16Encoding::UTF16(), result);
    decoder.Put(encoder);
    EXPECT_EQ(encoder.ActualInputEncoding(), &Char32Encoding::UTF32());
  }
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(result.c_str())), u"ab\u00E9");
}

TEST(TranslatorChain, AnyWindowAndPutSizes) {
  const Units text = mixed_text(3000);
  const Units expected = utf16_of(text);
  std::vector<std::size_t> sizes;
  for (std::size_t n = 1; n <= 64; ++n) sizes.push_back(n);
  for (std::size_t n : {511, 1024, 1025, 100000}) sizes.push_back(n);
  for (std::size_t n : sizes) {
    EXPECT_EQ(through_chain(text, n, n), expected) << "windows and puts of " << n;
    EXPECT_EQ(through_chain(text, n, 3), expected) << "windows of " << n << ", puts of 3";
  }
}

// A value above U+10FFFF is refused by the encoding side, a lone high
// surrogate value travels as a unit and is refused by the decoding side:
// each becomes one U+FFFD and one problem.
TEST(TranslatorChain, MalformedCodePointsBecomeReplacements) {
  const Units text = {'a', 0x110000, 'b', 0xD800, 'c', 0xD800};
  const Units expected = {'a', 0xFFFD, 'b', 0xFFFD, 'c', 0xFFFD};
  for (std::size_t n : {1, 2, 5, 64}) {
    EXPECT_EQ(through_chain(text, n, n), expected) << n;
    error_count_behavior counting(false);
    EXPECT_EQ(through_chain(text, n, n, &counting), expected) << n;
    EXPECT_EQ(counting.error_count(), 3) << n;
  }
}
