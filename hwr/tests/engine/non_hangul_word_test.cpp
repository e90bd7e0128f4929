// The routes of words that are not pure Hangul: words ending in a
// non-Hangul character, and mixed words with their suffix and particle
// tails. The Hangul analysis of longer tails is stood in for by records
// filled by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/candidate_appends.h"
#include "engine/engine_options.h"
#include "engine/non_hangul_word.h"
#include "engine/sentence_record.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::E;

struct Word {
  WordRecord record{};
  EngineOptions options{};
  explicit Word(const std::string& text) {
    std::strncpy(record.text, text.c_str(), kWordTextBytes);
  }
  void NonHangul() {
    AnalyseNonHangulWord(record.text, std::strlen(record.text), &record, &options);
  }
  void Mixed() { AnalyseMixedWord(record.text, std::strlen(record.text), &record, &options); }
};

// A candidate as the tests write it: stem, josa and eomi in UTF-8.
struct Expected {
  std::string stem;
  int pattern;
  char tag;
  char subtag;
  int category;
  std::string josa = "";
  std::string eomi = "";
  int suffixCode = 0;
  int copulaCode = 0;
  int josaVariant = 0;
  int eomiForm = 0;
};

void ExpectCandidates(const WordRecord& word, const std::vector<Expected>& expected,
                      const std::string& label) {
  ASSERT_EQ(word.candidateCount, static_cast<int>(expected.size())) << label;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const WordCandidate& c = word.candidates[i];
    const Expected& e = expected[i];
    const std::string at = label + " #" + std::to_string(i);
    EXPECT_EQ(std::string(c.stem), E(e.stem)) << at;
    EXPECT_EQ(c.pattern, e.pattern) << at;
    EXPECT_EQ(c.tag, e.tag) << at;
    EXPECT_EQ(c.subtag, e.subtag) << at;
    EXPECT_EQ(c.category, e.category) << at;
    EXPECT_EQ(std::string(c.josa), E(e.josa)) << at;
    EXPECT_EQ(std::string(c.eomi), E(e.eomi)) << at;
    EXPECT_EQ(c.suffixCode, e.suffixCode) << at;
    EXPECT_EQ(c.copulaCode, e.copulaCode) << at;
    EXPECT_EQ(c.josaVariant, e.josaVariant) << at;
    EXPECT_EQ(c.eomiForm, e.eomiForm) << at;
  }
}

TEST(NonHangulWord, WordsEndingInANonHangulCharacter) {
  const std::string fits = std::string(38, 'x') + "9";
  Word short39(fits);
  short39.NonHangul();
  ExpectCandidates(short39.record, {{fits, 1, 'N', '$', 10}}, "39 bytes");
  EXPECT_EQ(short39.record.WordStatus, 'F');
  EXPECT_EQ(short39.options.statusCode, 0);

  const std::string hangulFirst = E("학교") + "A1";
  Word mixed(hangulFirst);
  mixed.NonHangul();
  EXPECT_EQ(std::string(mixed.record.candidates[0].stem), hangulFirst);

  const std::string tooLong = std::string(39, 'x') + "9";
  Word long40(tooLong);
  long40.record.candidateCount = 3; // earlier candidates give way
  long40.NonHangul();
  ExpectCandidates(long40.record, {{std::string(35, 'x') + "...", 1, 'N', '$', 0}}, "40 bytes");
  EXPECT_EQ(long40.record.WordStatus, 'F');
  EXPECT_EQ(long40.options.statusCode, kStatusTruncated);
  EXPECT_EQ(std::string(long40.options.statusText), tooLong);

  Word full("A1");
  full.record.candidateCount = MaxWordCandidates;
  full.NonHangul();
  EXPECT_EQ(full.record.candidateCount, MaxWordCandidates);
  EXPECT_EQ(full.options.statusCode, kStatusCandidatesFull);
  EXPECT_EQ(std::string(full.options.statusText), "A1");
}

TEST(NonHangulWord, MixedWordsWithASuffixOrParticleTail) {
  const struct {
    const char* tail;
    std::vector<Expected> candidates;
  } cases[] = {
      {"들", {{"ABC", 1, 'N', '@', 10, "", "", 1}}},
      {"쯤", {{"ABC", 1, 'N', '@', 10, "", "", 18}}},
      {"를", {{"ABC", 2, 'N', '$', 10, "를", "", 0, 0, 1}}},
      {"는", {{"ABC", 2, 'N', '$', 10, "는", "", 0, 0, 1}}},
      {"로", {{"ABC", 2, 'N', '$', 10, "로", "", 0, 0, 2}}},
      {"도", {{"ABC", 2, 'N', '$', 10, "도"}, {"ABC도", 1, 'N', '*', 10}}},
      {"만", {{"ABC", 2, 'N', '$', 10, "만"}, {"ABC만", 1, 'N', '*', 10}}},
      // 이 + an ending that may follow the copula: noun, copula, ending.
      {"이다", {{"ABC", 3, 'N', '$', 10, "", "다", 0, 1}, {"ABC", 2, 'N', '$', 10, "이다"}}},
      {"이고", {{"ABC", 3, 'N', '$', 10, "", "고", 0, 1}, {"ABC", 2, 'N', '$', 10, "이고"}}},
      // A particle that is also an ending: the copula is omitted.
      {"다",
       {{"ABC", 3, 'N', '$', 10, "", "다", 0, 1, 0, 15},
        {"ABC", 2, 'N', '$', 10, "다", "", 0, 0, 3}}},
      // 만 with a particle behind it: also the noun through 만.
      {"만으로", {{"ABC", 2, 'N', '$', 10, "만으로"}, {"ABC만", 2, 'N', '$', 10, "으로"}}},
      {"만큼", {{"ABC", 2, 'N', '$', 10, "만큼"}}},
  };
  for (const auto& c : cases) {
    Word word(E(std::string("ABC") + c.tail));
    word.Mixed();
    ExpectCandidates(word.record, c.candidates, c.tail);
    EXPECT_EQ(word.record.WordStatus, 'F') << c.tail;
    EXPECT_EQ(word.options.statusCode, 0) << c.tail;
  }

  // The prefix runs through the last one-byte character.
  Word inner(E("A가B를"));
  inner.Mixed();
  ExpectCandidates(inner.record, {{"A가B", 2, 'N', '$', 10, "를", "", 0, 0, 1}}, "A가B를");
}

TEST(NonHangulWord, LongMixedWords) {
  std::string tail;
  for (int i = 0; i < 12; ++i) {
    tail += E("가");
  }
  Word longTail("A" + tail); // a 24-byte tail
  longTail.Mixed();
  EXPECT_EQ(longTail.record.candidateCount, 0);
  EXPECT_EQ(longTail.record.WordStatus, 'F');

  const std::string forty = std::string(20, 'x') + tail.substr(0, 20);
  Word long40(forty);
  long40.Mixed();
  ASSERT_EQ(long40.record.candidateCount, 1);
  const WordCandidate& cut = long40.record.candidates[0];
  EXPECT_EQ(std::string(cut.stem), forty.substr(0, 36) + "...");
  EXPECT_EQ(cut.pattern, 1);
  EXPECT_EQ(cut.tag, 'N');
  EXPECT_EQ(cut.subtag, '$');
  EXPECT_EQ(cut.category, 0);
  EXPECT_EQ(long40.options.statusCode, kStatusTruncated);

  // A tail that is no particle goes to the Hangul analysis. With no
  // dictionary loaded nothing confirms it: its readings are joined to the
  // prefix, and the word stays 'F'.
  Word other(E("ABC학교"));
  other.Mixed();
  ASSERT_GT(other.record.candidateCount, 0);
  bool whole = false;
  for (int i = 0; i < other.record.candidateCount; ++i) {
    const WordCandidate& c = other.record.candidates[i];
    EXPECT_EQ(std::string(c.stem).substr(0, 3), "ABC");
    EXPECT_EQ(c.subtag, '*');
    whole = whole || std::string(c.stem) == E("ABC학교");
  }
  EXPECT_TRUE(whole);
  EXPECT_EQ(other.record.WordStatus, 'F');
}

// A candidate the Hangul analysis of a tail might leave.
WordCandidate Tail(const char* stem, int pattern, char tag, int category) {
  WordCandidate c{};
  std::strcpy(c.stem, E(stem).c_str());
  c.pattern = static_cast<std::uint8_t>(pattern);
  c.tag = tag;
  c.category = static_cast<std::uint8_t>(category);
  return c;
}

TEST(NonHangulWord, TheTailsReadingsBecomeTheWholeWords) {
  WordRecord word{};
  const WordCandidate tails[] = {
      Tail("에서", 35, 'j', 0), // the whole tail a particle
      Tail("다", 35, 'e', 0),   // the whole tail an ending
      Tail("하", 12, 'V', 15),  // the copula 하, with a particle behind
      Tail("먹", 11, 'V', 13),  // a predicate: the prefix joins its stem
      Tail("들", 2, 'N', 0),    // a bound-noun suffix
      Tail("지", 35, 'q', 0),   // a whole-word reading of another kind
      Tail("학교", 1, 'Z', 94), // the last two are both nouns
      Tail("학교", 1, 'N', 1),
  };
  for (const WordCandidate& c : tails) {
    word.candidates[word.candidateCount++] = c;
  }
  const std::string prefix = "ABC";
  AdoptHangulTailCandidates(&word, prefix.c_str(), prefix.size(), 'S');
  ExpectCandidates(word,
                   {
                       {"ABC", 2, 'N', '$', 0, "에서"},
                       {"ABC", 3, 'N', '$', 0, "", "다", 0, 1, 0, 15},
                       {"ABC", 4, 'N', '*', 10, "", "", 0, 2},
                       {"ABC먹", 11, 'V', '*', 10},
                       {"ABC", 2, 'N', '*', 0, "", "", 1},
                       {"ABC학교", 1, 'Z', '*', 0},
                   },
                   "with a dictionary hit");
}

TEST(NonHangulWord, WithoutAHitStemsAreJoinedToThePrefix) {
  for (const int status : {static_cast<int>('S'), static_cast<int>('F'), 0}) {
    WordRecord word{};
    word.candidates[word.candidateCount++] = Tail("쯤", 1, 'N', 0);
    word.candidates[word.candidateCount++] = Tail("학교", 1, 'N', status == 'S' ? 0 : 1);
    word.candidates[word.candidateCount++] = Tail("가다", 35, 'e', 0);
    const std::string prefix = "12";
    AdoptHangulTailCandidates(&word, prefix.c_str(), prefix.size(), status);
    ExpectCandidates(word,
                     {{"12", 1, 'N', '*', 0, "", "", 18},
                      {"12학교", 1, 'N', '*', status == 'S' ? 0 : 1},
                      {"12가다", 35, 'e', '*', 0}},
                     "status " + std::to_string(status));
  }
}

} // namespace
} // namespace qd::hwr::engine
