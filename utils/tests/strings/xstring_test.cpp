// qd_xstring: the byte string of the same design, its comparison through the
// C library and its conversion from UTF-16.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qd_xstring.h"

namespace {

// Checks a byte string through its public calls: a chain of edits on one string, the value of
// compare, and the conversion from UTF-16 by construction and by assignment. Text copies by size()
// instead of stopping at a zero, so a wrong length shows up as a wrong text. The edits build on
// each other, so one put in the middle changes what the later lines expect.
std::string Text(const qd_xstring& s) { return std::string(s.c_str(), s.size()); }

TEST(XString, EditsLikeTheWideString) {
  qd_xstring s("abc");
  // The capacity counts the terminator: three bytes fill 4, and a fourth needs 5, which makes the
  // buffer grow to 8.
  EXPECT_EQ(s.capacity(), 4u);
  s += 'd';
  EXPECT_EQ(s.capacity(), 8u);
  s.insert(1, 'x', 2);
  EXPECT_EQ(Text(s), "axxbcd");
  s.erase(1, 2);
  EXPECT_EQ(Text(s), "abcd");
  s.insert(4, s);
  EXPECT_EQ(Text(s), "abcdabcd");
  EXPECT_EQ(s.find(qd_xstring("da")), 3u);
  // An empty needle is found at the start position itself, even at 42 in a text of 8 bytes.
  EXPECT_EQ(s.find(qd_xstring(), 42), 42u);
  EXPECT_EQ(Text(qd_xstring(s, 2, 3)), "cda");
  EXPECT_THROW(qd_xstring(s, 9), qd_xout_of_range);
  EXPECT_THROW(qd_xstring().erase(0, 1), qd_xout_of_range);
  EXPECT_EQ(Text(qd_xstring("a") + qd_xstring("b") + 'c' + "de"), "abcde");
  EXPECT_STREQ(qd_xstring().c_str(), "");
  EXPECT_EQ(qd_xstring(static_cast<const char*>(nullptr)).size(), 0u);
  EXPECT_STREQ(qd_xout_of_range().what(), "qd_xout_of_range");
}

TEST(XString, CompareReturnsTheCLibraryValue) {
  struct Case {
    const char *a, *b;
  } cases[] = {{"ab", "abc"}, {"abc", "ab"},  {"ab", ""},        {"", "ab"},
               {"", ""},      {"abc", "abd"}, {"\xC3\xA9", "e"}, {"same", "same"}};
  for (const Case& c : cases) {
    const int got = qd_xstring(c.a).compare(qd_xstring(c.b));
    const size_t la = std::strlen(c.a), lb = std::strlen(c.b);
    int expected;
    if (la == 0) {
      expected = lb ? -1 : 0;
    } else if (lb == 0) {
      expected = 1;
    } else {
      // The C standard fixes just the sign of strncmp, so the expected value comes from the same
      // library call over the shorter length; a tie goes to the longer string.
      expected = std::strncmp(c.a, c.b, la < lb ? la : lb);
      if (expected == 0) expected = la > lb ? 1 : (la < lb ? -1 : 0);
    }
    EXPECT_EQ(got, expected) << c.a << " vs " << c.b;
    // Whatever the magnitude, the sign is that of the byte order.
    const int sign = (got > 0) - (got < 0);
    const int reference = std::string(c.a).compare(c.b);
    EXPECT_EQ(sign, (reference > 0) - (reference < 0));
  }
}

TEST(XString, ConvertsFromUtf16) {
  const unsigned short withZero[] = {0x0041, 0x0000, 0x0042};
  // The count is an upper limit: the zero unit at index 1 ends the text before the B.
  EXPECT_EQ(Text(qd_xstring(withZero, 3)), "A");

  struct Case {
    std::vector<unsigned short> units;
    std::string expected;
  } cases[] = {
      {{'A', 0xE9, 0x416, 0x4E2D, 0xD83D, 0xDE00}, "A\xC3\xA9\xD0\x96\xE4\xB8\xAD\xF0\x9F\x98\x80"},
      {{0xDC00, 'x'}, "\xED\xB0\x80x"}, // lone low surrogate: its own 3-byte form
      {{'x', 0xD800}, "x"},             // final high surrogate: dropped
      {{0xFFFF, 0xFFFF, 0xFFFF}, "\xEF\xBF\xBF\xEF\xBF\xBF\xEF\xBF\xBF"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(qd_xstring(c.units.data(), c.units.size())), c.expected);
    std::vector<unsigned short> zt = c.units;
    zt.push_back(0);
    EXPECT_EQ(Text(qd_xstring(zt.data())), c.expected);
    // Starting from a text shows that assignment replaces it, also when the source is empty.
    qd_xstring s("old");
    s = zt.data();
    EXPECT_EQ(Text(s), c.expected);
  }
}

} // namespace
