// The converters' stopping rules on the cases callers rely on: result code,
// where each cursor stands, and what was written before the stop.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qd_ConvertUTF.h"
#include "qd_utf8_iterator.h"

namespace {

// Feeds small hand-written inputs to the converters, the validity tests and the iterator, and
// compares what comes back with values worked out by hand. A converter takes its source and target
// cursors by address and moves them, so each conversion test sets up its own cursors, makes the
// call and then measures how far they went. The UTF-8 to UTF-16 cases are rows of one table run by
// one loop. No test shares data with another, so they may run in any order.
struct Utf8To16Case {
  const char* name;
  std::vector<unsigned char> source;
  size_t room; // target units available
  int flags;
  int result;
  size_t consumed; // bytes before the source cursor on return
  std::vector<unsigned short> written;
};

TEST(ConvertUtf8ToUtf16, StopsAsStated) {
  // Where a sequence is both cut off and malformed, the cut-off code is expected: E0 announces
  // three bytes, so E0 41 is sourceExhausted, while E0 80 80 has all three and is sourceIllegal.
  // Overlong forms, surrogates and values above 10FFFF are refused in both modes.
  const Utf8To16Case cases[] = {
      {"overlong strict", {0xE0, 0x80, 0x80}, 8, strictConversion, sourceIllegal, 0, {}},
      {"overlong lenient", {0xE0, 0x80, 0x80}, 8, lenientConversion, sourceIllegal, 0, {}},
      {"surrogate strict", {0xED, 0xA0, 0x80}, 8, strictConversion, sourceIllegal, 0, {}},
      {"surrogate lenient", {0xED, 0xA0, 0x80}, 8, lenientConversion, sourceIllegal, 0, {}},
      {"above 10FFFF", {0xF4, 0x90, 0x80, 0x80}, 8, strictConversion, sourceIllegal, 0, {}},
      {"above 10FFFF lenient",
       {0xF4, 0x90, 0x80, 0x80},
       8,
       lenientConversion,
       sourceIllegal,
       0,
       {}},
      {"pair, one unit of room",
       {0xF0, 0x90, 0x80, 0x80},
       1,
       lenientConversion,
       targetExhausted,
       0,
       {}},
      {"pair, two units of room",
       {0xF0, 0x90, 0x80, 0x80},
       2,
       lenientConversion,
       conversionOK,
       4,
       {0xD800, 0xDC00}},
      {"cut-off sequence", {0x41, 0xC3}, 8, strictConversion, sourceExhausted, 1, {0x41}},
      {"cut-off before an illegal byte", {0xE0, 0x41}, 8, strictConversion, sourceExhausted, 0, {}},
      {"stray continuation", {0x61, 0x80, 0x62}, 8, lenientConversion, sourceIllegal, 1, {0x61}},
      {"five-byte form",
       {0xF8, 0x88, 0x80, 0x80, 0x80},
       8,
       lenientConversion,
       sourceIllegal,
       0,
       {}},
      {"zero byte is a character",
       {0x61, 0x00, 0x62},
       8,
       strictConversion,
       conversionOK,
       3,
       {0x61, 0, 0x62}},
      {"target full after BMP",
       {0xD0, 0x96, 0xE4, 0xB8, 0xAD},
       1,
       strictConversion,
       targetExhausted,
       2,
       {0x0416}},
      {"no room at all", {0x41}, 0, strictConversion, targetExhausted, 0, {}},
      {"empty", {}, 4, strictConversion, conversionOK, 0, {}},
  };
  for (const Utf8To16Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The extra unit is a guard that keeps the check after the call in bounds even when the output
    // fills the room: with room 2 and a pair written, index 2 is still an element. With room 0 it
    // also leaves one element to look at.
    std::vector<unsigned short> target(c.room + 1, 0xEEEE);
    const unsigned char* s = c.source.data();
    unsigned short* t = target.data();
    const int r = qd_ConvertUTF8toUTF16(&s, c.source.data() + c.source.size(), &t,
                                        target.data() + c.room, c.flags);
    EXPECT_EQ(r, c.result);
    // The cursor must stop at the start of a character, not inside it. For D0 96 E4 B8 AD with
    // room for one unit, two bytes are consumed and the next call could resume at E4.
    EXPECT_EQ(static_cast<size_t>(s - c.source.data()), c.consumed);
    EXPECT_EQ(std::vector<unsigned short>(target.data(), t), c.written);
    EXPECT_EQ(target[c.written.size()], 0xEEEE); // nothing beyond the cursor
  }
}

TEST(ConvertUtf16ToUtf8, LoneLowSurrogate) {
  const unsigned short src[] = {0xDC00};
  for (int flags : {strictConversion, lenientConversion}) {
    unsigned char out[8] = {};
    const unsigned short* s = src;
    unsigned char* t = out;
    const int r = qd_ConvertUTF16toUTF8(&s, src + 1, &t, out + 8, flags);
    if (flags == lenientConversion) {
      EXPECT_EQ(r, conversionOK);
      // DC00 splits into the bits 1101, 110000 and 000000, which gives ED, B0 and 80.
      EXPECT_EQ(std::vector<unsigned char>(out, t), (std::vector<unsigned char>{0xED, 0xB0, 0x80}));
    } else {
      EXPECT_EQ(r, sourceIllegal);
      EXPECT_EQ(t, out);
      // In strict mode neither cursor moves, so the caller finds the refused unit at the source
      // cursor.
      EXPECT_EQ(s, src);
    }
  }
}

TEST(ConvertUtf16ToUtf8, FinalHighSurrogateIsExhausted) {
  const unsigned short src[] = {0x41, 0xD800};
  unsigned char out[8];
  const unsigned short* s = src;
  unsigned char* t = out;
  // A high surrogate in last place may be half of a pair whose other half has yet to arrive, so
  // even lenient mode holds it back. The 41 before it is already written, and the source cursor
  // stays on D800.
  EXPECT_EQ(qd_ConvertUTF16toUTF8(&s, src + 2, &t, out + 8, lenientConversion), sourceExhausted);
  EXPECT_EQ(s, src + 1);
  EXPECT_EQ(t, out + 1);
}

TEST(ConvertUtf32ToUtf16, StrictSkipsValuesAbove10FFFF) {
  const unsigned int src[] = {0x41, 0x110000, 0x42};
  unsigned short out[8];
  const unsigned int* s = src;
  unsigned short* t = out;
  // This converter passes over the bad value and goes on, so sourceIllegal comes back with the
  // source fully consumed and 42 written. A caller can't use the cursor to find the bad unit here.
  EXPECT_EQ(qd_ConvertUTF32toUTF16(&s, src + 3, &t, out + 8, strictConversion), sourceIllegal);
  EXPECT_EQ(std::vector<unsigned short>(out, t), (std::vector<unsigned short>{0x41, 0x42}));
  EXPECT_EQ(s, src + 3);
}

TEST(ConvertUtf32XEToUtf16, ReversesEachUnit) {
  const unsigned char bytes[] = {0x00, 0x00, 0x00, 0x41};
  unsigned int unit;
  // Copying keeps the byte order, so a little-endian machine reads the unit as 0x41000000, and
  // reversing it gives 0x41. The expected value depends on that byte order.
  std::memcpy(&unit, bytes, 4);
  unsigned short out[2];
  const unsigned int* s = &unit;
  unsigned short* t = out;
  EXPECT_EQ(qd_ConvertUTF32XEtoUTF16(&s, &unit + 1, &t, out + 2, strictConversion), conversionOK);
  ASSERT_EQ(t, out + 1);
  EXPECT_EQ(out[0], 0x41);
}

TEST(IsUtf8String, Cases) {
  const unsigned char c3 = 0xC3, zero = 0;
  EXPECT_TRUE(qd_isUTF8String(nullptr, 0));
  EXPECT_FALSE(qd_isUTF8String(&c3, 1));
  EXPECT_TRUE(qd_isUTF8String(&zero, 1));
  const unsigned char mixed[] = {0x41, 0xC3, 0xA9, 0xE4, 0xB8, 0xAD, 0xF0, 0x9F, 0x98, 0x80};
  EXPECT_TRUE(qd_isUTF8String(mixed, sizeof mixed));
  // Without its last byte the text ends in F0 9F 98, a four-byte sequence cut short, and that
  // alone makes the whole text invalid.
  EXPECT_FALSE(qd_isUTF8String(mixed, sizeof mixed - 1));
  // An empty range holds no sequence and gives false here, although qd_isUTF8String accepts an
  // empty text.
  EXPECT_FALSE(qd_isLegalUTF8Sequence(mixed, mixed)); // nothing to read
}

TEST(Utf8Iterator, ReplacesAndAdvancesByOneByte) {
  struct Case {
    std::vector<unsigned char> bytes;
    std::vector<unsigned> expected; // the values of Next() until the end
  };
  const Case cases[] = {
      {{0xE2, 0x82}, {0xFFFD, 0xFFFD}},
      {{0xC0, 0x80}, {0xFFFD, 0xFFFD}},
      {{0x41, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}, {0x41, 0x20AC, 0x1F600}},
      {{0xF8, 0x41}, {0xFFFD, 0x41}},
      {{0xED, 0xA0, 0x80}, {0xFFFD, 0xFFFD, 0xFFFD}},
      {{0x00, 0x41}, {0, 0x41}},
  };
  for (const Case& c : cases) {
    QD_UTF8Iterator it(c.bytes.data(), static_cast<unsigned>(c.bytes.size()));
    std::vector<unsigned> got;
    // The calls are counted instead of looping until Next() gives 0, because 0 is also the value
    // of a real zero byte: 00 41 must yield 0 and then 41.
    for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(it.Next());
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(it.Next(), 0u); // at the end
    // A second call checks that the iterator stays at the end once it is there.
    EXPECT_EQ(it.Next(), 0u);
  }
}

} // namespace
