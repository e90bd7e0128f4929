// What a user checks first: a name against itself, and the common spelling
// variants of Latin names, through the parser manager and one match
// manager. Each pair shows its score before and after the spelling groups
// of the Afghani-Latin alignment learnt x for ks, ue for ü, ae for ä, g for
// j, e for u and a final -er for -r, a query word was paired with its best
// reference word (or two, written as one), and Latin Korean names were
// compared word by word; names that differ stay at 0.
#include "faker_names.h"

#include "qd_nm_environment.h"
#include "qd_nm_match_manager.h"
#include "qd_nm_parser_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

struct Managers {
  std::unique_ptr<QDNM::Environment> environment{
      QDNM::Environment::Get(false, "/nonexistent/root")};
  std::unique_ptr<QDNM::ParserManager> parsers{QDNM::ParserManager::Create()};
  std::unique_ptr<QDNM::MatchManager> matcher{QDNM::MatchManager::Create()};

  std::unique_ptr<QDNM::Name> Parse(const std::u16string& text, QD_ISO15924_Code_enum script,
                                    QD_LanguageID_enum language) {
    return std::unique_ptr<QDNM::Name>(
        parsers->Parse(reinterpret_cast<const unsigned short*>(text.c_str()), 0, script, language));
  }
  double Match(const std::u16string& a, const std::u16string& b, QD_ISO15924_Code_enum script,
               QD_LanguageID_enum language) {
    const auto first = Parse(a, script, language);
    const auto second = Parse(b, script, language);
    return matcher->Match(*first, *second);
  }
};

struct PairCase {
  const char16_t* first;
  const char16_t* second;
  QD_LanguageID_enum language;
  double before; // the score before the mending of the pair's rule
  double after;
};

TEST(CommonVariants, PairsOfLatinNames) {
  Managers m;
  const std::u16string long_word(1 << 20, u'a'); // one mebibyte
  const std::u16string long_words(1000, u'b');   // above the alignment's depth
  const std::u16string two_words = u"Abd " + long_words;
  const PairCase cases[] = {
      // A name against itself.
      {long_word.c_str(), long_word.c_str(), QD_LANGUAGE_ENGLISH, 0.5, 1},
      {long_word.c_str(), long_word.c_str(), QD_LANGUAGE_UNKNOWN, 0.5, 1},
      {long_words.c_str(), long_words.c_str(), QD_LANGUAGE_PERSIAN, 0.5, 1},
      {two_words.c_str(), two_words.c_str(), QD_LANGUAGE_ENGLISH, 0.75, 1},
      {u"Kim Minjun", u"Kim Minjun", QD_LANGUAGE_KOREAN, 1, 1},
      {u"John Smith", u"John Smith", QD_LANGUAGE_ENGLISH, 1, 1},
      // Spellings the alignment's groups told apart. The Latin matcher,
      // half of the score, counts equal words only, so a variant that
      // aligns whole scores at most 0.475 (0.95 / 2), as Mohamad/Muhamad.
      {u"Aleksandr", u"Alexander", QD_LANGUAGE_ENGLISH, 0, 0.475},
      {u"Maxim", u"Maksim", QD_LANGUAGE_ENGLISH, 0, 0.5 * std::sqrt(5.0 / 6)},
      {u"Peter", u"Petr", QD_LANGUAGE_ENGLISH, 0, 0.5 * std::sqrt(4.0 / 5)},
      {u"Jürgen", u"Juergen", QD_LANGUAGE_ENGLISH, 0, 0.5 * std::sqrt(6.0 / 7)},
      {u"Müller", u"Mueller", QD_LANGUAGE_ENGLISH, 0, 0.5 * std::sqrt(6.0 / 7)},
      {u"Jäger", u"Jaeger", QD_LANGUAGE_ENGLISH, 0, 0.5 * std::sqrt(5.0 / 6)},
      {u"Yusuf", u"Youssef", QD_LANGUAGE_ENGLISH, 0, 0.5 * std::sqrt(5.0 / 7)},
      {u"Jamal", u"Gamal", QD_LANGUAGE_ARABIC, 0, 0.475},
      // Each query word was scored by the last reference word it was tried
      // against: rahman, where abdul gave a partial alignment; now by the
      // best, here both reference words written as one.
      {u"Abdul Rahman", u"Abdurrahman", QD_LANGUAGE_ENGLISH, 0, 0.478713553878169},
      {u"Abdul Aziz", u"Abdulaziz", QD_LANGUAGE_ENGLISH, 0.2899, 0.474341649025257},
      // A Korean name in Latin letters is one component: it was compared
      // whole, now word by word (kim and gim differ, minjun is equal).
      {u"Kim Minjun", u"Gim Minjun", QD_LANGUAGE_KOREAN, 0, 0.5},
      // Spellings the groups already joined.
      {u"Mohamad", u"Muhamad", QD_LANGUAGE_ENGLISH, 0.475, 0.475},
      {u"Müller", u"Muller", QD_LANGUAGE_ENGLISH, 0.95, 0.95},
      {u"Schröder", u"Schroeder", QD_LANGUAGE_ENGLISH, 0.5 * std::sqrt(8.0 / 9),
       0.5 * std::sqrt(8.0 / 9)},
      {u"Gamal", u"Kamal", QD_LANGUAGE_ARABIC, 0.475, 0.475},
      // Names that differ.
      {u"Alexander", u"Leonard", QD_LANGUAGE_ENGLISH, 0, 0},
      {u"Alexander", u"Alexandra", QD_LANGUAGE_ENGLISH, 0, 0},
      {u"Yusuf", u"Jamal", QD_LANGUAGE_ENGLISH, 0, 0},
      {u"Youssef", u"Yousra", QD_LANGUAGE_ENGLISH, 0, 0},
      {u"Jamal", u"Kamal", QD_LANGUAGE_ARABIC, 0, 0},
      {u"Müller", u"Schmidt", QD_LANGUAGE_ENGLISH, 0, 0},
      {u"Jürgen", u"Gerhard", QD_LANGUAGE_ENGLISH, 0, 0},
      {u"Abdurrahman", u"Mohammed Ali", QD_LANGUAGE_ENGLISH, 0, 0},
      {u"Kim Minjun", u"Park Jisoo", QD_LANGUAGE_KOREAN, 0, 0},
  };
  for (const auto& c : cases) {
    const std::u16string a = c.first, b = c.second;
    EXPECT_NEAR(m.Match(a, b, QD_ISO15924_Latn, c.language), c.after, 1e-9)
        << std::string(a.begin(), a.begin() + std::min<size_t>(a.size(), 20)) << " / "
        << std::string(b.begin(), b.begin() + std::min<size_t>(b.size(), 20)) << " (before "
        << c.before << ")";
  }
}

// Every faker name of the Latin, Arabic and Hangul lists, and the same
// names with every letter doubled, scores 1 against itself.
TEST(CommonVariants, EveryNameAgainstItselfScoresOne) {
  Managers m;
  struct List {
    const char* locale;
    QD_ISO15924_Code_enum script;
    QD_LanguageID_enum language;
  };
  const List lists[] = {{"en_US", QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH},
                        {"de_DE", QD_ISO15924_Latn, QD_LANGUAGE_UNKNOWN},
                        {"ar_SA", QD_ISO15924_Arab, QD_LANGUAGE_ARABIC},
                        {"fa_IR", QD_ISO15924_Arab, QD_LANGUAGE_PERSIAN},
                        {"ko_KR", QD_ISO15924_Hang, QD_LANGUAGE_KOREAN}};
  for (const List& list : lists) {
    size_t names = 0;
    for (const std::u16string& name : qdtest::FakerNames({list.locale})) {
      std::u16string doubled;
      for (char16_t u : name) doubled.append(u == u' ' ? 1 : 40, u);
      for (const std::u16string& text : {name, doubled}) {
        const auto first = m.Parse(text, list.script, list.language);
        const auto second = m.Parse(text, list.script, list.language);
        ASSERT_TRUE(first && second);
        if (first->Script() == QD_ISO15924_Zyyy) continue;
        EXPECT_DOUBLE_EQ(m.matcher->Match(*first, *second), 1.0) << list.locale << " " << names;
      }
      ++names;
    }
    EXPECT_GT(names, 100u) << list.locale;
  }
}

} // namespace
