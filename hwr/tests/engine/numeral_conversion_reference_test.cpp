// Numeral conversion against ICU's Sino-Korean spell-out: random integers
// spelled out by ICU convert back to their digits, and spelled with a space
// after each large unit they are joined again.
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "engine/numeral_conversion.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

class SinoKoreanSpeller {
 public:
  SinoKoreanSpeller() {
    UErrorCode status = U_ZERO_ERROR;
    format_ = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT, icu::Locale("ko"),
                                                           status);
    if (U_FAILURE(status)) {
      format_.reset();
      return;
    }
    format_->setDefaultRuleSet(u"%spellout-cardinal-sinokorean", status);
    if (U_FAILURE(status)) {
      format_.reset();
    }
  }
  bool ok() const { return format_ != nullptr; }

  // The spelling in EUC-KR, without spaces.
  std::string Spell(std::int64_t value) const {
    icu::UnicodeString spelled;
    format_->format(static_cast<int64_t>(value), spelled);
    spelled.findAndReplace(u" ", u"");
    std::string out(static_cast<std::size_t>(spelled.length()) * 2 + 1, '\0');
    const int32_t length = spelled.extract(0, spelled.length(), out.data(),
                                           static_cast<uint32_t>(out.size()), "EUC-KR");
    out.resize(static_cast<std::size_t>(length));
    return out;
  }

 private:
  std::unique_ptr<icu::RuleBasedNumberFormat> format_;
};

TEST(NumeralConversionReference, IcuSpellingsConvertBackToTheirDigits) {
  const SinoKoreanSpeller speller;
  ASSERT_TRUE(speller.ok()) << "ICU's Korean spell-out rules are missing (libicu-dev)";
  ASSERT_EQ(speller.Spell(35000000), testtext::K("삼천오백만"));
  std::mt19937_64 random(101);
  std::uniform_int_distribution<std::int64_t> below16(1, 9999999999999999LL);
  for (int i = 0; i < 100000; ++i) {
    const std::int64_t value = below16(random);
    const std::string spelled = speller.Spell(value);
    char out[64];
    const char result = ConvertNumeralText(spelled.c_str(), out, sizeof out);
    ASSERT_EQ(std::string(out), std::to_string(value)) << spelled;
    ASSERT_EQ(result, '+') << spelled;
  }
}

TEST(NumeralConversionReference, SpellingsSplitAfterLargeUnitsJoinAgain) {
  const SinoKoreanSpeller speller;
  ASSERT_TRUE(speller.ok()) << "ICU's Korean spell-out rules are missing (libicu-dev)";
  const std::string tenThousand = testtext::K("만");
  // Numerals that are also common words stay apart from the number before
  // them (이천 a river's name, 천사 an angel, 만사 all things).
  std::set<std::string> commonWords;
  for (const char* word : {"이천", "사천", "구천", "천사", "백사"}) {
    commonWords.insert(testtext::K(word));
  }
  const std::string allThings = testtext::K("만사");
  std::mt19937_64 random(8);
  std::uniform_int_distribution<std::int64_t> below8(1, 99999999);
  int joined = 0;
  for (int i = 0; i < 100000; ++i) {
    const std::int64_t value = i < 10000 ? 10000 + i : below8(random);
    const std::string whole = speller.Spell(value);
    // Every character is a syllable: search on syllable boundaries (the
    // bytes of 만 also straddle 구만).
    std::size_t cut = 0;
    while (cut < whole.size() && whole.compare(cut, 2, tenThousand) != 0) {
      cut += 2;
    }
    if (cut >= whole.size() || cut + 2 == whole.size()) {
      continue;
    }
    const std::string tail = whole.substr(cut + 2);
    std::string text = whole.substr(0, cut + 2) + " " + tail;
    JoinNumeralWords(text.data());
    const bool stays = commonWords.count(tail) != 0 || whole == allThings;
    ASSERT_EQ(text, stays ? whole.substr(0, cut + 2) + " " + tail : whole + " ") << whole;
    joined += stays ? 0 : 1;
  }
  EXPECT_GT(joined, 90000);
}

} // namespace
} // namespace qd::hwr::engine
