// qd_xwstring: growth, positional edits with their exceptions, comparison,
// search and the conversion from UTF-8.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qd_xstring.h"
#include "qd_xwchar.h"

namespace {

// Drives the 16-bit string through growth, erasing, inserting, edits from its own text,
// comparison, search, access and conversion from UTF-8. W builds a string from a literal through
// the UTF-8 constructor, and ExpectText checks text, terminator and length together. Capacity is
// checked beside the text because it shows the state of the storage: 0 without a buffer, 1 for a
// buffer with just the terminator, otherwise room for the text and its terminator. Many tests keep
// editing the same object, so later expectations rest on the edits above them.
typedef std::vector<unsigned short> Units;

qd_xwstring W(const char* ascii) { return qd_xwstring(ascii); }

Units Text(const qd_xwstring& s) { return Units(s.c_str(), s.c_str() + s.size()); }

// Widens char by char, which is right for ASCII alone: where char is signed, the byte E9 would
// become the unit FFE9.
Units U(const char* ascii) { return Units(ascii, ascii + std::strlen(ascii)); }

// The text is zero-terminated and holds exactly `expected`.
void ExpectText(const qd_xwstring& s, const char* expected) {
  EXPECT_EQ(Text(s), U(expected));
  EXPECT_EQ(s.c_str()[s.size()], 0);
  EXPECT_EQ(qd_xwcslen(s.c_str()), s.size());
}

TEST(XWString, GrowsByTheGoldenRatio) {
  qd_xwstring s = W("abc");
  EXPECT_EQ(s.capacity(), 4u);
  s += static_cast<unsigned short>('d');
  EXPECT_EQ(s.capacity(), 8u); // floor(5 * 1.6180339)
  ExpectText(s, "abcd");
  // Capacity that suffices is reused, and it never shrinks.
  s += W("efg");
  EXPECT_EQ(s.capacity(), 8u);
  s.assign(W("x").c_str(), 1);
  EXPECT_EQ(s.capacity(), 8u);
  ExpectText(s, "x");
  // Repeated appends stay amortised: few reallocations for many units.
  qd_xwstring grown;
  // Growth by about 1.618 reaches 10001 units in some twenty steps, below the limit of 25; growth
  // by one unit would take thousands.
  size_t reallocations = 0, last = 0;
  for (int i = 0; i < 10000; ++i) {
    grown += static_cast<unsigned short>('a' + i % 26);
    if (grown.capacity() != last) ++reallocations, last = grown.capacity();
  }
  EXPECT_EQ(grown.size(), 10000u);
  EXPECT_LT(reallocations, 25u);
}

TEST(XWString, AppendingNothingMakesAnEmptyRepresentation) {
  qd_xwstring s;
  EXPECT_EQ(s.capacity(), 0u);
  // A null source is accepted with a count of 0, and the call still allocates room for the
  // terminator, taking the capacity from 0 to 1.
  s.append(nullptr, 0);
  EXPECT_EQ(s.capacity(), 1u);
  EXPECT_EQ(s.size(), 0u);
  EXPECT_TRUE(s.empty());
}

TEST(XWString, EraseCases) {
  qd_xwstring empty;
  EXPECT_THROW(empty.erase(0, 1), qd_xout_of_range);
  // The position must lie below the length even when the count is 0, so an empty string has no
  // valid position.
  EXPECT_THROW(empty.erase(0, 0), qd_xout_of_range);

  struct Case {
    const char* text;
    size_t pos, n;
    const char* expected;
  } cases[] = {
      {"abc", 0, 100, ""}, {"abc", 1, 1, "ac"},  {"abc", 1, qd_xwstring::npos, "a"},
      {"abc", 2, 5, "ab"}, {"abc", 0, 0, "abc"},
  };
  for (const Case& c : cases) {
    qd_xwstring s = W(c.text);
    s.erase(c.pos, c.n);
    ExpectText(s, c.expected);
  }
  qd_xwstring whole = W("abc");
  whole.erase(0, 100);
  EXPECT_EQ(whole.capacity(), 0u); // no representation left
  qd_xwstring abc = W("abc");
  EXPECT_THROW(abc.erase(3, 1), qd_xout_of_range);
  ExpectText(abc, "abc"); // unchanged by the throw
  abc.erase();
  EXPECT_EQ(abc.capacity(), 0u);
}

TEST(XWString, InsertCases) {
  qd_xwstring s = W("abc");
  s.insert(1, 'x', 2);
  ExpectText(s, "axxbc");

  // Position 5 is the length of axxbc; unlike erase, insert accepts it and appends.
  s.insert(5, W("!"));
  ExpectText(s, "axxbc!");
  s.insert(0, W("ab").c_str()); // npos: the zero-terminated length
  ExpectText(s, "abaxxbc!");
  s.insert(2, W("zzz").c_str(), 1);
  ExpectText(s, "abzaxxbc!");
  EXPECT_THROW(s.insert(10, 'q', 1), qd_xout_of_range);
  ExpectText(s, "abzaxxbc!");
  s.insert(3, 'q', 0); // a count of 0 does nothing
  ExpectText(s, "abzaxxbc!");

  qd_xwstring empty;
  // The empty string gets its buffer in spite of the throw: the text stays empty, but the capacity
  // goes from 0 to 1.
  EXPECT_THROW(empty.insert(1, 'q', 1), qd_xout_of_range);
  EXPECT_EQ(empty.capacity(), 1u); // the empty representation stays
  qd_xwstring fresh;
  fresh.insert(0, W("hello").c_str(), qd_xwstring::npos);
  ExpectText(fresh, "hello");
}

TEST(XWString, OwnTextAsSourceIsSafe) {
  qd_xwstring s = W("abcd");
  s.insert(2, s); // the inserted text is the string's own buffer
  ExpectText(s, "ababcdcd");
  s.append(s.c_str() + 1, 3); // grows while reading its own buffer
  ExpectText(s, "ababcdcdbab");
  s += s;
  ExpectText(s, "ababcdcdbabababcdcdbab");
  // The source starts two units into the buffer that receives it, so overlapping units have to be
  // moved without overwriting those not yet read.
  s.assign(s.c_str() + 2, 4);
  ExpectText(s, "abcd");
  s.assign(s.c_str(), 2);
  ExpectText(s, "ab");
  s = s;
  ExpectText(s, "ab");
}

TEST(XWString, CompareAndFind) {
  struct Case {
    const char *a, *b;
    int expected;
  } compares[] = {
      {"ab", "abc", -1}, {"ab", "", 1},     {"", "ab", -1},  {"", "", 0},
      {"abc", "abc", 0}, {"abd", "abc", 1}, {"b", "abc", 1},
  };
  for (const Case& c : compares) {
    EXPECT_EQ(W(c.a).compare(W(c.b)), c.expected) << c.a << " vs " << c.b;
  }
  const unsigned short high[] = {0xFFFF, 0}, low[] = {0x0041, 0};
  EXPECT_EQ(qd_xwstring(high).compare(qd_xwstring(low)), 1); // unsigned units
  // An embedded zero unit ends the comparison of the common part.
  const unsigned short embedded[] = {'a', 0, 'x'}, other[] = {'a', 0, 'y'};
  EXPECT_EQ(qd_xwstring(embedded, 3).compare(qd_xwstring(other, 3)), 0);

  const qd_xwstring abc = W("abc");
  EXPECT_EQ(abc.find(qd_xwstring(), 7), 7u);
  // Start 3 is past the last unit; start 2 is the last place where a one-unit needle fits.
  EXPECT_EQ(abc.find(W("c"), 3), qd_xwstring::npos);
  EXPECT_EQ(abc.find(W("c"), 2), 2u);
  EXPECT_EQ(abc.find(W("bc")), 1u);
  EXPECT_EQ(abc.find(W("abcd")), qd_xwstring::npos);
  EXPECT_EQ(qd_xwstring().find(W("a")), qd_xwstring::npos);
  EXPECT_EQ(W("abab").find(W("ab"), 1), 2u);
}

TEST(XWString, AccessAndSubstrings) {
  qd_xwstring none;
  const qd_xwstring& cnone = none;
  EXPECT_THROW(none[0], qd_xout_of_range);
  EXPECT_THROW(cnone[0], qd_xout_of_range);
  EXPECT_THROW(none.at(0), qd_xout_of_range);
  EXPECT_EQ(none.c_str()[0], 0); // the static empty string
  EXPECT_EQ(none.copy(nullptr, 5), 0u);

  qd_xwstring abc = W("abc");
  EXPECT_EQ(abc[3], 0); // no bounds check against the length
  EXPECT_THROW(abc.at(3), qd_xout_of_range);
  abc.at(1) = 'B';
  ExpectText(abc, "aBc");

  unsigned short out[4] = {9, 9, 9, 9};
  // Count comes before position: of the 5 units asked for from index 1, two remain, and no
  // terminator is stored, so out[2] keeps its 9.
  EXPECT_EQ(abc.copy(out, 5, 1), 2u);
  EXPECT_EQ(Units(out, out + 3), (Units{'B', 'c', 9}));

  ExpectText(qd_xwstring(abc, 1, 1), "B");
  ExpectText(qd_xwstring(abc, 1), "Bc");
  ExpectText(qd_xwstring(abc, 3), "");
  EXPECT_EQ(qd_xwstring(abc, 3).capacity(), 0u);
  EXPECT_EQ(qd_xwstring(abc, 0).capacity(), 4u); // a whole copy
  EXPECT_THROW(qd_xwstring(abc, 4), qd_xout_of_range);

  qd_xwstring copy(abc);
  copy[0] = 'z'; // deep copy: the original keeps its text
  ExpectText(abc, "aBc");
  qd_xwstring adopted;
  qd_xwstring big = W("abcd");
  big += W("efgh");
  // By the growth rule big has room for floor(9 * 1.6180339) = 14 units; the capacity of the
  // adopting string follows from the length 8 instead.
  adopted.AdoptRep(big);
  EXPECT_EQ(adopted.capacity(), 9u); // length + 1
  adopted.AdoptRep(none);
  EXPECT_EQ(adopted.capacity(), 0u);

  ExpectText(W("ab") + W("cd") + static_cast<unsigned short>('e') + W("f").c_str(), "abcdef");
}

TEST(XWString, ConvertsFromUtf8AndSwapsBytes) {
  struct Case {
    const char* utf8;
    Units expected;
  } cases[] = {
      {"A\xC3\xA9\xD0\x96\xE4\xB8\xAD\xF0\x9F\x98\x80", {'A', 0xE9, 0x416, 0x4E2D, 0xD83D, 0xDE00}},
      {"ab\xC0"
       "cd",
       {'a', 'b'}}, // invalid UTF-8: the converted prefix
      {"\xFF", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(qd_xwstring(c.utf8)), c.expected);
    qd_xwstring s;
    s = c.utf8;
    EXPECT_EQ(Text(s), c.expected);
    s.assign(c.utf8, std::strlen(c.utf8));
    EXPECT_EQ(Text(s), c.expected);
  }
  // The cast picks the UTF-8 constructor, since a bare nullptr would fit the one for 16-bit units
  // as well.
  EXPECT_EQ(qd_xwstring(static_cast<const char*>(nullptr)).size(), 0u);

  // The literal is split because A is a hex digit and would be read as part of the \x96 escape.
  qd_xwstring s(
      "\xD0\x96"
      "A");
  s.byte_swap();
  EXPECT_EQ(Text(s), (Units{0x1604, 0x4100}));
  qd_xwstring().byte_swap(); // nothing to do
}

} // namespace
