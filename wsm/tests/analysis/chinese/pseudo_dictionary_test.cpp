// The numeric pseudo-dictionary's rules, one table of texts over the
// switches that steer them.
#include "analysis/chinese/algorithmic_pdict.h"
#include "qd_chinese_dictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using qd::wsm::internal::x_AlgorithmicPDict;
using WordInfo = QD_Dictionary::WordInfo;

// Bits joined with | for one table row. The four bits from kNoConsistent to kBreakPunct each move
// one option away from its default; kNoRecord has no branch in Options() and works through the
// null user pointer that the test passes instead.
enum Switches : unsigned {
  kDefaults = 0,      // as the option set starts
  kNoConsistent = 1,  // ConsistentLatinSegmentation off
  kJoinedNumbers = 2, // WhitespaceIsNumberSeparator off
  kForeignWhitespace = 4,
  kBreakPunct = 8, // BreakAtIntraWordPunctuation
  kNoRecord = 16,  // no options at all: every switch off
};

// Starts from a default-constructed option set and touches just the fields whose bits are set:
// kNoConsistent | kJoinedNumbers (3) switches two options off and leaves the others at their
// defaults.
QD_WUX_InstanceOptions Options(unsigned s) {
  QD_WUX_InstanceOptions o;
  if (s & kNoConsistent) o.ConsistentLatinSegmentation = false;
  if (s & kJoinedNumbers) o.WhitespaceIsNumberSeparator = false;
  if (s & kForeignWhitespace) o.ForeignWhitespaceTokenization = true;
  if (s & kBreakPunct) o.BreakAtIntraWordPunctuation = true;
  return o;
}

// One expected outcome for a text read from its first unit. Where length is 0 the test does not
// look at record or atomic, so those rows carry nullptr and false.
struct Case {
  unsigned switches;
  std::u16string text;
  unsigned length;        // 0: no hit
  const uint32_t* record; // of the hit
  bool atomic;
};

TEST(PseudoDictionary, RulesOverTheSwitches) {
  // Records are compared by address, not by content, so a hit has to point at the very global
  // array named here.
  const uint32_t* const num = g_NumericSynthWordInfo;
  const uint32_t* const foreign = g_ForeignSynthWordInfo;
  const uint32_t* const punct = g_PunctSynthWordInfo;
  const uint32_t* const undef = g_UndefinedSynthWordInfo;
  // Lengths count UTF-16 units, separators inside the hit included: "12 345" gives 2 where
  // whitespace parts numbers and 6 where it joins them, and a trailing space stays outside the
  // hit.
  const Case cases[] = {
      // The number automaton (ConsistentLatinSegmentation off).
      {kNoConsistent, u"12,345.67", 9, num, false},
      {kNoConsistent, u"12,345.67元", 9, num, false},
      {kNoConsistent, u"12 345", 2, num, false},
      {kNoConsistent | kJoinedNumbers, u"12 345", 6, num, false},
      {kNoConsistent | kJoinedNumbers, u"12 345 ", 6, num, false},
      {kNoConsistent, u"一", 0, nullptr, false},
      {kNoConsistent, u"零", 0, nullptr, false},
      {kNoConsistent, u"一个", 0, nullptr, false},
      {kNoConsistent, u"一二", 2, num, false},
      {kNoConsistent, u"三千五百万", 5, num, false},
      {kNoConsistent, u"50%", 3, num, false}, // percent reaches the final state
      {kNoConsistent, u"$12", 3, num, false},
      {kNoConsistent, u"1,2", 1, num, false}, // a comma needs three digits
      {kNoConsistent, u"2008年", 4, num, false},
      {kNoConsistent, u"１２３", 3, num, false},
      {kNoRecord, u"12 345", 6, num, false}, // no record: every switch off
      // Runs of other scripts and single punctuation (off).
      {kNoConsistent, u"Москваabc", 6, foreign, true},
      {kNoConsistent, u"abc def", 3, foreign, true},
      {kNoConsistent, u"e-mail", 6, foreign, true},
      {kNoConsistent | kBreakPunct, u"e-mail", 1, foreign, true},
      {kNoConsistent, u"ab(c)", 2, foreign, true},
      {kNoConsistent, u"，", 1, punct, true},
      {kNoConsistent, u"!!", 1, punct, true},
      {kNoConsistent, u"+1", 1, undef, true},
      {kNoConsistent, u"中国", 0, nullptr, false},
      {kNoConsistent, u" abc", 0, nullptr, false},
      // ConsistentLatinSegmentation on (the default).
      {kDefaults, u"3D", 2, undef, true},
      {kDefaults, u"2008-05", 4, num, true},
      {kDefaults, u"三，四", 3, num, true},
      {kDefaults, u"三，4", 1, num, true}, // the style changes across the comma
      {kDefaults, u"12,345.67", 9, num, true},
      {kDefaults, u"12:30", 5, undef, true},
      {kDefaults, u"12, 3", 2, num, true},
      {kDefaults, u"abc,def", 3, foreign, true}, // punctuation ends script runs
      {kDefaults, u"。", 1, punct, true},
      {kDefaults, u"中", 0, nullptr, false},
      // ForeignWhitespaceTokenization: up to the first separator only.
      {kForeignWhitespace, u"e-mail,x y", 8, foreign, true},
      {kForeignWhitespace, u"abcдеф", 3, foreign, true},
      {kForeignWhitespace, u"123 abc", 3, undef, true},
      {kForeignWhitespace, u"，", 1, g_UndefinedSynthWordInfo, true},
      {kForeignWhitespace, u"中文", 0, nullptr, false},
  };
  x_AlgorithmicPDict dictionary;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases) << " switches " << c.switches);
    QD_WUX_InstanceOptions options = Options(c.switches);
    // The options travel with each call as untyped user data. Null means no option set at all,
    // which is not the same as a set holding the defaults.
    void* user = (c.switches & kNoRecord) ? nullptr : &options;
    const auto* text = reinterpret_cast<const unsigned short*>(c.text.data());
    const auto length = static_cast<unsigned>(c.text.size());
    // Both lookups run on every row and must agree, as a row expects one hit or none.
    for (int all = 0; all < 2; ++all) {
      WordInfo hits[2];
      // A marker that a lookup without a hit must leave in place, just as it must leave count at
      // 2.
      hits[0].length = 777;
      // Capacity on entry, number of hits on return. Room for two lets a surplus hit show up as a
      // wrong count.
      unsigned count = 2;
      const bool found = all ? dictionary.FindAllMatches(text, length, user, hits, count, nullptr)
                             : dictionary.FindLongest(text, length, user, hits, count, nullptr);
      if (c.length == 0) {
        EXPECT_FALSE(found);
        EXPECT_EQ(count, 2u);
        EXPECT_EQ(hits[0].length, 777u);
        continue;
      }
      // Ends the test on a missing hit, since the checks below read hits[0].
      ASSERT_TRUE(found);
      EXPECT_EQ(count, 1u);
      EXPECT_EQ(hits[0].length, c.length);
      EXPECT_EQ(hits[0].value, c.record);
      EXPECT_EQ(hits[0].format, 2u);
      EXPECT_EQ(QD_ChineseWordInfo::IsAtomic(hits[0]), c.atomic);
      EXPECT_FALSE(QD_ChineseWordInfo::IsUserDictionary(hits[0]));
    }
    WordInfo exact;
    unsigned count = 1;
    // Exact lookup refuses every row, even 一二, whose hit spans the whole text. The capacity of 1
    // rules out lack of room as the cause.
    EXPECT_FALSE(dictionary.FindExact(text, length, user, &exact, count, nullptr));
  }
}

// Each call has one unusable argument: no capacity, no length, no text, or no array for the hits.
TEST(PseudoDictionary, NoRoomOrNoTextFindsNothing) {
  x_AlgorithmicPDict dictionary;
  const unsigned short text[] = {'1', '2'};
  WordInfo hit;
  unsigned count = 0;
  EXPECT_FALSE(dictionary.FindLongest(text, 2, nullptr, &hit, count, nullptr));
  // Restored so that the refusals below come from the text or the array, not from a capacity of 0.
  count = 1;
  EXPECT_FALSE(dictionary.FindLongest(text, 0, nullptr, &hit, count, nullptr));
  EXPECT_FALSE(dictionary.FindLongest(nullptr, 2, nullptr, &hit, count, nullptr));
  EXPECT_FALSE(dictionary.FindAllMatches(text, 2, nullptr, nullptr, count, nullptr));
}

} // namespace
