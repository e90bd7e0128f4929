/*
 * Checks how a line of UTF-16 units is cut into fields at a separator, by comparing the fields
 * with expected strings. It also covers the limit on their number, indexes out of range, and
 * splitting again with an object already in use.
 */
#include "qd_fieldoffsets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using U16 = std::u16string;

std::vector<U16> Fields(const QD_FieldOffsets& f) {
  std::vector<U16> out;
  for (int i = 0; i < f.Count(); ++i) {
    QD_FieldOffsets::FieldOffset o = f.Get(i);
    out.emplace_back(reinterpret_cast<const char16_t*>(o.begin), o.Length());
  }
  return out;
}

// A separator right before the line end leaves an empty last field, but one that ends the buffer
// does not: "a\tb\t\n" gives three fields, "a\t" only one.
TEST(FieldOffsets, SplitsAtSeparatorsUpToTheLineEnd) {
  const struct {
    U16 line;
    std::vector<U16> fields;
  } cases[] = {
      {u"a\tb\t\n", {u"a", u"b", u""}},
      {u"a\r\n", {u"a"}},
      {u"ab\tcd\n", {u"ab", u"cd"}},
      {u"a\tb", {u"a", u"b"}},
      {u"a\t", {u"a"}},
      {u"\t\tx\n", {u"", u"", u"x"}},
      {u"", {u""}},
      {u"\n", {u""}},
      {u"a\rb\tc", {u"a"}},
      {u"a\nb\tc", {u"a"}},
      {U16(u"a\0b\tc", 5), {u"a", u"b", u"c"}}, // a zero unit ends a field
      {u"x y\tz", {u"x y", u"z"}},
  };
  for (const auto& c : cases) {
    QD_Char16Buf line(reinterpret_cast<unsigned short*>(const_cast<char16_t*>(c.line.data())),
                      static_cast<unsigned>(c.line.size()));
    QD_FieldOffsets f(line, '\t');
    EXPECT_EQ(Fields(f), c.fields) << testing::PrintToString(c.line);
  }
}

TEST(FieldOffsets, KeepsAtMostThirtyTwoFields) {
  U16 line(40, u'\t');
  line += u"\n";
  QD_Char16Buf view(reinterpret_cast<unsigned short*>(line.data()),
                    static_cast<unsigned>(line.size()));
  QD_FieldOffsets f(view, '\t');
  // Forty tabs and the line feed would bound 41 empty fields; the first 32 are kept, so valid
  // indexes run from 0 to 31.
  EXPECT_EQ(f.Count(), 32);
  EXPECT_EQ(f.Get(31).Length(), 0u);
  EXPECT_EQ(f.Get(32).begin, nullptr);
  EXPECT_EQ(f.Get(-1).begin, nullptr);

  // The zero-terminated form splits up to the terminator; Split reuses.
  const unsigned short text[] = {'k', ',', 'v', 0, ',', 'x'};
  QD_FieldOffsets g(text, ',');
  EXPECT_EQ(Fields(g), (std::vector<U16>{u"k", u"v"}));
  g.Split(view, '\t');
  EXPECT_EQ(g.Count(), 32);
  QD_FieldOffsets empty;
  EXPECT_EQ(empty.Count(), 0);
}

} // namespace
