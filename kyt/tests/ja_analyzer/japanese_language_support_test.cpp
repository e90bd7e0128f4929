// The instance side of the Japanese language support: option bits, the
// segmentable-unit test, the morphemes it makes for text no dictionary
// knows, and the tie-breaks between equally cheap theories.
#include "ja_analyzer/japanese_morpheme.h"
#include "ja_analyzer/yzt_segmentation_theory.h"
#include "japanese_morpheme_maker.h"
#include "qd_japanese_language_support.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qdtest::JaMorphemeMaker;

// The pointer refers to the characters of the string passed in, so that string has to outlive the
// morphemes built on it.
const unsigned short* U(const std::u16string& s) { return JaMorphemeMaker::Units(s); }

// The part of a morpheme that the expectations compare, with its position given as an offset in
// UTF-16 units instead of a pointer.
struct Made {
  unsigned start;
  unsigned length;
  uint32_t pos, subpos;
  bool operator==(const Made& o) const {
    return start == o.start && length == o.length && pos == o.pos && subpos == o.subpos;
  }
};

// Lets a failed comparison print readable values. Position and length appear in decimal, POS and
// SUBPOS in hexadecimal.
std::ostream& operator<<(std::ostream& os, const Made& m) {
  // The switch back to decimal at the end is needed because std::hex stays in force on the stream
  // and would alter every number printed afterwards.
  return os << "{" << m.start << "," << m.length << "," << std::hex << m.pos << "," << m.subpos
            << std::dec << "}";
}

// The offset is the distance from the start of text to the word of the morpheme. That subtraction
// is valid only if the morphemes point into this very string, so callers must pass the same object
// they created them from, not a copy.
std::vector<Made> Describe(const std::u16string& text, QD_JapaneseMorpheme** ms, unsigned n) {
  std::vector<Made> out;
  for (unsigned i = 0; i < n; ++i)
    out.push_back({static_cast<unsigned>(ms[i]->Word() - U(text)), ms[i]->Length(), ms[i]->GetPOS(),
                   ms[i]->GetSUBPOS()});
  return out;
}

TEST(JapaneseLanguageSupport, OptionBits) {
  QD_YZT_InstanceOptions o;
  QD_JapaneseLanguageSupport support(o);
  // The default is 0x1, 0x10 and 0x20 together; the rows below are best read as changes to this
  // value.
  EXPECT_EQ(support.GetOptionBits(), 0x31u);
  EXPECT_EQ(support.Language(), 1u);
  // As the analyzer's SetOptions leaves them: white-space tokenization
  // turns IgnoreSeparators off.
  o.WhitespaceTokenization = true;
  o.IgnoreSeparators = false;
  support.SetOptionBits(o);
  // Compared with the default, the two changes add 0x40 and drop 0x10.
  EXPECT_EQ(support.GetOptionBits(), 0x61u);

  struct Case {
    // A pointer to a data member, so that each row can change one option on an otherwise default
    // object.
    bool QD_YZT_InstanceOptions::*field;
    bool value;
    uint32_t bits;
  };
  // Most options add their bit, for instance 0x31 | 0x2 = 0x33. SeparateNumbersFromCounters works
  // the other way round: switching it on clears 0x1 and leaves 0x30. Switching SegmentNonJapanese
  // off clears 0x20 and leaves 0x11.
  const Case cases[] = {
      {&QD_YZT_InstanceOptions::SeparateNumbersFromCounters, true, 0x30},
      {&QD_YZT_InstanceOptions::FavorUserDictionary, true, 0x33},
      {&QD_YZT_InstanceOptions::NormalizeResultToken, true, 0x35},
      {&QD_YZT_InstanceOptions::SeparatePlaceNameFromSuffix, true, 0x39},
      {&QD_YZT_InstanceOptions::SegmentNonJapanese, false, 0x11},
      {&QD_YZT_InstanceOptions::ForeignWhitespaceTokenization, true, 0xB1},
      {&QD_YZT_InstanceOptions::IgnoreStopwords, true, 0x31}, // no bit
      {&QD_YZT_InstanceOptions::ConsistentLatinSegmentation, false, 0x31},
  };
  for (const Case& c : cases) {
    QD_YZT_InstanceOptions one;
    one.*(c.field) = c.value;
    EXPECT_EQ(QD_JapaneseLanguageSupport(one).GetOptionBits(), c.bits) << std::hex << c.bits;
  }
}

TEST(JapaneseLanguageSupport, Segmentable) {
  JaMorphemeMaker maker; // fills the separator set
  QD_YZT_InstanceOptions off;
  off.IgnoreSeparators = false;
  QD_YZT_InstanceOptions on;
  QD_YZT_InstanceOptions foreign;
  foreign.ForeignWhitespaceTokenization = true;
  // The third support differs from the second only in ForeignWhitespaceTokenization, so it still
  // ignores separators.
  const QD_JapaneseLanguageSupport sOff(off), sOn(on), sForeign(foreign);
  struct Case {
    unsigned short unit;
    bool off, on, foreign;
  };
  // The ideographic space 0x3000 depends on IgnoreSeparators, and the exclamation mark on
  // ForeignWhitespaceTokenization. The method sees one 16-bit unit at a time, so the halves of a
  // surrogate pair, here D842 and DFB7 of U+20BB7, must each pass by themselves. The control
  // character 0x0007 is refused under all three settings.
  const Case cases[] = {
      {0x3000, false, true, true}, {0x0021, false, false, true}, {0x6F22, true, true, true},
      {0x3042, true, true, true},  {0x30A2, true, true, true},   {u'A', true, true, true},
      {0xD842, true, true, true},  {0xDFB7, true, true, true},   {0x0007, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sOff.IsSegmentable(c.unit), c.off) << std::hex << c.unit;
    EXPECT_EQ(sOn.IsSegmentable(c.unit), c.on) << std::hex << c.unit;
    EXPECT_EQ(sForeign.IsSegmentable(c.unit), c.foreign) << std::hex << c.unit;
  }
}

TEST(JapaneseLanguageSupport, UnknownMorphemes) {
  JaMorphemeMaker maker;
  const QD_JapaneseLanguageSupport support{QD_YZT_InstanceOptions{}};
  constexpr uint32_t U4 = 0x4000000;
  struct Case {
    std::u16string text;
    // Number of slots in the output array, which limits how many morphemes can be made.
    unsigned room;
    std::vector<Made> expected;
  };
  // Katakana, Latin, Greek and white space are taken in runs, while ideographs and signs are cut
  // one by one. In 漢字・カナ the two ideographs stand alone, and the middle dot is kept apart from カナ
  // although both have SUBPOS 0x4000. A small っ changes the class of its whole hiragana run: あ
  // alone gets 0x8000, but あっち gets 1.
  const Case cases[] = {
      {u"テストあ", 8, {{0, 3, U4, 0x4000}, {3, 1, U4, 0x8000}}},
      {u"っ", 8, {{0, 1, U4, 1}}},
      {u"あっち", 8, {{0, 3, U4, 1}}},
      {u"漢字・カナ",
       8,
       {{0, 1, U4, 0x2000}, {1, 1, U4, 0x2000}, {2, 1, U4, 0x4000}, {3, 2, U4, 0x4000}}},
      {u"abc!。", 8, {{0, 3, U4, 0x10000}, {3, 1, U4, 0x20000}, {4, 1, U4, 0x20000}}},
      {u"　 x", 8, {{0, 2, U4, 0x20000}, {2, 1, U4, 0x10000}}},
      {u"\U00020BB7\U00020BB7", 8, {{0, 4, U4, 0x20000}}}, // one run of surrogates
      {u"αβγ", 8, {{0, 3, U4, 0x20000}}},
      // The run stops at the room of the output array.
      {u"テストあ山", 1, {{0, 3, U4, 0x4000}}},
      {u"テストあ山", 2, {{0, 3, U4, 0x4000}, {3, 1, U4, 0x8000}}},
      {u"", 4, {}},
  };
  for (const Case& c : cases) {
    // Filled with null so that the loop at the end can tell which slots were written.
    std::vector<QD_JapaneseMorpheme*> out(c.room, nullptr);
    // Works in both directions: it passes the capacity in and brings the number of morphemes made
    // back.
    unsigned count = c.room;
    support.CreateUnknownMorphemes(U(c.text), static_cast<unsigned>(c.text.size()), out.data(),
                                   count, &maker.allocator(), false);
    EXPECT_EQ(Describe(c.text, out.data(), count), c.expected);
    for (unsigned i = 0; i < count; ++i) {
      // The morphemes take over the option bits of the support that made them, here the default
      // 0x31.
      EXPECT_EQ(out[i]->GetOptionBits(), 0x31u);
      EXPECT_FALSE(out[i]->GetBaseFlag());
      // An index of -1 means that no dictionary supplied the word.
      EXPECT_EQ(out[i]->GetDictionaryIndex(), -1);
    }
    for (unsigned i = count; i < c.room; ++i) EXPECT_EQ(out[i], nullptr);
  }
}

TEST(JapaneseLanguageSupport, WhitespaceDelimitedAndOwnMorphemes) {
  JaMorphemeMaker maker;
  const QD_JapaneseLanguageSupport support{QD_YZT_InstanceOptions{}};
  struct Case {
    std::u16string text;
    unsigned room;
    std::vector<Made> expected;
  };
  // Pieces are cut at white space only and are not classified by script, so Latin text gets SUBPOS
  // 0x2000 here instead of 0x10000. The ends are not symmetric: a leading space yields an empty
  // piece at offset 0, whereas a trailing space yields nothing.
  const Case cases[] = {
      {u"ab cd\tef",
       8,
       {{0, 2, 0x4000000, 0x2000}, {3, 2, 0x4000000, 0x2000}, {6, 2, 0x4000000, 0x2000}}},
      {u" ab", 8, {{0, 0, 0x4000000, 0x2000}, {1, 2, 0x4000000, 0x2000}}},
      {u"ab cd", 1, {{0, 2, 0x4000000, 0x2000}}},
      {u"ab ", 8, {{0, 2, 0x4000000, 0x2000}}},
  };
  for (const Case& c : cases) {
    std::vector<QD_JapaneseMorpheme*> out(c.room, nullptr);
    unsigned count = c.room;
    support.CreateWhitespaceDelimitedMorphemes(U(c.text), static_cast<unsigned>(c.text.size()),
                                               out.data(), count, &maker.allocator(), false);
    EXPECT_EQ(Describe(c.text, out.data(), count), c.expected);
    // Unlike the unknown morphemes above, these carry the base flag, although the last argument of
    // the call is false in both cases.
    for (unsigned i = 0; i < count; ++i) EXPECT_TRUE(out[i]->GetBaseFlag());
  }

  // Offsets used below: the dot is at 0, 東京 at 1 and 2, the ideographic space at 3 and 都 at 4.
  const std::u16string text = u"・東京　都";
  QD_JapaneseMorpheme* dot = support.CreateMiddleDotMorpheme(U(text), &maker.allocator());
  EXPECT_EQ(Describe(text, &dot, 1), (std::vector<Made>{{0, 1, 0x4000000, 0x4000}}));
  // The dot gets the same POS and SUBPOS as an unknown katakana run and therefore counts as one.
  EXPECT_TRUE(dot->IsKatakanaUnknown());
  QD_JapaneseMorpheme* sep = support.CreateSeparatorMorpheme(U(text) + 3, 1, &maker.allocator());
  EXPECT_EQ(Describe(text, &sep, 1), (std::vector<Made>{{3, 1, 0, 0}}));
  // The separator has a length of 1, but nothing remains once separators are left out.
  EXPECT_EQ(sep->LengthNoSeparator(), 0u);
  const unsigned char pattern[] = {2, 1, 1};
  // POS, SUBPOS, CONJUG and FLAGS all get different values, so two arguments passed on in the
  // wrong order would show up in the checks below.
  QD_JapaneseMorpheme* m =
      support.CreateMorpheme(U(text) + 1, 2, 0x2, 0x80000, 0x4, 0x3, pattern, &maker.allocator());
  EXPECT_EQ(Describe(text, &m, 1), (std::vector<Made>{{1, 2, 0x2, 0x80000}}));
  EXPECT_EQ(m->GetCONJUG(), 0x4u);
  EXPECT_EQ(m->GetFLAGS(), 0x3u);
  EXPECT_EQ(m->GetPatternKind(), QD_Morpheme::PatternKind::kComponents);
  EXPECT_EQ(m->GetOptionBits(), 0x31u);
  EXPECT_TRUE(m->GetBaseFlag());
}

class TieBreaks : public ::testing::Test {
 protected:
  // A theory over words given as (text, POS, FLAGS).
  struct W {
    std::u16string text;
    uint32_t pos, flags;
  };
  // SUBPOS and CONJUG are always 0, so theories differ only in text, POS and FLAGS. The returned
  // pointer stays valid when more theories are added, because the vector moves its unique_ptr
  // elements and not the theories they own.
  QD_YZT_SegmentationTheory* Theory(const std::vector<W>& words) {
    theories_.push_back(std::make_unique<QD_YZT_SegmentationTheory>(&support_));
    for (const W& w : words)
      theories_.back()->addSegment(maker_.Make(w.text, w.pos, 0, 0, w.flags), false);
    return theories_.back().get();
  }
  JaMorphemeMaker maker_;
  QD_JapaneseLanguageSupport support_{QD_YZT_InstanceOptions{}};
  // Declared last so that it is destroyed first: the theories hold a pointer to support_ and words
  // made by maker_, and both must still exist at that point.
  std::vector<std::unique_ptr<QD_YZT_SegmentationTheory>> theories_;
};

TEST_F(TieBreaks, FrequencyThenLength) {
  // Both score 10000 and start without POS 0x2000000: the frequency
  // tie-break cannot decide, the longer shortest word wins although it is
  // listed second.
  QD_YZT_SegmentationTheory* shortWords = Theory({{u"東", 0x400, 0x2}, {u"京都", 0x400, 0x2}});
  QD_YZT_SegmentationTheory* longWords = Theory({{u"東京", 0x400, 0x2}, {u"都市", 0x400, 0x2}});
  QD_YZT_SegmentationTheory* pair[] = {shortWords, longWords};
  EXPECT_EQ(support_.TieBreak(pair, 2), longWords);

  // A more frequent theory wins whatever its lengths.
  QD_YZT_SegmentationTheory* frequent = Theory({{u"東", 0x400, 0x2}, {u"京", 0x400, 0x2}});
  QD_YZT_SegmentationTheory* rare = Theory({{u"東京", 0x400, 0x4}, {u"都市", 0x400, 0x4}});
  QD_YZT_SegmentationTheory* byFrequency[] = {rare, frequent};
  EXPECT_EQ(support_.TieBreak(byFrequency, 2), frequent);

  // A first word with POS 0x2000000 is not weighed and lets equal scores
  // decide for the first given.
  QD_YZT_SegmentationTheory* prefixed = Theory({{u"御", 0x2000000, 0}, {u"東", 0x400, 0x2}});
  QD_YZT_SegmentationTheory* plain = Theory({{u"東京", 0x400, 0x2}, {u"都市", 0x400, 0}});
  QD_YZT_SegmentationTheory* equal[] = {prefixed, plain};
  EXPECT_EQ(support_.TieBreak(equal, 2), prefixed);

  // Equal shortest lengths: fewer words of that length first; one-unit
  // unknowns are not weighed.
  QD_YZT_SegmentationTheory* twoShort = Theory({{u"東京", 0x400, 0}, {u"都市", 0x400, 0}});
  QD_YZT_SegmentationTheory* oneShort =
      Theory({{u"東京", 0x400, 0}, {u"都市部", 0x400, 0}, {u"x", 0x4000000, 0}});
  QD_YZT_SegmentationTheory* lengths[] = {twoShort, oneShort};
  EXPECT_EQ(support_.TieBreak(lengths, 2), oneShort);

  QD_YZT_SegmentationTheory* one[] = {plain};
  EXPECT_EQ(support_.TieBreak(one, 1), plain);
  // A count of 0 gives null even though the array itself holds a theory.
  EXPECT_EQ(support_.TieBreak(one, 0), nullptr);
  // An array of derived pointers does not convert to an array of base pointers, so this call
  // exercises the form that accepts the base class. A null entry there yields null.
  QD_SegmentationTheory* other[] = {nullptr};
  EXPECT_EQ(support_.TieBreak(other, 1), nullptr);
}

TEST_F(TieBreaks, MoreTheoriesThanTheBeamAreRefused) {
  std::vector<QD_YZT_SegmentationTheory*> many;
  // All 24 theories are identical, so only the count passed below can make the difference: 23 is
  // still accepted and 24 throws.
  for (int i = 0; i < 24; ++i) many.push_back(Theory({{u"東", 0x400, 0x2}}));
  EXPECT_NE(support_.TieBreak(many.data(), 23), nullptr);
  EXPECT_THROW(support_.TieBreak(many.data(), 24), std::invalid_argument);
}

TEST(JapaneseLanguageSupport, CostsAndAllocators) {
  const QD_JapaneseLanguageSupport support{QD_YZT_InstanceOptions{}};
  // The tolerance is a difference of 2, whichever cost is larger; 3 is already too much.
  EXPECT_TRUE(support.CostAlmostTheSame(100, 102));
  EXPECT_TRUE(support.CostAlmostTheSame(102, 100));
  EXPECT_FALSE(support.CostAlmostTheSame(100, 103));
  // Guards against wraparound: in unsigned 32-bit arithmetic 0 - 0xFFFFFFFF is 1, which would look
  // like a tiny difference between the two most distant costs.
  EXPECT_FALSE(support.CostAlmostTheSame(0, 0xFFFFFFFF));
  QD_JapaneseMorphemeAllocator* a = support.CreateMorphemeAllocator(10);
  // The region need not have the size requested: asking for 10 gives 12.
  EXPECT_EQ(a->RegionSize(), 12u);
  support.DeleteMorphemeAllocator(a);
  // Each of the three delete methods has to accept null, so callers need no check of their own.
  support.DeleteMorphemeAllocator(nullptr);
  support.DeleteResultAllocator(support.CreateResultAllocator(4));
  support.DeleteResultAllocator(nullptr);
  support.DeleteTokenAllocator(support.CreateTokenAllocator(4));
  support.DeleteTokenAllocator(nullptr);
}

} // namespace
