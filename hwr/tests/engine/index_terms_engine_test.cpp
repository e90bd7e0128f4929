// Index terms of texts analysed by the engine over the generated main
// dictionary: the classes and stem kinds the analysis leads to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/index_terms.h"
#include "verification_fixture.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;
using verification::Dictionaries;

// An owned copy of the four fields these tests compare. The engine's IndexTerm array is local to
// Analyse, so its results leave as these values. Equality takes all four fields, so a right text
// with a wrong class, word or stem kind does not match.
struct Term {
  std::string text; // EUC-KR
  char cls;
  int word;
  int stemKind;
  bool operator==(const Term& o) const {
    return text == o.text && cls == o.cls && word == o.word && stemKind == o.stemKind;
  }
};

// Turns the text to EUC-KR and hands the engine a writable copy with its own terminating zero.
// Sentence and term arrays start zeroed on each call, so nothing carries over between two texts of
// one test; the dictionaries and options do.
std::vector<Term> Analyse(Dictionaries& engine, const std::string& utf8) {
  std::string text = K(utf8);
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  SentenceRecord sentence{};
  IndexTerm terms[MaxIndexTerms] = {};
  const int count = AnalyseForIndexTerms(buffer.data(), terms, 0, 1, &sentence, &engine.options);
  std::vector<Term> out;
  for (int i = 0; i < count; ++i) {
    out.push_back({terms[i].text, terms[i].termClass, terms[i].wordIndex, terms[i].stemKind});
  }
  return out;
}

std::string Show(const std::vector<Term>& terms) {
  std::string s;
  for (const Term& t : terms) {
    s += " [" + std::to_string(t.word) + " " + t.cls + " " + std::to_string(t.stemKind) + " " +
         std::to_string(t.text.size()) + "b]";
  }
  return s;
}

TEST(IndexTermsEngine, NounsAndPredicateStemsOfTwoWords) {
  Dictionaries engine;
  engine.options.HangulCodeOutput = 1;
  engine.options.AutoSpacing = 0;
  const auto terms = Analyse(engine, "학교에 먹었다");
  ASSERT_FALSE(terms.empty()) << Show(terms);
  // Word 0 is 학교 with the particle 에, hence a noun with stem kind 4.
  EXPECT_EQ(terms.front(), (Term{K("학교"), 'N', 0, 4})) << Show(terms);
  bool verb = false;
  // Other terms may stand around the verb stem, so it is looked for at each position instead of a
  // fixed one.
  for (const Term& t : terms) verb = verb || t == Term{K("먹"), 'V', 1, 0};
  EXPECT_TRUE(verb) << Show(terms);

  const auto numbers = Analyse(engine, "2024");
  ASSERT_EQ(numbers.size(), 1u) << Show(numbers);
  EXPECT_EQ(numbers[0].cls, '#');
  EXPECT_EQ(numbers[0].text, "2024");
}

} // namespace
} // namespace qd::hwr::engine
