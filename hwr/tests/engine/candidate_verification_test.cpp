// The dictionary check of noun and uninflected readings over the generated
// main dictionary: the splits of real words, confirmed or not, with the
// suffix, name and nominalised-predicate readings the check adds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/candidate_verification.h"
#include "verification_fixture.h"

namespace qd::hwr::engine {
namespace {

using verification::Dictionaries;
using verification::E;
using verification::Word;

// A candidate's reading as the tests name it: stem + josa + eomi in UTF-8
// and the tag.
const WordCandidate* Find(const Word& word, const std::string& stem, const std::string& josa,
                          const std::string& eomi, char tag) {
  for (int i = 0; i < word.record.candidateCount; ++i) {
    const WordCandidate& c = word[i];
    if (E(stem) == c.stem && E(josa) == c.josa && E(eomi) == c.eomi && c.tag == tag) {
      return &c;
    }
  }
  return nullptr;
}

TEST(CandidateVerification, NounReadingsOfRealWords) {
  Dictionaries dictionaries;
  struct Reading {
    const char* stem;
    const char* josa;
    const char* eomi;
    char tag;
    char subtag; // 0: not checked
    int pattern;
    int category;
    int suffixCode;
    int selectHint;
  };
  struct Case {
    const char* word;
    bool analysed; // word status 'S'
    std::vector<Reading> readings;
  };
  const std::vector<Case> cases = {
      // The name suffix 이: the reading stays, and a copy without 이 is
      // presumed (category 10) with subtag 'O'.
      {"영식이가",
       false,
       {{"영식이", "가", "", 'N', 'N', 2, 0, 0, 0}, {"영식", "가", "", 'N', 'O', 2, 10, 0, 4}}},
      // 들: an unsplit copy, and the noun before the suffix found.
      {"학생들",
       true,
       {{"학생", "", "", 'N', 0, 1, 1, 1, 0}, {"학생들", "", "", 'N', 0, 1, 0, 0, 0}}},
      {"친구끼리", true, {{"친구", "", "", 'N', 0, 1, 1, 32, 0}}},
      {"학생들끼리", true, {{"학생", "", "", 'N', 0, 1, 1, 33, 0}}},
      {"친구짜리", true, {{"친구", "", "", 'N', 0, 1, 1, 34, 0}}},
      {"학생들뿐", true, {{"학생", "", "", 'N', 0, 1, 1, 31, 0}}},
      {"영식이네", true, {{"영식", "", "", 'N', 0, 1, 1, 37, 0}}},
      // A found noun keeps its reading beside the nominalised predicate.
      {"사람을",
       true,
       {{"사람", "을", "", 'N', 'N', 2, 1, 0, 0}, {"사라", "을", "ㅁ", 'V', 'N', 12, 0, 0, 0}}},
      // A suffix that may also end a noun of its own (적, 중): the unsplit
      // copy is presumed; a three-syllable stem is confirmed.
      {"학생적",
       true,
       {{"학생", "", "", 'N', 0, 1, 1, 2, 0}, {"학생적", "", "", 'N', 0, 1, 10, 0, 0}}},
  };
  for (const Case& c : cases) {
    Word word(c.word);
    word.AnalyseAndVerify();
    EXPECT_EQ(word.record.WordStatus == 'S', c.analysed) << c.word << word.Dump();
    for (const Reading& r : c.readings) {
      const WordCandidate* found = Find(word, r.stem, r.josa, r.eomi, r.tag);
      ASSERT_NE(found, nullptr) << c.word << ": " << r.stem << word.Dump();
      if (r.subtag != 0) {
        EXPECT_EQ(found->subtag, r.subtag) << c.word << ": " << r.stem;
      }
      EXPECT_EQ(found->pattern, r.pattern) << c.word << ": " << r.stem;
      EXPECT_EQ(found->category, r.category) << c.word << ": " << r.stem;
      EXPECT_EQ(found->suffixCode, r.suffixCode) << c.word << ": " << r.stem;
      EXPECT_EQ(found->selectHint, r.selectHint) << c.word << ": " << r.stem;
    }
  }
}

TEST(CandidateVerification, CandidatesAppendedOnTheWayAreNotVerifiedAgain) {
  Dictionaries dictionaries;
  // 영식 is a dictionary noun: verified, its copy would have category 1.
  Word word("영식이가");
  word.Add("영식이", 2, 'N', "가");
  VerifyCandidates(&word.record);
  ASSERT_EQ(word.record.candidateCount, 2) << word.Dump();
  EXPECT_EQ(word[1].stem, E("영식"));
  EXPECT_EQ(word[1].category, kPresumedCategory);
  EXPECT_NE(word.record.WordStatus, 'S') << word.Dump();
}

TEST(CandidateVerification, UninflectedWordsBeforeAParticle) {
  Dictionaries dictionaries;
  struct Case {
    const char* stem; // a 'N' candidate with the particle 은
    int confirmed;
    char subtag;
    int category;
  };
  const std::vector<Case> cases = {
      {"빨리", 1, 'B', 94}, // an adverb confirms
      {"이런", 0, 'D', 0},  // a determiner is marked only
      {"어머", 0, 'L', 0},  // so is an interjection
  };
  for (const Case& c : cases) {
    Word word(std::string(c.stem) + "은");
    word.Add(c.stem, 2, 'N', "은");
    EXPECT_EQ(VerifyCandidate(&word.record, 0), c.confirmed) << c.stem << word.Dump();
    EXPECT_EQ(word[0].tag, 'Z') << c.stem;
    EXPECT_EQ(word[0].subtag, c.subtag) << c.stem;
    EXPECT_EQ(word[0].category, c.category) << c.stem;
  }
}

TEST(CandidateVerification, UninflectedWordsAndTheUserDictionary) {
  Dictionaries dictionaries(
      {{"갑툭튀", 3}, {"휘뚜루", 15}, {"뿌잉", 94}, {"꿀잼", 100}, {"이런", 15}});
  struct Case {
    const char* stem; // a whole word read as 'Z'
    int result;
    char tag;
    char subtag;
    int pattern;
    int category;
    int userDictionaryMark;
    int candidates; // afterwards
  };
  const std::vector<Case> cases = {
      {"갑툭튀", 1, 'N', 'n', 1, 3, 1, 1}, // a user noun
      {"휘뚜루", 0, 'N', '?', 1, 0, 0, 1}, // a user predicate says nothing here
      {"뿌잉", 1, 'Z', '?', 21, 94, 1, 1}, // a user uninflected word
      {"꿀잼", 2, 'N', 'C', 1, 100, 1, 1}, // a user compound noun
      {"이런", 5, 'N', '?', 1, 0, 0, 2},   // a main-dictionary determiner: a new reading
  };
  for (const Case& c : cases) {
    Word word(c.stem);
    word.Add(c.stem, 1, 'Z');
    EXPECT_EQ(VerifyUninflected(&word.record, 0, static_cast<int>(E(c.stem).size())), c.result)
        << c.stem << word.Dump();
    EXPECT_EQ(word[0].tag, c.tag) << c.stem;
    EXPECT_EQ(word[0].subtag, c.subtag) << c.stem;
    EXPECT_EQ(word[0].pattern, c.pattern) << c.stem;
    EXPECT_EQ(word[0].category, c.category) << c.stem;
    EXPECT_EQ(word[0].userDictionaryMark, c.userDictionaryMark) << c.stem;
    ASSERT_EQ(word.record.candidateCount, c.candidates) << c.stem << word.Dump();
  }
  // The determiner's reading of its own.
  Word word("이런");
  word.Add("이런", 1, 'Z');
  VerifyUninflected(&word.record, 0, 4);
  EXPECT_EQ(word[1].stem, E("이런"));
  EXPECT_EQ(word[1].tag, 'Z');
  EXPECT_EQ(word[1].subtag, '?');
  EXPECT_EQ(word[1].pattern, kPatternUninflected);
  EXPECT_EQ(word[1].category, 95);

  // A full word takes the reading in the candidate itself.
  Word full("이런");
  full.Add("이런", 1, 'Z');
  while (full.record.candidateCount < MaxWordCandidates) {
    full.Add("학교", 1, 'N');
  }
  EXPECT_EQ(VerifyUninflected(&full.record, 0, 4), 5);
  EXPECT_EQ(full.record.candidateCount, MaxWordCandidates);
  EXPECT_EQ(full[0].pattern, kPatternUninflected);
  EXPECT_EQ(full[0].category, 95);
}

TEST(CandidateVerification, PredicatesBeforeRaAndRo) {
  Dictionaries dictionaries;
  struct Case {
    const char* stem;
    const char* eomi;
    int confirmed;
    const char* stemAfter;
    char tag;
    int copulaCode;
    int pattern;
    int eomiForm;
    int category;
  };
  const std::vector<Case> cases = {
      {"아니", "라서", 1, "아니", 'V', 0, 11, 0, 13}, // the predicate 아니
      {"학교", "라도", 1, "학교", 'N', 1, 3, 15, 1},  // the copula left out
      {"학생이", "라도", 1, "학생", 'N', 1, 3, 0, 1}, // the copula written
      {"뷁이", "라서", 0, "뷁", 'N', 1, 3, 0, 0},     // no such noun
  };
  for (const Case& c : cases) {
    Word word(std::string(c.stem) + c.eomi);
    WordCandidate& candidate = word.Add(c.stem, 11, 'V', "", c.eomi);
    candidate.irregular = 21;
    candidate.eomiForm = 2;
    EXPECT_EQ(VerifyCandidate(&word.record, 0), c.confirmed) << c.stem << word.Dump();
    EXPECT_EQ(candidate.stem, E(c.stemAfter)) << c.stem;
    EXPECT_EQ(candidate.tag, c.tag) << c.stem;
    EXPECT_EQ(candidate.copulaCode, c.copulaCode) << c.stem;
    EXPECT_EQ(candidate.pattern, c.pattern) << c.stem;
    EXPECT_EQ(candidate.eomiForm, c.eomiForm) << c.stem;
    EXPECT_EQ(candidate.category, c.category) << c.stem;
  }
}

TEST(CandidateVerification, StemsTooShortOrNotHangulAreNeverConfirmed) {
  Dictionaries dictionaries;
  Word word("a");
  word.Add("", 1, 'N');
  std::strcpy(word.record.candidates[0].stem, "a");
  word.Add("", 1, 'N');
  std::strcpy(word.record.candidates[1].stem, (E("학교") + "...").c_str());
  VerifyCandidates(&word.record);
  EXPECT_NE(word.record.WordStatus, 'S');
  EXPECT_EQ(word.record.candidateCount, 2);
}

TEST(CandidateVerification, NounSuffixIndexTakesTheFirstRowBeginningWithTheSyllable) {
  const auto code = [](const char* utf8) {
    const std::string e = E(utf8);
    return static_cast<CombinationCode>(static_cast<unsigned char>(e[0]) << 8 |
                                        static_cast<unsigned char>(e[1]));
  };
  EXPECT_EQ(NounSuffixIndex(code("들")), 1);
  EXPECT_EQ(NounSuffixIndex(code("끼")), 32);
  EXPECT_EQ(NounSuffixIndex(code("때")), 39);
  EXPECT_EQ(NounSuffixIndex(code("외")), 38);
  EXPECT_EQ(NounSuffixIndex(code("학")), 0);
}

} // namespace
} // namespace qd::hwr::engine
