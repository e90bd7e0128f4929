// The name cleaner's Arabic evaluator over a fixture analyzer (native and
// foreign-glossed proper nouns, common nouns and adjectives, the article),
// its tokeniser and foreign-gloss test, and the cleaner run end to end with
// rules read from XML.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_morph/ext_analysis_fixtures.h"
#include "arabic_names/cleaner/cleaner_coordinator.h"
#include "arabic_names/cleaner/regexp_mechanism.h"
#include "arabic_names/cleaner/simple_ar_tokenize.h"
#include "cleaner_test_support.h"

namespace {

using arabic_morph_test::Buckwalter;
using arabic_morph_test::Q;
using cleanertest::S8;
using cleanertest::U8;

// The extended analyzer's test lexicon with three more proper nouns whose
// glosses mark foreign names ("|" and "@", either order) or only look like
// it (one "|").
qdtest::ArabicLexicon CleanerLexicon() {
  std::string text = arabic_morph_test::DecodeLexicon(std::string(arabic_morph_test::kExtLexicon) +
                                                      "stem\tjwn\t21\t3:0x0619\tjuwn\tJohn|en@\n"
                                                      "stem\tbyr\t21\t3:0x0619\tbiyr\t@Pierre|fr\n"
                                                      "stem\tsAm\t21\t3:0x0619\tsAm\tSam|only\n");
  // The loops write one line for each pair: 6 by 5 of p and s, 6 by 11 of p and x, and 5 by 11 of
  // s and x, 151 in all. Each added stem carries 21, which is one of the s values; a stem with a
  // number outside that list would get no allow line here.
  for (int p = 1; p <= 6; ++p) {
    for (int s : {20, 21, 22, 23, 275})
      text += "allow\t" + std::to_string(p) + "\t" + std::to_string(s) + "\t1\n";
    for (int x : {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 323})
      text += "allow\t" + std::to_string(p) + "\t" + std::to_string(x) + "\t4\n";
  }
  for (int s : {20, 21, 22, 23, 275})
    for (int x : {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 323})
      text += "allow\t" + std::to_string(s) + "\t" + std::to_string(x) + "\t2\n";
  return qdtest::ParseArabicLexicon(text);
}

class ArEvaluatorTest : public ::testing::Test {
 protected:
  // Built once, since the lexicon is the same for each test of the suite. The evaluators get a
  // bare pointer to its analyzer and are local to a test, so they are gone before
  // TearDownTestSuite deletes it.
  static void SetUpTestSuite() {
    directory_ = new arabic_morph_test::ExtDirectory(CleanerLexicon());
  }
  static void TearDownTestSuite() {
    delete directory_;
    directory_ = nullptr;
  }

  // The Buckwalter words joined by spaces, in Arabic script.
  static qd_ustring Text(const std::vector<std::string>& words) {
    qd_ustring text;
    const std::vector<std::u16string> arabic = Buckwalter(words);
    for (size_t i = 0; i < arabic.size(); ++i) {
      if (i > 0) text.push_back(' ');
      text += Q(arabic[i]);
    }
    return text;
  }

  static arabic_morph_test::ExtDirectory* directory_;
};

arabic_morph_test::ExtDirectory* ArEvaluatorTest::directory_ = nullptr;

// The values fit an average over the words. A native name adds 1; a foreign-glossed word adds 1
// when alone but 0 beside another word, so mHmd jwn gives 1 / 2 = 0.5. The unknown qqq adds
// nothing and takes a quarter off: (1 - 0.25) / 2 = 0.375. A residue is not averaged: it makes the
// whole text score -20, even beside the native mHmd.
TEST_F(ArEvaluatorTest, ScoresHowMuchOfATextReadsAsNames) {
  std::unique_ptr<QD_VORLIX::AR_Evaluator> evaluator =
      QD_VORLIX::AR_Evaluator::Create(&directory_->analyzer);
  EXPECT_EQ(evaluator->GetExtMorphAnalyzer(), &directory_->analyzer);
  struct Case {
    const char* what;
    std::vector<std::string> words;
    double lax, strict;
  };
  const std::vector<Case> cases = {
      {"native proper names", {"mHmd", "Ely"}, 1, 1},
      {"one foreign-glossed word alone", {"jwn"}, 1, 1},
      {"the gloss marks in the other order", {"byr"}, 1, 1},
      {"a gloss with only the vertical line is native", {"sAm"}, 1, 1},
      {"a foreign-glossed word with the article", {"Aljwn"}, 0, 0},
      {"a foreign-glossed word inside a two-word name", {"mHmd", "jwn"}, 0.5, 0.5},
      {"common words count only when not strict", {"ktAb", "kbyr"}, 1, 0},
      {"an unknown word costs a quarter", {"mHmd", "qqq"}, 0.375, 0.375},
      {"a residue word, marks skipped", {"mHmd", "Aawy"}, -20, -20},
      {"another residue", {"yAn"}, -20, -20},
      {"no Arabic word", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qd_ustring text = Text(c.words);
    EXPECT_DOUBLE_EQ(evaluator->Score(text, false), c.lax);
    EXPECT_DOUBLE_EQ(evaluator->Score(text, true), c.strict);
  }
  EXPECT_EQ(evaluator->Score(U8("123 abc"), false), 0);
}

TEST_F(ArEvaluatorTest, CleanerRewritesWithTheRulesAndKeepsImprovements) {
  std::unique_ptr<QD_VORLIX::AR_Evaluator> evaluator =
      QD_VORLIX::AR_Evaluator::Create(&directory_->analyzer);
  const std::vector<std::u16string> w = Buckwalter({"mm", "m", "Ely", "Awy"});
  // A sure rule that would make Ali a residue, then an ordinary one that
  // mends a doubled mim.
  const std::string rules = "<rules><group priority=\"9\" confidence=\"certainty\"><exp><match>" +
                            S8(Q(w[2])) + "</match><result>" + S8(Q(w[3])) +
                            "</result></exp></group>"
                            "<group priority=\"1\" confidence=\"ordinary\"><exp><match>" +
                            S8(Q(w[0])) + "</match><result>" + S8(Q(w[1])) +
                            "</result></exp></group></rules>";
  std::unique_ptr<QD_VORLIX::Regexp_Mechanism> mechanism =
      QD_VORLIX::Regexp_Mechanism::Create(rules);
  // The coordinator gets bare pointers while the unique_ptrs here keep ownership. It is declared
  // last and so destroyed first, before the evaluator and the mechanism it was given.
  std::unique_ptr<QD_VORLIX::Coordinator> coordinator =
      QD_VORLIX::Coordinator::Create(QD_ISO15924_Code_enum(160));
  coordinator->SetEvaluator(evaluator.get());
  coordinator->SetMechanisms({mechanism.get()});
  struct Case {
    std::vector<std::string> input, output;
    bool changed;
    int confidence;
  };
  // Both rules match the first input. Ely to Awy would bring in a residue, which the evaluator
  // scores -20, so Ely stays, while mm to m is kept and mends mHmmd. In the second input only the
  // first rule matches, so nothing changes.
  const std::vector<Case> cases = {
      {{"Ely", "mHmmd"}, {"Ely", "mHmd"}, true, 1},
      {{"Ely", "mHmd"}, {"Ely", "mHmd"}, false, 3},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so the check below fails if Process leaves it
    // unset.
    bool changed = !c.changed;
    QD_VORLIX::OperationConfidence confidence = QD_VORLIX::kHigh;
    const qd_ustring out =
        coordinator->Process(Text(c.input), QD_VORLIX::kOrdinary, changed, confidence);
    EXPECT_EQ(S8(out), S8(Text(c.output)));
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(static_cast<int>(confidence), c.confidence);
  }
}

// A run of separators becomes a single empty token, whatever its length, and its characters are
// not kept. It is written only when a word follows: two spaces at the front give a token, a space
// at the end gives none, and "abc 12" gives no tokens at all.
TEST(SimpleArTokenize, WordsAndTheSeparatorsBeforeThem) {
  struct Case {
    std::string text;
    std::vector<std::string> tokens;
  };
  // "" marks an empty separator token.
  const std::vector<Case> cases = {
      {"", {}},
      {"abc 12", {}},
      {"\u0639\u0644\u064A", {"\u0639\u0644\u064A"}},
      {"\u0639\u0644\u064A \u0645", {"\u0639\u0644\u064A", "", "\u0645"}},
      {"  \u0639\u0644\u064A,,x\u0645 ", {"", "\u0639\u0644\u064A", "", "\u0645"}},
      // Arabic-Indic digits separate words; U+0620 and U+06D5 are letters.
      {"\u0639\u0661\u0620\u06D5\u06D6", {"\u0639", "", "\u0620\u06D5"}},
  };
  for (const Case& c : cases) {
    std::vector<qd_ustring> tokens;
    std::vector<bool> isWord;
    QD_VORLIX::simple_ar_tokenize(U8(c.text), tokens, isWord);
    ASSERT_EQ(tokens.size(), c.tokens.size()) << c.text;
    ASSERT_EQ(isWord.size(), c.tokens.size()) << c.text;
    for (size_t i = 0; i < tokens.size(); ++i) {
      EXPECT_EQ(S8(tokens[i]), c.tokens[i]) << c.text;
      EXPECT_EQ(isWord[i], !c.tokens[i].empty()) << c.text;
    }
  }
}

// The two marks may stand anywhere and in either order, even side by side. The evaluator's cases
// agree with this: the glosses of jwn and byr hold both marks, while Sam|only holds one and counts
// as native.
TEST(ForeignNameP, NeedsBothTheVerticalLineAndTheCommercialAt) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"John|en@", true}, {"@x|", true}, {"|@", true},     {"a|b", false},
      {"a@b", false},     {"", false},   {"plain", false},
  };
  for (const auto& [gloss, foreign] : cases) {
    EXPECT_EQ(QD_VORLIX::ForeignNameP(QD_UTIL::GenCStringU16(U8(gloss))), foreign) << gloss;
  }
}

} // namespace
