// An unsigned integer of any size in decimal digits, for numbers written
// with multipliers, whose values outgrow every machine word (垓 is 10^20,
// and a run of written digits has no bound).
#ifndef QD_WSM_DECIMAL_NUMBER_H
#define QD_WSM_DECIMAL_NUMBER_H

#include <cstdint>
#include <string>

namespace qd::wsm::internal {

class DecimalNumber {
 public:
  DecimalNumber() = default;
  explicit DecimalNumber(uint64_t value);
  // From ASCII digits; leading zeros are dropped.
  static DecimalNumber FromDigits(const std::string& digits);

  bool IsZero() const { return digits_.empty(); }
  // Whether the number is greater than a machine value.
  bool GreaterThan(uint64_t value) const;
  // The digits, most significant first: "0" for zero.
  std::string Digits() const { return digits_.empty() ? std::string("0") : digits_; }

  // this = this * 10 + digit.
  void AppendDigit(unsigned digit);
  void Add(const DecimalNumber& other);
  void Multiply(uint32_t factor);
  // this = this * 10^exponent.
  void Shift(unsigned exponent);

 private:
  std::string digits_; // most significant first, no leading zero; empty for 0
};

} // namespace qd::wsm::internal

#endif
