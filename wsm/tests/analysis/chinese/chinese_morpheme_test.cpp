// The Chinese morpheme as a token record: the part-of-speech mapping (every
// row, with its precedence), the token type, the token text, the compound
// pattern and the maybe-compound flag; Copy and Reset; and the sizes of the
// allocator's regions, counted in heap allocations.
#include "analysis/framework/allocation_counter.h"
#include "qd_chinese_dictionary.h"
#include "qd_chinese_language_support.h"
#include "qd_chinese_morpheme.h"
#include "qd_token_allocator.h"
#include "qd_xma_result_allocator.h"
#include "support/zh_lattice_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qdwsmtest::U;
using WordInfo = QD_Dictionary::WordInfo;

// Builds a dictionary hit by hand, so a test can choose the exact words of its sense. The info
// holds only the pointer, so the array behind sense must live as long as whatever reads the hit.
// As the tests below use it, that array is part of speech, second word, cost class, number of
// components and then one length per component.
WordInfo InfoOver(const uint32_t* sense, unsigned length, bool user) {
  WordInfo info{};
  info.length = length;
  info.value = sense;
  info.format = 2;
  info.setIndex = 0xFFFF;
  QD_ChineseWordInfo::SetUserDictionary(info, user);
  return info;
}

// A record made by CreateResult, with its text given back when it goes.
class Record {
 public:
  // Both allocators are held by reference and used again in the destructor, so they must outlive
  // the Record. In these tests they are fixture members, which go after the locals of a test body.
  Record(const QD_ChineseMorpheme* m, QD_XMA_Result_Allocator& results, QD_TokenAllocator& tokens)
      : results_(results), tokens_(tokens), record_(m->CreateResult(&results, &tokens)) {}
  ~Record() {
    // The order matters: the buffer and its length are read through the record, so the text goes
    // back before the record is recycled.
    tokens_.Give(record_->token.buffer, record_->token.length);
    results_.Recycle(record_);
  }
  const QD_XMA_Result* operator->() const { return record_; }
  // Takes the length from the token rather than looking for a terminating zero, so a wrong length
  // shows up as wrong text.
  std::u16string Text() const {
    return std::u16string(reinterpret_cast<const char16_t*>(record_->token.buffer),
                          record_->token.length);
  }

 private:
  QD_XMA_Result_Allocator& results_;
  QD_TokenAllocator& tokens_;
  QD_XMA_Result* record_;
};

class ChineseMorphemeTest : public ::testing::Test {
 protected:
  // Only a pointer into text and its length are passed on. A test that reads the text back later
  // therefore keeps it in a named string; the tests that pass a temporary look at the part of
  // speech alone.
  QD_ChineseMorpheme* Make(const std::u16string& text, uint32_t pos, uint32_t second = 0,
                           uint32_t cost = 1) {
    return support_.CreateMorpheme(U(text), static_cast<unsigned>(text.size()), pos, second, cost,
                                   &allocator_);
  }

  QD_WUX_InstanceOptions options_;
  // Built from options_, so it has to be declared after it: members are initialised in order of
  // declaration.
  QD_ChineseLanguageSupport support_{options_};
  QD_ChineseMorphemeAllocator allocator_{50};
  QD_XMA_Result_Allocator results_{10};
  QD_TokenAllocator tokens_{10};
};

// The row numbers are labels of this table, not something the mapping reports. The values show the
// precedence: 0x1 | 0x400 gives 16 as 0x1 alone does, not the 4 of 0x400.
TEST_F(ChineseMorphemeTest, PartOfSpeechMappingReachesEveryRowInOrder) {
  struct Case {
    int row;
    uint32_t pos, second, primary, secondary;
  };
  // For 0x80 and 0x800 the second word chooses the row, again by precedence. With 0x800, 0x10 |
  // 0x2 gives 1024, so 0x10 is tested before 0x2. With 0x80 there is no row for 0x10, so 0x80 |
  // 0x800 with 0x10 falls to row 11 and gives 1 and 8. A part of speech of 0 ends in the last row.
  const Case cases[] = {
      {1, 0x1, 0, 16, 0},
      {1, 0x1 | 0x400, 0, 16, 0}, // the first row that applies
      {2, 0x2, 0, 64, 0},
      {3, 0x4, 0, 0x10000, 0},
      {4, 0x8, 0, 8192, 0},
      {5, 0x10, 0, 0x8000, 0},
      {6, 0x20, 0, 512, 0},
      {7, 0x40, 0, 0x4000, 0},
      {8, 0x80, 0x4, 2, 32},
      {8, 0x80, 0x4 | 0x8, 2, 32}, // 0x4 before 0x8
      {9, 0x80, 0x8, 2, 64},
      {9, 0x80, 0x1, 2, 64},
      {9, 0x80, 0x1 | 0x2, 2, 64},
      {10, 0x80, 0x2, 2, 128},
      {11, 0x80, 0, 1, 8},
      {11, 0x80 | 0x800, 0x10, 1, 8}, // 0x80 rows come first
      {12, 0x100, 0, 1, 0},
      {13, 0x200, 0, 4096, 0},
      {14, 0x400, 0, 4, 0},
      {15, 0x800, 0x4, 2, 32},
      {15, 0x800, 0x4 | 0x10, 2, 32},
      {16, 0x800, 0x8, 2, 64},
      {16, 0x800, 0x1, 2, 64},
      {17, 0x800, 0x10, 2, 1024},
      {17, 0x800, 0x10 | 0x2, 2, 1024},
      {18, 0x800, 0x2, 2, 128},
      {19, 0x800, 0, 2, 0},
      {19, 0x800, 0x20000000, 2, 0},
      {20, 0x1000, 0, 8, 0},
      {21, 0x2000, 0, 1, 16},
      {21, 0x8000000, 0, 1, 16},
      {22, 0x4000, 0, 512, 0},
      {23, 0x8000, 0, 2048, 0},
      {24, 0x10000, 0, 128, 0},
      {25, 0x20000, 0, 0x20000, 0},
      {26, 0x40000, 0, 32, 0},
      {27, 0x80000, 0, 8192, 0},
      {27, 0x100000, 0, 8192, 0},
      {28, 0x200000, 0, 32, 0},
      {29, 0x400000, 0, 8192, 0},
      {29, 0x800000, 0, 8192, 0},
      {29, 0x1000000, 0, 8192, 0},
      {30, 0x2000000, 0, 0x20000, 0},
      {30, 0x10000000, 0, 0x20000, 0},
      {30, 0x40000000, 0, 0x20000, 0},
      {30, 0, 0, 0x20000, 0},
  };
  // 31 entries let a row number serve as the index; entry 0 stays unused.
  std::vector<bool> reached(31, false);
  for (const Case& c : cases) {
    const QD_ChineseMorpheme* m = Make(u"词", c.pos, c.second);
    QD_XMA_Result record;
    m->map_pos_information(&record);
    EXPECT_EQ(record.primaryPOS, c.primary) << "row " << c.row << " pos " << std::hex << c.pos;
    EXPECT_EQ(record.secondaryPOS, c.secondary) << "row " << c.row << " pos " << std::hex << c.pos;
    // The record also carries the unmapped part of speech, which keeps apart words that share a
    // row: 0x2000 and 0x8000000 both map to 1 and 16, but the first leaves 0x2000 here and the
    // second 8192.
    const uint32_t undefined = c.pos == 0x8000000 ? 8192 : c.pos;
    EXPECT_EQ(record.undefined, undefined) << "row " << c.row;
    reached[c.row] = true;
  }
  // Guards the table itself: if a case is deleted and its row has no other, the test fails instead
  // of silently covering less.
  for (int row = 1; row <= 30; ++row) EXPECT_TRUE(reached[row]) << "row " << row;

  // Only the exact date word has undefined 8192.
  QD_XMA_Result record;
  Make(u"词", 0x8000000 | 0x2000)->map_pos_information(&record);
  EXPECT_EQ(record.undefined, 0x8000000u | 0x2000u);
}

// Unlike the mapping, which picks the first matching bit, the type compares the whole word. 0x400
// alone is numeric, but 0x400 | 0x1 is a known word. The separator flag wins over the part of
// speech: 0x20000 would be an unknown word without it.
TEST_F(ChineseMorphemeTest, TokenTypeFollowsTheWholePartOfSpeechWord) {
  struct Case {
    uint32_t pos;
    bool separator;
    uint32_t type;
  };
  const Case cases[] = {
      {0x20000, true, QD_XMA_RESULT_INTERSTUFF_WS},
      {0x40000000, false, QD_XMA_RESULT_INTERSTUFF_PUNCT},
      {0x20000000, false, QD_XMA_RESULT_FOREIGN_WORD},
      {0x400, false, QD_XMA_RESULT_NUMERIC_WORD},
      {0x20000, false, QD_XMA_RESULT_UNKNOWN_WORD},
      {0x1, false, QD_XMA_RESULT_KNOWN_WORD},
      {0x400 | 0x1, false, QD_XMA_RESULT_KNOWN_WORD},
      {0x10000000, false, QD_XMA_RESULT_KNOWN_WORD},
      {0x40000000 | 0x1, false, QD_XMA_RESULT_KNOWN_WORD},
  };
  for (const Case& c : cases) {
    QD_ChineseMorpheme* m = Make(u"词", c.pos);
    // Set in both directions, so the outcome does not depend on the flag CreateMorpheme leaves
    // behind.
    m->SetSeparatorWord(c.separator);
    QD_XMA_Result record;
    m->classify_type(&record);
    EXPECT_EQ(record.type, c.type) << std::hex << c.pos << " separator " << c.separator;
  }
}

TEST_F(ChineseMorphemeTest, RecordTextLeavesOutSeparatorsExceptInSeparatorWords) {
  const std::u16string spaces = u"  ";
  {
    Record r(support_.CreateSeparatorMorpheme(U(spaces), 2, &allocator_), results_, tokens_);
    EXPECT_EQ(r->type, QD_XMA_RESULT_INTERSTUFF_WS);
    EXPECT_EQ(r.Text(), u"  ");
  }
  {
    // Not a separator word: nothing would be left, so the units stay.
    Record r(Make(spaces, 0x20000, 0, 0), results_, tokens_);
    EXPECT_EQ(r->type, QD_XMA_RESULT_UNKNOWN_WORD);
    EXPECT_EQ(r.Text(), u"  ");
  }
  const std::u16string zhongGuo = u"中 国";
  Record r(Make(zhongGuo, 0x1000), results_, tokens_);
  EXPECT_EQ(r.Text(), u"中国");
  EXPECT_EQ(r->token.length, 2u);
  // Start and end count units of the scanned text, not of the cleaned token: 中, space and 国 make
  // an end of 3 while the token holds 2 units. A caller that took the token length for the extent
  // would lose its place in the text.
  EXPECT_EQ(r->start, 0u);
  EXPECT_EQ(r->end, 3u);
  EXPECT_EQ(r->type, QD_XMA_RESULT_KNOWN_WORD);
  EXPECT_EQ(r->primaryPOS, 8u);

  // Eight units, of which two remain: separators go at the front, in the middle and at the end,
  // whether tab, ideographic space, line separator, no-break space or line break.
  const std::u16string mixed = u"\t中\u3000\u2028国\u00A0\r\n";
  Record every(Make(mixed, 0x1), results_, tokens_);
  EXPECT_EQ(every.Text(), u"中国");
  EXPECT_EQ(every->end, mixed.size());
}

TEST_F(ChineseMorphemeTest, NumericPseudoDictionaryWordMakesANumericRecord) {
  int rc = 0;
  std::unique_ptr<QD_Dictionary> numeric(
      QD_ChineseDictionary::Create(QD_ChineseDictionary::kNumericPath, false, rc));
  const std::u16string text = u"2008";
  WordInfo hits[6] = {};
  // In and out: the room in hits before the call, the number of hits found after it.
  unsigned count = 6;
  ASSERT_TRUE(numeric->FindAllMatches(U(text), 4, &options_, hits, count, nullptr));
  ASSERT_EQ(count, 1u);
  WordInfo info = hits[0];
  // The morpheme wants a pointer to a sense, while the hit points to a whole word record, whose
  // senses start one word in. The pointer leads into memory reached through the dictionary, so
  // numeric stays alive to the end of the test.
  info.value = QD_ChineseWordInfo::Record(hits[0]) + 1; // its one sense
  const QD_ChineseMorpheme* m = support_.CreateMorpheme(U(text), info, &allocator_);
  Record r(m, results_, tokens_);
  EXPECT_EQ(r->type, 8u);
  EXPECT_EQ(r->primaryPOS, 4u);
  EXPECT_EQ(r->secondaryPOS, 0u);
  EXPECT_EQ(r->undefined, 0x400u);
  EXPECT_EQ(r->compoundPattern, nullptr);
  EXPECT_EQ(r->compoundPatternCount, 0u);
  EXPECT_FALSE(r->maybeCompound);
  EXPECT_EQ(m->GetOptionBits(), 0u);
  EXPECT_FALSE(m->IsSeparatorWord());
}

// A pattern with real lengths sets the flag even for a user word. Without one, the flag needs
// 0x800 with second word 2, or exactly 0x100; the user-dictionary case shows that the name then
// loses it.
TEST_F(ChineseMorphemeTest, MaybeCompoundAndCompoundPatterns) {
  struct Case {
    const char* what;
    std::vector<uint32_t> sense;
    bool user;
    bool maybeCompound;
    std::vector<uint8_t> pattern;
  };
  const Case cases[] = {
      {"person name, second word 2", {0x800, 2, 1, 0}, false, true, {}},
      {"the same from a user dictionary", {0x800, 2, 1, 0}, true, false, {}},
      {"person name, second word 1", {0x800, 1, 1, 0}, false, false, {}},
      {"part of speech 0x100", {0x100, 0, 1, 0}, false, true, {}},
      {"0x100 with another bit", {0x101, 0, 1, 0}, false, false, {}},
      {"text-lexicon word 0x10000000", {0x10000000, 0, 1, 0}, false, false, {}},
      {"one component of length 0", {0x100, 0, 1, 1, 0}, false, true, {}},
      {"pattern [2, 1, 1]", {0x1, 0, 1, 2, 1, 1}, false, true, {1, 1}},
      {"pattern from a user dictionary", {0x1, 0, 1, 2, 2, 1}, true, true, {2, 1}},
      {"low bytes of the lengths", {0x1, 0, 1, 2, 0x101, 2}, false, true, {1, 2}},
  };
  const std::u16string text = u"研究生院";
  for (const Case& c : cases) {
    const QD_ChineseMorpheme* m =
        support_.CreateMorpheme(U(text), InfoOver(c.sense.data(), 3, c.user), &allocator_);
    Record r(m, results_, tokens_);
    EXPECT_EQ(r->maybeCompound, c.maybeCompound) << c.what;
    // Must stop the case on a mismatch, because the next check reads as many bytes from the record
    // as the expected pattern has.
    ASSERT_EQ(r->compoundPatternCount, c.pattern.size()) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(r->compoundPattern, r->compoundPattern + c.pattern.size()),
              c.pattern)
        << c.what;
    // An empty pattern is a null pointer, not an array of length 0; the single component of length
    // 0 also ends up here.
    if (c.pattern.empty()) {
      EXPECT_EQ(r->compoundPattern, nullptr) << c.what;
    }
  }
}

TEST_F(ChineseMorphemeTest, CopyOwnsItsPatternAndSenseAndKeepsTheFlags) {
  const uint32_t sense[] = {0x1, 0, 4, 2, 1, 1};
  const std::u16string text = u"中国人";
  WordInfo info = InfoOver(sense, 2, true);
  QD_ChineseWordInfo::SetAtomic(info, true);
  QD_ChineseMorpheme* source = support_.CreateMorpheme(U(text), info, &allocator_);
  // These setters move the flags away from their defaults, so a Copy that forgot one of them would
  // be noticed.
  source->Invalidate();
  source->SetSeparatorWord(true);
  source->SetOptionBits(1);
  // Inside a morpheme the pattern starts with its count: two components of one unit are stored as
  // 2, 1, 1. The result record splits this into compoundPatternCount 2 and the lengths 1, 1.
  const std::vector<uint8_t> expected{2, 1, 1};
  ASSERT_NE(source->GetCompoundPattern(), nullptr);

  QD_ChineseMorpheme* copy = source->Copy(&allocator_);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, source);
  ASSERT_NE(copy->GetCompoundPattern(), nullptr);
  EXPECT_NE(copy->GetCompoundPattern(), source->GetCompoundPattern());
  EXPECT_EQ(std::vector<uint8_t>(copy->GetCompoundPattern(), copy->GetCompoundPattern() + 3),
            expected);
  EXPECT_EQ(copy->Word(), source->Word());
  EXPECT_EQ(copy->Length(), 2u);
  EXPECT_TRUE(copy->IsInvalid());
  EXPECT_TRUE(copy->IsSeparatorWord());
  EXPECT_EQ(copy->GetOptionBits(), 1u);
  EXPECT_TRUE(QD_ChineseWordInfo::IsAtomic(copy->GetWordInfo()));
  EXPECT_TRUE(QD_ChineseWordInfo::IsUserDictionary(copy->GetWordInfo()));
  EXPECT_EQ(QD_ChineseWordInfo::DictionaryIndex(copy->GetWordInfo()), -1);
  EXPECT_EQ(copy->GetWordInfo().format, 2u);
  // A sense of its own with the current attributes and no components.
  ASSERT_NE(copy->GetSense(), sense + 0);
  EXPECT_EQ(std::vector<uint32_t>(copy->GetSense(), copy->GetSense() + 4),
            (std::vector<uint32_t>{0x1, 0, 4, 0}));

  // Resetting the source first makes the last pattern check meaningful: a copy that shared the
  // source's array could not be relied on to still read 2, 1, 1.
  source->Reset();
  EXPECT_EQ(source->GetCompoundPattern(), nullptr);
  EXPECT_EQ(source->GetPatternKind(), QD_Morpheme::PatternKind::kNotGiven);
  EXPECT_EQ(source->GetPartOfSpeech(), 0x20000u);
  EXPECT_EQ(source->GetCostClass(), 0u);
  EXPECT_FALSE(source->IsInvalid());
  EXPECT_FALSE(source->IsSeparatorWord());
  EXPECT_EQ(std::vector<uint8_t>(copy->GetCompoundPattern(), copy->GetCompoundPattern() + 3),
            expected);

  // The reserved kinds copy as they are.
  const uint32_t single[] = {0x1, 0, 1, 1, 0};
  QD_ChineseMorpheme* empty =
      support_.CreateMorpheme(U(text), InfoOver(single, 2, false), &allocator_);
  EXPECT_EQ(empty->Copy(&allocator_)->GetPatternKind(), QD_Morpheme::PatternKind::kSingleEmpty);
  EXPECT_EQ(Make(text, 0x1)->Copy(&allocator_)->GetPatternKind(),
            QD_Morpheme::PatternKind::kNotGiven);
}

TEST_F(ChineseMorphemeTest, ConstructionAndTheBaseForms) {
  const QD_ChineseMorpheme empty;
  EXPECT_EQ(empty.Word(), nullptr);
  EXPECT_EQ(empty.Length(), 0u);
  EXPECT_EQ(empty.GetPartOfSpeech(), 0x20000u);
  EXPECT_EQ(empty.GetSecondWord(), 0u);
  EXPECT_EQ(empty.GetCostClass(), 0u);
  EXPECT_EQ(QD_ChineseWordInfo::DictionaryIndex(empty.GetWordInfo()), -1);
  EXPECT_EQ(empty.Language(), 2);
  EXPECT_EQ(empty.CreateResult(), nullptr);
  EXPECT_EQ(empty.Copy(static_cast<QD_MorphemeAllocator*>(nullptr)), nullptr);
  int index = 7;
  // The casts select the overloads that take the base types. Those give neutral answers: no copy,
  // not joinable, modifier 0.
  EXPECT_FALSE(empty.Joinable(static_cast<const QD_Morpheme*>(&empty), index));
  EXPECT_EQ(empty.CalculateAdjacencyModifier(static_cast<const QD_Morpheme*>(&empty)), 0);

  // The constructor over a hit takes the attributes but builds no pattern.
  const uint32_t sense[] = {0x2, 5, 8, 2, 1, 1};
  const std::u16string text = u"中国";
  // The sense lists two components, yet the pattern kind stays kNotGiven; patterns appear when the
  // word is made through CreateMorpheme.
  const QD_ChineseMorpheme direct(U(text), InfoOver(sense, 2, false), true);
  EXPECT_EQ(direct.GetPartOfSpeech(), 0x2u);
  EXPECT_EQ(direct.GetSecondWord(), 5u);
  EXPECT_EQ(direct.GetCostClass(), 8u);
  EXPECT_TRUE(direct.IsSeparatorWord());
  EXPECT_EQ(direct.GetPatternKind(), QD_Morpheme::PatternKind::kNotGiven);
  EXPECT_EQ(direct.Length(), 2u);
}

TEST_F(ChineseMorphemeTest, AllocatorRegionsHoldTwoMoreThanAskedAndAtLeastThree) {
  const std::u16string text = u"中";
  const WordInfo info = InfoOver(QD_ChineseLanguageSupport::kUnknownHanziSense, 1, false);
  for (const unsigned n : {0u, 1u, 50u}) {
    QD_ChineseMorphemeAllocator allocator(n);
    // For 0 asked, 2 is below the minimum, so the region holds 3; for 1 it is 3 as well, and for
    // 50 it is 52.
    const unsigned region = n + 2 < 3 ? 3 : n + 2;
    EXPECT_EQ(allocator.RegionSize(), region);
    EXPECT_EQ(allocator.Language(), 2);
    for (int round = 0; round < 2; ++round) {
      // Starts after the allocator is constructed, so the first region's own allocation is not
      // counted. Filling that region must then need no heap at all.
      qdwsmtest::AllocationCounter counter;
      for (unsigned i = 0; i < region; ++i) allocator.Alloc(0, U(text), info);
      EXPECT_EQ(counter.Count(), 0u) << "n " << n << ": the first region";
      allocator.Alloc(0, U(text), info);
      if (round == 0) {
        EXPECT_GT(counter.Count(), 0u) << "n " << n << ": a second region";
        counter.Restart();
        // Starts at 1 because the allocation that opened the second region already took one of its
        // places.
        for (unsigned i = 1; i < region; ++i) allocator.Alloc(0, U(text), info);
        EXPECT_EQ(counter.Count(), 0u) << "n " << n << ": the second region's room";
      } else {
        EXPECT_EQ(counter.Count(), 0u) << "n " << n << ": the kept second region";
      }
      // Reset empties the regions but keeps their memory, so the second round can allocate region
      // + 1 morphemes without touching the heap.
      allocator.Reset();
    }
  }
}

} // namespace
