// The candidates of one word of a popular Latin spelling: the fixed
// candidates of the particles, particles split off at the start and the
// end with the rest looked up, the retry without a leading article and the
// article put back, the full stop and the hamza-seated forms, and the
// back-translation that marks candidates the registry's Arabic-to-Latin
// translators write as the spelling.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "latin_arabic_folk_fixture.h"

namespace {

using latnaratest::Describe;
using latnaratest::kAl;
using latnaratest::LatinArabicFolk;
using latnaratest::Q;
using qd::kyt::internal::TranslatorLatnFolkToArabArNativeState;

const std::u16string kAbd = u"\u0639\u064E\u0628\u0652\u062F";
const std::u16string kAbdallah =
    u"\u0639\u064E\u0628\u0652\u062F\u0020\u0627\u064E\u0644\u0644\u0651\u0670\u0647";
const std::u16string kAbu = u"\u0623\u064E\u0628\u064F\u0648";
const std::u16string kAdDin = u"\u0627\u064E\u0644\u062F\u0651\u0650\u064A\u0646";
const std::u16string kAal = u"\u0622\u0644";
const std::u16string kSukun = u"\u0652";

using CandidatesTest = LatinArabicFolk;

TEST_F(CandidatesTest, ParticlesSplitsAndLookups) {
  struct Case {
    const char* token;
    std::vector<std::string> candidates;
    bool article; // the state's flag afterwards
  };
  using latnaratest::kHasanV;
  using latnaratest::kNurV;
  const std::string kNora = Describe(u"\u0646\u0648\u0631\u0627", "Nora", "Foreign name", false);
  const Case cases[] = {
      {"abdallah", {Describe(kAbdallah, "`Abdallah (servant of Allah)", "Name", false)}, false},
      {"abdul", {Describe(kAbd, "`Abd-al- (servant of the)", "Noun", true)}, true},
      {"abdurr", {Describe(kAbd, "`Abd-al- (servant of the)", "Noun", true)}, true},
      {"abdur", {Describe(kAbd, "`Abd-al- (servant of the)", "Noun", true)}, true},
      {"abu", {Describe(kAbu, "Abu (father of)", "Name", false)}, false},
      {"abul", {Describe(kAbu, "Abul (father of the)", "Name", true)}, false},
      {"al",
       {Describe(kAl, "al- (definite article)", "Definite Article", true),
        Describe(kAal, "Al (family/clan of)", "Name", false)},
       false},
      {"el", {Describe(kAl, "al- (definite article)", "Definite Article", true)}, false},
      {"ul", {Describe(kAl, "al- (definite article)", "Definite Article", true)}, false},
      {"abuabdallah",
       {Describe(kAbu + u" " + kAbdallah, "Father of `Abdallah (servant of Allah)", "Name", false),
        Describe(latnaratest::kAbuAbdallahV, "Abu Abdallah", "Name", false)},
       false},
      {"nuruddin",
       {Describe(kNurV + u" " + kAdDin, "Nur of the Faith", "Name", false),
        Describe(latnaratest::kNuruddinV, "Nuruddin", "Name", false)},
       false},
      {"uddin", {Describe(kAdDin, "(of) the Faith", "Noun", false)}, false},
      {"hasan.", {Describe(kHasanV, "Hasan", "Name", false)}, false},
      {"zaid", {Describe(latnaratest::kZaidV, "Zaid", "Name", false)}, false},
      // Read through the grammar's alternations: ou and oo as u.
      {"nour", {Describe(kNurV, "Nur", "Name", false), kNora}, false},
      {"noor", {Describe(kNurV, "Nur", "Name", false), kNora}, false},
      {"nora", {}, false},
      {"xyz", {}, false},
  };
  const auto translator = Make();
  for (const Case& c : cases) {
    TranslatorLatnFolkToArabArNativeState state;
    const qd_ustring token =
        Q(std::u16string(c.token, c.token + std::char_traits<char>::length(c.token)));
    const int added = translator->ComputeOneFuzromajiPossibilitySet(token, state);
    EXPECT_EQ(Describe(state.candidates), c.candidates) << c.token;
    EXPECT_EQ(added, static_cast<int>(c.candidates.size())) << c.token;
    EXPECT_EQ(state.article, c.article) << c.token;
  }
  TranslatorLatnFolkToArabArNativeState state;
  EXPECT_EQ(translator->ComputeOneFuzromajiPossibilitySet(qd_ustring(), state), 0);
  EXPECT_TRUE(state.candidates.empty());
}

TEST_F(CandidatesTest, ASpellingWithALeadingArticleIsLookedUpWithoutIt) {
  // The forms get the article back: shadda after a sun letter, else sukun
  // on the lam; the state then carries the article.
  struct Case {
    const char* token;
    std::u16string vocalized;
    const char* gloss;
  };
  const Case cases[] = {
      {"alhasan", kAl + kSukun + latnaratest::kHasanV, "Hasan"},
      {"al-hasan", kAl + kSukun + latnaratest::kHasanV, "Hasan"},
      {"el-hassan", kAl + kSukun + latnaratest::kHasanV, "Hasan"},
      {"ar-rahman", kAl + u"\u0631\u0651\u064E\u062D\u0652\u0645\u064E\u0646", "Rahman"},
      {"ash-shams", kAl + u"\u0634\u0651\u064E\u0645\u0652\u0633", "Shams"},
      {"elshams", kAl + u"\u0634\u0651\u064E\u0645\u0652\u0633", "Shams"},
  };
  const auto translator = Make();
  for (const Case& c : cases) {
    TranslatorLatnFolkToArabArNativeState state;
    const std::string t = c.token;
    const qd_ustring token(t.begin(), t.end());
    translator->ComputeOneFuzromajiPossibilitySet(token, state);
    ASSERT_EQ(state.candidates.size(), 1u) << c.token;
    EXPECT_EQ(latnaratest::U16(state.candidates[0].vocalized), c.vocalized) << c.token;
    EXPECT_EQ(latnaratest::Utf8(state.candidates[0].gloss), c.gloss) << c.token;
    EXPECT_TRUE(state.article) << c.token;
  }
  // A foreign name found only after the article is dropped: nothing.
  TranslatorLatnFolkToArabArNativeState state;
  const std::string t = "alpierre";
  translator->ComputeOneFuzromajiPossibilitySet(qd_ustring(t.begin(), t.end()), state);
  EXPECT_TRUE(state.candidates.empty());
}

TEST_F(CandidatesTest, VoleSearchDropsTheFullStopAndHamzaSeatedForms) {
  const auto translator = Make();
  TranslatorLatnFolkToArabArNativeState state;
  const std::string zaid = "zaid.";
  // The entry's three forms, once directly and once more as the grammar
  // reads the spelling as itself; the two hamza-seated ones dropped.
  EXPECT_EQ(translator->VoleSearch(qd_ustring(zaid.begin(), zaid.end()), state), 2);
  ASSERT_EQ(state.hits.size(), 2u);
  for (const auto& hit : state.hits) {
    EXPECT_EQ(latnaratest::U16(hit.text), u"\u0632\u064A\u062F");
    EXPECT_EQ(hit.weight, 1.0);
  }
  // A reading through the grammar carries its weight to the candidates.
  const std::string noor = "noor";
  EXPECT_EQ(translator->VoleSearch(qd_ustring(noor.begin(), noor.end()), state), 2);
  for (const auto& hit : state.hits) EXPECT_EQ(hit.weight, 0.5);
  TranslatorLatnFolkToArabArNativeState words;
  translator->ComputeOneFuzromajiPossibilitySet(qd_ustring(noor.begin(), noor.end()), words);
  ASSERT_FALSE(words.candidates.empty());
  for (const auto& d : words.candidates) EXPECT_EQ(d.confidence, 0.5);

  struct Case {
    std::u16string text;
    bool dropped;
  } cases[] = {{u"", false},
               {u"\u0624", true},
               {u"\u0626\u0632", true},
               {u"\u0632\u0624", false},
               {u"\u0625\u0632", false}};
  for (const Case& c : cases) {
    FSALook_Result hit;
    hit.text = Q(c.text);
    EXPECT_EQ(translator->VoleFilter(hit), c.dropped);
  }
}

TEST_F(CandidatesTest, BackTranslatorsMarkCandidatesThatRoundTrip) {
  // Stand-ins for four schemes into the word's language; those of SATTS,
  // Buckwalter and the popular spelling would write every form back and
  // must not be asked.
  latnaratest::BackScript good, skipped;
  good.table = {{latnaratest::kHasanV, u"HaSan"}, {latnaratest::kNurV, u"Noor"}};
  skipped.table = {{latnaratest::kNurV, u"nur"}};
  using latnaratest::Domain;
  latnaratest::BackTranslatorFactory bgn(Domain(215, 26, 1), good);
  latnaratest::BackTranslatorFactory satts(Domain(215, 26, 4), skipped);
  latnaratest::BackTranslatorFactory buckwalter(Domain(215, 26, 5), skipped);
  latnaratest::BackTranslatorFactory folk(Domain(215, 26, 1997), skipped);
  const auto translator = Make(26);

  struct Case {
    const char* token;
    std::vector<bool> roundTrips;
  } cases[] = {
      {"hasan", {true}},  // capitals lowered before comparing
      {"nur", {false}},   // "noor" is another spelling; Nora's gone (foreign)
      {"pierre", {true}}, // a foreign name compares its gloss
      {"nuruddin", {false, false}},
  };
  for (const Case& c : cases) {
    TranslatorLatnFolkToArabArNativeState state;
    const std::string t = c.token;
    translator->ComputeOneFuzromajiPossibilitySet(qd_ustring(t.begin(), t.end()), state);
    std::vector<bool> got;
    for (const auto& d : state.candidates) {
      if (d.pos != Q(u"Foreign name") || t == "pierre") got.push_back(d.roundTrip);
    }
    EXPECT_EQ(got, c.roundTrips) << c.token;
  }
  EXPECT_GT(good.created, 0);
  EXPECT_EQ(good.live, 0);       // deleted before each lookup returns
  EXPECT_EQ(skipped.created, 0); // schemes 4, 5 and 1997 are never made
  for (unsigned o : good.options) EXPECT_EQ(o, 384u);
  EXPECT_GT(good.asked, 0);
}

} // namespace
