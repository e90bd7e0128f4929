/*
 * Does arithmetic on unsigned integers kept as strings of ASCII digits, so values are not bound to
 * a machine word. The operations rely on one form and keep it: most significant digit first, no
 * leading zero, and the empty string for zero. Add and Multiply work from the last digit, collect
 * the result backwards and reverse it.
 */
#include "analysis/numeric/decimal_number.h"

#include <algorithm>

namespace qd::wsm::internal {

DecimalNumber::DecimalNumber(uint64_t value) {
  // The lowest digit comes out first: 305 gives "503" before the reversal. 0 skips the loop and
  // stays empty.
  for (; value != 0; value /= 10) digits_.push_back(static_cast<char>('0' + value % 10));
  std::reverse(digits_.begin(), digits_.end());
}

DecimalNumber DecimalNumber::FromDigits(const std::string& digits) {
  DecimalNumber n;
  const std::size_t first = digits.find_first_not_of('0');
  if (first != std::string::npos) n.digits_ = digits.substr(first);
  return n;
}

bool DecimalNumber::GreaterThan(uint64_t value) const {
  const std::string other = DecimalNumber(value).digits_;
  // Without leading zeros the longer number is the larger; at equal length, character order is
  // numeric order.
  if (digits_.size() != other.size()) return digits_.size() > other.size();
  return digits_ > other;
}

void DecimalNumber::AppendDigit(unsigned digit) {
  // A leading zero would break the length comparison in GreaterThan.
  if (digits_.empty() && digit == 0) return;
  digits_.push_back(static_cast<char>('0' + digit));
}

void DecimalNumber::Add(const DecimalNumber& other) {
  std::string sum;
  unsigned carry = 0;
  auto a = digits_.rbegin();
  auto b = other.digits_.rbegin();
  // A last carry adds a digit beyond both numbers: 95 + 7 pushes 2, 0 and 1, reversed to 102.
  while (a != digits_.rend() || b != other.digits_.rend() || carry != 0) {
    unsigned s = carry;
    if (a != digits_.rend()) s += static_cast<unsigned>(*a++ - '0');
    if (b != other.digits_.rend()) s += static_cast<unsigned>(*b++ - '0');
    sum.push_back(static_cast<char>('0' + s % 10));
    carry = s / 10;
  }
  std::reverse(sum.begin(), sum.end());
  digits_ = std::move(sum);
}

void DecimalNumber::Multiply(uint32_t factor) {
  if (digits_.empty()) return;
  if (factor == 0) {
    digits_.clear();
    return;
  }
  std::string product;
  uint64_t carry = 0;
  for (auto d = digits_.rbegin(); d != digits_.rend(); ++d) {
    // The carry stays below factor, so p is less than 10 * factor and fits 64 bits.
    const uint64_t p = static_cast<uint64_t>(*d - '0') * factor + carry;
    product.push_back(static_cast<char>('0' + p % 10));
    carry = p / 10;
  }
  // The carry can hold several digits: 5 * 1000 pushes one 0, then the carry 500 gives 0, 0, 5.
  for (; carry != 0; carry /= 10) product.push_back(static_cast<char>('0' + carry % 10));
  std::reverse(product.begin(), product.end());
  digits_ = std::move(product);
}

void DecimalNumber::Shift(unsigned exponent) {
  if (!digits_.empty()) digits_.append(exponent, '0');
}

} // namespace qd::wsm::internal
