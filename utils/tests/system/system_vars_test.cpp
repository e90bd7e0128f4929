/*
 * Checks that QD_GetProgramDataPath writes "/var/opt" cut to the capacity and returns its length
 * 8, or 9, counting the terminator, when there is no room or no buffer.
 */
#include "qd_system_vars.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SystemVars, ProgramDataPathAsUtf16) {
  const unsigned short kFill = 0xFFFF;
  const struct {
    unsigned capacity;
    unsigned result;
    std::vector<unsigned short> written; // the units before the untouched fill
  } cases[] = {
      {0, 9, {}},
      {20, 8, {'/', 'v', 'a', 'r', '/', 'o', 'p', 't', 0}},
      {9, 8, {'/', 'v', 'a', 'r', '/', 'o', 'p', 't', 0}},
      {8, 8, {'/', 'v', 'a', 'r', '/', 'o', 'p', 't'}},
      {4, 8, {'/', 'v', 'a', 'r'}},
      {1, 8, {'/'}},
  };
  for (const auto& c : cases) {
    std::vector<unsigned short> buffer(24, kFill);
    EXPECT_EQ(QD_GetProgramDataPath(buffer.data(), c.capacity), c.result) << c.capacity;
    std::vector<unsigned short> expected = c.written;
    // The fill must survive past the written units; at capacity 8 not even a terminator follows.
    expected.resize(buffer.size(), kFill);
    EXPECT_EQ(buffer, expected) << c.capacity;
  }
  EXPECT_EQ(QD_GetProgramDataPath(nullptr, 20), 9u); // no buffer: only the size
}

} // namespace
