// One word routed by its characters to its analysis, with the guesses for
// Hangul words the dictionaries do not confirm, and the single-word entry
// that ranks what the analysis found.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/hangul_word_run.h"
#include "engine/word_analysis.h"
#include "engine/word_guessing.h"
#include "verification_fixture.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;
using verification::Dictionaries;
using verification::E;
using verification::Utf8;
using verification::Word;

// The first candidate holding the stem (engine text), or null.
const WordCandidate* WithStem(const WordRecord& word, const std::string& stem) {
  // Slots are searched in candidate order, not by rank. The pointer aims into the record, so it
  // holds good until that record is analysed again or destroyed.
  for (int i = 0; i < word.candidateCount; ++i) {
    if (stem == word.candidates[i].stem) {
      return &word.candidates[i];
    }
  }
  return nullptr;
}

// Length counts as well as characters: 49 letters and a full stop make 50 bytes and stay
// non-Hangul, 50 letters and a stop make 51 and become a long sentence, and 51 letters without the
// stop stay non-Hangul. A full stop also takes 학교 out of the Hangul class, while Latin letters
// before or between Hangul make the word mixed.
TEST(WordAnalysis, ClassesFollowTheCharacters) {
  struct Case {
    std::string text;
    int wordClass;
  };
  const std::string dot50 = std::string(50, 'a') + ".";
  const std::vector<Case> cases = {
      {E("학교에"), kHangulWordClass},
      {"ABC" + E("를"), kMixedWordClass},
      {E("학교") + "A" + E("를"), kMixedWordClass},
      {"3,000", kNonHangulWordClass},
      {E("학교") + ".", kNonHangulWordClass},
      {std::string("\x03\xA1", 2) + E("은"), kHangulWordClass}, // a converted KS symbol
      {std::string("\x03", 1), kNonHangulWordClass},
      {std::string(49, 'a') + ".", kNonHangulWordClass},
      {dot50, kLongSentenceClass},
      {std::string(51, 'a'), kNonHangulWordClass},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyWord(c.text.c_str()), c.wordClass) << Utf8(c.text);
  }
}

TEST(WordAnalysis, EachClassTakesItsRoute) {
  Dictionaries dictionaries;
  EngineOptions& options = dictionaries.options;
  struct Case {
    std::string text;
    char status;
    std::string stem; // engine text
    std::string josa;
    int pattern;
  };
  const std::vector<Case> cases = {
      {E("학교에"), 'S', E("학교"), E("에"), 2},
      {"ABC" + E("를"), 'F', "ABC", E("를"), 2},
      {"3,000", 'F', "3,000", "", 1},
      // Unknown as a whole, but two known nouns: guessed.
      {E("학교공부"), 'W', E("학교공부"), "", 1},
      // A mixed word's Hangul tail takes the same route, guesses included.
      {"X" + E("학교공부"), 'F', "X" + E("학교공부"), "", 1},
  };
  for (const Case& c : cases) {
    Word word("");
    const int status = AnalyzeWord(c.text.c_str(), &word.record, &options);
    EXPECT_EQ(status, c.status) << Utf8(c.text) << word.Dump();
    EXPECT_EQ(word.record.WordStatus, c.status);
    const WordCandidate* found = WithStem(word.record, c.stem);
    ASSERT_NE(found, nullptr) << Utf8(c.text) << word.Dump();
    EXPECT_EQ(std::string(found->josa), c.josa) << Utf8(c.text);
    EXPECT_EQ(found->pattern, c.pattern) << Utf8(c.text);
    // The mixed row ends with 'F' and not 'W', so its guess is picked out by the leading X; both
    // guessed rows must carry hint 3.
    if (c.status == 'W' || c.text[0] == 'X') {
      EXPECT_EQ(found->selectHint, 3) << "guessed from known nouns: " << Utf8(c.text);
    }
  }
}

// All slots are filled with old values, then a word that needs one slot is analysed. Candidates
// are added by raising candidateCount, so a stale cost, mark or particle in a higher slot could
// turn up in a later candidate.
TEST(WordAnalysis, AnalysisStartsFromAClearedRecord) {
  Dictionaries dictionaries;
  Word word("");
  for (int i = 0; i < MaxWordCandidates; ++i) {
    word.Add("가나다", 2, 'N', "를").category = 1;
    word.record.candidates[i].cost = 99;
    word.record.candidates[i].userDictionaryMark = 1;
  }
  word.record.selectedCount = 5;
  AnalyzeWord("ABC", &word.record, &dictionaries.options);
  ASSERT_EQ(word.record.candidateCount, 1);
  EXPECT_EQ(word.record.selectedCount, 0);
  for (int i = 0; i < MaxWordCandidates; ++i) {
    const WordCandidate& c = word[i];
    EXPECT_EQ(c.cost, 0);
    EXPECT_EQ(c.userDictionaryMark, 0);
    EXPECT_EQ(std::string(c.josa), "");
    // Slot 0 now holds ABC with its own stem and category, so those two are expected empty from
    // slot 1 on.
    if (i > 0) {
      EXPECT_EQ(std::string(c.stem), "");
      EXPECT_EQ(c.category, 0);
    }
  }
}

// The Hangul route is called directly instead of through AnalyzeWord. A guess keeps the whole word
// as its stem and gets kPresumedCategory; the hint tells the kinds apart, 3 for two known nouns
// and 5 for a determiner with a noun.
TEST(WordAnalysis, NounGuessesOfUnconfirmedWords) {
  Dictionaries dictionaries;
  struct Case {
    const char* word;
    char status;
    char subtag;
    int hint;
  };
  const std::vector<Case> cases = {
      {"학교공부", 'W', 'C', 3}, // 2 + 2 known nouns
      {"회사친구", 'W', 'C', 3},
      {"새학교", 'F', '?', 5}, // determiner + noun: a guess, not of the kind that makes 'W'
  };
  for (const Case& c : cases) {
    Word word(c.word);
    const std::string text = E(c.word);
    EXPECT_EQ(AnalyzeHangulRoute(text.c_str(), &word.record, &dictionaries.options), c.status)
        << c.word << word.Dump();
    const WordCandidate* found = WithStem(word.record, text);
    ASSERT_NE(found, nullptr) << c.word << word.Dump();
    EXPECT_EQ(found->selectHint, c.hint) << c.word << word.Dump();
    EXPECT_EQ(found->category, kPresumedCategory) << c.word;
    // The subtag is compared in the 'C' rows alone; the '?' of 새학교 is not checked.
    if (c.subtag == 'C') {
      EXPECT_EQ(found->subtag, 'C') << c.word;
    }
  }
}

// The dictionaries object is not named again; it keeps the main dictionary loaded until the test
// ends. The limits differ by determiner: 두사람 passes with three syllables and 두사람들 fails with four,
// while 그집 passes and 그사람 fails because two syllables follow 그. A determiner with nothing behind
// it, such as 새 or 어떤, is refused, and so is one at the end, as in 집새.
TEST(WordAnalysis, DeterminerNouns) {
  Dictionaries dictionaries;
  struct Case {
    const char* stem;
    bool determiner;
  };
  const std::vector<Case> cases = {
      {"새집", true},   {"첫사랑", true},   {"앞사람", true},    {"두사람", true},
      {"두학교", true}, {"어떤사람", true}, {"무슨학교", true},  {"그집", true},
      {"이와", true},   {"한집", true},     {"두사람들", false}, // 네 두 ...: three syllables only
      {"새", false},    {"집새", false},    {"그사람", false},   // 그: one-syllable nouns only
      {"어떤", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDeterminerNoun(E(c.stem).c_str()), c.determiner) << c.stem;
  }
}

// The stem's last syllable and the ending's first are judged as a pair: 하 is an exception before
// 군, 기 and 요 but not before 다, and 다 makes one after 감 but not after 사.
TEST(WordAnalysis, GuessExceptions) {
  struct Case {
    const char* stemLast;
    const char* endingFirst;
    bool exception;
  };
  const std::vector<Case> cases = {
      {"감", "다", true},  {"녹", "다", true}, {"졸", "다", true},  {"잘", "다", true},
      {"하", "군", true},  {"하", "기", true}, {"하", "요", true},  {"사", "고", true},
      {"적", "자", true},  {"가", "든", true}, {"사", "다", false}, {"가", "고", false},
      {"하", "다", false},
  };
  // Two engine bytes become one code, high byte first: 다 is 0x94 0x61 and gives 0x9461. Without
  // the casts to unsigned char, a low byte of 0x80 or more would be sign-extended where char is
  // signed and would overwrite the high byte.
  auto code = [](const char* utf8) {
    const std::string t = E(utf8);
    return static_cast<CombinationCode>(static_cast<unsigned char>(t[0]) << 8 |
                                        static_cast<unsigned char>(t[1]));
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsGuessException(code(c.stemLast), code(c.endingFirst)), c.exception)
        << c.stemLast << " " << c.endingFirst;
  }
}

TEST(WordAnalysis, APredicateReadingOfNounAndPredicateBecomesDerived) {
  Dictionaries dictionaries;
  // 공부보다: 공부 is a noun and 보 a predicate: read as 공부 + 보 + 다.
  Word word("공부보다");
  // The reference stays on slot 0, so the checks after GuessCandidates see the change made in
  // place.
  WordCandidate& c = word.Add("공부보", 11, 'V', "", "다");
  GuessCandidates(word.record.text, &word.record);
  EXPECT_EQ(c.tag, 'N') << word.Dump();
  EXPECT_EQ(c.pattern, kPatternDerivedPredicate);
  EXPECT_EQ(std::string(c.stem), E("공부"));
  EXPECT_EQ(std::string(c.auxiliary), E("보"));
  EXPECT_EQ(c.selectHint, 7);
  EXPECT_EQ(c.category, 15); // the predicate's

  // Ruled out by the ending, by its form, by the stem, or because a part
  // is not in the dictionary: untouched.
  struct Case {
    const char* stem;
    const char* eomi;
    int form;
  };
  const std::vector<Case> refused = {
      {"공부보", "기", 0},  {"공부보", "디", 0}, {"공부보", "다", 5},
      {"공부보", "다", 13}, {"공부감", "다", 0}, {"갸냐보", "다", 0}, // 갸냐: no noun
      {"공부턱", "다", 0},                                            // 턱: no predicate
  };
  // A rewrite changes tag, pattern and stem, so these three show that a row was refused. 공부감
  // before 다 meets the pair 감 and 다 that GuessExceptions lists.
  for (const Case& r : refused) {
    Word other(r.stem);
    WordCandidate& v = other.Add(r.stem, 11, 'V', "", r.eomi);
    // The form is set after Add, which clears the slot before filling it.
    v.eomiForm = static_cast<std::uint8_t>(r.form);
    GuessCandidates(other.record.text, &other.record);
    EXPECT_EQ(v.tag, 'V') << r.stem << other.Dump();
    EXPECT_EQ(v.pattern, 11) << r.stem;
    EXPECT_EQ(std::string(v.stem), E(r.stem)) << r.stem;
  }
}

TEST(WordAnalysis, SingleWordAnalysedAndRanked) {
  Dictionaries dictionaries;
  EngineOptions& options = dictionaries.options;
  WordRecord word{};
  // K gives the input coding used while HangulCodeInput is 1. The record keeps the text as given,
  // but stems and particles come out as engine text, hence the comparisons with E below.
  const std::string text = K("학교에");
  AnalyzeSingleWord(text.c_str(), &word, &options);
  EXPECT_EQ(std::string(word.text), text);
  EXPECT_EQ(word.WordStatus, 'S');
  ASSERT_GE(word.selectedCount, 1);
  // order holds candidate indexes, best first, so the winner need not be in slot 0. selectedCount
  // is asserted beforehand because order[0] names a winner just when something was selected.
  const WordCandidate& first = word.candidates[word.order[0]];
  EXPECT_EQ(std::string(first.stem), E("학교"));
  EXPECT_EQ(std::string(first.josa), E("에"));
  EXPECT_GE(first.cost, 1);

  // Engine text as input when HangulCodeInput is not 1.
  WordRecord engine{};
  options.HangulCodeInput = 0;
  AnalyzeSingleWord(E("학교에").c_str(), &engine, &options);
  options.HangulCodeInput = 1;
  ASSERT_GE(engine.selectedCount, 1);
  EXPECT_EQ(std::string(engine.candidates[engine.order[0]].stem), E("학교"));

  // Longer than a word record holds: only the selection is emptied.
  const std::string tooLong = K("가") + std::string(53, 'a');
  ASSERT_EQ(tooLong.size(), 55u);
  // The record still holds 학교에 from the first call, which shows that the refused text was not
  // copied in. Its 55 bytes are 2 for 가 and 53 letters.
  AnalyzeSingleWord(tooLong.c_str(), &word, &options);
  EXPECT_EQ(word.selectedCount, 0);
  EXPECT_EQ(std::string(word.text), text);
}

// 25 syllables of 2 bytes, a letter and a full stop make 52 bytes, past the 50 at which a text
// with a final stop is still an ordinary word. The stem keeps 36 bytes, 18 whole syllables, and
// adds three dots; statusText keeps the full text in the input coding.
TEST(WordAnalysis, LongTextEndingInAFullStopIsOneTruncatedCandidate) {
  Dictionaries dictionaries;
  EngineOptions& options = dictionaries.options;
  std::string utf8;
  for (int i = 0; i < 25; ++i) {
    utf8 += "가";
  }
  const std::string text = K(utf8) + "a.";
  ASSERT_EQ(text.size(), 52u);
  WordRecord word{};
  options.statusCode = 0;
  AnalyzeSingleWord(text.c_str(), &word, &options);
  EXPECT_EQ(word.WordStatus, 'F');
  ASSERT_EQ(word.candidateCount, 1);
  ASSERT_EQ(word.selectedCount, 1);
  const WordCandidate& c = word.candidates[0];
  EXPECT_EQ(std::string(c.stem), E(utf8).substr(0, 36) + "...");
  EXPECT_EQ(c.pattern, kPatternNoun);
  EXPECT_EQ(c.tag, 'N');
  EXPECT_EQ(c.subtag, '$');
  EXPECT_EQ(options.statusCode, 151);
  EXPECT_EQ(std::string(options.statusText), text);
}

} // namespace
} // namespace qd::hwr::engine
