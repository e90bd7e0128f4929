// The search by sound on real names: every name of the Arabic name lists of
// python3-fake-factory, found by its romanisation from ICU's Arabic-Latin
// transliterator (diacritics removed) and by the katakana form of that
// (ICU's Latin-Katakana).
#include "qd_fuzzy_arabic_search.h"

#include "faker_names.h"

#include <gtest/gtest.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A failed creation is a non-fatal failure here, so the result may be null; the caller must test
// it before use, as the ASSERT_TRUE below does.
std::unique_ptr<icu::Transliterator> Make(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
      icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
  EXPECT_TRUE(U_SUCCESS(status)) << id;
  return t;
}

// Transliterates a copy in place. The result can be longer or shorter than the input, so it is
// taken with the length of u, not of s.
std::u16string Apply(icu::Transliterator& t, const std::u16string& s) {
  icu::UnicodeString u(s.data(), static_cast<int32_t>(s.size()));
  t.transliterate(u);
  return std::u16string(u.getBuffer(), static_cast<std::size_t>(u.length()));
}

// Only a return of 1 counts as found: 0 and the error value -1 are both misses. An empty pattern
// is a miss without a call.
bool Found(const std::u16string& text, const std::u16string& pattern) {
  fuzzy_search_result r{1, 0, 0, 0};
  return !pattern.empty() &&
         fuzzy_Arabic_match(reinterpret_cast<const unsigned short*>(text.data()),
                            static_cast<int>(text.size()),
                            reinterpret_cast<const unsigned short*>(pattern.data()),
                            static_cast<int>(pattern.size()), &r, 0) == 1;
}

TEST(FuzzyArabicSearch, FindsFakerNamesByTheirIcuRomanisation) {
  const auto names = qdtest::FakerNames({"ar_AA", "ar_SA", "ar_PS"});
  ASSERT_GT(names.size(), 500u);
  // NFD splits accented letters into base and mark so that the marks can be removed; NFC composes
  // what is left.
  auto latin =
      Make("Arabic-Latin; NFD; [:Nonspacing Mark:] Remove; [:Modifier_Letter:] Remove; NFC");
  auto kana = Make("Latin-Katakana");
  ASSERT_TRUE(latin && kana);
  int byLatin = 0, byKana = 0;
  for (const auto& name : names) {
    const std::u16string roman = Apply(*latin, name);
    if (Found(name, roman)) ++byLatin;
    // The katakana is made from the romanised form, so whatever the first step loses is lost here
    // too.
    if (Found(name, Apply(*kana, roman))) ++byKana;
  }
  const double n = static_cast<double>(names.size());
  std::printf("faker Arabic names: %zu; found by ICU romanisation %.1f%%, by katakana %.1f%%\n",
              names.size(), 100.0 * byLatin / n, 100.0 * byKana / n);
  // Only the rate by romanisation has a floor; the katakana rate is just printed.
  EXPECT_GE(byLatin / n, 0.80);
}

} // namespace
