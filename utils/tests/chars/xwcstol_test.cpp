// UTF-16 integer parsing, checked against the C library's strtol and
// strtoul on the same text in bytes.
#include "qd_xwcstol.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<unsigned short> Units(const std::string& ascii) {
  std::vector<unsigned short> units(ascii.begin(), ascii.end());
  units.push_back(0);
  return units;
}

// ASCII texts give what the C library gives, with errno and the end
// position, except that a text without a number ends after the white space
// (the C library points back to the start).
TEST(XWcstol, AgreesWithTheCLibraryOnAsciiText) {
  const struct {
    const char* text;
    int base;
  } cases[] = {
      {"0", 10},
      {"42", 10},
      {"  0x1F", 0},
      {"\t\n017", 0},
      {"-17", 10},
      {"+17", 10},
      {"12-3", 10},
      {"ff", 16},
      {"0XfF", 16},
      {"z", 36},
      {"101", 2},
      {"2", 2},
      {"", 10},
      {"   ", 10},
      {"-", 10},
      {"+-1", 10},
      {"0x", 16},
      {"abc", 10},
      {"9223372036854775807", 10},
      {"9223372036854775808", 10},
      {"-9223372036854775808", 10},
      {"-9223372036854775809", 10},
      {"18446744073709551615", 10},
      {"18446744073709551616", 10},
      {"-1", 10},
      {"99999999999999999999999", 0},
      {"12", 1},
      {"12", 37},
      {"1.5", 10},
      {"7 8", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" base " << c.base);
    const auto units = Units(c.text);
    const long spaces = static_cast<long>(std::string(c.text).find_first_not_of(" \t\n"));
    const long length = static_cast<long>(std::string(c.text).size());
    const bool bad_base = c.base != 0 && (c.base < 2 || c.base > 36); // the C end is undefined then
    const auto expected_end = [&](const char* c_end) {
      return bad_base || c_end == c.text ? (spaces < 0 ? length : spaces) : c_end - c.text;
    };
    char* c_end = nullptr;
    const unsigned short* end = nullptr;

    errno = 0;
    const long expected = std::strtol(c.text, &c_end, c.base);
    const int expected_errno = errno;
    errno = 0;
    EXPECT_EQ(qd_xwcstol(units.data(), &end, c.base), expected);
    EXPECT_EQ(errno, expected_errno);
    EXPECT_EQ(end - units.data(), expected_end(c_end));

    errno = 0;
    const unsigned long expected_u = std::strtoul(c.text, &c_end, c.base);
    const int expected_errno_u = errno;
    errno = 0;
    EXPECT_EQ(qd_xwcstoul(units.data(), &end, c.base), expected_u);
    EXPECT_EQ(errno, expected_errno_u);
    EXPECT_EQ(end - units.data(), expected_end(c_end));
  }
}

TEST(XWcstol, Examples) {
  const auto hex = Units("  0x1F");
  const unsigned short* end = nullptr;
  EXPECT_EQ(qd_xwcstol(hex.data(), &end, 0), 31);
  EXPECT_EQ(end, hex.data() + 6);

  const auto range = Units("12-3");
  EXPECT_EQ(qd_xwcstol(range.data(), &end, 10), 12);
  EXPECT_EQ(end, range.data() + 2);

  EXPECT_EQ(qd_xwcstol(Units("-42").data(), nullptr, 10), -42); // no end wanted
  EXPECT_EQ(qd_xwcstoul(Units("4294967296").data(), nullptr, 10), 4294967296ul);
}

// Only ASCII takes part in the number; the white space skipped before it is
// every space of the character database.
TEST(XWcstol, NonAsciiUnits) {
  const struct {
    std::vector<unsigned short> text;
    long value;
    long end;
  } cases[] = {
      {{'5', 0xFF11, 0}, 5, 1},         // a fullwidth digit ends the number
      {{0xFF11, 0}, 0, 0},              // and alone gives nothing
      {{0x3000, 0x00A0, '7', 0}, 7, 3}, // ideographic and no-break spaces are skipped
      {{0x2028, '-', '3', 0}, -3, 3},   // line separator
      {{0x0085, '3', 0}, 0, 0},         // NEL is a control, not a space here
      {{'1', 0x0661, 0}, 1, 1},         // Arabic-Indic digit one
      {{0x3000, 0}, 0, 1},              // only white space: end after it
  };
  for (const auto& c : cases) {
    const unsigned short* end = nullptr;
    EXPECT_EQ(qd_xwcstol(c.text.data(), &end, 10), c.value);
    EXPECT_EQ(end - c.text.data(), c.end);
  }
}

// Leading zeros do not cut a long number short.
TEST(XWcstol, LongTexts) {
  const std::string zeros(300, '0');
  const auto padded = Units(zeros + "123");
  const unsigned short* end = nullptr;
  errno = 0;
  EXPECT_EQ(qd_xwcstol(padded.data(), &end, 10), 123);
  EXPECT_EQ(errno, 0);
  EXPECT_EQ(end, padded.data() + 303);

  const auto huge = Units(std::string(200, '9'));
  errno = 0;
  EXPECT_EQ(qd_xwcstol(huge.data(), &end, 10), LONG_MAX);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(end, huge.data() + 200);
  errno = 0;
  EXPECT_EQ(qd_xwcstoul(huge.data(), &end, 10), ULONG_MAX);
  EXPECT_EQ(errno, ERANGE);
}

TEST(XWcstol, NullText) {
  const unsigned short* end = reinterpret_cast<const unsigned short*>(&end);
  EXPECT_EQ(qd_xwcstol(nullptr, &end, 10), 0);
  EXPECT_EQ(end, nullptr);
  EXPECT_EQ(qd_xwcstoul(nullptr, nullptr, 10), 0u);
}

} // namespace
