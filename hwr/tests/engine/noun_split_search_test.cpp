// The compound-noun search over small user dictionaries of made-up nouns
// (syllables no dictionary word is made of) beside the generated main
// dictionary, so that every alternative the search can see is known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decomposition_fixture.h"
#include "engine/compound_noun.h"
#include "engine/noun_split_search.h"
#include "engine/segment_profile.h"

namespace qd::hwr::engine {
namespace {

using testing::DecompositionEngine;
using testing::Engine8;
using testing::EucKr;
using testing::Strings;

std::vector<int> Pieces(const SplitAlternative& a) {
  return std::vector<int>(a.length, a.length + a.count);
}

int Noun(const std::string& engine) {
  return MainDictionaryLookupNoun(engine.data(), engine.size());
}

TEST(NounSplitSearch, ShortNounsSplitOnlyByTheirOwnPattern) {
  DecompositionEngine e({{"쀼쁠쒀", "12"}, {"쭁쮜쀼쁠", "0"}, {"쭁쮜퀭휑", "99"}, {"쒀쓩", ""}});
  struct Case {
    const char* word;
    std::vector<int> pieces;
    int flag;
  };
  const std::vector<Case> cases = {
      {"학교", {}, 0},       // two syllables: no search
      {"쒀쓩학", {}, 0},     // three syllables with a known part: still none
      {"대학교", {}, 0},     // a known three-syllable noun
      {"쀼쁠쒀", {1, 2}, 1}, // its own pattern splits it
      {"쭁쮜쀼쁠", {}, 1},   // a whole-word pattern beginning with '0': no split
      {"쭁쮜퀭휑", {4}, 0},  // pieces of 9 + 9 syllables do not fit: the search runs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    SplitAlternative alternatives[kSplitAlternativeSlots];
    int flag = -1;
    const int found = FindNounSplits(Engine8(c.word).c_str(), alternatives, &flag);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(Pieces(alternatives[0]), c.pieces);
    if (c.pieces.size() != 1) {
      EXPECT_EQ(found, 1);
    }
  }
}

TEST(NounSplitSearch, KnownHeadAndUnknownTailRanksBeforeTheWholeWord) {
  DecompositionEngine e;
  const std::string word = Engine8("학교쒀쓩");
  ASSERT_NE(Noun(word.substr(0, 4)), 0);
  ASSERT_EQ(Noun(word.substr(4)), 0);
  ASSERT_EQ(Noun(word), 0);
  ASSERT_EQ(Noun(word.substr(0, 6)), 0);
  SplitAlternative alternatives[kSplitAlternativeSlots];
  ASSERT_EQ(FindNounSplits(word.c_str(), alternatives, nullptr), 2);
  EXPECT_EQ(Pieces(alternatives[0]), (std::vector<int>{2, 2}));
  EXPECT_EQ(alternatives[0].known, 1);
  EXPECT_EQ(Pieces(alternatives[1]), (std::vector<int>{4}));
  EXPECT_EQ(alternatives[1].score, 15 + 100);
  EXPECT_LT(alternatives[0].score, alternatives[1].score);
}

// 쭁쮜 + 퀭퉤휑 and 쭁쮜퀭 + 퉤휑 are both made of known nouns and score
// alike; the tie goes to 2 + 3.
const std::vector<testing::UserWord> kTieWords = {
    {"쭁쮜", ""}, {"퀭퉤휑", ""}, {"쭁쮜퀭", ""}, {"퉤휑", ""}};

TEST(NounSplitSearch, EqualScoresPreferTwoThenThree) {
  DecompositionEngine e(kTieWords);
  const std::string word = Engine8("쭁쮜퀭퉤휑");
  ASSERT_EQ(Noun(word.substr(0, 8)), 0);
  SplitAlternative alternatives[kSplitAlternativeSlots];
  ASSERT_EQ(FindNounSplits(word.c_str(), alternatives, nullptr), 2);
  EXPECT_EQ(Pieces(alternatives[0]), (std::vector<int>{2, 3}));
  EXPECT_EQ(Pieces(alternatives[1]), (std::vector<int>{3, 2}));
  EXPECT_EQ(alternatives[0].score, alternatives[1].score);
}

TEST(CompoundNoun, DelimiterJoinsOneSplitIntoOneString) {
  DecompositionEngine e(kTieWords);
  const std::string noun = EucKr("쭁쮜퀭퉤휑");
  char out[kCompoundOutputSize];
  int second = -1;
  int flag = -1;
  EXPECT_EQ(DecomposeCompoundNoun(noun.c_str(), out, nullptr, 0, &flag), 2);
  EXPECT_EQ(Strings(out, 2), EucKr(std::vector<std::string>{"쭁쮜", "퀭퉤휑"}));
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(DecomposeCompoundNoun(noun.c_str(), out, nullptr, '/', nullptr), 1);
  EXPECT_EQ(std::string(out), EucKr("쭁쮜/퀭퉤휑"));
  // The second split, with its score of at most 20, follows the first.
  EXPECT_EQ(DecomposeCompoundNoun(noun.c_str(), out, &second, 0, nullptr), 4);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(Strings(out, 4), EucKr(std::vector<std::string>{"쭁쮜", "퀭퉤휑", "쭁쮜퀭", "퉤휑"}));
  EXPECT_EQ(DecomposeCompoundNoun(noun.c_str(), out, &second, '+', nullptr), 2);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Strings(out, 2), EucKr(std::vector<std::string>{"쭁쮜+퀭퉤휑", "쭁쮜퀭+퉤휑"}));
  // A delimiter that could be taken for Hangul, and nouns no split fits.
  EXPECT_EQ(DecomposeCompoundNoun(noun.c_str(), out, &second, '\xB0', nullptr), 0);
  EXPECT_EQ(second, 100);
  EXPECT_EQ(DecomposeCompoundNoun(EucKr("학교").c_str(), out, &second, 0, nullptr), 0);
  EXPECT_EQ(second, 100);
  EXPECT_EQ(DecomposeCompoundNoun(std::string(56, 'a').c_str(), out, &second, 0, nullptr), 0);
}

TEST(CompoundNoun, OwnPatternSplitsAndRaisesTheFlag) {
  DecompositionEngine e(std::vector<testing::UserWord>{{"쀼쁠쒀쓩", "13"}});
  char out[kCompoundOutputSize];
  int flag = 0;
  EXPECT_EQ(DecomposeCompoundNoun(EucKr("쀼쁠쒀쓩").c_str(), out, nullptr, 0, &flag), 2);
  EXPECT_EQ(Strings(out, 2), EucKr(std::vector<std::string>{"쀼", "쁠쒀쓩"}));
  EXPECT_EQ(flag, 1);
}

TEST(CompoundNoun, GenitiveRuleOfTheSecondSplit) {
  // 쭁쮜 and 퀭퉤 are nouns, 의퀭퉤 and 의퀭 are not; 퉤휑 is a noun
  // while 의퉤휑 is not.
  DecompositionEngine e({{"쭁쮜", ""}, {"퀭퉤", ""}, {"퉤휑", ""}, {"퀭", ""}});
  struct Case {
    const char* text;
    std::vector<int> pieces;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"쭁쮜의퀭퉤", {2, 3}, {3, 2}},    // 의 moves to the piece before
      {"쭁쮜의퀭퉤", {2, 1, 2}, {3, 2}}, // a piece of 의 alone disappears
      {"쭁쮜의퀭퉤", {2, 2, 1}, {3, 2}}, // 퀭 left alone joins 퉤
      {"쭁의퀭퉤", {1, 3}, {2, 2}},
      {"쭁쮜의퀭퉤휑", {2, 4}, {2, 4}}, // three syllables after 의
      {"쭁쮜의쀼", {2, 2}, {2, 2}},     // 쀼 is no noun
      {"쭁쮜의", {2, 1}, {2, 1}},       // nothing after 의
      {"쭁쮜퀭퉤", {2, 2}, {2, 2}},     // no 의
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<int> pieces = c.pieces;
    ApplyGenitiveRule(Engine8(c.text).c_str(), pieces);
    EXPECT_EQ(pieces, c.expected);
  }
}

TEST(NounSplitSearch, KnownPrefixesAndTails) {
  DecompositionEngine e(
      {{"쀼쁠쒀쓩", "22"}, {"쭁쮜퀭휑", "99"}, {"쭁쮜퀭퉤휑", "23"}, {"퀭퉤휑", "0"}});
  struct PrefixCase {
    const char* text;
    std::size_t length;
    const char* digits;
  };
  const std::vector<PrefixCase> prefixes = {
      {"학교", 4, "0"},      // a noun of the main dictionary
      {"학교쒀쓩", 4, "0"},  // the prefix of a longer text
      {"쒀쓩", 4, ""},       // no noun
      {"쀼쁠쒀쓩", 8, "22"}, // a pattern
      {"쭁쮜퀭휑", 8, ""},   // a pattern that does not fit counts as none (and 100 is no noun)
      {"퀭퉤휑", 6, "0"},    // the pattern "0": the whole prefix
      {"학교", 0, ""},
  };
  for (const PrefixCase& c : prefixes) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(KnownNounPrefix(Engine8(c.text).c_str(), c.length), c.digits);
  }
  struct LongestCase {
    const char* text;
    const char* digits;
    std::size_t length;
  };
  const std::vector<LongestCase> longest = {
      {"국민건강보험공단쒀", "0", 16}, // the longest known prefix wins
      {"쭁쮜퀭퉤휑학교", "23", 10},    // a five-syllable pattern prefix
      {"정보검색쒀쓩", "", 0},         // 정보검색 is known, but shorter than five syllables
      {"학교학교", "", 0},             // shorter than 10 bytes
  };
  for (const LongestCase& c : longest) {
    SCOPED_TRACE(c.text);
    std::size_t length = 0;
    EXPECT_EQ(LongestKnownPrefix(Engine8(c.text).c_str(), &length), c.digits);
    EXPECT_EQ(length, c.length);
  }
  struct TailCase {
    const char* text;
    bool found;
    std::size_t length; // of the tail tried last
  };
  const std::vector<TailCase> tails = {
      {"쒀쓩학교", true, 4},       {"학교쒀쓩", false, 4},
      {"쒀쓩쭁대학교", true, 6},   // 쭁대학교 is tried first
      {"쒀쓩쭁쀼쁠쒀쓩", true, 8}, // a pattern tail
      {"쒀쓩학", false, 0},        // too short for a tail
  };
  for (const TailCase& c : tails) {
    SCOPED_TRACE(c.text);
    std::size_t length = 99;
    EXPECT_EQ(FindKnownNounTail(Engine8(c.text).c_str(), &length), c.found);
    EXPECT_EQ(length, c.length);
  }
}

std::string Classes(const SegmentProfile& profile) {
  std::string classes;
  for (std::size_t i = 0; i < kProfilePieces && profile.segmentClass[i] != 0; ++i) {
    classes += profile.segmentClass[i];
  }
  return classes;
}

std::vector<int> Lengths(const SegmentProfile& profile) {
  std::vector<int> lengths;
  for (std::size_t i = 0; i < kProfilePieces && profile.length[i] != 0; ++i) {
    lengths.push_back(profile.length[i]);
  }
  return lengths;
}

TEST(SegmentProfile, ClassesOfHangulAndMixedWords) {
  DecompositionEngine e({{"쀼쁠쒀쓩", "22"}, {"쒀쓩", ""}, {"MP3", ""}});
  struct Case {
    const char* word;
    std::vector<int> lengths; // of the first profile
    std::string classes;
    int profiles;
  };
  const std::vector<Case> cases = {
      {"학교퀭쓩", {4, 4}, "PK", 2},        // a known and an unknown piece
      {"쀼쁠쒀쓩", {4, 4}, "DU", 1},        // its own pattern; 쒀쓩 is a user key
      {"학교", {4}, "P", 1},                // the whole word, a noun
      {"쀼쁠", {4}, "K", 1},                // the whole word, unknown
      {"MP3학교", {3, 4}, "UP", 1},         // mixed: a user key and a noun
      {"XYZ학교퀭쓩", {3, 4, 4}, "KPK", 1}, // the long Hangul piece splits further
      {"", {}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    SegmentProfile profiles[kMostSegmentProfiles];
    const std::string word = *c.word != 0 ? EucKr(c.word) : "";
    ASSERT_EQ(ProfileNounSegments(word.c_str(), profiles), c.profiles);
    if (c.profiles > 0) {
      EXPECT_EQ(Lengths(profiles[0]), c.lengths);
      EXPECT_EQ(Classes(profiles[0]), c.classes);
    }
  }
  // A noun too long for the search is one unknown piece.
  std::string longWord;
  for (int i = 0; i < 15; ++i) {
    longWord += "학교";
  }
  SegmentProfile profiles[kMostSegmentProfiles];
  ASSERT_EQ(ProfileNounSegments(EucKr(longWord).c_str(), profiles), 1);
  EXPECT_EQ(Lengths(profiles[0]), (std::vector<int>{60}));
  EXPECT_EQ(Classes(profiles[0]), "K");
}

} // namespace
} // namespace qd::hwr::engine
