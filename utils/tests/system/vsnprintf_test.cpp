/*
 * Checks qd_vsnprintf through a variadic wrapper that packs its arguments into a va_list. The
 * expected return value is the full length of the formatted text whatever the buffer size, while
 * the buffer receives at most size - 1 characters and a terminator.
 */
#include "qd_vsnprintf.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>

namespace {

int Format(char* buffer, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int Format(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int length = qd_vsnprintf(buffer, size, format, args);
  va_end(args);
  return length;
}

TEST(Vsnprintf, CutsAndAlwaysTerminates) {
  const struct {
    size_t size;
    const char* expected;
  } cases[] = {
      {4, "abc"}, {1, ""}, {6, "abcde"}, {7, "abcdef"}, {32, "abcdef"},
  };
  for (const auto& c : cases) {
    // A guard byte on both sides catches any write outside the buffer.
    char memory[34];
    // The largest case, 32, uses memory[1] to memory[32], so 34 bytes leave memory[33] as the
    // upper guard.
    std::memset(memory, '#', sizeof memory);
    char* buffer = memory + 1;
    EXPECT_EQ(Format(buffer, c.size, "%s", "abcdef"), 6) << c.size;
    EXPECT_STREQ(buffer, c.expected) << c.size;
    EXPECT_EQ(memory[0], '#');
    EXPECT_EQ(buffer[c.size], '#') << c.size;
  }
}

TEST(Vsnprintf, SizeZeroWritesNothing) {
  char memory[3] = {'#', '#', '#'};
  EXPECT_EQ(Format(memory + 1, 0, "%d-%s", 42, "x"), 4);
  EXPECT_EQ(std::string(memory, 3), "###");
  EXPECT_EQ(Format(nullptr, 0, "%d", 12345), 5); // measuring only
}

} // namespace
