// The selection moves of the ambiguity rules, the last word's preference
// and the tags taken from categories, on hand-built words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ambiguity_selection.h"

namespace qd::hwr::engine {
namespace {

struct Reading {
  int pattern;
  int category;
  char tag;
  const char* eomiDecomposition;
};

// A word whose candidates are the readings, costs 10, 20, ..., all
// selected in order.
WordRecord Word(const std::vector<Reading>& readings) {
  WordRecord word{};
  for (std::size_t i = 0; i < readings.size(); ++i) {
    WordCandidate& c = word.candidates[i];
    c.pattern = static_cast<std::uint8_t>(readings[i].pattern);
    c.category = static_cast<std::uint8_t>(readings[i].category);
    c.tag = readings[i].tag;
    c.eomiDecomposition = readings[i].eomiDecomposition;
    c.cost = 10 * static_cast<int>(i + 1);
    word.order[i] = static_cast<std::uint8_t>(i);
  }
  word.candidateCount = static_cast<int>(readings.size());
  word.selectedCount = static_cast<std::uint8_t>(readings.size());
  return word;
}

std::vector<int> Order(const WordRecord& word) {
  return std::vector<int>(word.order, word.order + word.selectedCount);
}

std::vector<int> Costs(const WordRecord& word) {
  std::vector<int> costs;
  for (int i = 0; i < word.candidateCount; ++i) {
    costs.push_back(word.candidates[i].cost);
  }
  return costs;
}

TEST(AmbiguitySelection, PromoteCarriesTheLowerCostForward) {
  const Reading r{1, 1, 'N', nullptr};
  struct Case {
    int p;
    int q;
    std::vector<int> order;
    std::vector<int> costs; // of candidates 0, 1, 2
  };
  const Case cases[] = {
      {1, 3, {2, 1, 0}, {30, 20, 10}}, // the promoted one takes the cost 10
      {2, 3, {0, 2, 1}, {10, 30, 20}},
      {3, 1, {2, 1, 0}, {10, 20, 30}}, // the one landing at 3 is cheaper: no exchange
      {1, 1, {0, 1, 2}, {10, 20, 30}},
      {1, 0, {0, 1, 2}, {10, 20, 30}},
      {1, -1, {0, 1, 2}, {10, 20, 30}},
      {1, 11, {0, 1, 2}, {10, 20, 30}},
      {0, 2, {0, 1, 2}, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    WordRecord word = Word({r, r, r});
    PromoteSelection(&word, c.p, c.q);
    EXPECT_EQ(Order(word), c.order) << c.p << "," << c.q;
    EXPECT_EQ(Costs(word), c.costs) << c.p << "," << c.q;
  }
  // An order entry that names no candidate is never promoted.
  WordRecord word = Word({r, r});
  word.order[2] = 7;
  PromoteSelection(&word, 1, 3);
  EXPECT_EQ(word.order[0], 0);
  EXPECT_EQ(word.order[2], 7);
  // PromoteSecond needs two selected; KeepFirst keeps one.
  word = Word({r, r});
  word.selectedCount = 1;
  PromoteSecond(&word);
  EXPECT_EQ(word.order[0], 0);
  word.selectedCount = 2;
  PromoteSecond(&word);
  EXPECT_EQ(Order(word), (std::vector<int>{1, 0}));
  KeepFirst(&word);
  EXPECT_EQ(Order(word), (std::vector<int>{1}));
  word.selectedCount = 0;
  KeepFirst(&word);
  EXPECT_EQ(word.selectedCount, 0);
}

TEST(AmbiguitySelection, LastWordPrefersAFinalEndingThenAPlainNoun) {
  const Reading finalEnding{11, 0, 'V', "0A*다"};
  const Reading connective{11, 0, 'V', "1B*어"};
  const Reading noun{1, 1, 'N', nullptr};
  const Reading withParticle{2, 1, 'N', nullptr};
  struct Case {
    const char* name;
    std::vector<Reading> readings;
    std::vector<int> order;
  };
  const Case cases[] = {
      {"final ending first", {finalEnding, noun}, {0, 1}},
      {"plain noun first", {noun, finalEnding}, {0, 1}},
      {"final ending later", {connective, noun, finalEnding}, {2, 1, 0}},
      {"plain noun later", {connective, withParticle, noun}, {2, 1, 0}},
      {"neither", {connective, withParticle}, {0, 1}},
  };
  for (const Case& c : cases) {
    WordRecord word = Word(c.readings);
    LastWordRule(&word);
    EXPECT_EQ(Order(word), c.order) << c.name;
  }
  // Only the selection is searched.
  WordRecord word = Word({connective, finalEnding});
  word.selectedCount = 1;
  LastWordRule(&word);
  EXPECT_EQ(word.order[0], 0);
}

TEST(AmbiguitySelection, TagsComeFromCategories) {
  struct Case {
    int category;
    int pattern;
    char tagBefore;
    char tagAfter;
  };
  const Case cases[] = {
      {15, 11, 'N', 'V'}, // "T"
      {13, 11, 'N', 'V'}, // "J"
      {14, 11, 'N', 'V'}, // "I"
      {18, 11, 'N', 'V'}, // "S"
      {20, 11, 'N', 'V'}, // "C"
      {100, 1, 'V', 'N'}, // compound noun
      {1, 1, 'V', 'N'},   // "N"
      {3, 1, 'N', 'U'},   // "U"
      {94, 21, 'N', 'B'}, // "B"
      {97, 21, 'N', 'B'}, // "BL"
      {98, 21, 'N', 'B'}, // "BD"
      {95, 21, 'N', 'D'}, // "D"
      {99, 21, 'N', 'D'}, // "DL"
      {96, 21, 'N', 'L'}, // "L"
      {15, 31, 'N', 'N'}, // guessed: its own tag stays
      {2, 1, 'V', 'V'},   // "NU" is no single letter
      {0, 1, 'V', 'V'},   // no category
      {10, 11, 'N', 'N'}, // presumed: empty string
  };
  for (const Case& c : cases) {
    WordRecord word = Word({{c.pattern, c.category, c.tagBefore, nullptr}});
    SetTagsFromCategory(&word);
    EXPECT_EQ(word.candidates[0].tag, c.tagAfter) << "category " << c.category;
  }
  // Unselected candidates keep their tags.
  WordRecord word = Word({{11, 15, 'N', nullptr}, {11, 15, 'N', nullptr}});
  word.selectedCount = 1;
  SetTagsFromCategory(&word);
  EXPECT_EQ(word.candidates[0].tag, 'V');
  EXPECT_EQ(word.candidates[1].tag, 'N');
}

TEST(AmbiguitySelection, LastContentWordSkipsSentencePunctuation) {
  struct Case {
    int wordCount;
    char tag0;
    char tag1;
    int index;
  };
  const Case cases[] = {
      {1, 'N', 0, 0}, {2, 'N', 'V', 1}, {2, 'N', 'q', 0}, {2, 'q', 'q', 0}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SentenceRecord sentence{};
    sentence.wordCount = c.wordCount;
    sentence.words[0].candidates[0].tag = c.tag0;
    sentence.words[1].candidates[0].tag = c.tag1;
    EXPECT_EQ(LastContentWordIndex(sentence), c.index) << c.wordCount << c.tag0 << c.tag1;
  }
}

} // namespace
} // namespace qd::hwr::engine
