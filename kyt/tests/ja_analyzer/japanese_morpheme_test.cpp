// The Japanese morpheme record: what SetInfo takes from a lookup record,
// what Copy carries over, and the text predicates the cost model and the
// joins rest on.
#include "japanese_morpheme_maker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qdtest::JaMorphemeMaker;
using qdtest::JaWord;
using Kind = QD_Morpheme::PatternKind;

// Byte 0 of a list is the number of parts and the lengths follow, so 1 + p[0] bytes are read: 2,
// 2, 2 means two parts of 2. A null list comes back as an empty vector, which does not tell why
// there is no list; tests check GetPatternKind for that.
std::vector<unsigned char> Pattern(const QD_JapaneseMorpheme& m) {
  const unsigned char* p = m.GetCompoundPattern();
  if (p == nullptr) return {};
  return std::vector<unsigned char>(p, p + 1 + p[0]);
}

TEST(JapaneseMorpheme, SetInfoTakesTheRecord) {
  JaMorphemeMaker maker;
  JaWord word{u"東京　都", {0x2000, 0x80000, 0x4, 0x3, {2, 2}}, 0};
  // Built with Info and Alloc instead of Make, so that the flag and the dictionary index can be
  // set in the lookup record before the morpheme is filled from it.
  QD_Dictionary::WordInfo info = maker.Info(word);
  info.flag1 = 1;
  QD_JapaneseWordInfo::SetDictionaryIndex(info, 3);
  // The morpheme keeps a pointer to this text, not a copy, as the Word check below shows, so the
  // string must stay alive and unchanged while the morpheme is used.
  const std::u16string text = word.text;
  QD_JapaneseMorpheme* m = maker.allocator().Alloc(0, JaMorphemeMaker::Units(text), info);
  EXPECT_EQ(m->Word(), JaMorphemeMaker::Units(text));
  EXPECT_EQ(m->Length(), 4u);
  EXPECT_EQ(m->LengthNoSeparator(), 3u); // the ideographic space is a separator
  EXPECT_EQ(m->GetPOS(), 0x2000u);
  EXPECT_EQ(m->GetSUBPOS(), 0x80000u);
  EXPECT_EQ(m->GetCONJUG(), 0x4u);
  EXPECT_EQ(m->GetFLAGS(), 0x3u);
  EXPECT_TRUE(m->GetBaseFlag());
  EXPECT_FALSE(m->IsFromUserDictionary());
  EXPECT_EQ(m->GetDictionaryIndex(), 3);
  EXPECT_FALSE(m->HasMiddleDot());
  EXPECT_EQ(m->GetPatternKind(), Kind::kComponents);
  // The part lengths count the separator: 2 + 2 equals Length, 4, and not the 3 of
  // LengthNoSeparator.
  EXPECT_EQ(Pattern(*m), (std::vector<unsigned char>{2, 2, 2}));
  EXPECT_EQ(m->GetJoinRuleIndex(), 0);
  EXPECT_FALSE(m->IsInvalid());
  EXPECT_EQ(m->Language(), 1);

  // A middle dot is a separator and sets its byte; no value leaves every
  // attribute 0.
  QD_Dictionary::WordInfo bare = maker.Info({u"ア・イ", {}});
  bare.value = nullptr;
  // Alloc gets only a pointer here; the length comes from the lookup record. This text must
  // therefore be as long as the one given to Info, 3 units.
  const std::u16string dotted = u"ア・イ";
  QD_JapaneseMorpheme* d = maker.allocator().Alloc(0, JaMorphemeMaker::Units(dotted), bare);
  EXPECT_TRUE(d->HasMiddleDot());
  EXPECT_EQ(d->LengthNoSeparator(), 2u);
  EXPECT_EQ(d->GetPOS(), 0u);
  EXPECT_EQ(d->GetDictionaryIndex(), -1);
  EXPECT_EQ(d->GetPatternKind(), Kind::kNotGiven);
}

// The verdict of compoundp has an order. A set compound byte wins. Otherwise a single empty
// component says no, even against the FLAGS bit, and a list of parts says yes without it. With
// neither, the FLAGS bit decides.
TEST(JapaneseMorpheme, ComponentListAndCompoundp) {
  struct Case {
    const char* what;
    JaWord word;
    // Handed to SetCompound before the checks, while the last field is what compoundp must then
    // answer.
    bool compoundByte;
    Kind kind;
    std::vector<unsigned char> pattern;
    bool compound;
  };
  constexpr uint32_t C = qdtest::kJaCompound;
  // In the user-word rows the last initializer is the pattern word. A 0 there means never split
  // and overrides both the record's two parts and its compound flag; left at its default, the
  // record's list is used.
  const Case cases[] = {
      {"no components, not a compound",
       {u"山", {0x400, 0, 0, 0, {}}},
       false,
       Kind::kNotGiven,
       {},
       false},
      {"no components, FLAGS compound",
       {u"山川", {0x400, 0, 0, C, {}}},
       false,
       Kind::kNotGiven,
       {},
       true},
      {"one empty component is the empty list",
       {u"山川", {0x400, 0, 0, C, {0}}},
       false,
       Kind::kSingleEmpty,
       {},
       false},
      {"a list of lengths",
       {u"山川", {0x400, 0, 0, 0, {1, 1}}},
       false,
       Kind::kComponents,
       {2, 1, 1},
       true},
      {"a single real component",
       {u"山川", {0x400, 0, 0, 0, {2}}},
       false,
       Kind::kComponents,
       {1, 2},
       true},
      {"the compound byte, no list",
       {u"山", {0x400, 0, 0, 0, {}}},
       true,
       Kind::kNotGiven,
       {},
       true},
      {"the compound byte, empty list",
       {u"山", {0x400, 0, 0, 0, {0}}},
       true,
       Kind::kSingleEmpty,
       {},
       true},
      {"a user word never split",
       {u"山川", {0x400, 0, 0, C, {1, 1}}, 0, true, 0},
       false,
       Kind::kSingleEmpty,
       {},
       false},
      {"a user word without a pattern takes the record's",
       {u"山川", {0x400, 0, 0, 0, {1, 1}}, 0, true},
       false,
       Kind::kComponents,
       {2, 1, 1},
       true},
  };
  for (const Case& c : cases) {
    JaMorphemeMaker maker;
    QD_JapaneseMorpheme* m = maker.Make(c.word);
    // Set after Make, since the morpheme is filled from the record there. Passing false does not
    // cancel the FLAGS bit, as the second row shows.
    m->SetCompound(c.compoundByte);
    EXPECT_EQ(m->GetPatternKind(), c.kind) << c.what;
    EXPECT_EQ(Pattern(*m), c.pattern) << c.what;
    EXPECT_EQ(m->compoundp(), c.compound) << c.what;
  }

  // A user word's own pattern wins over the record's; [0] is a list
  // without parts, which still makes a compound.
  const unsigned char parts[] = {3, 1, 2, 1};
  const unsigned char none[] = {0};
  // Both arrays are passed by address, so the comparison with parts below identifies the array and
  // not its contents.
  for (const unsigned char* pattern : {parts, none}) {
    JaMorphemeMaker maker;
    // The pattern word holds the address of the list as an integer, so the array has to outlive
    // the lookup. The record's own single part of 3 is there to lose.
    JaWord w{u"山田川", {0x400, 0, 0, 0, {3}}, 0, true, reinterpret_cast<uintptr_t>(pattern)};
    QD_JapaneseMorpheme* m = maker.Make(w);
    EXPECT_TRUE(m->compoundp());
    if (pattern == parts) {
      EXPECT_EQ(Pattern(*m), (std::vector<unsigned char>{3, 1, 2, 1}));
    } else {
      // The kind is the same as for a word with no list at all, so only HasEmptyComponentList
      // tells the two apart. Unlike a single empty component, this list still counts as a
      // compound.
      EXPECT_TRUE(m->HasEmptyComponentList());
      EXPECT_EQ(m->GetPatternKind(), Kind::kNotGiven);
    }
  }
}

TEST(JapaneseMorpheme, CopyCarriesEveryFieldAndADeepList) {
  JaMorphemeMaker maker;
  // The attributes, options and flags are given values other than their defaults, so a field that
  // Copy forgot would show up as 0 or false.
  QD_JapaneseMorpheme* m =
      maker.Make(JaWord{u"大阪・府", {0x2000, 0x80000, 0x20, 0x4, {2, 2}}, 0x8, true});
  m->SetCompound(true);
  m->Invalidate();
  QD_JapaneseMorpheme* copy = m->Copy(&maker.allocator());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, m);
  // The copy shares the text pointer but not the component list: the text belongs to the caller,
  // while the list belongs to the morpheme.
  EXPECT_EQ(copy->Word(), m->Word());
  EXPECT_EQ(copy->Length(), 4u);
  EXPECT_EQ(copy->LengthNoSeparator(), 3u);
  EXPECT_EQ(copy->GetPOS(), 0x2000u);
  EXPECT_EQ(copy->GetSUBPOS(), 0x80000u);
  EXPECT_EQ(copy->GetCONJUG(), 0x20u);
  EXPECT_EQ(copy->GetFLAGS(), 0x4u);
  EXPECT_EQ(copy->GetOptionBits(), 0x8u);
  EXPECT_TRUE(copy->IsInvalid());
  EXPECT_TRUE(copy->HasMiddleDot());
  EXPECT_TRUE(copy->IsFromUserDictionary());
  EXPECT_TRUE(copy->compoundp());
  ASSERT_NE(copy->GetCompoundPattern(), nullptr);
  EXPECT_NE(copy->GetCompoundPattern(), m->GetCompoundPattern());
  EXPECT_EQ(Pattern(*copy), Pattern(*m));
  m->Reset(); // the copy's list is its own
  EXPECT_EQ(Pattern(*copy), (std::vector<unsigned char>{2, 2, 2}));
  // Copy has an overload for each allocator type, so a bare nullptr needs the cast to pick one.
  // Both answer null when there is no allocator.
  EXPECT_EQ(m->Copy(static_cast<QD_JapaneseMorphemeAllocator*>(nullptr)), nullptr);
  EXPECT_EQ(m->Copy(static_cast<QD_MorphemeAllocator*>(nullptr)), nullptr);
}

// Part of speech comes first: 0x80000 is a stem whatever its ending, and anything else but 0x40000
// is refused here even with a fitting ending. For 0x40000 the last character must match the
// conjugation bit.
TEST(JapaneseMorpheme, IsVerbStem) {
  struct Case {
    std::u16string text;
    uint32_t pos;
    uint32_t conjug;
    bool want;
  };
  // Rows come in pairs that change one thing. The ending び passes with 0x1 and fails with 0x2; れ
  // passes with 0x20 but not with 0x1000, which takes only り; き passes with 0x4 and fails with 0x1
  // or with no bit.
  const Case cases[] = {
      {u"", 0x80000, 0, false},             // empty text
      {u"見", 0x80000, 0, true},            // one-row stem, whatever its end
      {u"読み", 0x400, 0x8, false},         // neither stem nor verb
      {u"遊び", 0x40000, 0x1, true},        // B
      {u"遊び", 0x40000, 0x2, false},       // び without B
      {u"泳ぎ", 0x40000, 0x2, true},        // G
      {u"書き", 0x40000, 0x4, true},        // K
      {u"読み", 0x40000, 0x8, true},        // M
      {u"死に", 0x40000, 0x10, true},       // N
      {u"取り", 0x40000, 0x20, true},       // R with り
      {u"取れ", 0x40000, 0x20, true},       // R with れ
      {u"取れ", 0x40000, 0x1000, false},    // R1 takes only り
      {u"なさり", 0x40000, 0x1000, true},   // R1
      {u"くださり", 0x40000, 0x2000, true}, // R2
      {u"話し", 0x40000, 0x40, true},       // S
      {u"待ち", 0x40000, 0x80, true},       // T
      {u"買い", 0x40000, 0x100, true},      // W
      {u"信じ", 0x40000, 0x200, true},      // Z
      {u"来き", 0x40000, 0x400, true},      // K1 ends in き
      {u"行か", 0x40000, 0x400, false},     // K1 with another end
      {u"書か", 0x40000, 0x4, false},       // K with another end
      {u"書き", 0x40000, 0x1, false},       // き without K or K1
      {u"書き", 0x40000, 0, false},
  };
  int row = 0;
  for (const Case& c : cases) {
    JaMorphemeMaker maker;
    EXPECT_EQ(maker.Make(c.text, c.pos, 0, c.conjug)->IsVerbStem(), c.want) << "row " << row;
    ++row;
  }
}

// The two answers are not opposites: した is neither a copula nor penalised. In these rows a copula
// never takes the malus.
TEST(JapaneseMorpheme, CopulaAndHiraganaVerbMalus) {
  struct Case {
    std::u16string text;
    bool copula;
    bool malus;
  };
  // The copula is matched on the whole text and not on a prefix: です is one, but で alone is not.
  const Case cases[] = {
      {u"", false, true},         {u"だ", true, false},      {u"な", true, false},
      {u"で", false, true},       {u"です", true, false},    {u"じぁない", true, false},
      {u"じゃない", false, true}, // the small ya is not the form matched
      {u"だろう", true, false},   {u"ろう", true, false},    {u"よう", false, true},
      {u"した", false, false},    {u"したい", false, false}, {u"あるく", false, false},
      {u"し", false, true},       {u"たべる", false, true},
  };
  int row = 0;
  for (const Case& c : cases) {
    JaMorphemeMaker maker;
    const QD_JapaneseMorpheme* m = maker.Make(c.text, 0x40000);
    EXPECT_EQ(m->IsCopula(), c.copula) << "row " << row;
    EXPECT_EQ(m->ApplyHiraganaVerbMalus(), c.malus) << "row " << row;
    ++row;
  }
}

// The script tests look for a character that does not fit, so the empty text passes all three. A
// separator counts as a misfit for katakana, except that the middle-dot variant lets that one
// character through.
TEST(JapaneseMorpheme, ScriptPredicatesAndLengthMinusVoiceMark) {
  struct Case {
    std::u16string text;
    uint32_t pos;
    uint32_t subpos;
    bool katakana;
    bool katakanaMiddleDot;
    bool hiragana;
    unsigned minusVoiceMark;
  };
  // A halfwidth voice mark is not counted when it follows a kana that can take it: ｶﾞｷ is 3 units
  // and gives 2, ﾊﾟﾋﾞ is 4 and gives 2, but ｱﾞ stays 2. Separators are left out as well, so カタ・カナ
  // gives 4 of its 5 units. The kanji row passes as katakana by its class, not by its characters.
  const Case cases[] = {
      {u"", 0x400, 0, true, true, true, 0},
      {u"カタカナ", 0x400, 0, true, true, false, 4},
      {u"カタ・カナ", 0x400, 0, false, true, false, 4},
      {u"漢字", 0x4000000, 0x4000, true, true, false, 2}, // the katakana unknown class
      {u"ひらがな", 0x400, 0, false, false, true, 4},
      {u"ゖ", 0x400, 0, false, false, true, 1}, // U+3096 ends the hiragana range
      {u"ゝ", 0x400, 0, false, false, false, 1},
      {u"ｶﾞｷ", 0x400, 0, true, true, false, 2},
      {u"ｶﾞ", 0x400, 0, true, true, false, 1},
      {u"ﾊﾟﾋﾞ", 0x400, 0, true, true, false, 2},
      {u"ｱﾞ", 0x400, 0, true, true, false, 2},     // ｱ takes no voiced mark
      {u"ｶﾞ　", 0x400, 0, false, false, false, 1}, // separators do not count
  };
  for (const Case& c : cases) {
    JaMorphemeMaker maker;
    const QD_JapaneseMorpheme* m = maker.Make(c.text, c.pos, c.subpos);
    // Describes the row by length and by the number of its first unit, with 0 standing in for an
    // empty text, which has no first character.
    const std::string what = std::to_string(c.text.size()) + " units, first " +
                             std::to_string(c.text.empty() ? 0 : c.text[0]);
    EXPECT_EQ(m->IsKatakana(), c.katakana) << what;
    EXPECT_EQ(m->IsKatakanaMiddleDot(), c.katakanaMiddleDot) << what;
    EXPECT_EQ(m->IsHiragana(), c.hiragana) << what;
    EXPECT_EQ(m->GetLengthMinusVoiceMark(), c.minusVoiceMark) << what;
    // The unknown class needs both attributes, so the expectation is derived from the row instead
    // of having a column.
    EXPECT_EQ(m->IsKatakanaUnknown(), c.pos == 0x4000000 && c.subpos == 0x4000) << what;
  }
}

TEST(JapaneseMorpheme, ValidityAndInvalidationOfExisting) {
  JaMorphemeMaker maker;
  QD_JapaneseMorpheme* m = maker.Make(u"山", 0x400);
  m->Invalidate();
  EXPECT_TRUE(m->IsInvalid());
  m->Validate();
  EXPECT_FALSE(m->IsInvalid());
  // The morpheme is both the receiver and the argument, so this test shows that the option bit
  // blocks invalidation but not which of the two sides must carry it.
  EXPECT_TRUE(m->OKToInvalidateExistingMorpheme(m));
  m->SetOptionBits(QD_JapaneseMorpheme::kSeparatePlaceNameFromSuffix);
  EXPECT_FALSE(m->OKToInvalidateExistingMorpheme(m));
}

// Either of two signs is enough: the user flag from the lookup, whatever the part of speech, or
// 0x4000000 together with 0x40000.
TEST(JapaneseMorpheme, UserDictionaryMorphemes) {
  struct Case {
    JaWord word;
    bool want;
  };
  // The third row adds 0x400 and 0x1 to the pair and still passes, so the attributes are tested as
  // bits and not for equality. The last two rows have half of the pair each and fail.
  const Case cases[] = {
      {{u"山田", {0x400, 0, 0, 0, {}}, 0, true}, true},
      {{u"山田", {0x4000000, 0x40000, 0, 0, {}}}, true},
      {{u"山田", {0x4000400, 0x40001, 0, 0, {}}}, true},
      {{u"山田", {0x4000000, 0x2000, 0, 0, {}}}, false},
      {{u"山田", {0x400, 0x40000, 0, 0, {}}}, false},
  };
  int row = 0;
  for (const Case& c : cases) {
    JaMorphemeMaker maker;
    EXPECT_EQ(maker.Make(c.word)->IsUserDictionaryMorpheme(), c.want) << "row " << row;
    ++row;
  }
}

} // namespace
