/*
 * Checks that assigning one buffer view to another copies units into the target's own storage and
 * shortens its length to what was copied.
 */
#include "qd_char16buf.h"

#include <gtest/gtest.h>

namespace {

TEST(Char16Buf, AssignmentCopiesUnitsUpToTheShorterLength) {
  unsigned short source[] = {'a', 'b', 'c', 'd'};
  const struct {
    unsigned source_length, target_length, copied;
  } cases[] = {{4, 2, 2}, {2, 4, 2}, {0, 3, 0}, {3, 3, 3}};
  for (const auto& c : cases) {
    unsigned short target[4] = {'x', 'x', 'x', 'x'};
    QD_Char16Buf to(target, c.target_length);
    QD_Char16Buf from(source, c.source_length);
    to = from;
    EXPECT_EQ(to.buffer, target);
    EXPECT_EQ(to.length, c.copied);
    // With lengths 2 and 4, units 2 and 3 must still hold 'x'.
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(target[i], i < c.copied ? source[i] : 'x') << i;
  }
  QD_Char16Buf self(source, 4);
  self = self;
  EXPECT_EQ(self.length, 4u);
}

} // namespace
