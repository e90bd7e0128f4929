#include "qd_strtod.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

const double kInf = std::numeric_limits<double>::infinity();

// Distance in units in the last place between two doubles of the same sign.
int64_t UlpDistance(double a, double b) {
  if (std::signbit(a) != std::signbit(b)) return a == b ? 0 : INT64_MAX;
  int64_t ia, ib;
  double ma = std::fabs(a), mb = std::fabs(b);
  std::memcpy(&ia, &ma, sizeof ia);
  std::memcpy(&ib, &mb, sizeof ib);
  return ia > ib ? ia - ib : ib - ia;
}

struct Parsed {
  double value;
  size_t consumed; // characters up to *end
  int error;       // errno afterwards (cleared before the call)
};

Parsed Parse(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  double value = qd_strtod(text.c_str(), &end);
  return {value, static_cast<size_t>(end - text.c_str()), errno};
}

// The C library's strtod as the reference (in the "C" locale).
double Reference(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

struct Case {
  std::string text;
  double value;
  size_t consumed;
  int error;
};

std::vector<Case> EdgeCases() {
  const std::string twenty_digits = "12345678901234567890";
  // Its first 18 digits as the two nine-digit halves, times 100.
  const double first_18 = (123456789.0 * 1e9 + 12345678.0) * 100.0;
  return {
      {"  -12.5e2x", -1250.0, 9, 0},
      {"1e999", kInf, 5, ERANGE},
      {".5", 0.5, 2, 0},
      {"abc", 0.0, 0, 0},
      {twenty_digits, first_18, 20, 0},
      {"\t\n +7", 7.0, 5, 0},
      {"-", -0.0, 0, 0},
      {"+.e5", 0.0, 0, 0},
      {".", 0.0, 0, 0},
      {"-0", -0.0, 2, 0},
      {"0.", 0.0, 2, 0},
      {"1.2.3", 1.2, 3, 0},
      {"7e", 7.0, 2, 0},   // the marker is consumed without digits
      {"7e-x", 7.0, 3, 0}, // and so is its sign
      {"7E+2", 700.0, 4, 0},
      {"0x1A", 0.0, 1, 0}, // hexadecimal is not read: stops after the 0
      {"inf", 0.0, 0, 0},
      {"nan", 0.0, 0, 0},
      {"1e-999", 0.0, 6, ERANGE},
      {"0e400", 0.0, 5, 0}, // zero times an overflowing power is still zero
      {"-0e999", -0.0, 6, ERANGE},
      {"1e99999999999999999999999", kInf, 25, ERANGE},
      {"1e-99999999999999999999999", 0.0, 26, ERANGE},
      {"1e308", 1e308, 5, 0},
  };
}

TEST(Strtod, EdgeCases) {
  for (const Case& c : EdgeCases()) {
    Parsed p = Parse(c.text);
    EXPECT_EQ(p.value, c.value) << c.text;
    EXPECT_EQ(std::signbit(p.value), std::signbit(c.value)) << c.text;
    EXPECT_EQ(p.consumed, c.consumed) << c.text;
    EXPECT_EQ(p.error, c.error) << c.text;
  }
  char* end = reinterpret_cast<char*>(1);
  EXPECT_EQ(qd_strtod(nullptr, &end), 0.0);
  EXPECT_EQ(end, nullptr);
  EXPECT_EQ(qd_strtod("2.5", nullptr), 2.5); // end is optional
}

// Leading zeros are not significant digits: they must neither use up the 18
// digits nor be lost from the exponent. These agree exactly with strtod.
TEST(Strtod, LeadingZerosAreNotCounted) {
  const std::string many_zeros(600, '0');
  const std::vector<std::string> texts = {
      "0.0000000000000000000123",
      "-0.0000000000000000000123",
      "00000000000000000000123.5",
      "0000000000000000000000.0000000000000000000001e22",
      "0." + many_zeros + "1e600",
      many_zeros + "42",
      "0.000000000000000000000000000000000000000000000001",
  };
  for (const std::string& text : texts) {
    Parsed p = Parse(text);
    EXPECT_EQ(p.value, Reference(text)) << text;
    EXPECT_NE(p.value, 0.0) << text;
    EXPECT_EQ(p.consumed, text.size()) << text;
  }
}

// Values below 1e-291 whose power of ten alone would overflow, down to the
// subnormal range: near strtod, not zero.
TEST(Strtod, TinyValuesWithLargeNegativeExponents) {
  const std::vector<std::string> texts = {
      "123456789012345678e-320", "1.5e-310",   "5e-324", "2.2250738585072014e-308",
      "4.9406564584124654e-324", "99999e-325",
  };
  for (const std::string& text : texts) {
    Parsed p = Parse(text);
    EXPECT_NE(p.value, 0.0) << text;
    EXPECT_LE(UlpDistance(p.value, Reference(text)), 4) << text;
  }
  EXPECT_EQ(Parse("1e-330").value, 0.0); // below the smallest subnormal
}

// Random decimal texts: digits, point position, exponent, sign.
std::string RandomDecimal(std::mt19937_64& rng, int max_digits, int min_exp, int max_exp) {
  std::uniform_int_distribution<int> digit(0, 9), count(1, max_digits), exp(min_exp, max_exp);
  std::string text = rng() % 2 ? "-" : "";
  int n = count(rng);
  std::string digits;
  for (int i = 0; i < n; ++i) digits += static_cast<char>('0' + digit(rng));
  int point = static_cast<int>(rng() % static_cast<uint64_t>(n + 1));
  text += digits.substr(0, static_cast<size_t>(point)) + "." +
          digits.substr(static_cast<size_t>(point));
  int e = exp(rng);
  if (e != 0 || rng() % 2) text += (rng() % 2 ? "e" : "E") + std::to_string(e);
  return text;
}

// Number of significant digits and the power of ten that applies to them.
void Shape(const std::string& text, int* significant, int* power) {
  int digits = 0, after_point = 0, exponent = 0;
  bool point = false, started = false;
  size_t i = text[0] == '-' ? 1 : 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      point = true;
      continue;
    }
    started |= text[i] != '0';
    if (started) ++digits;
    if (point) ++after_point;
  }
  if (i < text.size()) exponent = std::atoi(text.c_str() + i + 1);
  *significant = digits;
  *power = exponent - after_point;
}

// Where the digits fit a double exactly (at most 15) and the power of ten is
// exact (at most 1e22), the one rounding gives strtod's correctly rounded
// value.
TEST(Strtod, ExactWhereOneRoundingSuffices) {
  std::mt19937_64 rng(20240601);
  int checked = 0;
  for (int i = 0; i < 100000; ++i) {
    std::string text = RandomDecimal(rng, 15, -22, 22);
    int significant, power;
    Shape(text, &significant, &power);
    if (significant > 15 || power < -22 || power > 22) continue;
    Parsed p = Parse(text);
    ASSERT_EQ(p.value, Reference(text)) << text;
    ASSERT_EQ(p.consumed, text.size()) << text;
    ++checked;
  }
  EXPECT_GT(checked, 50000);
}

// Elsewhere the mantissa of up to 18 digits and the power built from up to
// nine factors are each rounded: within 1 ulp of strtod while the power is
// exact, within 4 ulp over the whole range (and the same zeros and
// infinities).
TEST(Strtod, CloseToTheCLibraryOnRandomTexts) {
  std::mt19937_64 rng(7);
  int64_t worst_small = 0, worst_any = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string text = RandomDecimal(rng, 25, -340, 330);
    int significant, power;
    Shape(text, &significant, &power);
    Parsed p = Parse(text);
    double expected = Reference(text);
    ASSERT_EQ(p.consumed, text.size()) << text;
    if (expected == 0.0 || std::isinf(expected)) {
      ASSERT_EQ(p.value, expected) << text;
      continue;
    }
    int64_t d = UlpDistance(p.value, expected);
    if (significant <= 18 && power >= -22 && power <= 22 && d > worst_small) worst_small = d;
    if (d > worst_any) worst_any = d;
    ASSERT_LE(d, 4) << text;
  }
  EXPECT_LE(worst_small, 1);
  EXPECT_LE(worst_any, 4);
}

// Switches LC_ALL to a comma-decimal locale for the test and back afterwards,
// building the locale into a private directory when the machine lacks it.
class CommaLocale {
 public:
  bool Enter(std::string* why) {
    previous_ = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, kName)) return true;
    std::string command = std::string("localedef -i de_DE -f UTF-8 ") + dir_.path() + "/" + kName +
                          " >/dev/null 2>&1";
    int rc = std::system(command.c_str());
    setenv("LOCPATH", dir_.path().c_str(), 1);
    if (rc == 0 && std::setlocale(LC_ALL, kName)) return true;
    unsetenv("LOCPATH");
    *why = "no de_DE.UTF-8 locale and localedef could not build one (exit status " +
           std::to_string(rc) + ")";
    return false;
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, previous_.c_str());
    unsetenv("LOCPATH");
  }

 private:
  static constexpr const char* kName = "de_DE.UTF-8";
  qdtest::TempDir dir_;
  std::string previous_;
};

TEST(Strtod, SameResultsUnderACommaDecimalLocale) {
  // Results in the "C" locale first.
  std::vector<std::string> texts;
  for (const Case& c : EdgeCases()) texts.push_back(c.text);
  texts.insert(texts.end(), {"3.25", "1,5", "-0.0000000000000000000123", "6.02214076e23"});
  std::mt19937_64 rng(99);
  for (int i = 0; i < 2000; ++i) texts.push_back(RandomDecimal(rng, 20, -300, 300));
  std::vector<Parsed> in_c;
  for (const std::string& text : texts) in_c.push_back(Parse(text));

  CommaLocale locale;
  std::string why;
  if (!locale.Enter(&why)) GTEST_SKIP() << why;
  // The C library now reads ',' as the decimal point...
  ASSERT_EQ(std::strtod("1,5", nullptr), 1.5);
  ASSERT_EQ(std::strtod("3.25", nullptr), 3.0);
  // ...qd_strtod still reads '.' and stops at ','.
  for (size_t i = 0; i < texts.size(); ++i) {
    Parsed p = Parse(texts[i]);
    EXPECT_EQ(UlpDistance(p.value, in_c[i].value), 0) << texts[i];
    EXPECT_EQ(p.consumed, in_c[i].consumed) << texts[i];
    EXPECT_EQ(p.error, in_c[i].error) << texts[i];
  }
  EXPECT_EQ(Parse("1,5").value, 1.0);
  EXPECT_EQ(Parse("1,5").consumed, 1u);
}

} // namespace
