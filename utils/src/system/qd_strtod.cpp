// Decimal text to double without the locale: the decimal point is always '.'.
//
// The significant digits (at most 18, leading zeros skipped) are read as two
// integers of at most nine digits each and combined in double precision;
// the decimal exponent is then applied by multiplying or dividing by a power
// of ten built from the binary digits of its magnitude (1e1, 1e2, 1e4, ...
// 1e256). This is exact whenever the digits fit a double and the power is at
// most 1e22, and within a few units in the last place otherwise.
#include "qd_strtod.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kMaxDigits = 18;
constexpr int kMaxExponent = 511;
constexpr double kPowersOfTen[] = {1e1, 1e2, 1e4, 1e8, 1e16, 1e32, 1e64, 1e128, 1e256};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 10 to the given magnitude (0 to 511), one factor per set bit; above 1e308
// the product is infinite.
double PowerOfTen(int magnitude) {
  double power = 1.0;
  for (int bit = 0; magnitude >> bit; ++bit)
    if ((magnitude >> bit) & 1) power *= kPowersOfTen[bit];
  return power;
}

} // namespace

double qd_strtod(const char* text, char** end) {
  if (!text) {
    if (end) *end = nullptr;
    return 0.0;
  }
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';

  // Mantissa. Leading zeros (before or after the point) are not significant:
  // counting them among the 18 digits would lose every digit of a small
  // number such as 0.0000000000000000000123.
  bool any_digit = false;
  bool seen_point = false;
  int64_t exponent = 0; // decimal exponent of the digits used
  int used = 0;
  uint64_t digits = 0; // the digits used, as one integer
  for (;; ++p) {
    if (*p == '.' && !seen_point) {
      seen_point = true;
      continue;
    }
    if (!IsDigit(*p)) break;
    any_digit = true;
    if (used == 0 && *p == '0') {
      if (seen_point) --exponent; // a zero between the point and the first significant digit
      continue;
    }
    if (used < kMaxDigits) {
      digits = digits * 10 + static_cast<uint64_t>(*p - '0');
      ++used;
      if (seen_point) --exponent;
    } else if (!seen_point) {
      ++exponent; // an unused digit before the point still scales the value
    }
  }
  if (!any_digit) {
    if (end) *end = const_cast<char*>(text);
    return negative ? -0.0 : 0.0;
  }
  // The digits except the last nine, and the last nine.
  const uint64_t high = digits / 1000000000u, low = digits % 1000000000u;
  double value = static_cast<double>(high) * 1e9 + static_cast<double>(low);

  // Exponent; the marker and its sign are consumed even without digits.
  if (*p == 'e' || *p == 'E') {
    ++p;
    bool negative_exponent = false;
    if (*p == '+' || *p == '-') negative_exponent = *p++ == '-';
    int64_t written = 0;
    for (; IsDigit(*p); ++p)
      if (written < 100000000) written = written * 10 + (*p - '0'); // saturate, never overflow
    exponent += negative_exponent ? -written : written;
  }
  if (end) *end = const_cast<char*>(p);

  int64_t magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude > kMaxExponent) {
    errno = ERANGE;
    magnitude = kMaxExponent;
  }
  // Zero stays zero: 0 times an infinite power would be NaN.
  if (value != 0.0 && magnitude != 0) {
    int m = static_cast<int>(magnitude);
    double power = PowerOfTen(m);
    if (exponent >= 0) {
      value *= power;
    } else if (!std::isinf(power)) {
      value /= power;
    } else {
      // 10^m itself overflows although the quotient may still be a normal
      // or subnormal double (m >= 309 always has the 1e256 bit): divide by
      // the smaller factors first, then by 1e256.
      value = value / PowerOfTen(m & 0xFF) / kPowersOfTen[8];
    }
  }
  return negative ? -value : value;
}
