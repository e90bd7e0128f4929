/*
 * Fetches the split digits stored for a word in the user dictionary and, as a separate step, tests
 * whether they add up to the word's length; the lookups return digits without that test.
 */
#include "engine/decomposition_pattern.h"

#include <cstring>

#include "engine/user_dictionary.h"

namespace qd::hwr::engine {

namespace {

constexpr unsigned char kPatternCategory = 'd';
constexpr std::size_t kShortestKey = 4;
constexpr std::size_t kLongestKey = 55;

} // namespace

std::string LookupDecompositionPattern(const char* text) {
  const std::size_t length = std::strlen(text);
  if (length < kShortestKey || length > kLongestKey) {
    return {};
  }
  const std::uint8_t* value = UserDictionaryValue(text);
  if (value == nullptr || value[0] != kPatternCategory || value[1] == 0) {
    return {};
  }
  std::string digits;
  // The digits end at a zero byte or at the end of the value, so a full value needs no terminator.
  for (std::size_t i = 2; i < kUserDictionaryValueSize && value[i] != 0; ++i) {
    if (value[i] < '0' || value[i] > '9') {
      return {};
    }
    digits += static_cast<char>(value[i]);
  }
  return digits;
}

std::string LookupDecompositionPatternOf(const char* text, std::size_t length) {
  // Checked before the copy, so that the bytes and their NUL fit in `key`.
  if (length < kShortestKey || length > kLongestKey) {
    return {};
  }
  char key[kLongestKey + 1];
  std::memcpy(key, text, length);
  key[length] = 0;
  return LookupDecompositionPattern(key);
}

bool PatternPiecesFit(const std::string& digits, std::size_t whole, std::size_t unit) {
  if (digits.empty()) {
    return false;
  }
  std::size_t sum = 0;
  for (char digit : digits) {
    // With whole 10 and unit 2, "23" fits (4 + 6), while "03" gives 10 + 6 and fails.
    sum += digit == '0' ? whole : static_cast<std::size_t>(digit - '0') * unit;
  }
  return sum == whole;
}

} // namespace qd::hwr::engine
