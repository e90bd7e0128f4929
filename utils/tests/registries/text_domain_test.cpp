// Text domains: the language constructor, equality, and the order by which
// they key ordered maps (script, then language, then scheme, as signed
// numbers).
#include "qd_text_domain.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

QD_Text_Domain D(int script, int language, int scheme) {
  return QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(script),
                        static_cast<QD_LanguageID_enum>(language),
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}

void ExpectFields(const QD_Text_Domain& d, int script, int language, int scheme) {
  EXPECT_EQ(d.getScript(), script);
  EXPECT_EQ(d.getLanguage(), language);
  EXPECT_EQ(d.getXlitScheme(), scheme);
}

TEST(TextDomain, Constructors) {
  ExpectFields(QD_Text_Domain(), 998, 0, 1999);
  ExpectFields(D(-5, 1000, -7), -5, 1000, -7); // stored unchecked
  const struct {
    int language, script;
  } cases[] = {
      {24, 411}, // Japanese names are written in Katakana, not in the language's default Han
      {11, 215}, {42, 998},                      // Serbian: undetermined
      {26, 286}, {43, 501}, {0, 998}, {83, 999}, // not a language: kept, with the uncoded script
      {-1, 999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    ExpectFields(QD_Text_Domain(static_cast<QD_LanguageID_enum>(c.language)), c.script, c.language,
                 1999);
  }
}

TEST(TextDomain, EqualityNeedsAllThreeFields) {
  const QD_Text_Domain d = D(215, 11, 1999);
  EXPECT_TRUE(d == D(215, 11, 1999));
  EXPECT_TRUE(QD_Text_Domain(QD_LANGUAGE_ENGLISH) == d);
  EXPECT_FALSE(d == D(216, 11, 1999));
  EXPECT_FALSE(d == D(215, 12, 1999));
  EXPECT_FALSE(d == D(215, 11, 1998));
}

TEST(TextDomain, OrderComparesScriptThenLanguageThenScheme) {
  const struct {
    QD_Text_Domain a, b;
    bool less;
  } cases[] = {
      {D(160, 2, 1999), D(215, 0, 0), true}, // the script decides first
      {D(215, 0, 0), D(160, 2, 1999), false},
      {D(215, 11, 1), D(215, 11, 1999), true},
      {D(215, 10, 1999), D(215, 11, 0), true},     // then the language
      {D(215, 11, 1999), D(215, 11, 1999), false}, // not less than itself
      {D(215, 11, -1), D(215, 11, 0), true},       // signed: a negative scheme comes first
      {D(-1, 82, 1999), D(0, 0, 0), true},
      {D(0x7FFFFFFF, 0, 0), D(static_cast<int>(0x80000000u), 0, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.getScript() << "," << c.a.getLanguage() << ","
                                    << c.a.getXlitScheme() << " < " << c.b.getScript() << ","
                                    << c.b.getLanguage() << "," << c.b.getXlitScheme());
    EXPECT_EQ(c.a < c.b, c.less);
  }
}

TEST(TextDomain, OrderIsStrictAndTotalOverASampleOfDomains) {
  std::vector<QD_Text_Domain> sample;
  for (int script : {-1, 160, 215, 999})
    for (int language : {-1, 0, 11, 82})
      for (int scheme : {-1, 0, 1997, 1999}) sample.push_back(D(script, language, scheme));
  for (const auto& a : sample) {
    EXPECT_FALSE(a < a);
    for (const auto& b : sample) {
      // Exactly one of a < b, b < a, a == b.
      EXPECT_EQ((a < b) + (b < a) + (a == b), 1);
      for (const auto& c : sample) {
        if (a < b && b < c) {
          EXPECT_TRUE(a < c);
        }
      }
    }
  }
  // As a map key, equal domains meet in one entry.
  std::map<QD_Text_Domain, int> map;
  for (const auto& d : sample) map[d] = 1;
  for (const auto& d : sample) ++map[d];
  EXPECT_EQ(map.size(), sample.size());
  EXPECT_EQ(map[D(215, 11, 1)], 0); // absent from the sample: a new entry
  EXPECT_EQ(map.size(), sample.size() + 1);
  EXPECT_EQ(map[D(160, 0, 1999)], 2);
}

} // namespace
