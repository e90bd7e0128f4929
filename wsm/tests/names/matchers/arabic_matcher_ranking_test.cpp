// Ranking on real names: an Arabic-script name of python3-fake-factory's
// person lists must score higher against its own romanisation (ICU's
// Arabic-Latin transliterator, diacritics removed) than against another
// name's, over random pairs drawn with a fixed seed.
#include "arabic_matcher_support.h"
#include "faker_names.h"

#include <gtest/gtest.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstdio>
#include <random>

using namespace qdtest_arabic;

namespace {

std::unique_ptr<icu::Transliterator> Romaniser() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
      icu::UnicodeString::fromUTF8(
          "Arabic-Latin; NFD; [:Nonspacing Mark:] Remove; [:Modifier_Letter:] Remove; NFC"),
      UTRANS_FORWARD, status));
  EXPECT_TRUE(U_SUCCESS(status));
  return t;
}

std::u16string Apply(icu::Transliterator& t, const std::u16string& s) {
  icu::UnicodeString u(s.data(), static_cast<int32_t>(s.size()));
  t.transliterate(u);
  return std::u16string(u.getBuffer(), static_cast<std::size_t>(u.length()));
}

struct Ranking {
  int higher = 0;
  int pairs = 0;
  int outOfRange = 0;
  double own = 0, other = 0; // mean symmetric scores
};

// Names of two list entries each (a first name and a family name, as the
// lists give them), their own romanisation against that of another name.
// strategies: the two strategy weights in percent.
Ranking Rank(const std::vector<std::string>& locales, QD_LanguageID_enum language, int pairs,
             unsigned spellings = 60, unsigned sound = 40) {
  const auto entries = qdtest::FakerNames(locales);
  EXPECT_GT(entries.size(), 100u);
  Ranking out;
  if (entries.size() < 2) return out;
  auto romaniser = Romaniser();
  if (!romaniser) return out;
  QDNM::ArabicNameMatcher matcher(language);
  QDNM::MatchCriteria criteria;
  matcher.GetMatchCriteria(criteria);
  criteria.SetStrategyWeights(spellings, sound);
  matcher.SetMatchCriteria(criteria);
  std::mt19937 rng(49);
  std::uniform_int_distribution<std::size_t> pick(0, entries.size() - 1);
  auto draw = [&] { return entries[pick(rng)] + u" " + entries[pick(rng)]; };
  auto inRange = [](double s) { return s >= 0 && s <= 1 && !std::isnan(s); };
  for (int i = 0; i < pairs; ++i) {
    const std::u16string own = draw();
    std::u16string other = draw();
    while (other == own) other = draw();
    auto reference = Arabic(own, language);
    auto right = Latin(Apply(*romaniser, own), language);
    auto wrong = Latin(Apply(*romaniser, other), language);
    const Scores a = Score(matcher, *right, *reference);
    const Scores b = Score(matcher, *wrong, *reference);
    for (double s : {a.q, a.r, b.q, b.r}) out.outOfRange += inRange(s) ? 0 : 1;
    if ((a.q + a.r) > (b.q + b.r)) ++out.higher;
    out.own += (a.q + a.r) / 2;
    out.other += (b.q + b.r) / 2;
    ++out.pairs;
  }
  if (out.pairs > 0) {
    out.own /= out.pairs;
    out.other /= out.pairs;
  }
  return out;
}

void Print(const char* what, const Ranking& r) {
  std::printf(
      "%s: own romanisation strictly higher in %.1f%% of %d pairs (mean %.3f against %.3f)\n", what,
      100.0 * r.higher / r.pairs, r.pairs, r.own, r.other);
}

TEST(ArabicNameMatcher, RanksFakerArabicNamesAboveOtherNames) {
  const std::vector<std::string> arabic = {"ar_AA", "ar_SA", "ar_PS"};
  const Ranking r = Rank(arabic, QD_LANGUAGE_ARABIC, 10000);
  ASSERT_EQ(r.pairs, 10000);
  Print("Arabic", r);
  EXPECT_EQ(r.outOfRange, 0);
  EXPECT_GE(r.higher, r.pairs * 8 / 10);
  // Each strategy on its own, for the record.
  const Ranking spellings = Rank(arabic, QD_LANGUAGE_ARABIC, 2000, 100, 0);
  const Ranking sound = Rank(arabic, QD_LANGUAGE_ARABIC, 2000, 0, 100);
  Print("Arabic, spellings only", spellings);
  Print("Arabic, sound only", sound);
  EXPECT_EQ(spellings.outOfRange + sound.outOfRange, 0);
}

TEST(ArabicNameMatcher, RanksFakerPersianNames) {
  const Ranking r = Rank({"fa_IR"}, QD_LANGUAGE_PERSIAN, 10000);
  ASSERT_EQ(r.pairs, 10000);
  Print("Persian", r);
  EXPECT_EQ(r.outOfRange, 0);
}

} // namespace
