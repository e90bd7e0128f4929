// The library's own string classes.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "qd_strings.h"
#include "support/random_text.h"
#include "unicode_lib_behavior.h"

namespace {

// Goes through unsigned char so that a byte such as 0xE9 becomes 0x00E9 and not 0xFFE9 where char
// is signed. The terminating zero is left out.
std::vector<unsigned short> units(const char* ascii) {
  std::vector<unsigned short> v;
  for (; *ascii; ++ascii) v.push_back(static_cast<unsigned char>(*ascii));
  return v;
}

qd_wstring w(const char* ascii) {
  std::vector<unsigned short> v = units(ascii);
  return qd_wstring(v.data(), v.size());
}

} // namespace

TEST(QdString, GrowthWhenAppendingOneUnitAtATime) {
  qd_wstring s;
  std::vector<unsigned long> capacities;
  // A capacity is recorded only when it changes. The expected values fit the needed size times
  // 8/5, rounded down: a need of 2 gives 3, 4 gives 6, 7 gives 11, 12 gives 19 and 20 gives 32.
  for (int i = 0; i < 20; ++i) {
    s += static_cast<unsigned short>('a' + i);
    if (capacities.empty() || capacities.back() != s.capacity()) capacities.push_back(s.capacity());
  }
  EXPECT_EQ(capacities, (std::vector<unsigned long>{1, 3, 6, 11, 19, 32}));
  EXPECT_EQ(s.size(), 20u);
}

TEST(QdString, EraseSubstringFindCompare) {
  qd_string empty;
  // Erasing at offset 0 of an empty string throws, although a substring that starts exactly at the
  // end, as below, is allowed and empty.
  EXPECT_THROW(empty.erase(0, 1), qd_out_of_range);
  qd_string abcd("abcd");
  // A count that runs past the end is cut to what is there.
  abcd.erase(2, 100);
  EXPECT_STREQ(abcd.c_str(), "ab");
  qd_string whole("abcd");
  whole.erase(0, 4);
  EXPECT_EQ(whole.capacity(), 0u); // unset
  EXPECT_STREQ(whole.c_str(), "");

  qd_string abc("abc");
  EXPECT_EQ(qd_string(abc, 3, 5).size(), 0u);
  EXPECT_THROW(qd_string(abc, 4, 1), qd_out_of_range);
  EXPECT_STREQ(qd_string(abc, 1, 99).c_str(), "bc");

  // An empty needle is found at the start position itself, even past the end; std::string would
  // give npos here.
  EXPECT_EQ(abc.find(qd_string(), 99), 99u);
  EXPECT_EQ(abc.find(qd_string("bc"), 0), 1u);
  EXPECT_EQ(abc.find(qd_string("abcd"), 0), qd_string::npos);
  EXPECT_EQ(abc.find(qd_string("c"), 5), qd_string::npos);

  EXPECT_LT(qd_string("ab").compare(qd_string("abc")), 0);
  EXPECT_GT(qd_string("b").compare(qd_string("abc")), 0);
  // An unset string and one made from an empty literal compare equal.
  EXPECT_EQ(qd_string().compare(qd_string("")), 0);
  EXPECT_LT(qd_string().compare(qd_string("a")), 0);
  EXPECT_GT(qd_string("a").compare(qd_string()), 0);
  const char x1[] = {'a', 0, 'x'};
  const char x2[] = {'a', 0, 'y', 'z'};
  EXPECT_LT(qd_string(x1, 3).compare(qd_string(x2, 4)), 0); // equal up to the zero, then by length
  // Equal although the third units differ, because nothing after the zero is compared and the
  // lengths match.
  EXPECT_EQ(qd_string(x1, 3).compare(qd_string(x2, 3)), 0);
}

TEST(QdString, TightCopiesAndTermination) {
  qd_string abc("abc");
  EXPECT_EQ(abc.capacity(), 3u);
  // Terminating a const string writes nothing: the buffer and the capacity
  // stay as they were.
  const char* units_before = abc.data();
  EXPECT_STREQ(abc.c_str(), "abc");
  EXPECT_EQ(abc.c_str(), units_before);
  EXPECT_EQ(abc.capacity(), 3u);
  qd_string grown("x");
  grown.append("xxxxxxxxx", 9); // a need of 10 gives 16
  EXPECT_EQ(grown.capacity(), 16u);
  grown.erase(3, 100);
  EXPECT_EQ(grown.capacity(), 16u);
  // A copy takes only the room its text needs: 3 units, not the 16 the source still holds after
  // erasing.
  qd_string copy(grown);
  EXPECT_EQ(copy.capacity(), 3u);
  EXPECT_EQ(copy.size(), 3u);

  EXPECT_THROW(qd_string().at(0), qd_out_of_range);
  EXPECT_THROW(abc.at(3), qd_out_of_range);
  // The index operator checks its range just as at() does.
  EXPECT_THROW(qd_string()[0], qd_out_of_range);
  EXPECT_EQ(abc[1], 'b');
  char buffer[4] = {'-', '-', '-', '-'};
  // Asks for 10 units from position 1 and gets the 2 that remain. No terminator is written after
  // them, so buffer[2] keeps its dash.
  EXPECT_EQ(abc.copy(buffer, 10, 1), 2u);
  EXPECT_EQ(buffer[2], '-');
}

TEST(QdString, SelfAppendAndAliasing) {
  qd_wstring s = w("abc");
  // The source is the string's own buffer, so its units must stay readable if the append moves the
  // text to a larger one.
  s += s;
  EXPECT_EQ(s.compare(w("abcabc")), 0);
  s.append(s.data() + 1, 2); // a part of its own buffer
  EXPECT_EQ(s.compare(w("abcabcbc")), 0);
  // Source and destination overlap in one buffer: the units at 3 to 5 move to the front.
  s.assign(s.data() + 3, 3);
  EXPECT_EQ(s.compare(w("abc")), 0);
  s.assign(s.data(), 2);
  EXPECT_EQ(s.compare(w("ab")), 0);
  s.assign(s);
  EXPECT_EQ(s.compare(w("ab")), 0);
  qd_wstring t = s + static_cast<unsigned short>('!');
  EXPECT_EQ(t.compare(w("ab!")), 0);
  EXPECT_EQ((t + s).compare(w("ab!ab")), 0);
  // A null pointer empties the string whatever length comes with it.
  s.assign(static_cast<const unsigned short*>(nullptr), 5);
  EXPECT_EQ(s.size(), 0u);
}

// UTF-16 to UTF-32: surrogate pairs become one code point and unpaired
// surrogates, high or low, U+FFFD through the default behaviour, as in the
// stream tests.
TEST(QdString, Utf32FromUtf16) {
  const unsigned short text[] = {0x41, 0xD83D, 0xDE00, 0xD800, 0x42, 0xDC00, 0};
  qd_utf32_string s(text);
  // The lone 0xD800 becomes U+FFFD without swallowing the 0x42 after it, so six units give five
  // code points.
  const unsigned int expected[] = {0x41, 0x1F600, 0xFFFD, 0x42, 0xFFFD};
  ASSERT_EQ(s.size(), 5u);
  EXPECT_TRUE(std::equal(expected, expected + 5, s.data()));
  qd_utf32_string cut(text, 2); // ends inside the pair
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[1], 0xFFFDu);
  qd_utf32_string fromW;
  fromW.assign(qd_wstring(text, 3));
  EXPECT_EQ(fromW.size(), 2u);
  EXPECT_EQ(qd_utf32_string(static_cast<const unsigned short*>(nullptr)).size(), 0u);

  // A replaced default behaviour is used instead.
  struct Dropping : UnicodeLibBehavior {
    Dropping() : UnicodeLibBehavior(false) {}
    void HandleChar16ToChar32ConversionProblem(Char16ToChar32ConversionProblem&) override {}
  } dropping;
  // The default behaviour is shared by the whole program, so the old one goes back before dropping
  // leaves scope; otherwise later conversions would use a dead object.
  UnicodeLibBehavior* previous = UnicodeLibBehavior::SetDefaultBehavior(&dropping);
  qd_utf32_string dropped(text);
  UnicodeLibBehavior::SetDefaultBehavior(previous);
  EXPECT_EQ(dropped.size(), 3u); // both unpaired surrogates dropped
}
