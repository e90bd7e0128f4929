// The splitter over EUC-KR texts: word boundaries, the words it settles at
// once, its limits and the status codes they leave.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/candidate_appends.h"
#include "engine/engine_options.h"
#include "engine/sentence_record.h"
#include "engine/word_splitting.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::E;
using testtext::K;

// Runs the sentence splitter over short EUC-KR texts and checks the words, counts, status codes
// and settled candidates it leaves. Split is the shared harness: its constructor calls
// SplitSentence on its own sentence and option records, and the cases then read those records
// back. A fresh Split per text keeps a status or word of one case out of the next. The limits are
// also checked on NextWordToken directly, where the test owns the token buffer and the option
// record and has to clear the status between calls.
struct Split {
  SentenceRecord sentence{};
  EngineOptions options{};
  // The return value of SplitSentence, held apart from sentence.wordCount, which Words() reads.
  // WordBoundaries compares both with the same list, so the two have to agree.
  int count = 0;
  // An input of 1 means EUC-KR text; Limits passes 0 to see how the same bytes split under another
  // input code. The code has to be in the options before the split, which runs here in the
  // constructor.
  explicit Split(const std::string& text, int input = 1) {
    options.HangulCodeInput = static_cast<std::uint8_t>(input);
    // A marker that is not among the end types the cases expect, so a split that leaves the field
    // alone can be told from one that sets it.
    sentence.SentenceEndType = 'X';
    count = SplitSentence(text.c_str(), &sentence, &options);
  }
  // Copies the word texts out as they stand in the record, in the input code, so expected words
  // are built with K and not with E.
  std::vector<std::string> Words() const {
    std::vector<std::string> words;
    for (int i = 0; i < sentence.wordCount; ++i) {
      words.push_back(sentence.words[i].text);
    }
    return words;
  }
};

using Words = std::vector<std::string>;

TEST(WordSplitting, WordBoundaries) {
  const struct {
    std::string text;
    Words words;
    // Each case with two words expects kStatusTwoWords, and those with none or one expect 0. "A B
    // C D" shows the limit: A and B are kept, and C and D do not reach the record.
    int status;
  } cases[] = {
      {" \t\r\n ", {}, 0},
      {"ABC", {"ABC"}, 0},
      {"  ABC", {"ABC"}, 0},
      {"!", {"!"}, 0},
      {K("3,000원"), {K("3,000원")}, 0},
      {"e-mail", {"e-mail"}, 0},
      {"3.14", {"3.14"}, 0},
      {"-5", {"-5"}, 0},
      {"John's", {"John's"}, 0},
      {"a@b.kr", {"a@b.kr"}, 0},
      {"don't", {"don", "'"}, kStatusTwoWords},
      {"1,2 3", {"1,2", "3"}, kStatusTwoWords},
      {"a.b c", {"a.b", "c"}, kStatusTwoWords},
      {"!?! ABC", {"!?!", "ABC"}, kStatusTwoWords},
      {K("학교,"), {K("학교"), ","}, kStatusTwoWords},
      {K("학교."), {K("학교"), "."}, kStatusTwoWords},
      {K("했다.A"), {K("했다"), "."}, kStatusTwoWords},
      {K("학교에 갔다 왔다"), {K("학교에"), K("갔다")}, kStatusTwoWords},
      {"A B C D", {"A", "B"}, kStatusTwoWords},
      {K("가") + "\xA1\xDA", {K("가"), "\xA1\xDA"}, kStatusTwoWords},
  };
  for (const auto& c : cases) {
    const Split split(c.text);
    EXPECT_EQ(split.count, static_cast<int>(c.words.size())) << c.text;
    EXPECT_EQ(split.Words(), c.words) << c.text;
    EXPECT_EQ(split.options.statusCode, c.status) << c.text;
  }
}

// Covers the end type taken from the closing mark and the cutting of an overlong sentence.
TEST(WordSplitting, TheSentenceTextAndEndType) {
  const Split blanks("   ");
  EXPECT_EQ(blanks.count, 0);
  EXPECT_EQ(blanks.sentence.SentenceEndType, 'X') << "unchanged";

  const struct {
    const char* text;
    int endType;
  } ends[] = {{"!", 'I'}, {"ABC .", 'D'}, {"ABC ?", 'Q'}, {"ABC ;", 'T'}, {"ABC", 'T'}, {"A", 'T'}};
  // The closing mark decides the type: '!' gives I, '.' gives D and '?' gives Q. A semicolon or no
  // mark at all gives T, so T is also the value for plain text.
  for (const auto& e : ends) {
    EXPECT_EQ(Split(e.text).sentence.SentenceEndType, e.endType) << e.text;
  }

  const std::string longText = "  " + std::string(120, 'a');
  const Split cut(longText);
  // The two leading blanks do not count towards the limit: of the 120 letters 108 are kept, and
  // the status text takes the first 54 of them.
  EXPECT_EQ(std::string(cut.sentence.text), std::string(108, 'a'));
  EXPECT_EQ(std::string(cut.options.statusText), std::string(54, 'a'))
      << "the sentence's start goes with status 162";
}

TEST(WordSplitting, WordsWithoutHangulAreSettled) {
  const struct {
    std::string text;
    // Expected in engine text, unlike the word itself: the EUC-KR word 漢字 gets its Hangul reading
    // 한자 in JOHAB as the stem. For ASCII the two codes look the same.
    std::string stem;
    int pattern;
    char tag;
    char subtag;
  } cases[] = {
      {"ABC", "ABC", 1, 'N', '@'},
      {"!", "!", 35, 'q', 0},
      {",", ",", 35, 'q', 0},
      {"#", "#", 1, 'N', '@'},   // not hard punctuation
      {"!?", "!?", 1, 'N', '@'}, // a run of it
      {K("漢字"), E("한자"), 1, 'N', 0},
      {"\xA1\xDA\xA1\xDA", "\xA1\xDA\xA1\xDA", 35, 'Q', 0},
  };
  for (const auto& c : cases) {
    const Split split(c.text);
    ASSERT_EQ(split.count, 1) << c.text;
    const WordRecord& word = split.sentence.words[0];
    // S marks a word that the splitter has finished itself, with one candidate that is also the
    // selected one. Words left for analysis keep 0 here and have no candidate, as checked further
    // down.
    EXPECT_EQ(word.WordStatus, 'S') << c.text;
    EXPECT_EQ(word.candidateCount, 1) << c.text;
    EXPECT_EQ(word.selectedCount, 1) << c.text;
    EXPECT_EQ(word.order[0], 0) << c.text;
    const WordCandidate& candidate = word.candidates[0];
    EXPECT_EQ(std::string(candidate.stem), c.stem) << c.text;
    EXPECT_EQ(candidate.pattern, c.pattern) << c.text;
    EXPECT_EQ(candidate.tag, c.tag) << c.text;
    EXPECT_EQ(candidate.subtag, c.subtag) << c.text;
    EXPECT_EQ(candidate.category, 10) << c.text;
  }

  // Words with Hangul are left to word analysis.
  for (const std::string& text : {K("학교"), K("3,000원"), K("漢字어")}) {
    const Split split(text);
    ASSERT_EQ(split.count, 1);
    EXPECT_EQ(split.sentence.words[0].WordStatus, 0) << text;
    EXPECT_EQ(split.sentence.words[0].candidateCount, 0) << text;
  }

  // A long Latin word is kept whole as the word and cut to 39 bytes as
  // the stem; a Hanja word is cut between characters.
  const Split latin(std::string(45, 'x'));
  EXPECT_EQ(std::string(latin.sentence.words[0].text), std::string(45, 'x'));
  EXPECT_EQ(std::string(latin.sentence.words[0].candidates[0].stem), std::string(39, 'x'));
  EXPECT_EQ(latin.options.statusCode, kStatusTruncated);
  EXPECT_EQ(std::string(latin.options.statusText), std::string(45, 'x'));
  std::string hanja;
  std::string reading;
  // The 21 Hanja are 42 bytes of input. Their reading is held to 39 bytes, and since each syllable
  // takes two, 19 of them (38 bytes) fit and a twentieth would need 40.
  for (int i = 0; i < 21; ++i) {
    hanja += K("漢");
    if (i < 19) {
      reading += E("한");
    }
  }
  const Split han(hanja);
  EXPECT_EQ(std::string(han.sentence.words[0].candidates[0].stem), reading);
  EXPECT_EQ(han.options.statusCode, kStatusTruncated);
}

TEST(WordSplitting, Limits) {
  EngineOptions options{};
  options.HangulCodeInput = 1;
  // One byte more than the longest word text, for the terminating zero.
  char token[kWordTextBytes + 1];
  int doubleBytes = 0;
  int hanja = 0;

  // 30 syllables: cut after 25 (50 bytes), never inside a character.
  std::string run;
  for (int i = 0; i < 30; ++i) {
    run += K("가");
  }
  // The 60 bytes of the run are cut at 50, and the returned pointer stands at the first byte not
  // taken, so the caller can go on with the remaining five syllables.
  const char* next = NextWordToken(token, run.c_str(), &doubleBytes, &hanja, &options);
  EXPECT_EQ(std::string(token), run.substr(0, 50));
  EXPECT_EQ(doubleBytes, 25);
  EXPECT_EQ(options.statusCode, kStatusWordCut);
  EXPECT_EQ(std::string(next), run.substr(50));
  // With an odd byte in front, the word is cut after 51 bytes.
  options.statusCode = 0;
  // The option record is reused from the call above, so its status had to be cleared first;
  // otherwise the old kStatusWordCut would satisfy the check below.
  const std::string odd = "A" + run;
  NextWordToken(token, odd.c_str(), &doubleBytes, &hanja, &options);
  // One byte for A and 25 syllables of two bytes make 51, so the cut still falls between
  // characters.
  EXPECT_EQ(std::string(token), odd.substr(0, 51));
  EXPECT_EQ(options.statusCode, kStatusWordCut);

  // More than 18 KS symbol pairs: tokens of 36 bytes.
  std::string symbols;
  for (int i = 0; i < 20; ++i) {
    symbols += "\xA1\xDA";
  }
  const Split split(symbols);
  // Twenty pairs are 40 bytes: one token of 36 bytes, then the last two pairs as a token of 4.
  EXPECT_EQ(split.Words(), (Words{symbols.substr(0, 36), symbols.substr(36)}));
  // In another input code only A4 FD is a KS symbol pair: the run is one
  // word of double-byte characters, left to word analysis.
  const Split other(symbols, 0);
  EXPECT_EQ(other.Words(), (Words{symbols}));
  EXPECT_EQ(other.sentence.words[0].WordStatus, 0);
  const Split filler("\xA4\xFD\xA4\xFD" + K("가"), 0);
  // The two A4 FD pairs form a symbol word of their own even under input code 0, so the syllable
  // after them starts a new word.
  EXPECT_EQ(filler.Words(), (Words{"\xA4\xFD\xA4\xFD", K("가")}));

  // A punctuation run stops at 50 bytes.
  const Split punctuation(std::string(60, '!'));
  EXPECT_EQ(punctuation.Words(), (Words{std::string(50, '!'), std::string(10, '!')}));
}

TEST(WordSplitting, InvalidDoubleByteSequences) {
  const struct {
    // The first literal is written in two pieces because A and B are hexadecimal digits and would
    // otherwise be read as part of the escape before them.
    std::string text;
    Words words;
  } cases[] = {
      {"\xC8\x31"
       "AB",
       {"1AB"}},
      {"AB\xC8\x31", {"AB", "1"}},
      {"AB\xB0", {"AB"}},
      {"\xB0", {}},
      {K("가") + "\xB0\x20" + "C", {K("가"), "C"}},
  };
  // A lead byte without a valid trail is dropped, and the byte after it is read again as a
  // character of its own. In C8 31 the 31 is the digit 1 and stays in the text; in B0 20 the 20 is
  // a blank and ends the word.
  for (const auto& c : cases) {
    const Split split(c.text);
    EXPECT_EQ(split.Words(), c.words) << c.text;
    // Two words leave kStatusTwoWords in the other cases, so the invalid-byte status is asserted
    // just where fewer than two words come out.
    if (c.words.size() < 2) {
      EXPECT_EQ(split.options.statusCode, kStatusInvalidDoubleByte) << c.text;
    }
  }
  // A CP949 extension syllable has a trail below 0x80 and is valid.
  const std::string extension = "\x81\x41";
  const Split cp949(extension);
  // The trail 0x41 is also the letter A, so the pair has to be taken as one character before the
  // byte is looked at alone.
  EXPECT_EQ(cp949.Words(), (Words{extension}));
  EXPECT_EQ(cp949.options.statusCode, 0);
}

} // namespace
} // namespace qd::hwr::engine
