// The zero-terminated string families and the four UTF-8/UTF-16 conversions
// into caller buffers, on the edge cases callers rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qd_xwchar.h"

namespace {

// Runs the C-style string functions for 16-bit and 32-bit units and the conversions between UTF-8
// and UTF-16 that write into a caller's buffer. Many buffers are first filled with a marker,
// 0x7777 or '#', so that a unit left alone can be told from one written as zero. The conversion
// tables hold source, capacity and expected prefix, and a loop feeds each row to the functions and
// checks the unit just past the capacity. Capacities include the terminator except in
// qd_xutf16toutf8_lengths, which writes none.
typedef std::vector<unsigned short> Units;

// Reads up to the first zero unit, so p must be terminated or the scan runs on past the buffer.
Units Terminated(const unsigned short* p) { return Units(p, p + qd_xwcslen(p)); }

TEST(Xwcs, CompareIsUnsignedAndShorterFirst) {
  const unsigned short a[] = {'a', 'b', 0}, abc[] = {'a', 'b', 'c', 0}, high[] = {0xFFFF, 0},
                       low[] = {0x0001, 0}, empty[] = {0};
  EXPECT_EQ(qd_xwcscmp(a, abc), -1);
  EXPECT_EQ(qd_xwcscmp(abc, a), 1);
  EXPECT_EQ(qd_xwcscmp(abc, abc), 0);
  // As signed 16-bit values FFFF would be -1 and sort below 1; the result 1 shows an unsigned
  // comparison.
  EXPECT_EQ(qd_xwcscmp(high, low), 1);
  EXPECT_EQ(qd_xwcscmp(empty, low), -1);
  EXPECT_EQ(qd_xwcsncmp(a, abc, 2), 0);
  EXPECT_EQ(qd_xwcsncmp(high, low, 0), 0);
  const unsigned int la[] = {'a', 0}, lhigh[] = {0xFFFFFFFFu, 0};
  EXPECT_EQ(qd_lcscmp(la, lhigh), -1);
  EXPECT_EQ(qd_lcsncmp(la, lhigh, 1), -1);
  EXPECT_EQ(qd_lcslen(lhigh), 1u);
}

TEST(Xwcs, CopiesAndConcatenation) {
  const unsigned short ab[] = {'a', 'b', 0};
  unsigned short dst[8];
  std::fill(dst, dst + 8, 0x7777);
  // Two units are copied and zeros fill up to the count of 5, so the sixth unit keeps its marker.
  qd_xwcsncpy(dst, ab, 5);
  EXPECT_EQ(Units(dst, dst + 6), (Units{'a', 'b', 0, 0, 0, 0x7777}));
  std::fill(dst, dst + 8, 0x7777);
  qd_xwcsncpy(dst, ab, 1); // no terminator when the source is as long as n
  EXPECT_EQ(Units(dst, dst + 2), (Units{'a', 0x7777}));
  qd_xwcscpy(dst, ab);
  qd_xwcscat(dst, ab);
  EXPECT_EQ(Units(dst, dst + 5), (Units{'a', 'b', 'a', 'b', 0}));

  const unsigned int lab[] = {'a', 0x10FFFF, 0};
  unsigned int ldst[8];
  qd_lcscpy(ldst, lab);
  qd_lcscat(ldst, lab);
  EXPECT_EQ(qd_lcslen(ldst), 4u);
  // ldst still holds four units from the concatenation, so the zeros at 2 and 3 must come from
  // this copy and its padding.
  qd_lcsncpy(ldst, lab, 4);
  EXPECT_EQ(ldst[2], 0u);
  EXPECT_EQ(ldst[3], 0u);
}

struct Utf8To16Case {
  const char* name;
  std::string source;
  size_t capacity;
  Units expected; // up to the terminator
};

TEST(XUtf8ToUtf16, StopsSilently) {
  // Capacity 2 leaves one unit beside the terminator, too few for a surrogate pair, and half a
  // pair is not written. The calls give no error, so a short prefix is the sole sign of a stop.
  const Utf8To16Case cases[] = {
      {"capacity 1 writes only the terminator", "abc", 1, {}},
      {"pair does not fit into capacity 2", "\xF0\x9F\x98\x80", 2, {}},
      {"pair fits into capacity 3", "\xF0\x9F\x98\x80", 3, {0xD83D, 0xDE00}},
      {"stops at an illegal byte",
       "a\xC0"
       "b",
       8,
       {'a'}},
      {"ends inside a 3-byte sequence", "ab\xE4\xB8", 8, {'a', 'b'}},
      {"stops at an encoded surrogate", "x\xED\xA0\x80y", 8, {'x'}},
      {"truncates to capacity", "abcdef", 4, {'a', 'b', 'c'}},
      {"mixed scripts", "A\xC3\xA9\xD0\x96\xE4\xB8\xAD", 8, {'A', 0xE9, 0x416, 0x4E2D}},
  };
  for (const Utf8To16Case& c : cases) {
    SCOPED_TRACE(c.name);
    Units target(c.capacity + 1, 0x7777);
    EXPECT_EQ(qd_xutf8toutf16n(target.data(), c.capacity, c.source.data(), c.source.size()),
              target.data());
    EXPECT_EQ(Terminated(target.data()), c.expected);
    EXPECT_EQ(target[c.capacity], 0x7777); // never beyond the capacity
    Units zt(c.capacity + 1, 0x7777);
    qd_xutf8toutf16(zt.data(), c.source.c_str(), c.capacity);
    EXPECT_EQ(Terminated(zt.data()), c.expected);
  }
}

TEST(XUtf8ToUtf16, CountedSourceKeepsZeroBytes) {
  const char src[] = {'a', 0, 'b'};
  unsigned short target[8];
  qd_xutf8toutf16n(target, 8, src, 3);
  EXPECT_EQ(Units(target, target + 4), (Units{'a', 0, 'b', 0}));
}

TEST(XUtf8ToUtf16, CapacityZeroWritesNothing) {
  unsigned short target[1] = {0x7777};
  qd_xutf8toutf16n(target, 0, "abc", 3);
  EXPECT_EQ(target[0], 0x7777);
  char out[1] = {'#'};
  const unsigned short src[] = {'a', 0};
  qd_xutf16toutf8(out, src, 0);
  EXPECT_EQ(out[0], '#');
}

struct Utf16To8Case {
  const char* name;
  Units source;
  size_t capacity;
  std::string expected;
  // Set when the target lacks room, not when a final high surrogate is dropped.
  bool truncated;
};

TEST(XUtf16ToUtf8Lengths, LenientAndStopsWhole) {
  const Utf16To8Case cases[] = {
      {"final lone high surrogate is dropped", {0x41, 0xD800}, 16, "A", false},
      {"unpaired high surrogate in the middle",
       {0x41, 0xD800, 0x42},
       16,
       "A\xED\xA0\x80"
       "B",
       false},
      {"lone low surrogate", {0xDC00}, 16, "\xED\xB0\x80", false},
      {"target full", {'a', 'b', 'c'}, 2, "ab", true},
      {"character written whole or not at all", {'a', 0x4E2D}, 3, "a", true},
      {"pair", {0xD83D, 0xDE00}, 4, "\xF0\x9F\x98\x80", false},
      {"pair needs four bytes", {0xD83D, 0xDE00}, 3, "", true},
      {"zero unit is converted", {'a', 0, 'b'}, 8, std::string("a\0b", 3), false},
  };
  for (const Utf16To8Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string target(c.capacity + 1, '#');
    // Begins as the opposite of the expected flag, so a call that did not store it would fail the
    // row.
    bool truncated = !c.truncated;
    const size_t n = qd_xutf16toutf8_lengths(&target[0], c.capacity, c.source.data(),
                                             c.source.size(), &truncated);
    EXPECT_EQ(target.substr(0, n), c.expected);
    EXPECT_EQ(truncated, c.truncated);
    EXPECT_EQ(target[c.capacity], '#');
  }
}

TEST(XUtf16ToUtf8, TerminatesAndReservesOneByte) {
  const unsigned short src[] = {'a', 0x4E2D, 'b', 0};
  char target[8];
  EXPECT_STREQ(qd_xutf16toutf8(target, src, 8),
               "a\xE4\xB8\xAD"
               "b");
  // Five bytes hold a, the three bytes of U+4E2D and the terminator; with 4, two bytes remain
  // beside a and the terminator, so the character is left out whole.
  EXPECT_STREQ(qd_xutf16toutf8(target, src, 5), "a\xE4\xB8\xAD");
  EXPECT_STREQ(qd_xutf16toutf8(target, src, 4), "a");
  EXPECT_STREQ(qd_xutf16toutf8(target, src, 1), "");
}

} // namespace
