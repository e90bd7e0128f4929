// Numbers spelled out in Chinese by ICU, the plain and the financial forms
// of simplified and traditional Chinese, normalise back to their digits.
#include "qd_numeric_token.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Returns null after recording a test failure, so the caller can skip this combination and go on.
// The rule set is chosen only if construction succeeded; otherwise status still holds the first
// error.
std::unique_ptr<icu::RuleBasedNumberFormat> SpellOut(const char* locale, const char* ruleSet) {
  UErrorCode status = U_ZERO_ERROR;
  auto format = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT,
                                                             icu::Locale(locale), status);
  if (U_SUCCESS(status)) format->setDefaultRuleSet(icu::UnicodeString(ruleSet), status);
  if (U_FAILURE(status)) {
    ADD_FAILURE() << "ICU has no " << ruleSet << " for " << locale << ": " << u_errorName(status)
                  << " (install the Debian package libicu72)";
    return nullptr;
  }
  return format;
}

// Numbers below 10^12 need at most 12 units, well within the 64 of the buffer. Each unit is
// narrowed to a char, which keeps ASCII digits unchanged.
std::string Normalized(const icu::UnicodeString& text) {
  const QD_NumericToken token(reinterpret_cast<const unsigned short*>(text.getBuffer()),
                              static_cast<unsigned>(text.length()), u',', u'.');
  unsigned short buffer[64];
  QD_Char16Buf out(buffer, 64);
  const unsigned n =
      token.getPart(QD_NumericToken::e_AllParts, &out, QD_NumericToken::e_Normalized);
  return std::string(buffer, buffer + n);
}

// A round trip: ICU writes the number in words, the token reads it back, and the result must equal
// the decimal form of the number.
TEST(NumericSpellOut, IcuChineseSpellOutsNormaliseToTheirDigits) {
  // Integers below 10^12 of every length (uniform in the number of digits,
  // so that short numbers are as well covered as long ones), and the edges.
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> digits(1, 12);
  std::vector<int64_t> numbers = {0,     1,      10,        11,        19,          20,
                                  100,   101,    110,       1000,      1001,        10000,
                                  10001, 100000, 100000000, 100000001, 999999999999};
  while (numbers.size() < 100000) {
    int64_t limit = 1;
    // The number of digits is drawn first, then a value below that power of ten: 3 gives a limit
    // of 1000 and a number from 0 to 999.
    for (int d = digits(random); d > 0; --d) limit *= 10;
    numbers.push_back(std::uniform_int_distribution<int64_t>(0, limit - 1)(random));
  }
  const char* const locales[] = {"zh", "zh_Hant"};
  const char* const ruleSets[] = {"%spellout-cardinal", "%spellout-cardinal-financial"};
  for (const char* locale : locales) {
    for (const char* ruleSet : ruleSets) {
      const auto format = SpellOut(locale, ruleSet);
      // SpellOut has already recorded the failure.
      if (!format) continue;
      int failures = 0;
      for (int64_t n : numbers) {
        icu::UnicodeString text;
        format->format(n, text);
        const std::string normalized = Normalized(text);
        if (normalized == std::to_string(n)) continue;
        std::string utf8;
        text.toUTF8String(utf8);
        ADD_FAILURE() << locale << " " << ruleSet << ": " << utf8 << " normalises to " << normalized
                      << ", not " << n;
        // Stops after ten mismatches for one locale and rule set; the count starts again at zero
        // for the next combination.
        if (++failures == 10) break;
      }
    }
  }
}

} // namespace
