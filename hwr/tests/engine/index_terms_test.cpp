// Index terms over hand-made word records: the options that decide which
// candidates count, the classes, the stem kinds and the stop-word forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_options.h"
#include "engine/index_terms.h"
#include "engine/sentence_record.h"
#include "engine/word_candidate.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::E;
using testtext::K;

// One candidate of a hand-made word. The defaults describe an ordinary bare noun of category 1 and
// cost 0, so {"학교"} alone is classed 'N'. Tests fill it by position, so the field order matters:
// {"학교", 'N', kPatternNoun, 1, 0, 180} sets the cost to 180 through the sixth place. A new field
// belongs at the end.
struct Cand {
  const char* stem; // UTF-8; sent as EUC-KR
  char tag = 'N';
  int pattern = kPatternNoun;
  int category = 1;
  int copula = 0;
  int cost = 0;
  const char* eomi = "";
  char subtag = 0;
  int suffix = 0;
};

// Builds a word record from scratch, so a test can fill the same slot twice without traces of the
// first word. All given candidates count as selected. The list must fit the record's candidate
// array, as its length is not checked here.
void Fill(WordRecord* word, const std::string& utf8, const std::vector<Cand>& cands,
          int status = kWordAnalysed) {
  *word = WordRecord{};
  std::strncpy(word->text, K(utf8).c_str(), kWordTextBytes);
  word->WordStatus = status;
  word->candidateCount = static_cast<int>(cands.size());
  word->selectedCount = static_cast<std::uint8_t>(cands.size());
  for (std::size_t i = 0; i < cands.size(); ++i) {
    WordCandidate& c = word->candidates[i];
    // strncpy writes no zero when the source reaches the limit. Stopping one byte short of the
    // capacity leaves the last byte at the zero set by the reset above.
    std::strncpy(c.stem, K(cands[i].stem).c_str(), kStemCapacity - 1);
    c.tag = cands[i].tag;
    c.subtag = cands[i].subtag;
    c.pattern = static_cast<std::uint8_t>(cands[i].pattern);
    c.category = static_cast<std::uint8_t>(cands[i].category);
    c.copulaCode = static_cast<std::uint8_t>(cands[i].copula);
    c.suffixCode = static_cast<std::uint8_t>(cands[i].suffix);
    c.cost = cands[i].cost;
    std::strncpy(c.eomi, K(cands[i].eomi).c_str(), kEomiCapacity - 1);
    // The order is the identity, so the first candidate of the list is the best one; the cases on
    // AddWordItself and Query depend on that.
    word->order[i] = static_cast<std::uint8_t>(i);
  }
}

// The common starting point: every option zero except HangulCodeOutput, which is 1 because the
// expected texts are compared as EUC-KR. Each test then sets just the option it is about.
EngineOptions Plain() {
  EngineOptions o{};
  o.HangulCodeOutput = 1;
  return o;
}

// The parts of a term the tests look at, copied out of the local array of CollectAll.
struct Collected {
  char cls;
  std::string text; // UTF-8 would need a reverse conversion: keep EUC-KR
  int word;
};

// Runs the collector word by word as one sentence. Each call gets the array with the terms of the
// earlier words and the count so far, and returns the new total, so duplicates can be judged
// against what is already there. The sentence is passed by pointer and may be changed: a stem cut
// in one run is still cut in the next.
std::vector<Collected> CollectAll(SentenceRecord* sentence, const EngineOptions& options,
                                  int duplicateRule = 1) {
  IndexTerm terms[MaxIndexTerms] = {};
  int count = 0;
  for (int w = 0; w < sentence->wordCount; ++w) {
    count = CollectWordIndexTerms(sentence, w, terms, count, duplicateRule, options);
    // The end mark sits just behind the last term after each word, so the list can be read without
    // the count at any stage. It must move on when the next word adds terms.
    EXPECT_EQ(terms[count].endMark, kIndexTermEndMark) << "end mark after word " << w;
  }
  std::vector<Collected> out;
  for (int i = 0; i < count; ++i) {
    out.push_back({terms[i].termClass, terms[i].text, terms[i].wordIndex});
  }
  return out;
}

// Joins the class letters in term order, so one string comparison checks count, order and classes
// together: "N1V" is three terms.
std::string Classes(const std::vector<Collected>& terms) {
  std::string s;
  for (const Collected& t : terms) s += t.cls;
  return s;
}

TEST(IndexTerms, ExcludeSomeNounsSevenDropsNounsOnly) {
  SentenceRecord sentence{};
  sentence.wordCount = 2;
  Fill(&sentence.words[0], "학교", {{"학교"}, {"학"}});
  Fill(&sentence.words[1], "가다", {{"가", 'V', kPatternPredicate, 1}});
  EngineOptions options = Plain();
  // 학교 has two syllables and gives 'N', 학 is a single syllable and gives '1', and the predicate 가
  // gives 'V' although it too is one syllable.
  EXPECT_EQ(Classes(CollectAll(&sentence, options)), "N1V");
  options.ExcludeSomeNouns = 7;
  const auto terms = CollectAll(&sentence, options);
  ASSERT_EQ(Classes(terms), "V");
  EXPECT_EQ(terms[0].text, K("가"));
  // The word index still counts from the sentence: dropping all terms of word 0 does not renumber
  // word 1.
  EXPECT_EQ(terms[0].word, 1);
  // A number is no noun term: it stays.
  Fill(&sentence.words[0], "123", {{"123"}});
  EXPECT_EQ(Classes(CollectAll(&sentence, options)), "#V");
}

TEST(IndexTerms, AddWordItselfTwoOnlyWhenNoStemCoversTheWord) {
  struct Case {
    const char* word;
    std::vector<Cand> cands;
    bool itself;
  };
  // Looks at whether a stem equals the whole word. 학교에 with the stem 학교 leaves 에 uncovered, so the
  // word is added; in the fourth case the second candidate already has the full text 먹었다, so it is
  // not. In the sixth, 먹 and 먹었 both fall short and the word is added again.
  const Case cases[] = {
      {"학교에", {{"학교", 'N', kPatternNounJosa}}, true},
      {"학교", {{"학교", 'N', kPatternNoun}}, false},
      {"학교에", {{"학교", 'N', kPatternNoun}}, false}, // best is a bare noun
      {"먹었다", {{"먹", 'V', kPatternPredicate}, {"먹었다", 'N', kPatternNounJosa}}, false},
      {"먹었다", {{"먹었다", 'V', kPatternPredicate}, {"먹", 'N', kPatternNounJosa}}, false},
      {"먹었다", {{"먹", 'V', kPatternPredicate}, {"먹었", 'N', kPatternNounJosa}}, true},
      {"하하", {{"하", 'q', kPatternWholeWord}}, false}, // tag q never
  };
  for (const Case& c : cases) {
    SentenceRecord sentence{};
    sentence.wordCount = 1;
    Fill(&sentence.words[0], c.word, c.cands);
    EngineOptions options = Plain();
    options.AddWordItself = 2;
    const auto terms = CollectAll(&sentence, options);
    // Guards the access to the first term below; the word itself, when added, comes before the
    // terms of its stems.
    ASSERT_FALSE(terms.empty()) << c.word;
    EXPECT_EQ(terms[0].cls == 'I', c.itself) << c.word << " " << Classes(terms);
    if (c.itself) {
      EXPECT_EQ(terms[0].text, K(c.word));
    }
    options.AddWordItself = 1;
    const bool q = c.cands[0].tag == 'q';
    // Value 1 adds the word without looking at the stems, so every case but the one tagged 'q' now
    // starts with 'I', including those where value 2 added nothing.
    EXPECT_EQ(CollectAll(&sentence, options)[0].cls == 'I', !q) << c.word;
  }
}

TEST(IndexTerms, QueryKeepsOneTermPerWord) {
  SentenceRecord sentence{};
  sentence.wordCount = 2;
  // 학 is skipped: the next stem is longer. 학교 is taken and ends the word.
  Fill(&sentence.words[0], "학교", {{"학"}, {"학교"}, {"교"}});
  // Here the longer stem comes first: the next one, 가, is not longer than 가방, so 가방 is taken at
  // once and 가 is not reached.
  Fill(&sentence.words[1], "가방", {{"가방"}, {"가"}});
  EngineOptions options = Plain();
  options.Query = 1;
  const auto terms = CollectAll(&sentence, options);
  ASSERT_EQ(terms.size(), 2u) << Classes(terms);
  EXPECT_EQ(terms[0].text, K("학교"));
  EXPECT_EQ(terms[1].text, K("가방"));
  // Without Query every stem counts.
  options.Query = 0;
  // Three stems of the first word and two of the second.
  EXPECT_EQ(CollectAll(&sentence, options).size(), 5u);
}

TEST(IndexTerms, HanjaWordGivesSymbolTermTurnedIntoTheWordItself) {
  SentenceRecord sentence{};
  sentence.wordCount = 1;
  // The fallback status is what gives the stem the class 'K' during the comparison with earlier
  // terms; an analysed noun of category 1 would be classed otherwise.
  Fill(&sentence.words[0], "學校", {{"學校", 'N', kPatternNoun}}, kWordFallback);
  EngineOptions options = Plain();
  options.RemoveKSC5601Symbols = 1;
  // The stem's own term is classed 'K' when it is compared with the
  // earlier ones, so it is no duplicate; it becomes '`' when added.
  auto terms = CollectAll(&sentence, options);
  ASSERT_EQ(Classes(terms), "``");
  EXPECT_EQ(terms[0].text, K("學校"));
  EXPECT_EQ(terms[0].text, terms[1].text);
  options.AddWordItself = 1;
  terms = CollectAll(&sentence, options);
  // The count stays at two: the word itself now appears as 'I' in first place, and the stem's term
  // still follows as '`'.
  ASSERT_EQ(Classes(terms), "I`");
  EXPECT_EQ(terms[0].text, K("學校"));
  // Without the option the word itself is read: its Hanja become Hangul.
  options.RemoveKSC5601Symbols = 0;
  terms = CollectAll(&sentence, options);
  ASSERT_FALSE(terms.empty());
  EXPECT_EQ(terms[0].cls, 'I');
  EXPECT_EQ(terms[0].text, K("학교"));
}

TEST(IndexTerms, StemCutBeforeYeoseoStaysCut) {
  SentenceRecord sentence{};
  sentence.wordCount = 1;
  Fill(&sentence.words[0], "공부하여서", {{"공부하여서", 'N', kPatternNoun}});
  EngineOptions options = Plain();
  options.UseStopwordDic = 1;
  const auto terms = CollectAll(&sentence, options);
  ASSERT_EQ(terms.size(), 1u);
  // Five syllables are ten bytes; taking off 여서 leaves the six bytes of 공부하.
  EXPECT_EQ(terms[0].text, K("공부하"));
  // The cut is made in the candidate itself and not just in the term, so later readers of the
  // sentence see the short stem.
  EXPECT_EQ(std::string(sentence.words[0].candidates[0].stem), K("공부하"));
  // A stop ending removes the term and ends the word.
  Fill(&sentence.words[0], "공부습니다", {{"공부습니다"}, {"공부"}});
  // The second candidate 공부 would be a good noun by itself. The empty result shows that the stop
  // ending stops the whole word and not just its own candidate.
  EXPECT_TRUE(CollectAll(&sentence, options).empty());
  options.UseStopwordDic = 0;
  EXPECT_EQ(CollectAll(&sentence, options).size(), 2u);
}

TEST(IndexTerms, ClassOfCandidates) {
  struct Case {
    Cand cand;
    int status;
    char expected;
  };
  // Each entry differs from a plain noun in the feature that decides its class. The cost limits
  // are inclusive: 89 is still 'N', 90 gives '2' and 180 gives '3'. Categories 0 and 10 give 'K'
  // where 1 gives 'N'. For tag 'X' the category decides: 94 gives 'a', 96 gives 'i' and 99 gives
  // 'd', the same classes as the tags 'B', 'L' and 'D'.
  const Case cases[] = {
      {{"가"}, kWordAnalysed, '1'},
      {{"a"}, kWordAnalysed, '1'},
      {{"학교", 'N', kPatternNoun, 1, 0, 0, "", 'C'}, kWordAnalysed, 'C'},
      {{"abc"}, kWordAnalysed, 'A'},
      {{"학교", 'N', kPatternNoun, 1, 0, 0, "", '@'}, kWordAnalysed, '@'},
      {{"학교", 'N', kPatternNoun, 1, 0, 180}, kWordAnalysed, '3'},
      {{"학교", 'N', kPatternNoun, 1, 0, 90}, kWordAnalysed, '2'},
      {{"학교", 'N', kPatternNoun, 1, 0, 89}, kWordAnalysed, 'N'},
      {{"학교"}, kWordFallback, 'K'},
      {{"학교", 'N', kPatternNoun, 10}, kWordAnalysed, 'K'},
      {{"학교", 'N', kPatternNoun, 0}, kWordAnalysed, 'K'},
      {{"가", 'V', kPatternPredicate}, kWordAnalysed, 'V'},
      {{"매우", 'B'}, kWordAnalysed, 'a'},
      {{"매우", 'X', kPatternUninflected, 94}, kWordAnalysed, 'a'},
      {{"새", 'D'}, kWordAnalysed, 'd'},
      {{"새", 'X', kPatternUninflected, 99}, kWordAnalysed, 'd'},
      {{"아", 'L'}, kWordAnalysed, 'i'},
      {{"아", 'X', kPatternUninflected, 96}, kWordAnalysed, 'i'},
      {{"그", 'Z'}, kWordAnalysed, 'W'},
      {{"!", 'q'}, kWordAnalysed, '.'},
      {{"!", 'Q'}, kWordAnalysed, '`'},
      {{"!", 'J'}, kWordAnalysed, 'X'},
  };
  for (const Case& c : cases) {
    WordRecord word{};
    Fill(&word, c.cand.stem, {c.cand}, c.status);
    EXPECT_EQ(IndexTermClassOf(word.candidates[0], word), c.expected) << c.cand.stem;
  }
  // An over-long cut noun: more than 20 bytes with '.' at byte 20.
  WordRecord word{};
  Fill(&word, "x", {{"가나다라마바사아자차"}});
  // Ten syllables fill bytes 0 to 19, so the dot replaces the terminator and a new zero must
  // follow at byte 21. The stem is then 21 bytes long, just over the limit.
  word.candidates[0].stem[20] = '.';
  word.candidates[0].stem[21] = 0;
  EXPECT_EQ(IndexTermClassOf(word.candidates[0], word), 'L');
}

TEST(IndexTerms, MixedTermClass) {
  struct Case {
    std::string stem;
    char expected;
  };
  // Length matters for mixed text: the five bytes "ab" plus three others and the six bytes of 가나다
  // give '*', while the four bytes of 가나 or 가ab give '@'. Pure digits, digits followed by Hangul,
  // pure letters and pure punctuation have classes of their own whatever that length.
  const Case cases[] = {
      {"2024", '#'},          {"12" + K("개"), '%'}, {"abc", 'A'}, {"ab\xFF\x01\x02", '*'},
      {"a\xFF\x01\x02", '@'}, {"ab\x01", '@'},       {"ab1", '@'}, {K("가나다"), '*'},
      {K("가") + "ab", '@'},  {K("가나"), '@'},      {"!?-", '`'}, {"!a", '@'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MixedTermClass(c.stem.c_str(), static_cast<int>(c.stem.size())), c.expected)
        << c.stem;
  }
}

TEST(IndexTerms, StemKindOf) {
  struct Case {
    int pattern;
    int copula;
    std::string josaEngineText;
    int expected;
  };
  // The pattern is looked at first: a bare noun gives 0 even with copula code 2. With a copula,
  // codes 1, 2 and 3 give 20, 21 and 22, and 7 gives 23. With a particle the text decides, and an
  // empty particle falls back to 0.
  const Case cases[] = {
      {kPatternNoun, 2, "", 0},
      {kPatternNounCopula, 1, "", 20},
      {kPatternNounCopula, 2, "", 21},
      {kPatternNounCopula, 3, "", 22},
      {kPatternNounCopula, 7, "", 23},
      {kPatternNounJosa, 0, "", 0},
      {kPatternNounJosa, 0, E("은"), 1},
      {kPatternNounJosa, 0, E("이"), 1},
      {kPatternNounJosa, 0, E("을"), 2},
      {kPatternNounJosa, 0, E("의"), 3},
      {kPatternNounJosa, 0, E("에서"), 4},
  };
  for (const Case& c : cases) {
    WordCandidate cand{};
    cand.pattern = static_cast<std::uint8_t>(c.pattern);
    cand.copulaCode = static_cast<std::uint8_t>(c.copula);
    // The particle is in the engine's own code here, not in EUC-KR as the stems of the other tests
    // are.
    std::strncpy(cand.josa, c.josaEngineText.c_str(), kJosaCapacity - 1);
    EXPECT_EQ(StemKindOf(cand), c.expected) << c.pattern << " " << c.copula;
  }
}

TEST(IndexTerms, StopWordForms) {
  struct Case {
    Cand cand;
    const char* next; // the next word's text, or null
    bool expected;
  };
  // Many cases come in pairs that differ in one condition. In 하기위 the syllable 위 starts at byte 4
  // and counts, in 기위 at byte 2 and does not. 할수 depends on the next word being 있다, 학생어서 on the
  // copula code, and 경우 on the final ㄴ of the syllable before it.
  const Case cases[] = {
      {{"그것"}, nullptr, true}, // 것
      {{"했던"}, nullptr, true}, // final ㅆ
      {{"학교"}, nullptr, false},
      {{"하기위"}, nullptr, true},   // 기 위 after byte 2
      {{"기위"}, nullptr, false},    // 위 starts at byte 2
      {{"학교에관"}, nullptr, true}, // 에 관
      {{"갈까"}, "말까", true},      // ㄹ + 까 before a word
      {{"할수"}, "있다", true},      // ㄹ + 수 before 있
      {{"할수"}, "학교", false},
      {{"할수"}, nullptr, false},
      {{"학생어서", 'N', kPatternNounCopula, 1, 1}, nullptr, true}, // 어 서 after 이
      {{"학생어서"}, nullptr, false},
      {{"그런경우"}, nullptr, true}, // ㄴ + 경우
      {{"이경우"}, nullptr, false},
      {{"가운데"}, nullptr, true},
      {{"먹", 'V', kPatternPredicate}, nullptr, false}, // no noun reading
      {{"가"}, nullptr, false},                         // shorter than 4 bytes
  };
  for (const Case& c : cases) {
    SentenceRecord sentence{};
    // The second word is filled in only when the case has one; a count of 1 makes word 0 the last,
    // which is how 할수 is tried with nothing after it.
    sentence.wordCount = c.next != nullptr ? 2 : 1;
    Fill(&sentence.words[0], c.cand.stem, {c.cand});
    if (c.next != nullptr) Fill(&sentence.words[1], c.next, {{c.next}});
    EXPECT_EQ(IsStopWordForm(sentence, 0), c.expected) << c.cand.stem;
  }
}

TEST(IndexTerms, ConnectivePairs) {
  // Takes the two EUC-KR bytes of one syllable to the combination code the pair test works on. The
  // casts keep bytes above 0x7F from turning negative.
  const auto code = [](const char* utf8) {
    const std::string k = K(utf8);
    return KsSyllableToCombination(static_cast<unsigned char>(k[0]),
                                   static_cast<unsigned char>(k[1]));
  };
  struct Case {
    const char* d;
    const char* e;
    bool expected;
  };
  // The second syllable picks the condition on the first. 라 accepts the open 가 but not 각, 까
  // accepts 갈 with its final ㄹ but not 간, and 록 accepts 도 but not 학.
  const Case cases[] = {
      {"고", "자", true}, {"려", "고", true},  {"기", "만", true},  {"학", "다", true},
      {"가", "라", true}, {"각", "라", false}, {"갈", "까", true},  {"간", "까", false},
      {"도", "록", true}, {"학", "록", false}, {"고", "고", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsConnectivePair(code(c.d), code(c.e)), c.expected) << c.d << c.e;
  }
}

} // namespace
} // namespace qd::hwr::engine
