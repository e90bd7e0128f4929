// How the Arabic matcher cuts a Latin query before seeking it by sound:
// articles, the servant word and the word for God, leading modifiers, and
// their katakana spellings.
#include "arabic_matcher_support.h"

#include <gtest/gtest.h>

using namespace qdtest_arabic;

namespace {

// A normalised component: its text, type and attributes.
struct Out {
  std::u16string text;
  unsigned type;
  std::vector<unsigned> attributes;
  bool operator==(const Out& o) const {
    return text == o.text && type == o.type && attributes == o.attributes;
  }
};

std::ostream& operator<<(std::ostream& os, const Out& o) {
  os << Utf8(o.text) << "/" << o.type;
  for (unsigned a : o.attributes) os << "," << a;
  return os;
}

std::vector<Out> Normalise(const QDNM::ArabicNameMatcher& m, const QDNM::Name& query) {
  unsigned count = 0;
  const QDNM::NameComponent* const* cs = query.Components(count);
  std::vector<Out> out;
  for (const auto& c : m.NormalizeLatinComponents(cs, count)) {
    unsigned n = 0;
    const unsigned short* s = c->String(n);
    unsigned k = 0;
    const unsigned* a = c->Attributes(k);
    out.push_back({std::u16string(s, s + n), c->Type(), std::vector<unsigned>(a, a + k)});
  }
  return out;
}

TEST(LatinComponentNormalisation, Table) {
  const unsigned mod = 5, servant = 6, allah = 2;
  struct Case {
    QD_LanguageID_enum language;
    std::u16string query;
    std::vector<Out> expected;
  } cases[] = {
      {QD_LANGUAGE_ARABIC, u"abdullah", {{u"`abd", 0, {servant}}, {u"allah", 0, {allah}}}},
      {QD_LANGUAGE_ARABIC, u"Abdallah", {{u"`abd", 0, {servant}}, {u"allah", 0, {allah}}}},
      {QD_LANGUAGE_ARABIC, u"abdulla", {{u"`abd", 0, {servant}}, {u"allah", 0, {allah}}}},
      {QD_LANGUAGE_ARABIC, u"abdul", {{u"`abd", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"abdull", {{u"`abd", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"abdos", {{u"`abd", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"al rashid", {{u"al-rashid", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"AL rashid", {{u"AL-rashid", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"el rashid ali", {{u"el-rashid", 0, {}}, {u"ali", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"binladen", {{u"bin", mod, {}}, {u"laden", 0, {}}}},
      {QD_LANGUAGE_PERSIAN, u"binladen", {{u"binladen", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"bin laden", {{u"bin", mod, {}}, {u"laden", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"umar", {{u"um", mod, {}}, {u"ar", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"ummkulthum", {{u"umm", mod, {}}, {u"kulthum", 0, {}}}},
      {QD_LANGUAGE_PERSIAN, u"umar", {{u"umar", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"abuu", {{u"abuu", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"abuubakr", {{u"abuu", mod, {}}, {u"bakr", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"abuali", {{u"abu", mod, {}}, {u"ali", 0, {}}}},
      {QD_LANGUAGE_PERSIAN, u"abuali", {{u"abu", mod, {}}, {u"ali", 0, {}}}},
      // abu alone is not a prefix of anything: three letters reach no rule.
      {QD_LANGUAGE_ARABIC, u"abu ali", {{u"abu", 0, {}}, {u"ali", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"abdulrahman", {{u"abd", mod, {}}, {u"rahman", 0, {}}}},
      {QD_LANGUAGE_PERSIAN, u"abdulrahman", {{u"abd", mod, {}}, {u"rahman", 0, {}}}},
      // Diacritics go before the tests.
      {QD_LANGUAGE_ARABIC,
       u"\u00C1bd\u00FAllah",
       {{u"`abd", 0, {servant}}, {u"allah", 0, {allah}}}},
      // A trailing article has nothing to join and is dropped.
      {QD_LANGUAGE_ARABIC, u"ali al", {{u"ali", 0, {}}}},
      {QD_LANGUAGE_ARABIC, u"al", {}},
      // Katakana: the article アル joins the next word, and the joined word
      // (which starts with アル as well) is not taken for an article again.
      {QD_LANGUAGE_ARABIC,
       u"\u30A2\u30EB\u30FB \u30E9\u30B7\u30FC\u30C9",
       {{u"\u30A2\u30EB\u30FB-\u30E9\u30B7\u30FC\u30C9", 0, {}}}},
      {QD_LANGUAGE_ARABIC,
       u"\u30D3\u30F3\u30E9\u30C7\u30A3\u30F3",
       {{u"\u30D3\u30F3", mod, {}}, {u"\u30E9\u30C7\u30A3\u30F3", 0, {}}}},
      // アブドル: the prefix reads the whole word and drops its tail; the
      // modifier アブド stands alone, with no empty rest.
      {QD_LANGUAGE_ARABIC, u"\u30A2\u30D6\u30C9\u30EB", {{u"\u30A2\u30D6\u30C9", mod, {}}}},
      {QD_LANGUAGE_ARABIC,
       u"\u30A2\u30D6\u30C9\u30EB \u30E9\u30D5\u30DE\u30F3",
       {{u"\u30A2\u30D6\u30C9", mod, {}}, {u"\u30E9\u30D5\u30DE\u30F3", 0, {}}}},
  };
  for (const Case& c : cases) {
    const QDNM::ArabicNameMatcher m(c.language);
    EXPECT_EQ(Normalise(m, *Latin(c.query, c.language)), c.expected)
        << Utf8(c.query) << " (language " << c.language << ")";
  }
}

TEST(LatinComponentNormalisation, HyphenAfterMakesAnArticle) {
  // A component marked as written before a hyphen, starting with a or e,
  // is an article whatever its length.
  auto q = Built({{u"ash", {11}}, {u"shifa", {}}}, QD_ISO15924_Latn);
  const QDNM::ArabicNameMatcher m(QD_LANGUAGE_ARABIC);
  EXPECT_EQ(Normalise(m, *q), (std::vector<Out>{{u"ash-shifa", 0, {}}}));
}

TEST(LatinComponentNormalisation, LeadingModifiers) {
  struct Case {
    QD_LanguageID_enum language;
    std::u16string word;
    unsigned rest, modifier;
  } cases[] = {
      {QD_LANGUAGE_ARABIC, u"bin", 3, 3},
      {QD_LANGUAGE_ARABIC, u"binali", 3, 3},
      {QD_LANGUAGE_ARABIC, u"banladen", 3, 3},
      {QD_LANGUAGE_ARABIC, u"bAn", 3, 3}, // up to 4 letters the a must be A
      {QD_LANGUAGE_ARABIC, u"ban", 0, 0},
      {QD_LANGUAGE_ARABIC, u"bANi", 3, 3},
      {QD_LANGUAGE_ARABIC, u"bAxi", 0, 0}, // the third: exactly n, I, or N before i
      {QD_LANGUAGE_ARABIC, u"bAIr", 3, 3},
      {QD_LANGUAGE_ARABIC, u"baNor", 0, 0},
      {QD_LANGUAGE_ARABIC, u"baNir", 3, 3},
      {QD_LANGUAGE_ARABIC, u"bakr", 0, 0},
      {QD_LANGUAGE_ARABIC, u"umm", 2, 2},
      {QD_LANGUAGE_ARABIC, u"umar", 2, 2},
      {QD_LANGUAGE_ARABIC, u"ummali", 3, 3},
      {QD_LANGUAGE_ARABIC, u"abu", 0, 0},
      {QD_LANGUAGE_ARABIC, u"abuu", 0, 0},
      {QD_LANGUAGE_ARABIC, u"abuuali", 4, 4},
      {QD_LANGUAGE_ARABIC, u"abdulaziz", 5, 3},
      {QD_LANGUAGE_ARABIC, u"abdel", 0, 0}, // abd-l needs more than 5 letters
      {QD_LANGUAGE_ARABIC, u"a", 0, 0},
      {QD_LANGUAGE_ARABIC, u"", 0, 0},
      {QD_LANGUAGE_PERSIAN, u"bin", 0, 0},
      {QD_LANGUAGE_PERSIAN, u"umar", 0, 0},
      {QD_LANGUAGE_PERSIAN, u"abuali", 3, 3},
      {QD_LANGUAGE_PERSIAN, u"abdulaziz", 5, 3},
      {QD_LANGUAGE_PERSIAN, u"\u30D3\u30F3\u30E9\u30C7\u30A3\u30F3", 2, 2},
      {QD_LANGUAGE_ARABIC, u"\u30A2\u30D6\u30C9\u30EB", 4, 3},
  };
  for (const Case& c : cases) {
    const QDNM::ArabicNameMatcher m(c.language);
    const qd_ustring w = U(c.word);
    unsigned modifier = 99;
    EXPECT_EQ(m.lookingAtAgglomeration(w.c_str(), static_cast<unsigned>(w.size()), modifier),
              c.rest)
        << Utf8(c.word) << " (language " << c.language << ")";
    EXPECT_EQ(modifier, c.modifier) << Utf8(c.word);
  }
}

TEST(LatinComponentNormalisation, WordTests) {
  struct Case {
    std::u16string word;
    bool abdul;
  } cases[] = {
      {u"abdul", true},  {u"ABDUR", true},    {u"abdos", true},  {u"abdez", true},
      {u"abdull", true}, {u"abdulL", false},  {u"abdut", false}, {u"abdxl", false},
      {u"abdu", false},  {u"abdulla", false}, {u"abcul", false},
  };
  for (const Case& c : cases) {
    const qd_ustring w = U(c.word);
    EXPECT_EQ(QDNM::abdulp(w.c_str(), static_cast<unsigned>(w.size())), c.abdul) << Utf8(c.word);
  }
  for (char16_t v : std::u16string(u"aeiouAEIOU")) EXPECT_TRUE(QDNM::vowelp(v));
  for (char16_t v : std::u16string(u"yYbz\u00E9")) EXPECT_FALSE(QDNM::vowelp(v));
  const qd_ustring al = U(u"\u0627\u0644\u0631"), alFatha = U(u"\u0623\u064E\u0644"),
                   none = U(u"\u0627\u0631");
  EXPECT_EQ(QDNM::FindAl(al.c_str()), 2);
  EXPECT_EQ(QDNM::FindAl(alFatha.c_str()), 3);
  EXPECT_EQ(QDNM::FindAl(none.c_str()), 0);
  EXPECT_EQ(QDNM::FindAl(nullptr), 0);
}

// A katakana query cut by its prefix all the way through is scored, not
// thrown out as a broken invariant.
TEST(LatinComponentNormalisation, KatakanaAbdWholeWordMatches) {
  QDNM::ArabicNameMatcher m(QD_LANGUAGE_ARABIC);
  auto query = Built({{u"\u30A2\u30D6\u30C9\u30EB", {}}}, QD_ISO15924_Latn);
  Scores s;
  EXPECT_NO_THROW(s = Score(m, *query, *Arabic(u"عبد الرحمن")));
  EXPECT_TRUE(s.q >= 0 && s.q <= 1);
  EXPECT_TRUE(s.r >= 0 && s.r <= 1);
}

} // namespace
