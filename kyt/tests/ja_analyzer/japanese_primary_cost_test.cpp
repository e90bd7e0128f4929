// The primary cost of a Japanese morpheme: one row for every step of the
// ladder and every branch inside a step, the edge cases the lattice relies
// on, and the default row for every frequency class.
#include "japanese_morpheme_maker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qdtest::JaMorphemeMaker;
using qdtest::JaWord;

// Rows without this flag show the other price of a user word: 山田花 costs 4997 with it and 99999
// without.
constexpr uint32_t kFavor = QD_JapaneseMorpheme::kFavorUserDictionary;

// One word and the exact cost it must get. The cost is unsigned, so a row can also state a sum
// that has wrapped.
struct CostCase {
  const char* what;
  JaWord word;
  unsigned want;
  // Set for words to be invalidated after they are made. It comes last with a default, so the
  // other rows can leave it out.
  bool invalid = false;
};

// The numbers in the table comments are the steps in order, and many rows sit next to a near twin
// that differs in one input, so that a changed condition or a swapped step shows up. An invalid
// separator costs 0 and not 500000, for example, which puts the separator step before the validity
// step.
TEST(JapanesePrimaryCost, EveryStepAndBranch) {
  // A favoured user word costs 5000 less its units without separators: three units give 4997, and
  // 山 田 counts two and gives 4998. With 5001 units the difference would fall below zero and wrap,
  // so the cost has to stop at 0.
  const std::u16string longUser(5001, u'山');
  // Hiragana, Han and Latin unknowns cost 200000 plus 100000 a unit, so 漢字 gives 400000. For 50000
  // units that is 5000200000, which leaves 705232704 modulo 2^32; the row pins this wrapped value.
  const std::u16string longUnknown(50000, u'漢');
  // Katakana unknowns cost 110000 plus 80000 a unit: ア gives 190000 and カタカ 350000, while ｶﾞｷ
  // counts as two units because the voiced mark joins its base. Verbs start at 42000, 44000 or
  // 46000 for classes 4, 8 and 16; a stem adds 60000, an all-hiragana form 80000, and よみ, which is
  // both, takes just the 80000. いくら at 40000 beside いく at 120000 shows that the whole surface is
  // compared, not its beginning. Words that match no step get the default for their class, as の
  // with 0x2000 does at 100000.
  const CostCase cases[] = {
      // 1, 2
      {"separator", {u"　", {0, 0, 0, 0, {}}}, 0},
      {"invalid separator is still free", {u"　", {0, 0, 0, 0, {}}}, 0, true},
      {"invalid dictionary word", {u"学校", {0x400, 0, 0, 0x2, {}}}, 500000, true},
      {"invalid user word", {u"山田花", {0x400, 0, 0, 0, {}}, kFavor, true}, 500000, true},
      // 3
      {"user word, favoured", {u"山田花", {0x400, 0, 0, 0, {}}, kFavor, true}, 4997},
      {"user word, not favoured", {u"山田花", {0x400, 0, 0, 0, {}}, 0, true}, 99999},
      {"user word, separators do not count", {u"山 田", {0x400, 0, 0, 0, {}}, kFavor, true}, 4998},
      {"user word without analysis", {u"山田", {0x4000000, 0x40000, 0, 0, {}}, kFavor}, 4998},
      {"user word without analysis, not favoured",
       {u"山田", {0x4000000, 0x40000, 0, 0, {}}},
       99999},
      {"user word of 5001 units", {longUser, {0x400, 0, 0, 0, {}}, kFavor, true}, 0},
      // 4
      {"hiragana unknown ん", {u"ん", {0x4000000, 0x8000, 0, 0, {}}}, 10000000},
      {"hiragana unknown with small kana first", {u"ぁあ", {0x4000000, 0x1, 0, 0, {}}}, 10000000},
      {"hiragana unknown", {u"あい", {0x4000000, 0x8000, 0, 0, {}}}, 400000},
      {"hiragana unknown with small kana", {u"あぁ", {0x4000000, 0x1, 0, 0, {}}}, 400000},
      {"Han unknown", {u"漢字", {0x4000000, 0x2000, 0, 0, {}}}, 400000},
      {"Latin unknown", {u"abc", {0x4000000, 0x10000, 0, 0, {}}}, 500000},
      {"Han unknown, wrapping", {longUnknown, {0x4000000, 0x2000, 0, 0, {}}}, 705232704u},
      {"katakana unknown ン", {u"ン", {0x4000000, 0x4000, 0, 0, {}}}, 500000},
      {"katakana unknown ー", {u"ー", {0x4000000, 0x4000, 0, 0, {}}}, 500000},
      {"katakana unknown ア", {u"ア", {0x4000000, 0x4000, 0, 0, {}}}, 190000},
      {"katakana unknown starting with ン", {u"ンア", {0x4000000, 0x4000, 0, 0, {}}}, 270000},
      {"katakana unknown of three", {u"カタカ", {0x4000000, 0x4000, 0, 0, {}}}, 350000},
      {"katakana unknown with a voiced pair", {u"ｶﾞｷ", {0x4000000, 0x4000, 0, 0, {}}}, 270000},
      {"katakana unknown of separators", {u"　", {0x4000000, 0x4000, 0, 0, {}}}, 110000},
      {"other unknown", {u"☆☆", {0x4000000, 0x20000, 0, 0, {}}}, 900000},
      // 5, 6
      {"する ending", {u"し", {0x20, 0x1000, 0x40000, 0x2, {}}}, 30000},
      {"copula-like auxiliary", {u"だ", {0x20, 0x10, 0, 0, {}}}, 90000},
      // 7
      {"verb with a する ending", {u"する", {0x40000, 0, 0x40000, 0x4, {}}}, 30000},
      {"verb with a ずる ending", {u"ずる", {0x40000, 0, 0x80000, 0x4, {}}}, 30000},
      {"frequent verb", {u"たべる", {0x40000, 0, 0x10000, 0x6, {}}}, 40000},
      {"hiragana verb, class 4", {u"たべる", {0x40000, 0, 0x10000, 0x4, {}}}, 122000},
      {"hiragana verb, class 8", {u"たべる", {0x40000, 0, 0x10000, 0x8, {}}}, 124000},
      {"hiragana verb, class 16", {u"たべる", {0x40000, 0, 0x10000, 0x10, {}}}, 126000},
      {"した escapes the malus", {u"した", {0x40000, 0, 0, 0x4, {}}}, 42000},
      {"ある escapes the malus", {u"ある", {0x40000, 0, 0x20, 0x8, {}}}, 44000},
      {"a copula escapes the malus", {u"だろう", {0x40000, 0, 0, 0x10, {}}}, 46000},
      {"hiragana stem takes the malus", {u"よみ", {0x40000, 0, 0x8, 0x4, {}}}, 122000},
      {"verb stem, class 4", {u"読み", {0x40000, 0, 0x8, 0x4, {}}}, 102000},
      {"verb stem, class 8", {u"読み", {0x40000, 0, 0x8, 0x8, {}}}, 104000},
      {"verb stem, class 16", {u"読み", {0x40000, 0, 0x8, 0x10, {}}}, 106000},
      {"verb, class 4", {u"書く", {0x40000, 0, 0x4, 0x4, {}}}, 42000},
      {"verb without a class goes on", {u"書く", {0x40000, 0, 0x4, 0, {}}}, 100000},
      // 8, 9
      {"adjectival-noun suffix が", {u"がち", {0x4, 0, 0x200000, 0, {}}}, 50000},
      {"adjectival-noun suffix", {u"そう", {0x4, 0, 0x200000, 0, {}}}, 40000},
      {"adjective いく", {u"いく", {0x2, 0, 0x20000, 0, {}}}, 120000},
      {"adjective いくら", {u"いくら", {0x2, 0, 0x20000, 0, {}}}, 40000},
      {"adjective", {u"よい", {0x2, 0, 0x20000, 0, {}}}, 40000},
      // 10
      {"one-unit particle 0x200", {u"は", {0x20000, 0x200, 0, 0x2, {}}}, 47000},
      {"one-unit particle 0x400", {u"を", {0x20000, 0x400, 0, 0x2, {}}}, 47000},
      {"one-unit particle 0x400, rarer", {u"を", {0x20000, 0x400, 0, 0x4, {}}}, 98500},
      {"one-unit particle 0x800", {u"て", {0x20000, 0x800, 0, 0, {}}}, 40000},
      {"の", {u"の", {0x400, 0, 0, 0, {}}}, 150000},
      {"の of another class", {u"の", {0x2000, 0, 0, 0, {}}}, 100000},
      {"か", {u"か", {0x100000, 0, 0, 0, {}}}, 150000},
      {"な", {u"な", {0x2, 0, 0, 0, {}}}, 150000},
      // 11
      {"particle 0x400", {u"から", {0x20000, 0x400, 0, 0x2, {}}}, 47000},
      {"particle 0x200 is priced by default", {u"から", {0x20000, 0x200, 0, 0x2, {}}}, 90000},
      {"particle 0x800", {u"ても", {0x20000, 0x800, 0, 0, {}}}, 40000},
      {"よう", {u"よう", {0x2000, 0, 0, 0, {}}}, 150000},
      {"とおり", {u"とおり", {0x400, 0, 0, 0, {}}}, 80000},
      {"どおり", {u"どおり", {0x2000000, 0, 0, 0, {}}}, 80000},
      {"とおり of another class", {u"とおり", {0x2000, 0, 0, 0, {}}}, 100000},
      // 12
      {"five-row stem", {u"書", {0x100000, 0, 0x4, 0x2, {}}}, 130000},
      {"する stem", {u"勉強", {0x400000, 0, 0x40, 0, {}}}, 130000},
      {"irregular stem", {u"来", {0x800000, 0, 0x800, 0, {}}}, 130000},
  };
  for (const CostCase& c : cases) {
    JaMorphemeMaker maker;
    // The maker is new for every row and has to stay alive while its morpheme is used; the test
    // itself does not delete the pointer.
    QD_JapaneseMorpheme* m = maker.Make(c.word);
    // Has to come before the cost is asked for, since validity is one of the first things the
    // ladder looks at.
    if (c.invalid) m->Invalidate();
    EXPECT_EQ(m->GetPrimaryCost(), c.want) << c.what;
  }
}

// 学校 with these classes meets none of the special steps, so the cost depends on the frequency
// flags alone.
TEST(JapanesePrimaryCost, DefaultRowForEveryFrequencyClass) {
  struct Row {
    uint32_t flags;
    unsigned want;
  };
  // Of the bits 0x2, 0x4, 0x8 and 0x10 the lowest one set decides: 0x6 costs the 90000 of 0x2, and
  // 0x18 the 99000 of 0x8. The bits 0x1 and 0x20 change nothing, so 0x11 costs the same 99500 as
  // 0x10.
  const Row rows[] = {{0, 100000},   {0x1, 100000},  {0x2, 90000}, {0x4, 98500},  {0x8, 99000},
                      {0x10, 99500}, {0x20, 100000}, {0x6, 90000}, {0x18, 99000}, {0x11, 99500}};
  for (const Row& r : rows) {
    // Each row must give the same cost for all three word classes, which makes thirty checks.
    for (uint32_t pos : {0x400u, 0x200000u, 0x2000u}) {
      JaMorphemeMaker maker;
      EXPECT_EQ(maker.Make(u"学校", pos, 0, 0, r.flags)->GetPrimaryCost(), r.want)
          << "pos " << std::hex << pos << " flags " << r.flags;
    }
  }
}

} // namespace
