// The token record of a Japanese morpheme: its type, normalised and
// dictionary forms and part-of-speech codes, one table per concern.
#include "ja_analyzer/japanese_morpheme.h"
#include "japanese_morpheme_maker.h"
#include "qd_token_allocator.h"
#include "qd_xma_result.h"
#include "qd_xma_result_allocator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qdtest::JaMorphemeMaker;
using qdtest::JaWord;

// One pair of allocators serves a whole test. CreateResult takes the record from one and its text
// buffers from the other, so both must outlive the results that are read.
struct Records {
  QD_XMA_Result_Allocator results{8};
  QD_TokenAllocator tokens{8};
};

// Asks HasDictionaryForm first and returns a visible marker when there is none, so a table can
// expect a missing form and a failure prints it plainly. The string is built from buffer and
// length, so no terminator is needed.
std::u16string Form(const QD_XMA_Result* r) {
  if (!r->HasDictionaryForm()) return u"<none>";
  return std::u16string(reinterpret_cast<const char16_t*>(r->dictionaryForm.buffer),
                        r->dictionaryForm.length);
}

// The part of speech decides first for numerals: 0x1000 gives 8 even for the letters abc. A 0x400
// word is typed by its characters, so 123 also gives 8, while word gives 16 and the kanji and kana
// words give 2.
TEST(JapaneseMorphemeResults, Type) {
  struct Case {
    const char* name;
    JaWord word;
    uint32_t type;
  };
  // The last three rows share the part of speech 0x4000000 and differ in the second field. With
  // 0x4000 the type is 4 although the text is kanji; with 0x40000 the characters decide again, 2
  // for kanji and 16 for Latin letters.
  const Case cases[] = {
      {"numeral of kanji", {u"三十", {0x1000, 0, 0, 0, {}}}, 8},
      {"numeral of letters", {u"abc", {0x1000, 0, 0, 0, {}}}, 8},
      {"two spaces", {u"  ", {0, 0, 0, 0, {}}}, 128},
      {"lone middle dot", {u"・", {0, 0, 0, 0, {}}}, 64},
      {"kanji word", {u"東京", {0x400, 0, 0, 0, {}}}, 2},
      {"hiragana word", {u"ひらがな", {0x400, 0, 0, 0, {}}}, 2},
      {"katakana word", {u"テレビ", {0x400, 0, 0, 0, {}}}, 2},
      {"Latin word", {u"word", {0x400, 0, 0, 0, {}}}, 16},
      {"digits", {u"123", {0x400, 0, 0, 0, {}}}, 8},
      {"plus", {u"+", {0x400, 0, 0, 0, {}}}, 64},
      {"unknown word", {u"東京", {0x4000000, 0x4000, 0, 0, {}}}, 4},
      {"user word in kanji", {u"東京", {0x4000000, 0x40000, 0, 0, {}}}, 2},
      {"user word in Latin", {u"qd", {0x4000000, 0x40000, 0, 0, {}}}, 16},
  };
  JaMorphemeMaker maker;
  Records r;
  for (const Case& c : cases) {
    const QD_XMA_Result* result = maker.Make(c.word)->CreateResult(&r.results, &r.tokens);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetType(), c.type) << c.name;
    // Make gives each word a text of its own, so the token spans it whole: start 0 and end at the
    // count of UTF-16 units, 3 for 123.
    EXPECT_EQ(result->GetTokenStart(), 0u) << c.name;
    EXPECT_EQ(result->GetTokenEnd(), c.word.text.size()) << c.name;
    // The token keeps the text as it was written. Normalising shows up in the dictionary form,
    // which the next test reads.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(result->token.buffer),
                             result->token.length),
              c.word.text)
        << c.name;
  }
}

// Two sources feed the same field: number and middle-dot normalising, which needs the option bit,
// and verb endings, which appear in rows whose options are 0.
TEST(JapaneseMorphemeResults, NormalisedAndDictionaryForms) {
  constexpr uint32_t kNormalize = QD_JapaneseMorpheme::kNormalizeResultToken;
  struct Case {
    const char* name;
    JaWord word;
    std::u16string form;
  };
  // With the option set, 1,000 loses its separator and becomes 1000, and fullwidth digits become
  // ASCII; a slash of either width leaves the record without a form. The middle dot is dropped
  // from a 0x400 word but not from the unknown class. A suffix gets a form only for some
  // conjugation bits: 0x800 and 0x40000 do, 0x4 does not.
  const Case cases[] = {
      {"numeral with a slash", {u"1,000/2", {0x1000, 0, 0, 0, {}}, kNormalize}, u"<none>"},
      {"numeral with a fullwidth slash",
       {u"1,000\uFF0F2", {0x1000, 0, 0, 0, {}}, kNormalize},
       u"<none>"},
      {"numeral with a group separator", {u"1,000", {0x1000, 0, 0, 0, {}}, kNormalize}, u"1000"},
      {"fullwidth numeral", {u"\uFF11\uFF12", {0x1000, 0, 0, 0, {}}, kNormalize}, u"12"},
      {"digits typed by their characters", {u"1,000", {0x400, 0, 0, 0, {}}, kNormalize}, u"1000"},
      {"numeral without normalising", {u"1,000", {0x1000, 0, 0, 0, {}}}, u"<none>"},
      {"katakana words joined by a middle dot",
       {u"テレビ・カメラ", {0x400, 0, 0, 0, {}}, kNormalize},
       u"テレビカメラ"},
      {"katakana unknown with a middle dot",
       {u"テレビ・カメラ", {0x4000000, 0x4000, 0, 0, {}}, kNormalize},
       u"<none>"},
      {"one-row stem", {u"見", {0x80000, 0, 0, 0, {}}}, u"見る"},
      {"K2 inflection suffix", {u"き", {0x20, 0x1000, 0x800, 0, {}}}, u"来る"},
      {"S inflection suffix", {u"し", {0x20, 0x1000, 0x40000, 0, {}}}, u"する"},
      {"other suffix", {u"か", {0x20, 0x1000, 0x4, 0, {}}}, u"<none>"},
      {"plain noun", {u"東京", {0x400, 0, 0, 0, {}}}, u"<none>"},
  };
  JaMorphemeMaker maker;
  Records r;
  for (const Case& c : cases) {
    const QD_XMA_Result* result = maker.Make(c.word)->CreateResult(&r.results, &r.tokens);
    EXPECT_EQ(Form(result), c.form) << c.name;
  }
}

// A five-row stem of one character joined with a two-character ending of
// its class: the dictionary form is the stem and the rule's ending.
TEST(JapaneseMorphemeResults, JoinedVerbGetsStemAndEnding) {
  // MakeRun lays both pieces in one text, so the joined morpheme can span them by length alone: 1
  // unit plus 2 gives 3.
  JaMorphemeMaker maker;
  Records r;
  const auto run =
      maker.MakeRun({{u"書", {0x100000, 0, 0x4, 0, {}}}, {u"きま", {0x20, 0x1000, 0x4, 0, {}}}});
  int rule = 0, table = 0;
  // Joinable fills in rule and table, and Join must get those same two values, so this has to
  // succeed before the join.
  ASSERT_TRUE(run[0]->Joinable(run[1], rule, table));
  // The join changes the morpheme it is called on, so it is done on a copy and the run stays as it
  // was made.
  QD_JapaneseMorpheme* verb = run[0]->Copy(&maker.allocator());
  verb->Join(run[1], rule, table, nullptr);
  ASSERT_EQ(verb->Length(), 3u);
  const QD_XMA_Result* result = verb->CreateResult(&r.results, &r.tokens);
  // The form has 2 units although the token covers 3: the ending comes from the rule and not from
  // the text.
  EXPECT_EQ(Form(result), u"書く");
  EXPECT_EQ(result->GetTokenEnd(), 3u);
}

// Texts of 1 to 10 units live in the token allocator's pools, longer ones
// on the heap: a block given back to the 10-unit pool is the next one a
// 10-unit token takes, and an 11-unit token leaves it there.
TEST(JapaneseMorphemeResults, TokenBuffers) {
  JaMorphemeMaker maker;
  Records r;
  // Taking a block and giving it straight back leaves a known address at the front of the 10-unit
  // pool, which the checks below compare against.
  unsigned short* block = r.tokens.Take(10);
  r.tokens.Give(block, 10);
  // The 11-unit token has to be made before the 10-unit one. In the other order the block would
  // already be in use, and a different address would prove nothing.
  const QD_XMA_Result* eleven =
      maker.Make(u"あいうえおかきくけこさ", 0x400)->CreateResult(&r.results, &r.tokens);
  ASSERT_EQ(eleven->token.length, 11u);
  EXPECT_NE(eleven->token.buffer, block);
  const QD_XMA_Result* ten =
      maker.Make(u"あいうえおかきくけこ", 0x400)->CreateResult(&r.results, &r.tokens);
  ASSERT_EQ(ten->token.length, 10u);
  EXPECT_EQ(ten->token.buffer, block);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(ten->token.buffer), 10),
            u"あいうえおかきくけこ");
  // The heap buffer is the caller's to give back.
  r.tokens.Give(eleven->token.buffer, eleven->token.length);
}

// The record splits what the morpheme keeps in one list: the count has its own field and the array
// holds only the lengths, here 2 and 2 for four characters. The id is -1 because the maker stores
// no dictionary index. Without components the count is 0 and the pointer null.
TEST(JapaneseMorphemeResults, PartsAndDictionaryId) {
  JaMorphemeMaker maker;
  Records r;
  const QD_XMA_Result* compound =
      maker.Make({u"東京学校", {0x400, 0, 0, 0, {2, 2}}})->CreateResult(&r.results, &r.tokens);
  ASSERT_EQ(compound->compoundPatternCount, 2);
  EXPECT_EQ(compound->compoundPattern[0], 2);
  EXPECT_EQ(compound->compoundPattern[1], 2);
  EXPECT_EQ(compound->GetDictID(), -1);
  const QD_XMA_Result* single =
      maker.Make({u"東京", {0x400, 0, 0, 0, {}}})->CreateResult(&r.results, &r.tokens);
  EXPECT_EQ(single->compoundPatternCount, 0);
  EXPECT_EQ(single->compoundPattern, nullptr);
}

TEST(JapaneseMorphemeResults, PartsOfSpeech) {
  struct Case {
    uint32_t pos, subpos, conjug, primary, secondary;
  };
  // Attributes are bits, and where several are set the earlier test wins: 0x180000 is 0x80000 plus
  // 0x100000 and yields 0x20, as 0x80000 does alone. The suffix 0x20 becomes a verb code only with
  // 0x1000 and conjugation 0x800 or 0x40000, the same suffixes that get a verb as dictionary form
  // above.
  const Case cases[] = {
      {0x1, 0, 0, 16, 0},
      {0x2, 0, 0, 16, 0},
      {0x4, 0, 0, 1, 2},
      {0x8, 0, 0, 64, 0},
      {0x10, 0, 0, 0x2000, 0},
      {0x20, 0, 0, 0x2000, 0},
      {0x20, 0x1000, 0x800, 0x20, 0x200000},
      {0x20, 0x1000, 0x40000, 0x20, 0x200000},
      {0x20, 0x1000, 0x4, 0x2000, 0},
      {0x40, 0, 0, 0x2000, 0x400000},
      {0x80, 0, 0, 0x2000, 0x800000},
      {0x100, 0, 0, 0x8000, 0},
      {0x200, 0, 0, 0x200, 0},
      {0x400, 0, 0, 1, 0},
      {0x800, 0, 0, 1, 0},
      {0x1000, 0, 0, 4, 0},
      {0x2000, 0, 0, 2, 0},
      {0x2000, 0x80000, 0, 2, 0x20},
      {0x2000, 0x100000, 0, 2, 0x100},
      {0x2000, 0x200000, 0, 2, 0x200},
      {0x2000, 0x400000, 0, 2, 0x40},
      {0x2000, 0x800000, 0, 2, 0x80},
      {0x2000, 0x1000000, 0, 2, 0x800},
      {0x2000, 0x2000000, 0, 2, 0x1000},
      {0x2000, 0x4000000, 0, 2, 0x2000},
      {0x2000, 0x180000, 0, 2, 0x20},
      {0x4000, 0, 0, 8, 0},
      {0x8000, 0, 0, 1, 4},
      {0x10000, 0, 0, 0x20000, 0},
      {0x20000, 0, 0, 0x800, 0},
      {0x40000, 0, 0, 0x20, 0},
      {0x80000, 0, 0, 0x20, 0x40000},
      {0x100000, 0, 0, 0x20, 0x80000},
      {0x200000, 0, 0, 1, 1},
      {0x400000, 0, 0, 0x20, 0x100000},
      {0x800000, 0, 0, 0x20, 0x200000},
      {0x1000000, 0, 0, 0x2000, 0},
      {0x2000000, 0, 0, 0x2000, 0},
      {0x4000000, 0, 0, 0x20000, 0},
      {0x5, 0, 0, 16, 0}, // the first test that holds decides
  };
  JaMorphemeMaker maker;
  // One record is reused for all rows, so the mapping has to write its fields even when the value
  // is 0. Row 0x4 leaves a secondary code of 2, and the next row, 0x8, expects 0.
  QD_XMA_Result record;
  for (const Case& c : cases) {
    maker.Make(u"語", c.pos, c.subpos, c.conjug)->map_pos_information(&record);
    EXPECT_EQ(record.GetPrimaryPOS(), c.primary) << std::hex << c.pos << " " << c.subpos;
    EXPECT_EQ(record.GetSecondaryPOS(), c.secondary) << std::hex << c.pos << " " << c.subpos;
    // The third field carries the analyzer's own part-of-speech bits unmapped.
    EXPECT_EQ(record.GetUndefined(), c.pos);
  }
}

} // namespace
