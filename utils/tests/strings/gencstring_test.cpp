// QD_UTIL::GenCString: random edits against std::u16string as a model, the
// data pointer always terminated, and the cached copy that outlives later
// edits.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "qd_gencstring.h"

namespace {

using QD_UTIL::GenCStringU16;

// Applies the same random edits to a GenCStringU16 and to a std::u16string, and compares the two
// through this helper after each step, so a fault shows at the edit that caused it. The helper
// copies by size() and not up to the terminator, so a wrong length is noticed too. A separate test
// keeps a pointer from CString() while the string changes.
std::u16string Of(const GenCStringU16& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.data()), s.size());
}

TEST(GenCString, EditsMatchAStandardStringModel) {
  std::mt19937 rng(7);
  GenCStringU16 s;
  std::u16string model;
  const unsigned short pool[] = {'a', 'b', ' ', 0x0644, 0x0627, 0xFFFF};
  for (int step = 0; step < 5000; ++step) {
    // The position may equal the size, which is the last one the model accepts without throwing.
    // The count n may run past the end, where the model clips it.
    const size_t pos = model.empty() ? 0 : rng() % (model.size() + 1);
    const size_t n = rng() % 4;
    unsigned short units[3] = {pool[rng() % 6], pool[rng() % 6], pool[rng() % 6]};
    const size_t m = rng() % 4;
    switch (rng() % 4) {
    case 0:
      s.insert(pos, units, m % 3);
      model.insert(pos, reinterpret_cast<const char16_t*>(units), m % 3);
      break;
    case 1:
      s.erase(pos, n);
      model.erase(pos, n);
      break;
    case 2:
      s.replace(pos, n, units, m % 3);
      model.replace(pos, n, reinterpret_cast<const char16_t*>(units), m % 3);
      break;
    default:
      s.append(units, m % 3);
      model.append(reinterpret_cast<const char16_t*>(units), m % 3);
      break;
    }
    ASSERT_EQ(Of(s), model) << "step " << step;
    ASSERT_EQ(s.data()[s.size()], 0);
    const char16_t probe[2] = {u'a', u' '};
    // When the probe is absent both sides return their npos, so the two constants must be equal as
    // well.
    ASSERT_EQ(s.find(reinterpret_cast<const unsigned short*>(probe), 0, 2),
              model.find(probe, 0, 2));
  }
}

TEST(GenCString, CachedCopyOutlivesLaterEdits) {
  const unsigned short text[] = {'a', 'b', 'c', 0};
  GenCStringU16 s(text, text + 3);
  const unsigned short* copy = s.CString();
  // The edits leave the string as "cx", while the copy must still read "abc" with its terminator.
  s.erase(0, 2);
  s.push_back('x');
  EXPECT_EQ(copy[0], 'a');
  EXPECT_EQ(copy[2], 'c');
  EXPECT_EQ(copy[3], 0);
  EXPECT_EQ(s.size(), 2u);
  const GenCStringU16 from_terminated(text);
  EXPECT_EQ(from_terminated.size(), 3u);
  // An index equal to the size is allowed and reads the terminator.
  EXPECT_EQ(from_terminated.At(3), 0);
}

} // namespace
