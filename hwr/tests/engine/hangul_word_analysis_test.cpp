// Hangul words into their first candidates: the noun + particle splits,
// the whole word as a stem, and the predicate readings beside them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/candidate_appends.h"
#include "engine/engine_options.h"
#include "engine/hangul_word_analysis.h"
#include "engine/sentence_record.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::E;

// Runs iconv as a separate process. Dump calls it only where a message is streamed behind an
// assertion, which gtest evaluates on failure alone, so passing cases start no process here.
std::string Utf8(const std::string& engine) {
  std::string out;
  qdtest::RunReference({"iconv", "-f", "JOHAB", "-t", "UTF-8"}, "libc-bin", engine, &out);
  return out;
}

// Two bytes make one syllable, and two spare elements start at zero: 학교서 is 6 bytes and gets 5
// elements, three for its codes and two behind them.
std::vector<CombinationCode> Codes(const std::string& engine) {
  std::vector<CombinationCode> codes(engine.size() / 2 + 2, 0);
  TextToSyllableCodes(engine.data(), engine.size(), codes.data(), static_cast<int>(codes.size()));
  return codes;
}

// One word run through the analysis on construction. The record and options start zeroed, so each
// case sees only what its own word produced.
struct Analysed {
  WordRecord record{};
  EngineOptions options{};
  // -1 is a value the analysis is not expected to return; the constructor replaces it with 0,
  // kWholeWordParticle or kWholeWordEnding.
  int result = -1;
  explicit Analysed(const std::string& utf8) {
    const std::string text = E(utf8);
    std::strncpy(record.text, text.c_str(), kWordTextBytes);
    result = AnalyseHangulWord(text.c_str(), &record, &options);
  }
  // Collects splits (tag 'N') and whole-word stems (tag 'Z') in candidate order. The pointers lead
  // into this object's record, so they hold only while it lives.
  std::vector<const WordCandidate*> Nouns() const {
    std::vector<const WordCandidate*> nouns;
    for (int i = 0; i < record.candidateCount; ++i) {
      if (record.candidates[i].tag == 'N' || record.candidates[i].tag == 'Z') {
        nouns.push_back(&record.candidates[i]);
      }
    }
    return nouns;
  }
  // The tag alone is not enough: the pattern must be the bare noun's and the stem must equal the
  // word byte for byte.
  bool HasWholeWord() const {
    for (const WordCandidate* c : Nouns()) {
      if (c->tag == 'Z' && c->pattern == kPatternNoun && std::string(c->stem) == record.text) {
        return true;
      }
    }
    return false;
  }
  std::string Dump() const {
    std::string out;
    for (int i = 0; i < record.candidateCount; ++i) {
      const WordCandidate& c = record.candidates[i];
      out += Utf8(std::string(c.stem) + "+" + c.josa + "+" + c.eomi) + " " + c.tag + " v" +
             std::to_string(c.josaVariant) + " n" + std::to_string(c.josaNormal) + "; ";
    }
    return out;
  }
};

TEST(HangulWordAnalysis, ParticleSplits) {
  struct Split {
    const char* stem;
    const char* josa;
    int josaVariant;
    int josaNormal;
  };
  struct Case {
    const char* word;
    // An empty list demands that no split is proposed at all.
    std::vector<Split> splits; // the noun + particle candidates, in order
  };
  // The variant follows the form of the particle: 을 and 으로 give 0, 가 and 를 give 1, 로 gives 2. 책
  // ends in a consonant and refuses 로, while 길 ends in ㄹ and takes it. In 내가 and 내게 the contracted
  // 내 is restored to the stem 나.
  const std::vector<Case> cases = {
      {"학교서", {{"학교", "서", 4, 0}}},
      {"책로", {}},
      {"책으로", {{"책", "으로", 0, 0}}},
      {"길로", {{"길", "로", 2, 0}}},
      {"나가", {}},
      {"내가", {{"나", "가", 1, 0}}},
      {"내게", {{"나", "게", 0, 1}}},
      {"학교에요", {{"학교에", "요", 3, 0}, {"학교", "에요", 0, 0}}},
      {"학교서요", {{"학교서", "요", 3, 0}, {"학교", "서요", 4, 0}}},
      {"학교가", {{"학교", "가", 1, 0}}},
      {"학교를", {{"학교", "를", 1, 0}}},
      {"책을", {{"책", "을", 0, 0}}},
      {"학교랑", {{"학교", "랑", 3, 0}}},
      {"선생님께", {{"선생님", "께", 0, 2}}},
      {"친구한테", {{"친구", "한테", 0, 3}}},
  };
  for (const Case& c : cases) {
    Analysed word(c.word);
    std::vector<const WordCandidate*> splits;
    for (const WordCandidate* n : word.Nouns()) {
      // Leaves out the whole-word candidate, which is a noun reading too but has no particle.
      if (n->pattern == kPatternNounJosa) {
        splits.push_back(n);
      }
    }
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(splits.size(), c.splits.size()) << c.word << ": " << word.Dump();
    for (std::size_t i = 0; i < splits.size(); ++i) {
      EXPECT_STREQ(splits[i]->stem, E(c.splits[i].stem).c_str()) << c.word << ": " << word.Dump();
      EXPECT_STREQ(splits[i]->josa, E(c.splits[i].josa).c_str()) << c.word;
      EXPECT_EQ(splits[i]->josaVariant, c.splits[i].josaVariant) << c.word << ": " << word.Dump();
      EXPECT_EQ(splits[i]->josaNormal, c.splits[i].josaNormal) << c.word << ": " << word.Dump();
      EXPECT_EQ(splits[i]->tag, 'N');
    }
  }
}

// The search gets writable codes, so the copy taken before it shows that the buffer ends up
// unchanged. The particle 서 starts at syllable index 2, and its class 4 is the josaVariant that 학교
// + 서 carries in ParticleSplits.
TEST(HangulWordAnalysis, TheSyllableBeforeSeoIsPutBack) {
  const std::string text = E("학교서");
  std::vector<CombinationCode> codes = Codes(text);
  const std::vector<CombinationCode> before = codes;
  const ParticleSplits splits = FindParticleSplits(codes.data(), 3);
  EXPECT_EQ(splits.first, 2);
  EXPECT_EQ(splits.firstClass, 4);
  EXPECT_EQ(codes, before);
}

TEST(HangulWordAnalysis, WholeWordStem) {
  struct Case {
    const char* word;
    bool wholeWord;
  };
  const std::vector<Case> cases = {
      {"책", true},                          // one syllable: no split, but the whole word
      {"학교", true},                        // nothing behind the stem
      {"학교를", false},                     // 를 marks a noun phrase once another reading exists
      {"학생는", false},                     // so does 는
      {"또는", true},                        // unless the word is 또는
      {"학생을", false},                     // and 을,
      {"마음을", false}, {"가을", true},     // unless before it stands 가, 고, 노 or 마
      {"갑을", true},    {"밥을맞을", true}, // or the third of four syllables is 맞 or 먹
  };
  for (const Case& c : cases) {
    Analysed word(c.word);
    EXPECT_EQ(word.HasWholeWord(), c.wholeWord) << c.word << ": " << word.Dump();
  }
}

// The word has eleven syllables. The last check also proves that candidates exist, without which
// the loop would pass on an empty record.
TEST(HangulWordAnalysis, LongWordsAreNotTriedAsPredicates) {
  Analysed word("가나다라마바사아자차카");
  for (int i = 0; i < word.record.candidateCount; ++i) {
    EXPECT_NE(word.record.candidates[i].tag, 'V') << word.Dump();
  }
  EXPECT_TRUE(word.HasWholeWord()) << word.Dump();
}

TEST(HangulWordAnalysis, PredicateEndingsSkipTheParticleSplit) {
  for (const char* text : {"합니다", "먹는데"}) {
    Analysed word(text);
    EXPECT_TRUE(word.Nouns().empty()) << text << ": " << word.Dump();
    // An empty noun list would also result from no analysis at all; this shows that other readings
    // were found.
    EXPECT_GT(word.record.candidateCount, 0) << text;
    EXPECT_NE(word.result, kWholeWordParticle) << text;
  }
}

// 었 carries the past here, so 먹었다 may not stand as a noun stem.
TEST(HangulWordAnalysis, AFusedPastLeavesNoWholeWordReading) {
  Analysed word("먹었다");
  EXPECT_FALSE(word.HasWholeWord()) << word.Dump();
}

TEST(HangulWordAnalysis, WholeWordParticleOrEnding) {
  struct Case {
    const char* word;
    int result;
  };
  const std::vector<Case> cases = {
      {"에서", kWholeWordParticle},
      {"부터", kWholeWordParticle},
      {"습니다", kWholeWordEnding},
      {"학교", 0},
  };
  for (const Case& c : cases) {
    Analysed word(c.word);
    EXPECT_EQ(word.result, c.result) << c.word << ": " << word.Dump();
  }
}

TEST(HangulWordAnalysis, AFusedPastBeforeTheEndingDropsTheParticleSplits) {
  // 갔어 + 요 is a particle split, but 갔 + 어요 holds a past: the noun
  // readings go and the predicate comes first.
  Analysed word("갔어요");
  EXPECT_TRUE(word.Nouns().empty()) << word.Dump();
  ASSERT_GT(word.record.candidateCount, 0);
  EXPECT_STREQ(word.record.candidates[0].stem, E("가").c_str()) << word.Dump();
  EXPECT_STREQ(word.record.candidates[0].eomi, E("어요").c_str());
  // The past is taken out of 갔, leaving the stem 가, and is recorded as 4 in prefinal; eomi holds
  // only 어요.
  EXPECT_EQ(word.record.candidates[0].prefinal, 4);
}

TEST(HangulWordAnalysis, RoRadoEndsTheAnalysisWithTheWholeWord) {
  Analysed word("학교로라도");
  // The two particle splits (학교 + 로라도, 학교로 + 라도), the whole word,
  // and no predicate reading.
  ASSERT_EQ(word.record.candidateCount, 3) << word.Dump();
  // All three candidates being nouns is what rules out a predicate reading.
  EXPECT_EQ(word.Nouns().size(), 3u) << word.Dump();
  // The longer particle 로라도 comes first here, whereas 학교에요 lists its shorter particle 요 first.
  EXPECT_STREQ(word.record.candidates[0].stem, E("학교").c_str());
  EXPECT_EQ(word.record.candidates[0].josaVariant, 2);
  EXPECT_TRUE(word.HasWholeWord()) << word.Dump();
}

} // namespace
} // namespace qd::hwr::engine
