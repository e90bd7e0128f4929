// The Japanese partial segmentation: how appending morphemes sums the cost
// model (start-of-sentence, adjacency, katakana-run and end-of-sentence
// modifiers under the rule that a modifier never takes the sum to 0 or
// below), the settle point of the normalized cost, and the growth of the
// morpheme array.
#include "ja_analyzer/yzt_segmentation_theory.h"
#include "japanese_morpheme_maker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

using qdtest::JaMorphemeMaker;

// The normalized cost of a theory without characters. Widened to the int64_t of the cases it is
// 4294967295, not -1.
constexpr uint32_t kAllOnes = 0xFFFFFFFF;
constexpr uint32_t kNoun = 0x400;
constexpr uint32_t kUnknown = 0x4000000;

QD_YZT_InstanceOptions WithIgnoreSeparators(bool on) {
  QD_YZT_InstanceOptions o;
  o.IgnoreSeparators = on;
  return o;
}

// The two language supports differ only in IgnoreSeparators. M makes its morphemes with the option
// bits of ignoring, also for the cases whose theory uses keeping.
struct Fixture {
  JaMorphemeMaker maker;
  QD_JapaneseLanguageSupport ignoring{WithIgnoreSeparators(true)};
  QD_JapaneseLanguageSupport keeping{WithIgnoreSeparators(false)};
  QD_JapaneseMorpheme* M(const std::u16string& text, uint32_t pos, uint32_t subpos = 0,
                         uint32_t conjug = 0, uint32_t flags = 0) {
    return maker.Make(text, pos, subpos, conjug, flags, ignoring.GetOptionBits());
  }
  // A morpheme of primary cost exactly 30000 (an inflection ending of
  // する) over n units.
  QD_JapaneseMorpheme* Ending(unsigned n) {
    // The cost does not grow with n, so the cost per unit is 30000 / n, which the settle cases
    // rely on.
    return M(std::u16string(n, u'さ'), 0x20, 0x1000, 0x40000);
  }
};

// The cost added by appending m to t.
int64_t Delta(QD_YZT_SegmentationTheory& t, QD_JapaneseMorpheme* m) {
  // The cost is unsigned; both values are widened before the subtraction so that a falling cost
  // gives a negative result.
  const int64_t before = t.GetCost();
  t.addSegment(m, true);
  return static_cast<int64_t>(t.GetCost()) - before;
}

// The adjacency case: a verb-like word of one unit, a separator, then a
// longer noun, whose adjacency rule fires only after the verb-like word.
int64_t AdjacencyAfterSeparator(Fixture& f, const QD_JapaneseLanguageSupport& support,
                                bool againstWord) {
  // Returns how far the real cost is from the expected one, so 0 means that the noun was weighed
  // against the morpheme that againstWord selects.
  QD_YZT_SegmentationTheory t(&support);
  QD_JapaneseMorpheme* word = f.M(u"山", 0x40);
  QD_JapaneseMorpheme* sep = f.M(u"　", 0);
  QD_JapaneseMorpheme* noun = f.M(u"川原", kNoun);
  t.addSegment(word, true);
  t.addSegment(sep, true);
  const int64_t before = t.GetCost();
  t.addSegment(noun, true);
  const int64_t expected = static_cast<int64_t>(noun->GetPrimaryCost()) +
                           noun->CalculateAdjacencyModifier(againstWord ? word : sep);
  // A modifier that takes the sum to 0 or below is dropped, and then the plain sum above would be
  // the wrong expectation. This checks that the case stays clear of that rule.
  EXPECT_GT(before + expected, 0);
  return static_cast<int64_t>(t.GetCost()) - before - expected;
}

TEST(YztSegmentationTheory, SumsTheCostModel) {
  // Each case boils its result down to one number. Where several values matter they are added or
  // packed into separate decimal digits, and side conditions are checked by EXPECTs inside the
  // function.
  struct Case {
    const char* what;
    std::function<int64_t(Fixture&)> actual;
    int64_t expected;
  };
  const Case cases[] = {
      {"a new theory has no characters",
       [](Fixture& f) {
         // The normalized cost is widened first, so the sum cannot wrap in 32 bits: it equals all
         // ones only if cost, count and end position add nothing.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         return int64_t{t.GetNormalizedCost()} + t.GetCost() + t.GetCount() + t.GetEndPosition();
       },
       kAllOnes},
      {"a new theory carries the katakana-limit flag, a reset one not",
       [](Fixture& f) {
         // The tens digit is the flag of the new theory and the units digit the flag after Reset:
         // 10 is set, then cleared, while 11 would mean that Reset kept it.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         const bool fresh = t.GetKatakanaLimit();
         t.Reset();
         return int64_t{fresh} * 10 + t.GetKatakanaLimit();
       },
       10},
      {"separators alone keep the normalized cost all ones",
       [](Fixture& f) {
         // Adding the characters and the cost to the result shows that separators contribute to
         // neither.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         t.addSegment(f.M(u"　", 0), true);
         t.addSegment(f.M(u" ", 0), true);
         return int64_t{t.GetNormalizedCost()} + t.GetCharacters() + t.GetCost();
       },
       kAllOnes},
      {"the first word after separators still gets the start-of-sentence modifier",
       [](Fixture& f) {
         // The separator does not use up the sentence start: 100000 - 90000 = 10000. Without the
         // modifier the sum would stay at 100000.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         t.addSegment(f.M(u"　", 0), true);
         QD_JapaneseMorpheme* are = f.M(u"あれ", 0x4000);
         EXPECT_EQ(are->GetPrimaryCost(), 100000u);
         t.addSegment(are, true);
         return int64_t{t.GetCost()};
       },
       10000},
      {"a modifier that would make the sum 0 is not applied",
       [](Fixture& f) {
         // With these flags the primary cost is 90000, and 90000 - 90000 would be exactly 0, so
         // the modifier is left out and the sum stays at 90000.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         QD_JapaneseMorpheme* are = f.M(u"あれ", 0x4000, 0, 0, 0x2);
         EXPECT_EQ(are->StartOfSentenceModifier(), -90000);
         t.addSegment(are, true);
         return int64_t{t.GetCost()};
       },
       90000},
      {"IgnoreSeparators: adjacency against the last word before the separator",
       [](Fixture& f) { return AdjacencyAfterSeparator(f, f.ignoring, true); }, 0},
      {"without IgnoreSeparators: adjacency against the separator",
       [](Fixture& f) { return AdjacencyAfterSeparator(f, f.keeping, false); }, 0},
      {"the two adjacency cases differ",
       [](Fixture& f) {
         // Gives the two cases above their force: if both modifiers were equal, those cases would
         // pass whichever morpheme was used.
         QD_JapaneseMorpheme* word = f.M(u"山", 0x40);
         QD_JapaneseMorpheme* sep = f.M(u"　", 0);
         QD_JapaneseMorpheme* noun = f.M(u"川原", kNoun);
         return int64_t{noun->CalculateAdjacencyModifier(word) !=
                        noun->CalculateAdjacencyModifier(sep)};
       },
       1},
      {"the 65th morpheme doubles the array and keeps the first 64",
       [](Fixture& f) {
         // Morphemes are compared by pointer. Capacity 128 times 1000 plus 65 matching pointers
         // gives 128065; one lost entry would give 128064.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         QD_JapaneseMorpheme* ms[65];
         for (auto& m : ms) m = f.M(u"山", kNoun);
         for (int i = 0; i < 64; ++i) t.addSegment(ms[i], true);
         EXPECT_EQ(t.GetCapacity(), 64u);
         t.addSegment(ms[64], true);
         int same = 0;
         for (int i = 0; i < 65; ++i) same += t.GetMorpheme(i) == ms[i];
         return int64_t{t.GetCapacity()} * 1000 + same;
       },
       128065},
      {"known katakana words of 2, 3, 4 units closed by a particle: -6300",
       [](Fixture& f) {
         // The run is still open after the third word, and its modifier is added only when が
         // closes it. Taking away the particle's own primary cost and its adjacency to アイドル leaves
         // the run's share alone.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         t.addSegment(f.M(u"テレ", kNoun), true);
         t.addSegment(f.M(u"カメラ", kNoun), true);
         QD_JapaneseMorpheme* last = f.M(u"アイドル", kNoun);
         t.addSegment(last, true);
         EXPECT_TRUE(t.InKatakanaRun());
         QD_JapaneseMorpheme* ga = f.M(u"が", 0x20000, 0x800);
         const int64_t plain = int64_t{ga->GetPrimaryCost()} + ga->CalculateAdjacencyModifier(last);
         const int64_t delta = Delta(t, ga);
         EXPECT_FALSE(t.InKatakanaRun());
         return delta - plain;
       },
       -6300},
      {"the same run at the end of the text adds nothing",
       [](Fixture& f) {
         // ProcessEndOfTheory closes the run too, but the only change in cost is the last word's
         // end-of-sentence modifier, so 0 is left once that is taken away.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         t.addSegment(f.M(u"テレ", kNoun), true);
         t.addSegment(f.M(u"カメラ", kNoun), true);
         QD_JapaneseMorpheme* last = f.M(u"アイドル", kNoun);
         t.addSegment(last, true);
         const int64_t before = t.GetCost();
         t.ProcessEndOfTheory();
         EXPECT_FALSE(t.InKatakanaRun());
         return int64_t{t.GetCost()} - before - last->EndOfSentenceModifier();
       },
       0},
      // The lattice makes a lone middle dot a separator morpheme.
      {"a middle dot and a katakana unknown of 3 units: -1500",
       [](Fixture& f) {
         QD_YZT_SegmentationTheory t(&f.ignoring);
         t.addSegment(f.M(u"・", 0), false);
         t.addSegment(f.M(u"テスト", kUnknown, 0x4000), false);
         return int64_t{t.CalculateKatakanaModifier(0, t.GetCount())};
       },
       -1500},
      {"with a further dotted known word of 2 units: 400 x 2 + 1500",
       [](Fixture& f) {
         // ア・イ has three units, but its inner middle dot is not counted, hence 400 x 2. The one
         // added word turns -1500 into 800 + 1500 = 2300.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         t.addSegment(f.M(u"・", 0), false);
         t.addSegment(f.M(u"テスト", kUnknown, 0x4000), false);
         t.addSegment(f.M(u"ア・イ", kNoun), false);
         return int64_t{t.CalculateKatakanaModifier(0, t.GetCount())};
       },
       2300},
      {"a middle dot with the katakana-unknown record counts as an unknown of no units",
       [](Fixture& f) {
         // The texts are the same as in the case before; only the record of the first dot differs,
         // and that alone moves the result from 2300 to -1500.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         t.addSegment(f.M(u"・", kUnknown, 0x4000), false);
         t.addSegment(f.M(u"テスト", kUnknown, 0x4000), false);
         t.addSegment(f.M(u"ア・イ", kNoun), false);
         return int64_t{t.CalculateKatakanaModifier(0, t.GetCount())};
       },
       -1500},
      {"an empty run has no modifier",
       [](Fixture& f) {
         // The range runs from the first index up to but not including the second, so 1, 1 is
         // empty and the katakana unknown at index 0 is not looked at.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         t.addSegment(f.M(u"テスト", kUnknown, 0x4000), false);
         return int64_t{t.CalculateKatakanaModifier(1, 1)};
       },
       0},
      {"after Settle the normalized cost is 0",
       [](Fixture& f) {
         // No characters have followed the settle point, yet the result is 0 and not the all ones
         // of a new theory.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         t.addSegment(f.M(u"山", kNoun), true);
         t.Settle();
         return int64_t{t.GetNormalizedCost()};
       },
       0},
      {"30000 more over 3 units after Settle: 10000 per unit",
       [](Fixture& f) {
         // Only what comes after Settle counts: 30000 / 3 = 10000, with the cost and the unit of 山
         // left out.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         t.addSegment(f.M(u"山", kNoun), true);
         t.Settle();
         t.addSegment(f.Ending(3), false);
         return int64_t{t.GetNormalizedCost()};
       },
       10000},
      {"a cost below the settled cost pulls the settled cost down",
       [](Fixture& f) {
         // The noun's negative adjacency to the verb-like word outweighs its own cost, so the sum
         // falls. Were the settled cost left above it, the difference would be negative, which an
         // unsigned normalized cost cannot hold.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         t.addSegment(f.M(u"山", 0x40), true);
         t.Settle();
         const uint32_t settled = t.GetSettledCost();
         t.addSegment(f.M(u"川原", kNoun), true);
         EXPECT_LT(t.GetCost(), settled);
         EXPECT_EQ(t.GetSettledCost(), t.GetCost());
         return int64_t{t.GetNormalizedCost()};
       },
       0},
      {"a copy keeps the chain, the cost and the settle point",
       [](Fixture& f) {
         // The assigned theory starts with the other language support, so the last condition shows
         // that assignment replaces this as well. The copies hold the same morpheme pointers, not
         // new morphemes.
         QD_YZT_SegmentationTheory t(&f.ignoring);
         t.addSegment(f.M(u"山", kNoun), true);
         t.Settle();
         t.addSegment(f.Ending(3), false);
         QD_YZT_SegmentationTheory copy(t);
         QD_YZT_SegmentationTheory assigned(&f.keeping);
         assigned = t;
         return int64_t{copy.GetNormalizedCost() == t.GetNormalizedCost() &&
                        copy.GetMorpheme(1) == t.GetMorpheme(1) && copy.GetCount() == 2 &&
                        assigned.GetSettledCost() == t.GetSettledCost() &&
                        assigned.GetMorpheme(1) == t.GetMorpheme(1) &&
                        assigned.GetLanguageSupport() == &f.ignoring};
       },
       1},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps morphemes and supports from being shared between cases,
    // and EXPECT lets the remaining cases run after a failure.
    Fixture f;
    EXPECT_EQ(c.actual(f), c.expected) << c.what;
  }
}

TEST(YztSegmentationTheory, AssignmentKeepsTheLargerArray) {
  Fixture f;
  QD_YZT_SegmentationTheory big(&f.ignoring);
  // 65 is the smallest count that outgrows the first 64 places, so big has 128.
  for (int i = 0; i < 65; ++i) big.addSegment(f.M(u"山", kNoun), false);
  QD_YZT_SegmentationTheory small(&f.ignoring);
  small.addSegment(f.M(u"川", kNoun), false);
  QD_YZT_SegmentationTheory target(&f.ignoring);
  target = big;
  EXPECT_EQ(target.GetCapacity(), 128u);
  EXPECT_EQ(target.GetCount(), 65u);
  EXPECT_EQ(target.GetMorpheme(64), big.GetMorpheme(64));
  // Assigning the short theory lowers the count to 1 but keeps the 128 places: the array grows
  // when needed and is not shrunk by assignment.
  target = small;
  EXPECT_EQ(target.GetCapacity(), 128u);
  EXPECT_EQ(target.GetCount(), 1u);
  EXPECT_EQ(target.GetMorpheme(0), small.GetMorpheme(0));
}

} // namespace
