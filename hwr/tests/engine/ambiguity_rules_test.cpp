// The context rules between neighbouring words, on hand-built sentences of
// EUC-KR candidates (as they stand once converted for output): each row
// checks one rule by the selections it leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/ambiguity_rules.h"
#include "engine/engine_options.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;

// One candidate of a word. The texts are converted to EUC-KR by K, and the numbers go into the
// candidate's byte fields unchanged. The tag is a starting value: the rules set it anew, so a row
// may give 'N' and expect 'U'.
struct Reading {
  char tag;
  const char* stem; // UTF-8
  const char* josa;
  const char* eomi;
  int pattern;
  int category;
  // The last two values default to 0, so a row names them when its rule looks at them.
  int copula = 0;
  int form = 0;
};

// The readings are listed in order of preference, the first being the cheapest.
struct Word {
  const char* text; // UTF-8
  std::vector<Reading> readings;
};

// Expects a zeroed record: the copies stop one byte short of the stem, josa and eomi fields and
// set no terminator of their own for a text that fills them.
void Fill(WordRecord* record, const Word& word) {
  std::strncpy(record->text, K(word.text).c_str(), kWordTextBytes);
  for (std::size_t i = 0; i < word.readings.size(); ++i) {
    const Reading& r = word.readings[i];
    WordCandidate& c = record->candidates[i];
    c.tag = r.tag;
    c.subtag = r.tag;
    std::strncpy(c.stem, K(r.stem).c_str(), kStemCapacity - 1);
    std::strncpy(c.josa, K(r.josa).c_str(), kJosaCapacity - 1);
    std::strncpy(c.eomi, K(r.eomi).c_str(), kEomiCapacity - 1);
    c.pattern = static_cast<std::uint8_t>(r.pattern);
    c.category = static_cast<std::uint8_t>(r.category);
    c.copulaCode = static_cast<std::uint8_t>(r.copula);
    c.eomiForm = static_cast<std::uint8_t>(r.form);
    // Costs rise as 10, 20, 30 with the position, so a test can tell from a cost whether a reading
    // was moved forward.
    c.cost = 10 * static_cast<int>(i + 1);
    // Candidates keep their places; order holds their indexes, and the first selectedCount of
    // these are the selection. At the start all readings are selected in the order given.
    record->order[i] = static_cast<std::uint8_t>(i);
  }
  record->candidateCount = static_cast<int>(word.readings.size());
  record->selectedCount = static_cast<std::uint8_t>(word.readings.size());
}

// Starts from a zeroed sentence, which Fill relies on, and takes the word count from the list.
SentenceRecord Sentence(const std::vector<Word>& words) {
  SentenceRecord sentence{};
  sentence.wordCount = static_cast<int>(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    Fill(&sentence.words[i], words[i]);
  }
  return sentence;
}

// The selected candidate indexes, best first. With two readings {1, 0} means the second was put in
// front, while {1} means the first was dropped too.
std::vector<int> Selection(const WordRecord& word) {
  return std::vector<int>(word.order, word.order + word.selectedCount);
}

// One row of a table: the words before the rules and what must be left after them.
struct Case {
  const char* rule;
  std::vector<Word> words;
  // One list for each word, in the order of words; CheckCases indexes it by word, so a row needs
  // as many lists as words.
  std::vector<std::vector<int>> selections;
  std::string firstTags; // the tag of each word's first selected candidate
};

// Sets the default options again at each call, so some tests call it for that effect alone.
// ResolveMorphAmbiguity gets no options argument; the object is static so that it outlives the
// test that asked for it.
EngineOptions& EucKrOptions() {
  static EngineOptions options{};
  EngineOptionsDefaults(&options);
  return options;
}

// The two readings of 할: the plain noun, and the verb stem 하 with the ending ㄹ. Tests list the
// noun first, so a rule has to act before the verb can win.
const Reading kHalNoun{'N', "할", "", "", 1, 1};
const Reading kHaL{'V', "하", "", "ㄹ", 11, 15};

// Each case's sentence through the rules: the selections and the tag of
// each word's first selection after them.
void CheckCases(const Case* begin, const Case* end) {
  // A fresh sentence is built for each row, so no row sees what an earlier one changed.
  for (const Case* c = begin; c != end; ++c) {
    SentenceRecord sentence = Sentence(c->words);
    ResolveMorphAmbiguity(&sentence);
    std::string tags;
    for (int i = 0; i < sentence.wordCount; ++i) {
      // EXPECT lets the remaining words and rows run after a mismatch, and the rule's name in the
      // message tells which row failed.
      EXPECT_EQ(Selection(sentence.words[i]), c->selections[i]) << c->rule << ", word " << i;
      const WordRecord& word = sentence.words[i];
      // A word left without a selection puts '-' in its place, so the letters of tags still line
      // up with the words.
      tags += word.selectedCount > 0 ? word.candidates[word.order[0]].tag : '-';
    }
    EXPECT_EQ(tags, c->firstTags) << c->rule;
  }
}

// Mostly pairs of neighbouring words, with some single words for the rules that look at one word
// or at the last one.
TEST(AmbiguityRules, TwoWordSentences) {
  // The rules compare stems and endings with EUC-KR text in this mode, so the table would mean
  // nothing without it; ASSERT stops the test before the rows.
  ASSERT_EQ(EucKrOptions().HangulCodeOutput, 1);
  // In the first row both words start with {0, 1}. For 할 the result {1} drops the noun and keeps 하
  // with ㄹ; for 수 the result {0} keeps the reading of category 2, whose tag turns from N to U,
  // hence "VU". Several rows come as a rule and its limit: after a quotation mark 가 keeps its
  // particle reading alone, {1}, while after a comma both stay, {0, 1}.
  const Case cases[] = {
      {"dependent noun after the ending ㄹ: 할 수",
       {{"할", {kHalNoun, kHaL}}, {"수", {{'N', "수", "", "", 1, 2}, {'N', "수", "", "", 1, 1}}}},
       {{1}, {0}},
       "VU"},
      {"unit after a native numeral: 두 개",
       {{"두", {{'D', "두", "", "", 21, 95}}},
        {"개", {{'N', "개", "", "", 1, 1}, {'N', "개", "", "", 1, 3}}}},
       {{0}, {1}},
       "DU"},
      {"fixed phrase: 학교에 대한",
       {{"학교에", {{'N', "학교", "에", "", 2, 1}}},
        {"대한", {{'N', "대한", "", "", 1, 1}, {'V', "대하", "", "ㄴ", 11, 15}}}},
       {{0}, {1}},
       "NV"},
      {"auxiliary verb after 어: 먹어 보다",
       {{"먹어", {{'N', "먹어", "", "", 1, 1}, {'V', "먹", "", "어", 11, 40}}},
        {"보다", {{'B', "보다", "", "", 21, 94}, {'V', "보", "", "다", 11, 0}}}},
       {{1}, {1}},
       "VW"},
      {"a particle reading after a closing quotation mark",
       {{"\"", {{'q', "\"", "", "", 0, 0}}},
        {"가", {{'N', "가", "", "", 1, 1}, {'j', "가", "", "", 35, 0}}}},
       {{0}, {1}},
       "qj"},
      {"a particle reading stays after a comma",
       {{",", {{'q', ",", "", "", 0, 0}}},
        {"가", {{'N', "가", "", "", 1, 1}, {'j', "가", "", "", 35, 0}}}},
       {{0}, {0, 1}},
       "qN"},
      {"sentence-final 요 before another word",
       {{"학교요", {{'N', "학교", "요", "", 2, 1}, {'N', "학교요", "", "", 1, 1}}},
        {"가다", {{'V', "가", "", "다", 11, 15}}}},
       {{1}, {0}},
       "NV"},
      {"지 before a verb other than a negation",
       {{"먹지", {{'V', "먹", "", "지", 11, 40}, {'N', "먹지", "", "", 1, 1}}},
        {"싶다", {{'V', "싶", "", "다", 11, 15}}}},
       {{1, 0}, {0}},
       "NV"},
      {"지 before a negation",
       {{"먹지", {{'V', "먹", "", "지", 11, 40}, {'N', "먹지", "", "", 1, 1}}},
        {"않다", {{'V', "않", "", "다", 11, 15}}}},
       {{0, 1}, {0}},
       "VV"},
      {"fixed phrase: 사고로 인해",
       {{"사고로", {{'N', "사고", "로", "", 2, 1}}},
        {"인해", {{'N', "인해", "", "", 1, 1}, {'V', "인하", "", "어", 11, 15}}}},
       {{0}, {1}},
       "NV"},
      {"progressive after 고: 먹고 있다",
       {{"먹고", {{'N', "먹고", "", "", 1, 1}, {'V', "먹", "", "고", 11, 40}}},
        {"있다", {{'V', "있", "", "다", 11, 0}}}},
       {{1}, {0}},
       "VW"},
      {"purpose 으러 before 가다",
       {{"먹으러", {{'N', "먹으러", "", "", 1, 1}, {'V', "먹", "", "으러", 11, 40}}},
        {"가다", {{'N', "가다", "", "", 1, 1}, {'V', "가", "", "다", 11, 40}}}},
       {{1}, {1}},
       "VV"},
      {"purpose 으러 before no verb of motion leaves the selection",
       {{"먹으러", {{'N', "먹으러", "", "", 1, 1}, {'V', "먹", "", "으러", 11, 40}}},
        {"학교", {{'N', "학교", "", "", 1, 1}}}},
       {{0}, {0}},
       "NN"},
      {"uninflected L word alone",
       {{"아주", {{'N', "아주", "", "", 21, 96}, {'N', "아주", "", "", 1, 1}}}},
       {{0}},
       "L"},
      {"uninflected L word before another",
       {{"아주", {{'N', "아주", "", "", 21, 96}, {'N', "아주", "", "", 1, 1}}},
        {"좋다", {{'V', "좋", "", "다", 11, 15}}}},
       {{1}, {0}},
       "NV"},
      {"uninflected exception",
       {{"이후", {{'N', "이후", "", "", 21, 96}, {'N', "이후", "", "", 1, 1}}}},
       {{1}},
       "N"},
      {"final ending on the last word only costs more",
       {{"가세", {{'V', "가", "", "세", 11, 15}, {'N', "가세", "", "", 1, 1}}}},
       {{0, 1}},
       "V"},
      {"final ending before another word leaves the selection",
       {{"가세", {{'V', "가", "", "세", 11, 15}, {'N', "가세", "", "", 1, 1}}},
        {"학교", {{'N', "학교", "", "", 1, 1}}}},
       {{1}, {0}},
       "NN"},
      {"a noun after a noun in 적",
       {{"역사적", {{'N', "역사적", "", "", 1, 1}}},
        {"사실", {{'V', "사시", "", "ㄹ", 11, 40}, {'N', "사실", "", "", 1, 1}}}},
       {{0}, {1, 0}},
       "NN"},
      {"pair rule: 기로 gives way to the particle 로",
       {{"하기로", {{'V', "하", "", "기로", 3, 15}, {'N', "하기", "로", "", 2, 1}}}},
       {{1, 0}},
       "N"},
      {"a nominal ending before a particle reading keeps the first",
       {{"먹기가", {{'V', "먹", "", "기", 3, 40}, {'N', "먹기", "가", "", 2, 1}}}},
       {{0}},
       "V"},
  };
  // The row count comes from the array size, so a new row needs no other change.
  CheckCases(cases, cases + sizeof cases / sizeof cases[0]);
}

// Goes on with numbered steps, fixed phrases, pair rules between two readings of one word, and the
// words that do not inflect.
TEST(AmbiguityRules, MoreRules) {
  ASSERT_EQ(EucKrOptions().HangulCodeOutput, 1);
  // A row whose name starts with "..." is the counterpart of the one above it, so the two should
  // stay together. The 고운 rows differ in one number: with category 13 the verb reading moves to
  // the front, {1, 0}, and with 15 the order stays {0, 1}. In the 먹기 rows the next word decides:
  // before 싫다 the noun alone is left, {1}, but before 위해 nothing changes.
  const Case cases[] = {
      {"step 8: a sentence-final reading gives way before another word",
       {{"가다", {{'V', "가", "", "다", 11, 15}, {'V', "가", "", "고", 11, 15}}},
        {"학교", {{'N', "학교", "", "", 1, 1}}}},
       {{1, 0}, {0}},
       "VN"},
      {"step 11: 을 before a derived predicate reads as the particle",
       {{"먹을", {{'V', "먹", "", "을", 11, 15}, {'N', "먹", "을", "", 2, 1}}},
        {"공부하다", {{'N', "공부", "", "다", 3, 1, 2}, {'N', "공부하다", "", "", 1, 1}}}},
       {{1, 0}, {0, 1}},
       "NN"},
      {"step 12: a noun reading after an ending of class C",
       {{"먹는", {{'V', "먹", "", "는", 11, 15}}},
        {"살아", {{'V', "살", "", "아", 11, 15}, {'N', "살아", "", "", 1, 1}}}},
       {{0}, {1, 0}},
       "VN"},
      {"step 12: a derived predicate after a noun with 을",
       {{"먹을", {{'N', "먹", "을", "", 2, 1}}},
        {"공부하다", {{'N', "공부하다", "", "", 1, 1}, {'N', "공부", "", "다", 3, 1, 2}}}},
       {{0}, {1, 0}},
       "NN"},
      {"step 13: a plain noun before a predicate takes its particle reading",
       {{"학교에", {{'N', "학교에", "", "", 1, 1}, {'N', "학교", "에", "", 2, 1}}},
        {"가다", {{'V', "가", "", "다", 11, 15}}}},
       {{1}, {0}},
       "NV"},
      {"step 14: 누가 takes its third reading",
       {{"누가",
         {{'N', "누가", "", "", 1, 1},
          {'N', "누", "가", "", 2, 1},
          {'N', "누구", "가", "", 2, 1}}}},
       {{2, 1, 0}},
       "N"},
      {"fixed phrase: 법에 따라",
       {{"법에", {{'N', "법", "에", "", 2, 1}}},
        {"따라",
         {{'N', "따라", "", "", 1, 1},
          {'V', "딸", "", "아", 11, 15},
          {'V', "따르", "", "아", 11, 15}}}},
       {{0}, {2}},
       "NV"},
      {"fixed phrase: 데 따라서",
       {{"데", {{'N', "데", "", "", 1, 3}}},
        {"따라서", {{'N', "따라서", "", "", 1, 1}, {'V', "따르", "", "아서", 11, 15}}}},
       {{0}, {1}},
       "UV"},
      {"fixed phrase: 법에 비해",
       {{"법에", {{'N', "법", "에", "", 2, 1}}},
        {"비해", {{'N', "비하", "", "", 1, 1}, {'V', "비하", "", "어", 11, 15}}}},
       {{0}, {1}},
       "NV"},
      {"fixed phrase: 인터넷을 통한",
       {{"인터넷을", {{'N', "인터넷", "을", "", 2, 1}}},
        {"통한", {{'N', "통한", "", "", 1, 1}, {'V', "통하", "", "ㄴ", 11, 15}}}},
       {{0}, {1}},
       "NV"},
      {"nominal 기 before a predicate reads as a noun",
       {{"먹기", {{'V', "먹", "", "기", 11, 40}, {'N', "먹기", "", "", 1, 1}}},
        {"싫다", {{'V', "싫", "", "다", 11, 15}}}},
       {{1}, {0}},
       "NV"},
      {"... but not before 위하",
       {{"먹기", {{'V', "먹", "", "기", 11, 40}, {'N', "먹기", "", "", 1, 1}}},
        {"위해", {{'V', "위하", "", "어", 11, 15}}}},
       {{0, 1}, {0}},
       "VV"},
      {"ㄴ with a category of J before a noun is promoted",
       {{"고운", {{'N', "고운", "", "", 1, 1}, {'V', "곱", "", "ㄴ", 11, 13}}},
        {"사람", {{'N', "사람", "", "", 1, 1}}}},
       {{1, 0}, {0}},
       "VN"},
      {"... without J it is not",
       {{"고운", {{'N', "고운", "", "", 1, 1}, {'V', "곱", "", "ㄴ", 11, 15}}},
        {"사람", {{'N', "사람", "", "", 1, 1}}}},
       {{0, 1}, {0}},
       "NN"},
      {"dependent noun after 는: 먹는 중",
       {{"먹는", {{'N', "먹는", "", "", 1, 1}, {'V', "먹", "", "는", 11, 40}}},
        {"중", {{'N', "중", "", "", 1, 3}, {'N', "중", "", "", 1, 1}}}},
       {{1}, {0}},
       "VU"},
      {"는 of a long stem before no noun leaves the selection",
       {{"자라는", {{'V', "자라", "", "는", 11, 15}, {'N', "자라", "는", "", 2, 1}}},
        {"가다", {{'V', "가", "", "다", 11, 15}}}},
       {{1}, {0}},
       "NV"},
      {"게 before 되다",
       {{"크게", {{'N', "크게", "", "", 1, 1}, {'V', "크", "", "게", 11, 15}}},
        {"되다", {{'N', "되다", "", "", 1, 1}, {'V', "되", "", "다", 11, 15}}}},
       {{1}, {1}},
       "VV"},
      {"intention 으려 before 하다",
       {{"먹으려", {{'N', "먹으려", "", "", 1, 1}, {'V', "먹", "", "으려", 11, 40}}},
        {"하다", {{'N', "하다", "", "", 1, 1}, {'V', "하", "", "다", 11, 0}}}},
       {{1}, {1}},
       "VW"},
      {"pair rule: 하고 gives way to the copula reading",
       {{"친구하고", {{'N', "친구", "하고", "", 2, 1}, {'N', "친구", "", "고", 3, 1, 2}}}},
       {{1}},
       "N"},
      {"pair rule: an auxiliary reading gives way to a predicate",
       {{"먹어보다", {{'V', "먹", "", "다", 14, 40}, {'V', "먹어보", "", "다", 11, 15}}}},
       {{1, 0}},
       "V"},
      {"pair rule: a derived predicate gives way to a particle reading",
       {{"공부보다", {{'N', "공부", "", "다", 31, 15}, {'N', "공부", "보다", "", 2, 1}}}},
       {{1, 0}},
       "N"},
      {"pair rule: ㅁ gives way to the noun",
       {{"삶", {{'V', "살", "", "ㅁ", 11, 15}, {'N', "삶", "", "", 1, 1}}}},
       {{1}},
       "N"},
      {"pair rule: 가진",
       {{"가진", {{'V', "가지", "", "ㄴ", 11, 15}, {'N', "가진", "", "", 1, 1}}}},
       {{1, 0}},
       "N"},
      {"pair rule: an omitted copula after a two-syllable noun gives way",
       {{"학교다", {{'N', "학교", "", "다", 3, 1, 1, 15}, {'N', "학교", "", "다", 3, 1, 1}}}},
       {{1, 0}},
       "N"},
      {"uninflected B: 게 takes its third reading",
       {{"게",
         {{'B', "게", "", "", 21, 94}, {'N', "게", "", "", 1, 1}, {'j', "게", "", "", 35, 0}}}},
       {{2}},
       "j"},
      {"uninflected B before a predicate stays alone",
       {{"잘", {{'B', "잘", "", "", 21, 94}, {'N', "잘", "", "", 1, 1}}},
        {"먹다", {{'V', "먹", "", "다", 11, 40}}}},
       {{0}, {0}},
       "BV"},
      {"uninflected B before a noun keeps both",
       {{"잘", {{'B', "잘", "", "", 21, 94}, {'N', "잘", "", "", 1, 1}}},
        {"사람", {{'N', "사람", "", "", 1, 1}}}},
       {{0, 1}, {0}},
       "BN"},
      {"uninflected D before a plain noun: both keep only it",
       {{"각", {{'D', "각", "", "", 21, 95}, {'N', "각", "", "", 1, 1}}},
        {"학교", {{'V', "하", "", "고", 11, 15}, {'N', "학교", "", "", 1, 1}}}},
       {{0}, {1}},
       "DN"},
      {"uninflected D before no noun gives way to its second reading",
       {{"각", {{'D', "각", "", "", 21, 95}, {'V', "각", "", "", 11, 15}}},
        {"가다", {{'V', "가", "", "다", 11, 15}}}},
       {{1, 0}, {0}},
       "VV"},
  };
  CheckCases(cases, cases + sizeof cases / sizeof cases[0]);
}

// Checks the costs behind the selection: moving a reading forward must also give it the lower
// cost, so that costs and order agree.
TEST(AmbiguityRules, PromotedReadingCarriesTheLowerCost) {
  EucKrOptions();
  SentenceRecord sentence =
      Sentence({{"할", {kHalNoun, kHaL}}, {"수", {{'N', "수", "", "", 1, 2}}}});
  ResolveMorphAmbiguity(&sentence);
  // Read by candidate index, not through order. Fill gave the noun 10 and the verb 20; after the
  // rule for the dependent noun 수 the two costs have changed places.
  EXPECT_EQ(sentence.words[0].candidates[1].cost, 10);
  EXPECT_EQ(sentence.words[0].candidates[0].cost, 20);
}

// A sentence of one word must leave out the rules on neighbours while the rules between its own
// readings still run.
TEST(AmbiguityRules, OneWordSentenceReachesNoNeighbourRule) {
  EucKrOptions();
  // 먹어 alone: no auxiliary verb to look for, and the last-word rule, which
  // would put a plain noun first, does not run for the only word.
  SentenceRecord sentence =
      Sentence({{"먹어", {{'V', "먹", "", "어", 11, 40}, {'N', "먹어", "", "", 1, 1}}}});
  ResolveMorphAmbiguity(&sentence);
  // Both readings stay selected, in the order given.
  EXPECT_EQ(Selection(sentence.words[0]), (std::vector<int>{0, 1}));
  // A pair of readings of one word is still decided: 나의.
  sentence = Sentence({{"나의", {{'N', "나의", "", "", 1, 1}, {'N', "나", "의", "", 2, 1}}}});
  ResolveMorphAmbiguity(&sentence);
  // The reading 나 with the particle 의 goes ahead of the plain noun, which stays selected behind
  // it.
  EXPECT_EQ(Selection(sentence.words[0]), (std::vector<int>{1, 0}));
}

// With HangulCodeOutput off, the rules that compare stems and endings must find no match, so
// nothing is promoted or dropped.
TEST(AmbiguityRules, EngineTextOutputComparesNoText) {
  // Static for the same reason as in EucKrOptions, and separate from it so that the changed field
  // does not leak into that object.
  static EngineOptions options{};
  EngineOptionsDefaults(&options);
  // Changed after the defaults are set, which would otherwise write 1 over it.
  options.HangulCodeOutput = 0;
  // The same words and readings as the first row of TwoWordSentences, which gives {1} and {0} in
  // EUC-KR mode, so the difference comes from the option alone.
  SentenceRecord sentence = Sentence(
      {{"할", {kHalNoun, kHaL}}, {"수", {{'N', "수", "", "", 1, 2}, {'N', "수", "", "", 1, 1}}}});
  ResolveMorphAmbiguity(&sentence);
  EXPECT_EQ(Selection(sentence.words[0]), (std::vector<int>{0, 1}));
  EXPECT_EQ(Selection(sentence.words[1]), (std::vector<int>{0, 1}));
  // The tags still come from the categories: "T" gives 'V'.
  EXPECT_EQ(sentence.words[0].candidates[1].tag, 'V');
  // Puts the EUC-KR options back, so that a test run later in the same process does not depend on
  // this one.
  EucKrOptions();
}

} // namespace
} // namespace qd::hwr::engine
