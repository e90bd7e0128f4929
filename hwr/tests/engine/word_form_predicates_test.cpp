// The word-form questions of ambiguity resolution and noun guessing: whole
// texts, derived predicates over a word and its neighbour, and the order in
// which a noun split asks the dictionary.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/sentence_record.h"
#include "engine/word_candidate.h"
#include "engine/word_form_predicates.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::E;
using testtext::K;

// The whole text has to match: 않 is negative but 않다 is not, and 을 is the particle but 을까 is not. A
// tag pair may stand further inside, so NA* holds A*, yet the letter must come directly before the
// star, which rules out *C and, for A, C*A.
TEST(WordFormPredicates, WholeTextsAndTagPairs) {
  struct Case {
    const char* utf8;
    bool negative;
    bool eul;
  };
  const Case cases[] = {
      {"않", true, false},    {"못하", true, false},  {"아니하", true, false},
      {"않다", false, false}, {"못", false, false},   {"아니", false, false},
      {"을", false, true},    {"을까", false, false}, {"", false, false},
  };
  for (const Case& c : cases) {
    const std::string text = K(c.utf8);
    EXPECT_EQ(IsNegativeAuxiliary(text.c_str()), c.negative) << c.utf8;
    EXPECT_EQ(IsParticleEul(text.c_str()), c.eul) << c.utf8;
  }
  EXPECT_FALSE(IsNegativeAuxiliary(nullptr));
  EXPECT_FALSE(IsParticleEul(nullptr));
  EXPECT_FALSE(HasTagPairAStar(nullptr));
  EXPECT_FALSE(HasTagPairCStar(nullptr));
  EXPECT_TRUE(HasTagPairAStar("NA*"));
  EXPECT_FALSE(HasTagPairAStar("A"));
  EXPECT_FALSE(HasTagPairAStar("C*A"));
  EXPECT_TRUE(HasTagPairCStar("C*A"));
  EXPECT_FALSE(HasTagPairCStar("*C"));
}

TEST(WordFormPredicates, UninflectedCategoriesFollowTheirLetters) {
  // The loop runs two past kCategoryCount, so numbers beyond the count must also get the same
  // answer from both sides.
  for (int category = 0; category < kCategoryCount + 2; ++category) {
    EXPECT_EQ(IsBCategory(category), CategoryHasLetter(category, 'B')) << category;
    EXPECT_EQ(IsDCategory(category), CategoryHasLetter(category, 'D')) << category;
  }
}

WordCandidate Candidate(char tag, int category, int copula, const std::string& auxiliary) {
  WordCandidate c{};
  c.tag = tag;
  c.category = static_cast<std::uint8_t>(category);
  c.copulaCode = static_cast<std::uint8_t>(copula);
  // The candidate is zeroed first, so copying at most one byte less than the capacity leaves a
  // closing zero.
  std::strncpy(c.auxiliary, auxiliary.c_str(), kAuxiliaryCapacity - 1);
  return c;
}

// The candidates fill the slots, and order ranks them by index. The indexes are not checked here,
// which lets a test rank a slot that holds no candidate.
WordRecord Word(const std::vector<WordCandidate>& candidates, const std::vector<int>& order) {
  WordRecord w{};
  w.candidateCount = static_cast<std::int32_t>(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    w.candidates[i] = candidates[i];
  }
  w.selectedCount = static_cast<std::uint8_t>(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    w.order[i] = static_cast<std::uint8_t>(order[i]);
  }
  return w;
}

// A candidate counts by its copula code, by an auxiliary that is exactly 하, or by tag 'V' with a
// fitting category: 15 fits with 'V' but not with 'N'. For a word the candidate at order[0]
// decides, so a derived one in second place does not help.
TEST(WordFormPredicates, DerivedPredicates) {
  const std::string ha = K("하");
  const std::string bo = K("보");
  const WordCandidate derived = Candidate('N', 1, 2, "");
  const WordCandidate plain = Candidate('V', 13, 0, "");
  struct Case {
    const char* what;
    WordCandidate candidate;
    bool derived;
  };
  const Case cases[] = {
      {"copula 하", Candidate('N', 1, 2, ""), true},
      {"copula 시키", Candidate('N', 1, 5, ""), true},
      {"copula 이", Candidate('N', 1, 1, ""), false},
      {"auxiliary 하", Candidate('V', 13, 0, ha), true},
      {"auxiliary 하 only whole", Candidate('V', 13, 0, ha + bo), false},
      {"auxiliary 보", Candidate('V', 13, 0, bo), false},
      {"V of T", Candidate('V', 15, 0, ""), true},
      {"V of C", Candidate('V', 20, 0, ""), true},
      {"V of TC", Candidate('V', 29, 0, ""), true},
      {"V of J", Candidate('V', 13, 0, ""), false},
      {"V of c", Candidate('V', 100, 0, ""), false},
      {"N of T", Candidate('N', 15, 0, ""), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDerivedPredicateCandidate(c.candidate), c.derived) << c.what;
  }

  const WordCandidate adverbB = Candidate('Z', 94, 0, "");
  const WordCandidate adverbD = Candidate('Z', 95, 0, "");
  struct WordCase {
    const char* what;
    WordRecord word;
    bool hasNext;
    WordRecord next;
    bool derived;
  };
  // An adverb of category 94 passes the question on to the next word, while one of 95 does not.
  // The last row ranks slot 3 of a record with one candidate: the answer is no, even with a
  // derived word behind it.
  const WordCase words[] = {
      {"best derived", Word({plain, derived}, {1, 0}), false, {}, true},
      {"second derived only", Word({plain, derived}, {0, 1}), false, {}, false},
      {"nothing selected", Word({derived}, {}), false, {}, false},
      {"B before derived", Word({adverbB}, {0}), true, Word({derived}, {0}), true},
      {"B before plain", Word({adverbB}, {0}), true, Word({plain}, {0}), false},
      {"B at the end", Word({adverbB}, {0}), false, {}, false},
      {"D before derived", Word({adverbD}, {0}), true, Word({derived}, {0}), false},
      {"order past the candidates", Word({plain}, {3}), true, Word({derived}, {0}), false},
  };
  for (const WordCase& c : words) {
    EXPECT_EQ(IsDerivedPredicateWord(c.word, c.hasNext ? &c.next : nullptr), c.derived) << c.what;
  }
}

// Both readings must be among the ranked candidates: with order {0} the verb is in the record but
// does not count, and neither does a verb of category 0. The second row swaps the slots and the
// order together, so the noun still ranks first.
TEST(WordFormPredicates, NounAndPredicateReading) {
  const WordCandidate noun = Candidate('N', 1, 0, "");
  const WordCandidate verb = Candidate('V', 13, 0, "");
  const WordCandidate uncategorisedVerb = Candidate('V', 0, 0, "");
  EXPECT_TRUE(HasNounAndPredicateReading(Word({noun, verb}, {0, 1})));
  EXPECT_TRUE(HasNounAndPredicateReading(Word({verb, noun}, {1, 0})));
  EXPECT_FALSE(HasNounAndPredicateReading(Word({noun, verb}, {0})));
  EXPECT_FALSE(HasNounAndPredicateReading(Word({noun, uncategorisedVerb}, {0, 1})));
  EXPECT_FALSE(HasNounAndPredicateReading(Word({noun, noun}, {0, 1})));
}

// A dictionary of the nouns given, recording every question in order.
std::set<std::string> gNouns;
std::vector<std::string> gAsked;
// The lookup is passed as a plain function with no argument for state, so its nouns and its log
// are globals. Set gNouns before a call, and clear gAsked when the questions are to be compared.
int RecordingLookup(const char* text, std::size_t length) {
  gAsked.emplace_back(text, length);
  return gNouns.count(std::string(text, length)) != 0 ? 1 : 0;
}

TEST(WordFormPredicates, SplittableNounAsksInOrder) {
  const std::string a = E("가나"), b = E("다라"), c = E("마바"), abc = E("가나다"),
                    def = E("라마바");
  // Six syllables whose last two are no noun: 3 + 3 comes before 2 + 4.
  gNouns = {abc, def};
  // 마바 is refused, then both halves of 3 + 3 are found, so 가나 is not asked.
  gAsked.clear();
  EXPECT_TRUE(IsSplittableNoun((abc + def).c_str(), RecordingLookup));
  EXPECT_EQ(gAsked, (std::vector<std::string>{E("마바"), abc, def}));

  gNouns = {a, E("다라마바")};
  // 가나다 is no noun, so its other half is not asked and 2 + 4 follows.
  gAsked.clear();
  EXPECT_TRUE(IsSplittableNoun((a + E("다라마바")).c_str(), RecordingLookup));
  EXPECT_EQ(gAsked, (std::vector<std::string>{E("마바"), E("가나다"), a, E("다라마바")}));

  // Last two a noun: 4 + 2, then 2 + 2 + 2 (the middle two first), then 2 + 4.
  gNouns = {a, b, c};
  // 가나다라 fails, then 다라 and 가나 complete the three pairs, so 2 + 4 is not reached.
  gAsked.clear();
  EXPECT_TRUE(IsSplittableNoun((a + b + c).c_str(), RecordingLookup));
  EXPECT_EQ(gAsked, (std::vector<std::string>{c, a + b, b, a}));

  struct Case {
    const char* utf8;
    std::set<std::string> nouns;
    bool splittable;
  };
  // With 가나 as the noun, 가나력 splits but 가나다 does not, so the third syllable matters too. Five
  // syllables split as 2 + 3 or 3 + 2, and the parts must cover the word: 가나 and 라마 leave 다 over.
  // Two syllables are refused even when they are a noun, and seven although three pairs in them
  // are known.
  const Case cases[] = {
      {"가나력", {E("가나")}, true},
      {"가나다", {E("가나")}, false},
      {"가나력", {}, false},
      {"가나다라", {E("가나"), E("다라")}, true},
      {"가나다라", {E("가나")}, false},
      {"가나다라마", {E("가나"), E("다라마")}, true},
      {"가나다라마", {E("가나다"), E("라마")}, true},
      {"가나다라마", {E("가나"), E("라마")}, false},
      {"가나다라마바", {E("가나다라"), E("마바")}, true},
      {"가나다라마바", {E("가나"), E("마바")}, false},
      {"가나", {E("가나")}, false},
      {"가나다라마바사", {E("가나"), E("다라"), E("마바")}, false},
  };
  for (const Case& t : cases) {
    // gAsked is not cleared here, since just the answers are compared.
    gNouns = t.nouns;
    EXPECT_EQ(IsSplittableNoun(E(t.utf8).c_str(), RecordingLookup), t.splittable) << t.utf8;
  }
  EXPECT_FALSE(IsSplittableNoun(nullptr, RecordingLookup));
  EXPECT_FALSE(IsSplittableNoun("abc", RecordingLookup));
}

} // namespace
} // namespace qd::hwr::engine
