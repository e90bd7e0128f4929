// The Arabic matcher: criteria, the dispatch by script and language, the
// Arabic-script alignment, the spellings strategy with its component pairs,
// the sound strategy, and the bounds of every score.
#include "arabic_matcher_support.h"

#include "names/variants/arabic/arabic_variant_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace qdtest_arabic;

namespace {

const double kDiscount = 0.99;

TEST(ArabicNameMatcher, Criteria) {
  QDNM::ArabicNameMatcher m(QD_LANGUAGE_ARABIC);
  QDNM::MatchCriteria c;
  m.GetMatchCriteria(c);
  EXPECT_DOUBLE_EQ(c.componentWeight1, 1);
  EXPECT_DOUBLE_EQ(c.componentWeight2, 3.3);
  EXPECT_DOUBLE_EQ(c.componentWeight3, 3.2);
  EXPECT_DOUBLE_EQ(c.componentWeight4, 2.5);
  EXPECT_DOUBLE_EQ(c.strategyWeight1, 0.6);
  EXPECT_DOUBLE_EQ(c.strategyWeight2, 0.4);
  QDNM::MatchCriteria changed;
  changed.SetComponentWeights(10, 10, 10, 10);
  changed.SetStrategyWeights(100, 0);
  m.SetMatchCriteria(changed);
  m.GetMatchCriteria(c);
  EXPECT_DOUBLE_EQ(c.componentWeight3, 1);
  EXPECT_DOUBLE_EQ(c.strategyWeight1, 1);
  // The defaults stay the defaults; the entity type plays no part.
  m.GetDefaultMatchCriteria(c, 0x20000);
  EXPECT_DOUBLE_EQ(c.componentWeight3, 3.2);
  EXPECT_DOUBLE_EQ(c.strategyWeight2, 0.4);
  // The changed weights hold for later matches: a Persian spelling miss
  // now scores 0, since the sound strategy weighs nothing.
  QDNM::ArabicNameMatcher fa(QD_LANGUAGE_PERSIAN);
  fa.SetMatchCriteria(changed);
  const Scores s =
      Score(fa, *Latin(u"zzzz", QD_LANGUAGE_PERSIAN), *Arabic(u"محمد", QD_LANGUAGE_PERSIAN));
  EXPECT_EQ(s.q, 0);
  EXPECT_EQ(s.r, 0);
}

// Arabic-script queries: dispatch and alignment.
TEST(ArabicNameMatcher, ArabicScriptQueries) {
  QDNM::ArabicNameMatcher m(QD_LANGUAGE_ARABIC);
  const double ordinary = 3.2, modifier = 1;
  struct Case {
    const char* what;
    std::unique_ptr<QDNM::Name> query, reference;
    double q, r;
  } cases[] = {
      {"two of three ordinary components", Arabic(u"محمد حسن"), Arabic(u"محمد علي حسن"), 1,
       2 * ordinary / (3 * ordinary)},
      {"order counts: a later query word finds no earlier component", Arabic(u"حسن محمد"),
       Arabic(u"محمد علي حسن"), 0.5, 1.0 / 3},
      // Servant word and the word for God weigh 1 each, the name 3.2.
      {"shadow types weigh", Arabic(u"حسن"), Arabic(u"عبد الله حسن"), 1,
       ordinary / (2 * modifier + ordinary)},
      {"the article is credited behind the pattern", Arabic(u"رشيد"), Arabic(u"الرشيد"), 5.0 / 6,
       5.0 / 6},
      {"Urdu query, Arabic reference", Arabic(u"محمد", QD_LANGUAGE_URDU), Arabic(u"محمد"), 0, 0},
      {"unknown query language compares", Arabic(u"محمد", QD_LANGUAGE_UNKNOWN), Arabic(u"محمد"), 1,
       1},
      {"unknown reference language compares", Arabic(u"محمد", QD_LANGUAGE_URDU),
       Arabic(u"محمد", QD_LANGUAGE_UNKNOWN), 1, 1},
      {"Kurdish in Arabic script compares",
       Built({{u"محمد", {}}}, QD_ISO15924_Arab, QD_LANGUAGE_KURDISH),
       Arabic(u"محمد", QD_LANGUAGE_UNKNOWN), 1, 1},
      {"Kurdish of no stated script does not",
       Built({{u"محمد", {}}}, QD_ISO15924_Zyyy, QD_LANGUAGE_KURDISH),
       Arabic(u"محمد", QD_LANGUAGE_UNKNOWN), 0, 0},
      {"Persian of no stated script does",
       Built({{u"محمد", {}}}, QD_ISO15924_Zyyy, QD_LANGUAGE_PERSIAN),
       Arabic(u"محمد", QD_LANGUAGE_PERSIAN), 1, 1},
      {"Cyrillic query", Built({{u"Иван", {}}}, QD_ISO15924_Cyrl, QD_LANGUAGE_UNKNOWN),
       Arabic(u"محمد"), 0, 0},
      {"query without components", Built({}), Arabic(u"محمد"), 0, 0},
      {"reference without components", Arabic(u"محمد"), Built({}), 0, 0},
  };
  for (const Case& c : cases) {
    const Scores s = Score(m, *c.query, *c.reference);
    EXPECT_DOUBLE_EQ(s.q, c.q) << c.what;
    EXPECT_DOUBLE_EQ(s.r, c.r) << c.what;
  }
}

TEST(ArabicNameMatcher, ArticleCreditNeverPassesTheWholeText) {
  struct Case {
    std::u16string pattern, text;
    double score;
  } cases[] = {
      {u"رشيد", u"الرشيد", 5.0 / 6},
      // The search equates the alefs: the pattern covers the article itself.
      {u"إلياس", u"الياس", 1},
      {u"الرشيد", u"الرشيد", 1},
      {u"لرشيد", u"الرشيد", 5.0 / 6},
      {u"حسن", u"محمد", 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(QDNM::arab_arab_match(U(c.pattern), U(c.text)), c.score) << Utf8(c.pattern);
  }
}

// Latin queries. Hand-built references have no spelling generators, so
// only the sound strategy can score there.
TEST(ArabicNameMatcher, LatinQueries) {
  QDNM::ArabicNameMatcher ar(QD_LANGUAGE_ARABIC), fa(QD_LANGUAGE_PERSIAN);
  const double soundInFull = 0.4 * kDiscount; // what Persian credits without sound
  struct Case {
    const char* what;
    QDNM::ArabicNameMatcher* matcher;
    std::unique_ptr<QDNM::Name> query, reference;
    double q, r;
  } cases[] = {
      {"Persian, no spelling matches", &fa, Latin(u"zzzz", QD_LANGUAGE_PERSIAN),
       Arabic(u"محمد", QD_LANGUAGE_PERSIAN), soundInFull, soundInFull},
      // The space between the words is counted, but without a matched
      // letter the query score stays 0.
      {"no word matches", &fa, Latin(u"zzz qqq", QD_LANGUAGE_PERSIAN),
       Arabic(u"محمد", QD_LANGUAGE_PERSIAN), soundInFull, soundInFull},
      // mhmd and hsn are spellings of the unvowelled words; ly is not
      // tried again once hsn moved past it: (4 + 3 + 1 space) / 8.
      {"spellings in order", &fa, Latin(u"mhmd hsn", QD_LANGUAGE_PERSIAN),
       Arabic(u"محمد علي حسن", QD_LANGUAGE_PERSIAN), kDiscount, (0.6 * 2 / 3 + 0.4) * kDiscount},
      // A modifier and its neighbour are tried together first.
      {"modifier pair spelled whole", &fa, Latin(u"abd al rahman", QD_LANGUAGE_PERSIAN),
       Arabic(u"عَبْد الرَّحْمَن", QD_LANGUAGE_PERSIAN), kDiscount, kDiscount},
      // Only the modifier's own spelling matches: both are still credited.
      {"modifier alone credits the pair", &fa, Latin(u"abd", QD_LANGUAGE_PERSIAN),
       Arabic(u"عَبْد الرَّحْمَن", QD_LANGUAGE_PERSIAN), kDiscount, kDiscount},
      {"query without components", &fa, Latin(u" - ", QD_LANGUAGE_PERSIAN),
       Arabic(u"محمد", QD_LANGUAGE_PERSIAN), 0, 0},
      {"reference without components", &ar, Latin(u"ali"), Built({}), 0, 0},
      // Sound: ali against علي scores 3 of 4.
      {"sound", &ar, Latin(u"ali"), Built({{u"علي", {}}}), 0.4 * 0.75 * kDiscount,
       0.4 * 0.75 * kDiscount},
      // alinejad before a component with persian_nejad is tried as ali and
      // alinen against that component alone.
      {"glued suffix word", &ar, Latin(u"alinejad"), Built({{u"علي", {}}, {u"نجاد", {12}}}),
       0.4 * 0.75 * kDiscount, 0.4 * 0.75 / 2 * kDiscount},
      {"glued suffix word tries one component", &ar, Latin(u"alinejad"),
       Built({{u"حسن", {}}, {u"نجاد", {12}}, {u"علي", {}}}), 0, 0},
      {"the plain word goes on searching", &ar, Latin(u"ali"),
       Built({{u"حسن", {}}, {u"نجاد", {12}}, {u"علي", {}}}), 0.4 * 0.75 * kDiscount,
       0.4 * 0.75 / 3 * kDiscount},
  };
  for (const Case& c : cases) {
    const Scores s = Score(*c.matcher, *c.query, *c.reference);
    EXPECT_NEAR(s.q, c.q, 1e-12) << c.what;
    EXPECT_NEAR(s.r, c.r, 1e-12) << c.what;
  }
}

// Stands for a generator whose spellings hold letters outside ASCII: it
// accepts the UTF-8 text when it starts with its one spelling.
class OneSpelling : public QDNM::ArabicVariantGeneratorBase {
 public:
  explicit OneSpelling(const char* spelling) : spelling_(spelling) {}
  void Generate(const unsigned short*, unsigned) override {}
  void Report(QDNM::ArabicVariantProducer&) override {}
  bool Next() override { return false; }
  int Match(const char* latin, bool) override {
    const std::size_t n = std::strlen(spelling_);
    return std::strncmp(latin, spelling_, n) == 0 ? static_cast<int>(n) : 0;
  }
  int MatchMultiword(const char* latin, bool partial, bool, bool) override {
    return Match(latin, partial);
  }

 private:
  const char* spelling_;
};

TEST(ArabicNameMatcher, OrthoMatchCountsUtf16Units) {
  struct Case {
    const char* spelling;
    std::u16string text;
    unsigned units, spaces;
  } cases[] = {
      {"ali", u"ali bakr", 3, 0},
      {"\xCA\xBF"
       "ali",
       u"\u02BFali bakr", 4, 0},         // ʿ: 2 bytes, 1 unit
      {"al\xC4\xB1", u"al\u0131", 3, 0}, // ı
      {"stra\xC3\x9F"
       "e x",
       u"stra\u00DFe x", 8, 1}, // ß, and a space inside
      {"\xF0\x9D\x90\x80"
       "a",
       u"\U0001D400a", 3, 0}, // a surrogate pair
      {"zzz", u"ali", 0, 0},
  };
  for (const Case& c : cases) {
    OneSpelling g(c.spelling);
    unsigned spaces = 99;
    const qd_ustring text = U(c.text);
    EXPECT_EQ(QDNM::OrthoMatch(&g, text.c_str(), static_cast<unsigned>(text.size()), spaces),
              c.units)
        << c.spelling;
    EXPECT_EQ(spaces, c.spaces) << c.spelling;
  }
  unsigned spaces = 0;
  const qd_ustring ali = U(u"ali");
  EXPECT_EQ(QDNM::OrthoMatch(nullptr, ali.c_str(), 3, spaces), 0u);
}

// Whatever the text and the weights, both scores stay within 0..1.
TEST(ArabicNameMatcher, ScoresStayWithinBounds) {
  const std::u16string queries[] = {
      u"\u02BFabd al-ra\u1E25m\u0101n", // ʿ survives the diacritic removal
      u"al\u0131 stra\u00DFe",          // ı and ß as well
      u"ABDULLAH bin LADEN al",
      u"abu abu abu abu",
      u"\u30A2\u30D6\u30C9\u30EB \u30D3\u30F3\u30E9\u30C7\u30A3\u30F3",
      u"mhmd mhmd mhmd mhmd",
      u"a",
  };
  const std::u16string references[] = {u"عبد الرحمن", u"محمد بن لادن", u"محمد", u"عَبْد الرَّحْمَن",
                                       u"ابو علي"};
  QDNM::MatchCriteria heavy;
  heavy.SetComponentWeights(1, 1000, 1000, 1000);
  heavy.SetStrategyWeights(100, 100);
  QDNM::MatchCriteria none;
  none.componentWeight1 = none.componentWeight2 = none.componentWeight3 = none.componentWeight4 = 0;
  for (QD_LanguageID_enum language : {QD_LANGUAGE_ARABIC, QD_LANGUAGE_PERSIAN, QD_LANGUAGE_URDU}) {
    const QDNM::MatchCriteria* const choices[] = {nullptr, &heavy, &none};
    for (const QDNM::MatchCriteria* criteria : choices) {
      QDNM::ArabicNameMatcher m(language);
      if (criteria != nullptr) m.SetMatchCriteria(*criteria);
      for (const auto& q : queries) {
        for (const auto& r : references) {
          const auto reference = Arabic(r, language);
          for (const auto& query : {Latin(q, language), Arabic(q, language)}) {
            const Scores s = Score(m, *query, *reference);
            EXPECT_TRUE(s.q >= 0 && s.q <= 1) << Utf8(q) << " / " << Utf8(r) << ": " << s.q;
            EXPECT_TRUE(s.r >= 0 && s.r <= 1) << Utf8(q) << " / " << Utf8(r) << ": " << s.r;
          }
        }
      }
    }
  }
}

// Component weights of 0 leave every weighted mean at 0 / 0: the score is 0.
TEST(ArabicNameMatcher, NoCountedComponentScoresZero) {
  QDNM::ArabicNameMatcher m(QD_LANGUAGE_ARABIC);
  QDNM::MatchCriteria none;
  none.componentWeight1 = none.componentWeight2 = none.componentWeight3 = none.componentWeight4 = 0;
  m.SetMatchCriteria(none);
  const Scores s = Score(m, *Arabic(u"محمد حسن"), *Arabic(u"محمد حسن"));
  EXPECT_EQ(s.q, 0);
  EXPECT_EQ(s.r, 0);
  // The Latin query score does not weigh components; the reference's does.
  const Scores l = Score(m, *Latin(u"mhmd"), *Arabic(u"محمد"));
  EXPECT_FALSE(std::isnan(l.q));
  EXPECT_EQ(l.r, 0);
}

} // namespace
