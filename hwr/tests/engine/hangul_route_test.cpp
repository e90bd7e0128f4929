// The Hangul route of a word, as the sentence driver runs it: the splits,
// their verification, the whole word as a particle or an ending and the
// pre-analysed words, up to the word's status; and the Hangul tail of a
// mixed word through the same route.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/candidate_appends.h"
#include "engine/hangul_word_run.h"
#include "engine/non_hangul_word.h"
#include "engine/pre_analysed_words.h"
#include "verification_fixture.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;
using verification::Dictionaries;
using verification::E;
using verification::Word;

struct Reading {
  const char* stem;
  const char* josa;
  const char* eomi;
  char tag;
  int pattern;
};

testing::AssertionResult Holds(const Word& word, const Reading& r) {
  for (int i = 0; i < word.record.candidateCount; ++i) {
    const WordCandidate& c = word[i];
    if (E(r.stem) == c.stem && E(r.josa) == c.josa && E(r.eomi) == c.eomi && c.tag == r.tag &&
        c.pattern == r.pattern) {
      return testing::AssertionSuccess();
    }
  }
  return testing::AssertionFailure() << "no " << r.stem << " +" << r.josa << " +" << r.eomi << " "
                                     << r.tag << " p" << r.pattern << word.Dump();
}

TEST(HangulRoute, WordsReachTheirStatusWithTheirConfirmedReading) {
  Dictionaries dictionaries;
  struct Case {
    const char* word;
    char status;
    Reading reading;
  };
  const std::vector<Case> cases = {
      {"학교에", 'S', {"학교", "에", "", 'N', 2}},
      {"학생들이", 'S', {"학생", "이", "", 'N', 2}},
      {"먹었다", 'S', {"먹", "", "다", 'V', 11}},
      {"갔다", 'S', {"가", "", "다", 'V', 11}},
      {"몰랐다", 'S', {"모르", "", "다", 'V', 11}},
      {"공부했다", 'S', {"공부", "", "다", 'N', 3}},
      {"먹어보다", 'S', {"먹", "", "다", 'V', 14}},
      {"아니라서", 'S', {"아니", "", "라서", 'V', 11}},
      {"학교다", 'S', {"학교", "", "다", 'N', 3}},
      // The whole word a particle, or an ending.
      {"에서", 'S', {"에서", "", "", 'j', 35}},
      {"습니다", 'S', {"습니다", "", "", 'e', 35}},
      // Nothing confirms it: the splits stay, unconfirmed.
      {"뷁뷁", 'F', {"뷁뷁", "", "", 'N', 1}},
  };
  for (const Case& c : cases) {
    Word word(c.word);
    const int status = AnalyseHangulWordRun(word.record.text, &word.record, &word.options);
    EXPECT_EQ(status, c.status) << c.word << word.Dump();
    EXPECT_EQ(word.record.WordStatus, c.status) << c.word;
    EXPECT_TRUE(Holds(word, c.reading)) << c.word;
  }
}

TEST(HangulRoute, PreAnalysedWordsTakeTheirStoredReading) {
  Dictionaries dictionaries;
  // Nothing else confirms 퓨퓨다; its stored reading does.
  Word unknown("퓨퓨다");
  EXPECT_EQ(AnalyseHangulWordRun(unknown.record.text, &unknown.record, &unknown.options), 'F')
      << unknown.Dump();
  dictionaries.dir.write("jov-rma.dic", K("퓨퓨다 퓨퓨 I 다 e\n"));
  SetEngineString(&dictionaries.options.DicDirPath, (dictionaries.dir.path() + "/").c_str());
  ASSERT_EQ(LoadPreAnalysedWords(&dictionaries.options), 0);
  Word word("퓨퓨다");
  EXPECT_EQ(AnalyseHangulWordRun(word.record.text, &word.record, &word.options), 'S');
  const WordCandidate& last = word[word.record.candidateCount - 1];
  EXPECT_EQ(last.stem, E("퓨퓨"));
  EXPECT_EQ(last.selectHint, 1);
  ReleasePreAnalysedWords();
}

TEST(HangulRoute, AWholeWordCandidateAtTheLimit) {
  for (const int tenthCategory : {0, 1}) {
    Word word("에서");
    while (word.record.candidateCount < MaxWordCandidates) {
      word.Add("학교", 2, 'N', "에서");
    }
    word.record.candidates[MaxWordCandidates - 1].category =
        static_cast<std::uint8_t>(tenthCategory);
    AddWholeWordCandidate(word.record.text, 1, &word.record, &word.options);
    EXPECT_EQ(word.options.statusCode, kStatusCandidatesFull);
    EXPECT_EQ(word.record.candidateCount, MaxWordCandidates);
    const WordCandidate& tenth = word[MaxWordCandidates - 1];
    if (tenthCategory == 0) {
      // The tenth slot is emptied and reused.
      EXPECT_EQ(tenth.stem, E("에서"));
      EXPECT_EQ(tenth.tag, 'j');
      EXPECT_EQ(tenth.pattern, kPatternWholeWord);
      EXPECT_EQ(tenth.category, kPresumedCategory);
      EXPECT_EQ(tenth.josa[0], 0);
    } else {
      EXPECT_EQ(tenth.stem, E("학교"));
    }
  }
}

TEST(HangulRoute, MixedWordsTakeTheirTailsReadings) {
  Dictionaries dictionaries;
  struct Expected {
    const char* stem;
    const char* josa;
    const char* eomi;
    char tag;
    char subtag;
    int pattern;
    int copulaCode;
    int eomiForm;
  };
  struct Case {
    const char* word;
    Expected reading;
  };
  const std::vector<Case> cases = {
      // The tail a noun with a particle: the prefix joins the noun.
      {"PC방에서", {"PC방", "에서", "", 'N', '*', 2, 0, 0}},
      // The tail a predicate made by 하: the prefix becomes its noun.
      {"OK했다", {"OK", "", "다", 'N', '*', 3, 2, 0}},
      // The whole tail an ending: the prefix, the left-out copula, the
      // ending.
      {"ABC습니다", {"ABC", "", "습니다", 'N', '$', 3, 1, 15}},
      // Nothing confirmed: every stem joined to the prefix.
      {"ABC뷁뷁", {"ABC뷁뷁", "", "", 'N', '*', 1, 0, 0}},
  };
  for (const Case& c : cases) {
    Word word(c.word);
    AnalyseMixedWord(word.record.text, std::strlen(word.record.text), &word.record, &word.options);
    EXPECT_EQ(word.record.WordStatus, 'F') << c.word;
    const Expected& r = c.reading;
    bool found = false;
    for (int i = 0; i < word.record.candidateCount; ++i) {
      const WordCandidate& w = word[i];
      EXPECT_EQ(std::string(w.stem).compare(0, 2, E(c.word).substr(0, 2)), 0) << c.word;
      if (E(r.stem) == w.stem && E(r.josa) == w.josa && E(r.eomi) == w.eomi && w.tag == r.tag &&
          w.subtag == r.subtag && w.pattern == r.pattern && w.copulaCode == r.copulaCode &&
          w.eomiForm == r.eomiForm) {
        found = true;
        // A dictionary hit in the tail is only presumed for the whole word.
        EXPECT_TRUE(w.category == 0 || w.category == kPresumedCategory) << c.word;
      }
    }
    EXPECT_TRUE(found) << c.word << word.Dump();
  }
}

} // namespace
} // namespace qd::hwr::engine
