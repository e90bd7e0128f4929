// The documented edge cases of the string classes and the buffer conversions,
// one row each.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qd_xstring.h"
#include "qd_xwchar.h"

namespace {

// Runs a table of named checks, each a lambda that sets up its own data, calls a string class or a
// buffer conversion and returns whether the outcome was as its name says. The small helpers turn
// results into vectors, and an expected exception into a bool, so that a row can end in one
// expression. Rows share no state, and a failed row is reported by name while the rest still run.
typedef std::vector<unsigned short> Units;

Units Text(const qd_xwstring& s) { return Units(s.c_str(), s.c_str() + s.size()); }
// Stops at the first zero unit, so the buffer must be terminated; Text goes by size() and would
// keep zeros inside the string.
Units Zt(const unsigned short* p) { return Units(p, p + qd_xwcslen(p)); }

// Only qd_xout_of_range counts. Another exception type leaves this function and fails the test.
bool Throws(const std::function<void()>& f) {
  try {
    f();
  } catch (const qd_xout_of_range&) {
    return true;
  }
  return false;
}

struct EdgeCase {
  const char* name;
  std::function<bool()> holds;
};

TEST(StringEdgeCases, Table) {
  const EdgeCase cases[] = {
      {"utf8->utf16n capacity 1 writes only the terminator",
       [] {
         unsigned short t[2] = {7, 7};
         qd_xutf8toutf16n(t, 1, "abc", 3);
         return t[0] == 0 && t[1] == 7;
       }},
      {"utf8->utf16n capacity 2, source starts with a 4-byte sequence",
       [] {
         unsigned short t[3] = {7, 7, 7};
         // The capacity includes the terminator, so one unit is left for text. The character needs
         // a pair and is dropped whole; the 7 in t[1] shows that no half was written.
         qd_xutf8toutf16n(t, 2, "\xF0\x9F\x98\x80", 4);
         return t[0] == 0 && t[1] == 7;
       }},
      {"utf8->utf16 of 61 C0 62 is a",
       [] {
         unsigned short t[8];
         // The literal is split because a hexadecimal escape takes in every hex digit after it,
         // and b is one.
         qd_xutf8toutf16(t,
                         "a\xC0"
                         "b",
                         8);
         return Zt(t) == Units{'a'};
       }},
      {"utf8->utf16n ending inside a 3-byte sequence",
       [] {
         unsigned short t[8];
         qd_xutf8toutf16n(t, 8, "xy\xE4\xB8", 4);
         return Zt(t) == (Units{'x', 'y'});
       }},
      {"utf16->utf8 lengths of 0041 D800 returns 1, not truncated",
       [] {
         const unsigned short s[] = {0x41, 0xD800};
         char t[16];
         // Starts as the opposite of the expected value, so the row passes only if the call sets
         // it.
         bool truncated = true;
         return qd_xutf16toutf8_lengths(t, 16, s, 2, &truncated) == 1 && !truncated;
       }},
      {"utf16->utf8 lengths of 0041 D800 0042 returns 5",
       [] {
         const unsigned short s[] = {0x41, 0xD800, 0x42};
         char t[16];
         bool truncated = true;
         // Followed by 0042, the high surrogate can't be half of a pair and is encoded alone in
         // three bytes: 1 + 3 + 1 = 5. In last place, as in the row before, it is left out.
         const size_t n = qd_xutf16toutf8_lengths(t, 16, s, 3, &truncated);
         return n == 5 &&
                std::string(t, n) ==
                    "A\xED\xA0\x80"
                    "B" &&
                !truncated;
       }},
      {"utf16->utf8 lengths of abc with capacity 2 returns 2, truncated",
       [] {
         const unsigned short s[] = {'a', 'b', 'c'};
         char t[2];
         bool truncated = false;
         // Both bytes of the buffer are taken by text, so the returned count marks the end, not a
         // terminator.
         return qd_xutf16toutf8_lengths(t, 2, s, 3, &truncated) == 2 && truncated;
       }},
      {"xwcsncpy of ab with n 5 writes a, b and three zero units",
       [] {
         const unsigned short s[] = {'a', 'b', 0};
         // The sixth unit lies beyond n and must keep its 9, which shows that the zero padding
         // stops at five.
         unsigned short d[6] = {9, 9, 9, 9, 9, 9};
         qd_xwcsncpy(d, s, 5);
         return Units(d, d + 6) == (Units{'a', 'b', 0, 0, 0, 9});
       }},
      {"growth from capacity 4, length 3 by one unit gives capacity 8",
       [] {
         qd_xwstring s("abc");
         const bool before = s.capacity() == 4 && s.size() == 3;
         // The fourth unit already doubles the capacity, although four units of text alone would
         // fit in 4.
         s += static_cast<unsigned short>('d');
         return before && s.capacity() == 8;
       }},
      {"erase(0, 1) on an empty string throws",
       [] { return Throws([] { qd_xwstring().erase(0, 1); }); }},
      {"erase(0, 100) on abc leaves no representation",
       [] {
         qd_xwstring s("abc");
         // The count is cut to the three units present, and removing them all brings the capacity
         // to 0, not just the size.
         s.erase(0, 100);
         return s.capacity() == 0 && s.size() == 0;
       }},
      {"find of an empty string at 7 in abc is 7",
       [] { return qd_xwstring("abc").find(qd_xwstring(), 7) == 7; }},
      {"find of c in abc from 3 is npos",
       [] { return qd_xwstring("abc").find(qd_xwstring("c"), 3) == qd_xwstring::npos; }},
      {"compare of ab with abc is -1",
       [] { return qd_xwstring("ab").compare(qd_xwstring("abc")) == -1; }},
      {"compare of ab with an empty string is 1",
       [] { return qd_xwstring("ab").compare(qd_xwstring()) == 1; }},
      {"insert(1, 'x', 2) into abc gives axxbc, zero-terminated",
       [] {
         qd_xwstring s("abc");
         s.insert(1, 'x', 2);
         return Text(s) == (Units{'a', 'x', 'x', 'b', 'c'}) && s.c_str()[5] == 0;
       }},
      {"qd_xstring from 0041 0000 0042, count 3, holds A",
       [] {
         const unsigned short u[] = {0x41, 0x00, 0x42};
         // The count is only an upper limit: the zero in second place ends the text, so 0042 is
         // not taken.
         const qd_xstring s(u, 3);
         return s.size() == 1 && std::strcmp(s.c_str(), "A") == 0;
       }},
  };
  for (const EdgeCase& c : cases) EXPECT_TRUE(c.holds()) << c.name;
}

} // namespace
