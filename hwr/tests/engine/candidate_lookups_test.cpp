// The lookups that write into a candidate: the noun lookup with its
// user-dictionary marks, and the contracted 하 forms over a user
// dictionary of their stems.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/candidate_lookups.h"
#include "engine/engine_options.h"
#include "engine/main_dictionary.h"
#include "engine/sentence_record.h"
#include "engine/user_dictionary.h"
#include "korean_user_dictionary_writer.h"
#include "temp_dir.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::E;

// Builds a user dictionary in a temporary directory and opens it through the engine's options, so
// that both lookups run against stems chosen here. The first test feeds whole words to the
// contracted-form lookup and checks the rewritten candidate and the copy kept beside it. The
// second also loads the main dictionary and looks up a noun at the front of a longer text. The
// open dictionaries are state outside this object, so a test creates it before its first lookup
// and keeps it until the last.
struct Engine {
  EngineOptions options{};
  qdtest::TempDir dir;
  Engine() {
    EngineOptionsDefaults(&options);
    SetEngineString(&options.DicDirPath, (dir.path() + "/").c_str());
    qdtest::KoreanUserDictionaryWriter writer;
    // The number is the category that a noun lookup hands back: 간편 gives 1 and 정보검색 gives 100. The
    // stems in 하 with 13 or 14 are predicates, which the noun lookup answers with 0.
    writer.Add(E("간편"), 1);
    writer.Add(E("생각"), 1);
    writer.Add(E("무심"), 1);
    writer.Add(E("연구"), 1);
    writer.Add(E("편"), 1);
    writer.Add(E("익숙하"), 14);
    writer.Add(E("섭섭하"), 13);
    writer.Add(E("깨끗하"), 13);
    writer.Add(E("정보검색"), 100, {2, 2});
    dir.write("jov-usr.dic", writer.Build());
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_EQ(OpenUserDictionary(&options), 0);
  }
  // The body runs before the members are destroyed, so the dictionary is closed while dir still
  // exists.
  ~Engine() {
    CloseUserDictionary();
    ReleaseMainDictionary();
    FreeEngineStrings(&options);
  }
  // A copy would close the same dictionary and free the same option strings a second time.
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
};

TEST(CandidateLookups, AnalyseContractedHa) {
  Engine e;
  const struct {
    const char* word;
    int result;
    const char* stem;
    const char* eomi;
    int pattern;
    char tag;
    int copulaCode;
  } cases[] = {
      {"간편케", 1, "간편", "게", 3, 'N', 2},
      {"익숙치", 1, "익숙하", "지", 11, 'V', 0},
      {"깨끗키", 1, "깨끗하", "기", 11, 'V', 0},
      {"생각컨대", 1, "생각", "건대", 3, 'N', 2},
      {"무심키로", 1, "무심", "기로", 3, 'N', 2},
      {"섭섭치도", 1, "섭섭하", "치도", 11, 'V', 0},
      {"연구코자", 1, "연구", "고자", 3, 'N', 2},
      {"간편치", 1, "간편", "지", 3, 'N', 2},
      // Not taken: two syllables, an unknown stem, another ending.
      {"편케", 0, "편케", "", 0, 0, 0},
      {"가나케", 0, "가나케", "", 0, 0, 0},
      {"간편해", 0, "간편해", "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const std::string word = E(c.word);
    WordRecord record{};
    std::strcpy(record.text, word.c_str());
    // This is a reference into the record, so the rewritten reading stays in slot 0 and the kept
    // copy can be looked for in slot 1.
    WordCandidate& candidate = record.candidates[0];
    std::strcpy(candidate.stem, word.c_str());
    // Pattern 1 and tag 'Z' appear in no successful row's result, so they show whether a candidate
    // was left alone, and whether slot 1 holds the old values.
    candidate.pattern = 1;
    candidate.tag = 'Z';
    candidate.subtag = '?';
    record.candidateCount = 1;

    EXPECT_EQ(AnalyseContractedHa(word.c_str(), &candidate, &record), c.result) << c.word;
    EXPECT_EQ(std::string(candidate.stem), E(c.stem)) << c.word;
    EXPECT_EQ(std::string(candidate.eomi), E(c.eomi)) << c.word;
    if (c.result == 0) {
      EXPECT_EQ(record.candidateCount, 1) << c.word;
      EXPECT_EQ(candidate.pattern, 1) << c.word;
      continue;
    }
    EXPECT_EQ(candidate.pattern, c.pattern) << c.word;
    EXPECT_EQ(candidate.tag, c.tag) << c.word;
    EXPECT_EQ(candidate.copulaCode, c.copulaCode) << c.word;
    EXPECT_EQ(candidate.category, 1) << c.word;
    // The word as written stays a candidate, without an ending.
    ASSERT_EQ(record.candidateCount, 2) << c.word;
    const WordCandidate& kept = record.candidates[1];
    EXPECT_EQ(std::string(kept.stem), word) << c.word;
    EXPECT_EQ(kept.eomi[0], 0) << c.word;
    EXPECT_EQ(kept.pattern, 1) << c.word;
    EXPECT_EQ(kept.tag, 'Z') << c.word;
  }

  // With all slots taken nothing is copied, and the candidate still changes.
  const std::string word = E("간편케");
  WordRecord full{};
  full.candidateCount = MaxWordCandidates;
  // The candidate stands outside the record and its stem is empty, so the stem 간편 must come from
  // the word argument.
  WordCandidate candidate{};
  EXPECT_EQ(AnalyseContractedHa(word.c_str(), &candidate, &full), 1);
  EXPECT_EQ(full.candidateCount, MaxWordCandidates);
  EXPECT_EQ(std::string(candidate.stem), E("간편"));
}

TEST(CandidateLookups, LookupNounForCandidate) {
  Engine e;
  // The path changes only after the user dictionary was opened from the temporary directory, so
  // the main dictionary comes from another place while the user entries stay in use.
  SetEngineString(&e.options.DicDirPath, QD_HWR_TEST_DIC_DIR "/");
  ASSERT_EQ(LoadMainDictionary(&e.options), 0);
  const struct {
    const char* noun;
    int category;
    char subtag;
  } cases[] = {
      {"간편", 1, 'n'},       // the user dictionary's noun
      {"정보검색", 100, 'C'}, // its compound noun
      {"학교", 1, '?'},       // the main dictionary's: the subtag stays
      {"익숙하", 0, '?'},     // a predicate
      {"갑툭튀", 0, '?'},
  };
  for (const auto& c : cases) {
    // The particle 에서 follows the noun, and the length passed below stops before it, so a lookup
    // that read to the end of the string would miss.
    const std::string text = E(c.noun) + E("에서");
    WordCandidate candidate{};
    candidate.subtag = '?';
    // 55 is no row's answer, so a miss passes only if the lookup writes 0 over it.
    candidate.category = 55;
    const std::size_t length = E(c.noun).size();
    EXPECT_EQ(LookupNounForCandidate(text.c_str(), length, &candidate), c.category) << c.noun;
    EXPECT_EQ(candidate.category, c.category) << c.noun;
    EXPECT_EQ(candidate.subtag, c.subtag) << c.noun;
  }
}

} // namespace
} // namespace qd::hwr::engine
