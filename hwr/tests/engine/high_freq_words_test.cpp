// The high-frequency word dictionary: loading hfwords.dic once per process,
// the codes of an entry turned into candidates, and the limits of lines,
// codes, entries and pool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/high_freq_words.h"
#include "temp_dir.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;

std::string Line(const char* word, const std::string& codes) {
  return K(word) + "\t" + codes + "\n";
}

std::string Repeat(const std::string& code, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += code;
  }
  return out;
}

// Sorted by the words' EUC-KR bytes: 가 < 나 < 사 < 하.
std::string Fixture() {
  return "; frequent words\n"
         "abc\tN2n0000\n" + // not a Hangul word: ignored
         Line("가다", "V2z0000") +
         Line("가방을", "N4n0000u4n0000c4n1231") +
         Line("나", "V4z0000N2n0000") +                   // the first stem is longer than the word
         Line("나무", Repeat("N4n0000", 12)) +            // more codes than candidates
         K("다리") + " N2n0000\n" +                       // no TAB
         Line("사과나무들에게서까지", "V4z0000N4n0000") + // too long for an ending
         Line("아", "V4z0000") +                          // no usable code at all
         K("하다") + "\tV2z0000V2z0000";                  // last line, no line feed
}

struct Expected {
  char tag;
  char subtag;
  const char* stem;
  const char* josa;
  const char* eomi;
  int pattern;
  int prefinal;
  int copula;
  int suffix;
  int cost;
  int category;
};

void ExpectCandidates(const char* utf8, const std::vector<Expected>& expected) {
  const std::string word = K(utf8);
  WordRecord record{};
  record.candidates[9].cost = 77; // reset by a hit
  ASSERT_TRUE(ApplyHighFreqWord(word.c_str(), &record)) << utf8;
  EXPECT_EQ(record.WordStatus, kWordHighFrequency) << utf8;
  ASSERT_EQ(record.candidateCount, static_cast<int>(expected.size())) << utf8;
  ASSERT_EQ(record.selectedCount, expected.size()) << utf8;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    const WordCandidate& c = record.candidates[i];
    SCOPED_TRACE(std::string(utf8) + " candidate " + std::to_string(i));
    EXPECT_EQ(record.order[i], i);
    EXPECT_EQ(c.tag, e.tag);
    EXPECT_EQ(c.subtag, e.subtag);
    EXPECT_EQ(std::string(c.stem), K(e.stem));
    EXPECT_EQ(std::string(c.josa), K(e.josa));
    EXPECT_EQ(std::string(c.eomi), K(e.eomi));
    EXPECT_EQ(c.pattern, e.pattern);
    EXPECT_EQ(c.prefinal, e.prefinal);
    EXPECT_EQ(c.copulaCode, e.copula);
    EXPECT_EQ(c.suffixCode, e.suffix);
    EXPECT_EQ(c.cost, e.cost);
    EXPECT_EQ(c.category, e.category);
  }
  for (std::size_t i = expected.size(); i < MaxWordCandidates; ++i) {
    EXPECT_EQ(record.candidates[i].cost, 0) << utf8 << " candidate " << i;
  }
}

TEST(HighFreqWords, EntriesBecomeCandidates) {
  ASSERT_EQ(HighFreqWordCount(), 0);
  EngineOptions options{};
  options.DicDirPath = const_cast<char*>("/nonexistent/");
  EXPECT_EQ(LoadHighFreqDic(&options), 1);
  EXPECT_EQ(HighFreqWordCount(), 0);

  qdtest::TempDir dir;
  dir.write("hfwords.dic", Fixture());
  const std::string path = dir.path() + "/";
  options.DicDirPath = const_cast<char*>(path.c_str());
  ASSERT_EQ(LoadHighFreqDic(&options), 0);
  EXPECT_EQ(HighFreqWordCount(), 7);

  ExpectCandidates("가다", {{'V', 'V', "가", "", "다", 11, 0, 0, 0, 10, 1}});
  ExpectCandidates("가방을", {{'N', 'N', "가방", "을", "", 2, 0, 0, 0, 10, 1},
                              {'N', 'u', "가방", "을", "", 2, 0, 0, 0, 20, 0},
                              {'N', 'C', "가방", "을", "", 2, 1, 2, 3, 30, 100}});
  ExpectCandidates("나", {{'N', 'N', "나", "", "", 2, 0, 0, 0, 10, 1}});
  // Only the first 10 of 12 codes are kept.
  std::vector<Expected> ten;
  for (int i = 0; i < 10; ++i) {
    ten.push_back({'N', 'N', "나무", "", "", 2, 0, 0, 0, 10 * (i + 1), 1});
  }
  ExpectCandidates("나무", ten);
  ExpectCandidates("사과나무들에게서까지",
                   {{'N', 'N', "사과", "나무들에게서까지", "", 2, 0, 0, 0, 10, 1}});
  // The last line lost its last character and with it its second code.
  ExpectCandidates("하다", {{'V', 'V', "하", "", "다", 11, 0, 0, 0, 10, 1}});

  // No hit: the word before the TAB-less line, a word no code fits, words
  // not listed, and words that do not begin with a KS Hangul syllable.
  for (const std::string& word : {K("다리"), K("아"), K("가방"), K("가다가"), std::string("abc"),
                                  "a" + K("가다"), std::string("\xB0"), std::string()}) {
    WordRecord record{};
    record.candidateCount = 3;
    EXPECT_FALSE(ApplyHighFreqWord(word.c_str(), &record)) << word;
    EXPECT_EQ(record.candidateCount, 3) << word;
    EXPECT_EQ(record.WordStatus, 0) << word;
  }
  EXPECT_EQ(LookupHighFreqWord(nullptr), nullptr);

  // The table stays: a later start-up from another directory reuses it.
  qdtest::TempDir other;
  other.write("hfwords.dic", Line("우리", "N4n0000"));
  EXPECT_EQ(ReadHighFreqDicFile((other.path() + "/hfwords.dic").c_str()), 0);
  EXPECT_EQ(HighFreqWordCount(), 7);
  EXPECT_EQ(LookupHighFreqWord(K("우리").c_str()), nullptr);
  EXPECT_NE(LookupHighFreqWord(K("가다").c_str()), nullptr);
}

// Loads in a child process, which exits 0 when the table then holds the
// given number of entries; the overflow message goes to the standard error
// stream.
void LoadAndExit(const std::string& contents, long entries) {
  qdtest::TempDir dir;
  const std::string path = dir.write("hfwords.dic", contents);
  const int result = ReadHighFreqDicFile(path.c_str());
  std::exit(result == 0 && HighFreqWordCount() == entries ? 0 : 1);
}

TEST(HighFreqWords, OverflowOfEntriesStopsWithAMessage) {
  // The child starts afresh, not with a table an earlier test loaded.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string contents;
  const std::string line = Line("가", "N2n0000");
  contents.reserve(line.size() * 300001);
  for (int i = 0; i < 300001; ++i) {
    contents += line;
  }
  EXPECT_EXIT(LoadAndExit(contents, MaxHighFreqWords), testing::ExitedWithCode(0),
              "Overflow : max\\. words at 299999\\(");
}

TEST(HighFreqWords, OverflowOfThePoolStopsWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each line is 509 bytes and stores 504 (a key of 498 bytes and its NUL,
  // one code, the zero byte): the 6,945th line would bring the pool to
  // 6,944 x 504 + 509 = 3,500,285 bytes.
  std::string word = "가";
  for (int i = 0; i < 249; ++i) {
    word += "나";
  }
  const std::string line = Line(word.c_str(), "N2n0000");
  ASSERT_EQ(line.size(), 509u);
  std::string contents;
  for (int i = 0; i < 7000; ++i) {
    contents += line;
  }
  EXPECT_EXIT(LoadAndExit(contents, 6944), testing::ExitedWithCode(0),
              "Overflow : max\\. bytes at 6944: ");
}

} // namespace
} // namespace qd::hwr::engine
