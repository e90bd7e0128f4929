// The Korean token stream over a coordinator on the test dictionaries: the
// runs by character class, the engine's words as tokens, dictionary forms,
// stop words, compound components and keywords, and offsets that stay true
// when texts are cut.
#include "qd_korean_morphological_analyzer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine_options.h"
#include "korean_analyzer_fixture.h"

namespace {

using namespace korean_analyzer_test;

// Every token's [start, end) follows the one before, from 0 to the end.
void ExpectTiling(const std::vector<Token>& tokens, std::size_t length) {
  uint32_t at = 0;
  for (const Token& t : tokens) {
    EXPECT_EQ(t.start, at);
    // An empty token would leave the offsets in step, so it has to be ruled out separately.
    EXPECT_GT(t.end, t.start);
    at = t.end;
  }
  // Also covers an empty list, which passes for length 0 alone.
  EXPECT_EQ(at, length);
}

TEST(KoreanAnalyzer, EmptyBufferAndTooSmallResults) {
  Fixture f;
  EXPECT_TRUE(f.Tokens("").empty());
  f.text = U("학교");
  f.analyzer->SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(f.text.data()), 2));
  unsigned short one[1];
  QD_XMA_Result r;
  // One unit leaves no room for text beside the terminator, so the call is refused with -51
  // instead of giving an empty, cut token.
  View(r.token, one, 1);
  EXPECT_EQ(f.analyzer->NextToken(r), -51);
}

// Checks how the two flags move the borders between runs that do not go to the Korean engine.
TEST(KoreanAnalyzer, NumbersLatinAndPunctuation) {
  Fixture f;
  struct Case {
    bool latin;
    bool foreign;
    const char* text;
    std::vector<std::pair<std::string, uint32_t>> tokens;
  };
  // A comma or point stays inside a number when a digit follows, so 1,234.5 is one token, while
  // 1,a falls into three. With the Latin flag off, 3D is split into a number and a letter. With
  // the foreign flag on, punctuation takes the Latin type 16 and the two marks of !! become one
  // token.
  const std::vector<Case> cases = {
      {true, false, "123 ", {{"123", 8}, {" ", 128}}},
      {true, false, "3D", {{"3D", 16}}},
      {false, false, "3D", {{"3", 8}, {"D", 16}}},
      {true, false, "1,234.5", {{"1,234.5", 8}}},
      {true, false, "1,a", {{"1", 8}, {",", 64}, {"a", 16}}},
      {true, false, "!!", {{"!", 64}, {"!", 64}}},
      {true, true, "!!", {{"!!", 16}}},
      {true, false, "ab!", {{"ab", 16}, {"!", 64}}},
      {true, true, "ab!", {{"ab", 16}, {"!", 16}}},
      {true, false, "\t\x01", {{"\t", 128}, {"\x01", 256}}},
  };
  for (const Case& c : cases) {
    // The options stay with the analyzer, so each case sets all of them and inherits nothing from
    // the one before.
    f.Options(true, c.latin, c.foreign);
    const auto tokens = f.Tokens(c.text);
    ASSERT_EQ(tokens.size(), c.tokens.size()) << c.text;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      EXPECT_EQ(tokens[i].text, U(c.tokens[i].first)) << c.text << " " << i;
      EXPECT_EQ(tokens[i].type, c.tokens[i].second) << c.text << " " << i;
    }
    ExpectTiling(tokens, U(c.text).size());
  }
}

TEST(KoreanAnalyzer, KoreanRunsGoToTheEngine) {
  Fixture f;
  // Digits before Hangul go with it to the engine: no numeric token.
  auto tokens = f.Tokens("123개");
  ExpectTiling(tokens, 4);
  ASSERT_FALSE(tokens.empty());
  // Rules out just the numeric token; how the engine divides the run otherwise is left open.
  EXPECT_FALSE(tokens[0].type == 8 && tokens[0].text == u"123");
  // 25 syllables: a run of 20, then one of 5.
  std::string long25;
  for (int i = 0; i < 25; ++i) long25 += "가";
  tokens = f.Tokens(long25);
  ExpectTiling(tokens, 25);
  bool boundaryAt20 = false;
  for (const Token& t : tokens) {
    // The engine may split either run further, but a token that starts before offset 20 and ends
    // after it would have crossed from one run into the other.
    EXPECT_FALSE(t.start < 20 && t.end > 20);
    boundaryAt20 = boundaryAt20 || t.end == 20;
  }
  EXPECT_TRUE(boundaryAt20);
}

TEST(KoreanAnalyzer, WordTokensWithTypesAndDictionaryForms) {
  Fixture f;
  auto tokens = f.Tokens("먹었다 학교에");
  // The blank between the words is a token too, so the second word is at index 2.
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].text, U("먹었다"));
  EXPECT_EQ(tokens[0].type, 2u);
  // The form is the verb's dictionary entry, not a part of the text; for the noun below it is the
  // word without its particle.
  EXPECT_EQ(tokens[0].form, U("먹다"));
  EXPECT_EQ(tokens[2].text, U("학교에"));
  EXPECT_EQ(tokens[2].form, U("학교"));
  // The same word without a buffer for the form: the token still comes, and the form stays empty.
  tokens = f.Tokens("먹었다", 64, false);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_TRUE(tokens[0].form.empty());
}

TEST(KoreanAnalyzer, StopWordsDroppedOrFlagged) {
  Fixture f;
  const std::string stop = qd::hwr::engine::testdir::kStopWord;
  auto tokens = f.Tokens(stop + " 학교");
  // The stop word is dropped by default, so the first token is the blank that followed it, and the
  // tokens no longer tile the text.
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].text, u" ");
  // With IgnoreStopwords off, the word comes back as a token with its flag set, and the offsets
  // tile again.
  f.Options(false, true, false);
  tokens = f.Tokens(stop + " 학교");
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].text, U(stop));
  EXPECT_TRUE(tokens[0].stopword);
  EXPECT_FALSE(tokens[2].stopword);
}

TEST(KoreanAnalyzer, CutTokensKeepTheirTrueOffsets) {
  Fixture f;
  // A capacity of 2 holds one unit and the terminator, so each token longer than one unit is cut.
  const auto tokens = f.Tokens("학교에서 먹었다 abcdef", 2);
  ExpectTiling(tokens, U("학교에서 먹었다 abcdef").size());
  for (const Token& t : tokens) {
    EXPECT_LE(t.text.size(), 1u);
    // A token from 0 to 4 returns -2 with one unit of text, while the blank, one unit long,
    // returns 1. The end offset tells the caller how long the full token was.
    EXPECT_EQ(t.rc, t.end - t.start > 1 ? -2 : 1);
  }
}

// Decomposes the first token of the word, so the word should come out as a single token. The
// result r from NextToken is what DecomposeCompound works on, so the two calls have to follow each
// other on the same buffer.
std::vector<std::u16string> Components(Fixture& f, const std::string& word, int* rc,
                                       unsigned capacity = 8) {
  f.text = U(word);
  f.analyzer->SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(f.text.data()),
                                     static_cast<unsigned>(f.text.size())));
  unsigned short buffer[64];
  QD_XMA_Result r;
  View(r.token, buffer, 64);
  EXPECT_EQ(f.analyzer->NextToken(r), 1);
  std::vector<QD_CompoundComponent> c(capacity);
  // Goes in as the room in the array and comes back as the number of components written, which
  // bounds the loop below.
  unsigned count = capacity;
  *rc = f.analyzer->DecomposeCompound(r, c.data(), count);
  std::vector<std::u16string> out;
  for (unsigned i = 0; i < count; ++i) out.emplace_back(reinterpret_cast<char16_t*>(c[i].text));
  return out;
}

TEST(KoreanAnalyzer, DecomposeCompound) {
  Fixture f;
  int rc = 0;
  // A simple noun is not an error: the list is empty and the code is still 1.
  EXPECT_TRUE(Components(f, "학교", &rc).empty());
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(Components(f, "학교공부", &rc), (std::vector<std::u16string>{U("학교"), U("공부")}));
  EXPECT_EQ(rc, 1);
  // With room for one component the first is still delivered, and -2 tells that more were left
  // out.
  EXPECT_EQ(Components(f, "학교공부", &rc, 1), (std::vector<std::u16string>{U("학교")}));
  EXPECT_EQ(rc, -2);
  unsigned count = 0;
  QD_XMA_Result r;
  // No room at all is refused with -51, unlike an array that is merely too short.
  EXPECT_EQ(f.analyzer->DecomposeCompound(r, nullptr, count), -51);
}

// Works like Components, but asks for the keywords of the first token and pairs each with its
// offset.
std::vector<std::pair<std::u16string, uint32_t>> Keywords(Fixture& f, const std::string& word,
                                                          int* rc) {
  f.text = U(word);
  f.analyzer->SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(f.text.data()),
                                     static_cast<unsigned>(f.text.size())));
  unsigned short buffer[64];
  QD_XMA_Result r;
  View(r.token, buffer, 64);
  EXPECT_EQ(f.analyzer->NextToken(r), 1);
  QD_KeywordComponent k[16];
  // Room for 16 on entry, the number of keywords found on return.
  unsigned count = 16;
  *rc = f.analyzer->GetKeywords(r, k, count);
  std::vector<std::pair<std::u16string, uint32_t>> out;
  for (unsigned i = 0; i < count; ++i) {
    out.emplace_back(reinterpret_cast<char16_t*>(k[i].text), k[i].offset);
  }
  return out;
}

TEST(KoreanAnalyzer, Keywords) {
  Fixture f;
  int rc = 0;
  using List = std::vector<std::pair<std::u16string, uint32_t>>;
  // Offsets count UTF-16 units: 학교 takes units 0 and 1, so 공부 starts at 2.
  EXPECT_EQ(Keywords(f, "학교공부", &rc), (List{{U("학교"), 0}, {U("공부"), 2}}));
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(Keywords(f, "학교에", &rc), (List{{U("학교"), 0}}));
  // A verb's keyword is its dictionary form, which need not occur in the text, and it is placed at
  // the start of the word.
  EXPECT_EQ(Keywords(f, "먹었다", &rc), (List{{U("먹다"), 0}}));
  // One two-syllable keyword whose second syllable is 적, 전, 절 or 젊
  // also gives its first syllable.
  EXPECT_EQ(Keywords(f, "목적", &rc), (List{{U("목적"), 0}, {U("목"), 0}}));
  // Without position bytes in the entries every keyword is at offset 0.
  f.coordinator->GetPrivate()->MorphOutputStyleForm = 1;
  EXPECT_EQ(Keywords(f, "학교공부", &rc), (List{{U("학교"), 0}, {U("공부"), 2}}));
  EXPECT_EQ(Keywords(f, "학교에", &rc), (List{{U("학교"), 0}}));
  unsigned count = 0;
  QD_XMA_Result r;
  QD_KeywordComponent k[1];
  EXPECT_EQ(f.analyzer->GetKeywords(r, k, count), -51);
}

TEST(KoreanAnalyzer, InvalidCoordinatorGivesAnInvalidAnalyzer) {
  QD_HVQ_OptionSet set; // no dictionary path: the coordinator is not valid
  QD_HVQ_Coordinator coordinator(set);
  ASSERT_FALSE(coordinator.IsValid());
  QD_KoreanMorphologicalAnalyzer analyzer(coordinator);
  EXPECT_FALSE(analyzer.IsValid());
  // The analyzer reports a message of its own and does not pass on the coordinator's.
  EXPECT_STREQ(reinterpret_cast<const char*>(analyzer.GetLastErrorString()),
               "Unable to create internal analyzer instance.");
  std::u16string text = u"abc";
  analyzer.SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(text.data()), 3));
  unsigned short buffer[8];
  QD_XMA_Result r;
  View(r.token, buffer, 8);
  // The buffer was set without complaint, so the refusal shows up here, with the same code as a
  // result that is too small.
  EXPECT_EQ(analyzer.NextToken(r), -51);
}

} // namespace

namespace {

// 꼀 (U+AF00) has no KS X 1001 code; the engine text carries it as an
// escape whose last byte is 0, which would end the text there.
TEST(KoreanAnalyzer, AUnitWhoseEscapeHoldsANulStandsAlone) {
  Fixture f;
  // The three escaped bytes are the UTF-8 form of U+AF00, one unit between two words of two.
  const auto tokens = f.Tokens("학교\xEA\xBC\x80학교");
  ExpectTiling(tokens, 5);
  // The text goes to the engine in parts around this unit, so both words beside it are still found
  // whole and the offsets continue past it.
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].text, U("학교"));
  EXPECT_EQ(tokens[1].text, std::u16string(1, u'\xAF00'));
  EXPECT_EQ(tokens[1].type, 4u);
  EXPECT_EQ(tokens[2].text, U("학교"));
}

} // namespace
