// qd_ustring over qd_us_char_traits: unsigned unit order (checked against
// std::u16string, whose traits are independent of ours), the traits contract
// and ordered maps keyed by it.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "qd_ustring.h"

namespace {

qd_ustring FromU16(const std::u16string& s) {
  qd_ustring r;
  for (char16_t c : s) r.push_back(static_cast<unsigned short>(c));
  return r;
}

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(UString, OrdersLikeUnsignedUnits) {
  // Units drawn from a few values around the signed boundary, so that prefixes
  // and equal strings are frequent.
  const char16_t pool[] = {0x0000, 0x0041, 0x7FFF, 0x8000, 0xD800, 0xFFFF};
  std::mt19937 rng(1234);
  for (int i = 0; i < 20000; ++i) {
    std::u16string a, b;
    for (int n = rng() % 4; n > 0; --n) a += pool[rng() % 6];
    for (int n = rng() % 4; n > 0; --n) b += pool[rng() % 6];
    const qd_ustring qa = FromU16(a), qb = FromU16(b);
    ASSERT_EQ(Sign(qa.compare(qb)), Sign(a.compare(b)));
    ASSERT_EQ(qa < qb, a < b);
    ASSERT_EQ(qa == qb, a == b);
    ASSERT_EQ(qa.find(qb), a.find(b));
  }
}

TEST(UString, TraitsContract) {
  typedef qd_us_char_traits T;
  const unsigned short s[] = {0x0041, 0xFFFF, 0x0042, 0};
  EXPECT_EQ(T::length(s), 3u);
  EXPECT_TRUE(T::lt(0x7FFF, 0x8000));
  EXPECT_EQ(T::compare(s, s + 1, 1), -1);
  EXPECT_EQ(T::find(s, 3, 0xFFFF), s + 1);
  EXPECT_EQ(T::find(s, 3, 0x0043), nullptr);
  for (unsigned v : {0u, 0x41u, 0xFFFFu}) {
    EXPECT_FALSE(T::eq_int_type(T::to_int_type(static_cast<unsigned short>(v)), T::eof()));
    EXPECT_EQ(T::to_char_type(T::to_int_type(static_cast<unsigned short>(v))), v);
  }
  EXPECT_FALSE(T::eq_int_type(T::not_eof(T::eof()), T::eof()));
  unsigned short buf[5] = {1, 2, 3, 4, 5};
  T::move(buf + 1, buf, 4); // overlapping
  EXPECT_EQ(buf[4], 4);
  T::assign(buf, 2, 9);
  EXPECT_EQ(buf[1], 9);
}

TEST(UString, MapKeysInUnitOrder) {
  std::map<qd_ustring, int> m;
  const unsigned short hi[] = {0xFFFF, 0}, lo[] = {0x0041, 0}, lolo[] = {0x0041, 0x0041, 0};
  m[hi] = 3;
  m[lolo] = 2;
  m[lo] = 1;
  int expected = 1;
  for (const auto& entry : m) EXPECT_EQ(entry.second, expected++);
}

} // namespace
