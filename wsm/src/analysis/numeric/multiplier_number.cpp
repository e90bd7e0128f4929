// The reading of numbers with multipliers.
//
// State: the total (the value below the current large multiplier), the group
// (the digits read since the last multiplier) and the output field.
// - A digit: group = group * 10 + digit.
// - A small multiplier x (10, 20, 30, 100, 1000):
//     nothing read since the last multiplier: total = x when the total is 0
//     (a bare 十 is 10), total + x when total > x, else total * x;
//     digits read: total + group * x when the total is 0 or above x, else
//     (total + group) * x.
// - A large multiplier 10^k: (total + group) * 10^k is written, or 1 * 10^k
//   when nothing was read; the total becomes 0.
// - At the end, total + group is written when it is not 0.
// Writing v * 10^k: the first write fixes the field's width at the digits of
// v * 10^k (v's digits, then zeros); a later write places v's digits by
// place value into that width, filling zeros the earlier writes left
// (三万五千: 30000, then 5000 into it). A later write that would begin before
// the field (a multiplier above everything written so far, as 亿 in 一万亿)
// multiplies instead: the field becomes (field + what was read) * 10^k, so
// that 一万亿 reads 10^12.
#include "analysis/numeric/multiplier_number.h"

#include "analysis/numeric/decimal_number.h"
#include "analysis/numeric/numeric_char_table.h"

namespace qd::wsm::internal {

namespace {

constexpr double kLargeMultiplier = 10000;

// The exponent of a power of ten (the large multipliers are exactly
// representable powers of ten).
unsigned PowerOfTen(double value) {
  unsigned exponent = 0;
  for (double p = 1; p < value; p *= 10) ++exponent;
  return exponent;
}

class DigitField {
 public:
  // Writes value * 10^exponent; `read` is what was read since the last write
  // (0 when nothing), for a write that would begin before the field.
  void Write(const DecimalNumber& value, unsigned exponent, const DecimalNumber& read) {
    if (digits_.empty()) {
      DecimalNumber first = value;
      first.Shift(exponent);
      digits_ = first.Digits();
      return;
    }
    if (value.IsZero()) return; // a later 0 adds nothing
    const std::string v = value.Digits();
    const std::size_t width = digits_.size();
    if (v.size() + exponent <= width) {
      digits_.replace(width - exponent - v.size(), v.size(), v);
      return;
    }
    DecimalNumber whole = DecimalNumber::FromDigits(digits_);
    whole.Add(read);
    whole.Shift(exponent);
    digits_ = whole.Digits();
  }

  const std::string& Digits() const { return digits_; }

 private:
  std::string digits_; // empty until the first write
};

} // namespace

std::string ReadMultiplierNumber(const unsigned short* units, std::size_t length) {
  DecimalNumber total;
  DecimalNumber group;
  bool digitRead = false;
  DigitField field;
  for (std::size_t i = 0; i < length; ++i) {
    const NumericCharRow* row = FindNumericChar(units[i]);
    if (row == nullptr) continue;
    if ((row->bits & kNumberDigit) != 0) {
      group.AppendDigit(static_cast<unsigned>(row->value));
      digitRead = true;
      continue;
    }
    if ((row->bits & kNumberMultiplier) == 0) continue;
    if (row->value < kLargeMultiplier) {
      const uint32_t x = static_cast<uint32_t>(row->value);
      if (!digitRead) {
        if (total.IsZero()) {
          total = DecimalNumber(x);
        } else if (total.GreaterThan(x)) {
          total.Add(DecimalNumber(x));
        } else {
          total.Multiply(x);
        }
      } else if (total.IsZero() || total.GreaterThan(x)) {
        group.Multiply(x);
        total.Add(group);
      } else {
        total.Add(group);
        total.Multiply(x);
      }
    } else {
      const unsigned exponent = PowerOfTen(row->value);
      if (digitRead || !total.IsZero()) {
        total.Add(group);
        field.Write(total, exponent, total);
      } else {
        field.Write(DecimalNumber(1), exponent, DecimalNumber());
      }
      total = DecimalNumber();
    }
    group = DecimalNumber();
    digitRead = false;
  }
  total.Add(group);
  if (!total.IsZero()) field.Write(total, 0, total);
  return field.Digits();
}

} // namespace qd::wsm::internal
