// The Japanese morpheme's modifiers: start and end of sentence, the
// adjacency modifier, and the connective cost with the table each pair
// chooses and the rule of it that matches.
#include "ja_analyzer/japanese_connection_rules.h"
#include "japanese_morpheme_maker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>
#include <string>

namespace {

using qd::kyt::internal::ChooseConnectionTable;
using qd::kyt::internal::ConnectionTable;
using qd::kyt::internal::GetConnectionRuleTable;
using qd::kyt::internal::MatchConnectionRule;
using qdtest::JaMorphemeMaker;
using qdtest::JaWord;
using T = ConnectionTable;

// Option bit carried by 府 in the place suffix rows. With it the pair gets kWS, and without it the
// same two words get kNone.
constexpr uint32_t kPlace = QD_JapaneseMorpheme::kSeparatePlaceNameFromSuffix;

// The cost of a rule's factor for a pair whose primary costs sum to sum,
// as the tables define it.
qdtest::JaWord W(std::u16string text, uint32_t pos, uint32_t subpos = 0, uint32_t conjug = 0,
                 uint32_t options = 0, bool user = false) {
  // Fields are set by name, and whatever is not listed keeps the default JaWord gives it. Only the
  // words under test carry SUBPOS, CONJUG, options or the user mark, so a row shows just the
  // attributes its rule depends on.
  qdtest::JaWord w;
  w.text = std::move(text);
  w.analysis.pos = pos;
  w.analysis.subpos = subpos;
  w.analysis.conjug = conjug;
  w.options = options;
  w.user = user;
  return w;
}

int FactorCost(double factor, uint32_t sum) {
  const double s = sum;
  const double cost = factor > 0 ? -std::trunc(s / factor) : -std::trunc(s * factor);
  // A negative double must not be converted straight to uint32_t, because that is undefined in
  // C++. Going through int64_t first makes the reduction to 32 bits well defined, and the last
  // cast reads those bits as a signed cost.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(cost)));
}

// The expected costs here are written out as numbers instead of coming from FactorCost, so the
// arithmetic is pinned down independently of the helper that the larger tests use.
TEST(JapaneseConnectiveCost, SiTeIKuAndPenalties) {
  JaMorphemeMaker maker;
  // して + いく would be a verb pair; only the SI_TE_I_KU rule applies.
  QD_JapaneseMorpheme* shite = maker.Make(u"して", 0x40000);
  QD_JapaneseMorpheme* iku = maker.Make(u"いく", 0x40000, 0, 0x10000);
  ASSERT_EQ(shite->GetPrimaryCost() + iku->GetPrimaryCost(), 200000u);
  EXPECT_EQ(ChooseConnectionTable(*shite, *iku), T::kSI_TE_I_KU);
  // The factor of this rule is 2.0, so half of the 200000 asserted above is taken off.
  EXPECT_EQ(iku->GetConnectiveCost(shite), -100000);
  // An odd sum is truncated towards 0.
  QD_JapaneseMorpheme* ikuUser = maker.Make(JaWord{u"いく", {0x40000, 0, 0x10000, 0, {}}, 0, true});
  // The user mark makes this word cost 99999, one less than its plain twin. The minus applies
  // before the division, so the expected value is -199999 / 2, which integer division truncates to
  // -99999. Rounding down would give -100000 and fail.
  EXPECT_EQ(ikuUser->GetConnectiveCost(shite), -(100000 + 99999) / 2);

  // A factor of -1 is a penalty of the whole sum: 今 + や.
  QD_JapaneseMorpheme* ima = maker.Make(u"今", 0x400);
  QD_JapaneseMorpheme* ya = maker.Make(u"や", 0x20000, 0x400, 0x1000000);
  // The cast is needed because primary costs are unsigned while the connective cost is a signed
  // int.
  EXPECT_EQ(ya->GetConnectiveCost(ima),
            static_cast<int>(ima->GetPrimaryCost() + ya->GetPrimaryCost()));
  EXPECT_EQ(ya->GetConnectiveCost(ima), 200000);

  // A factor of -2 doubles it.
  QD_JapaneseMorpheme* longStem = maker.Make(u"お", 0x100);
  QD_JapaneseMorpheme* particle = maker.Make(u"は", 0x20000);
  // Invalidating raises the primary cost of the particle to 500000, so the sum becomes 600000 and
  // the doubled penalty 1200000. It has to happen before GetConnectiveCost, which reads the
  // current cost. The choice of table below is not affected by it.
  particle->Invalidate();
  EXPECT_EQ(ChooseConnectionTable(*longStem, *particle), T::kI);
  EXPECT_EQ(particle->GetConnectiveCost(longStem), 2 * (100000 + 500000));
}

// One pair of words with the result expected at each stage: the table chosen, the index of the
// matching rule in that table, and the factor stored there.
struct PairCase {
  const char* what;
  JaWord left;
  JaWord right;
  ConnectionTable table;
  // Zero-based index into the rules of the table. The position matters as well as the match, since
  // reordering the rules changes these numbers.
  int rule;      // -1: no rule of the table matches
  // Not compared when rule is -1; those rows simply hold 0.
  double factor; // the factor the rule has in the table
};

TEST(JapaneseConnectiveCost, EveryTableThroughTheChoice) {
  // Many rows differ from a neighbour in a single attribute, which isolates one condition. For
  // example, 高い with CONJUG 0x30000 before は matches rule 1 of kAJ, but with 0x10000 it matches
  // nothing, so the bit that counts is 0x20000. Rows with rule -1 and a table other than kNone
  // show that a chosen table may still contribute no cost.
  const PairCase cases[] = {
      {"して いく", W(u"して", 0x40000), W(u"いく", 0x40000), T::kSI_TE_I_KU, 0, 2.0},
      {"place という", W(u"東京", 0x2000), W(u"という", 0x20000, 0x800), T::kPL2, 0, 2.0},
      {"noun にも", W(u"学校", 0x400), W(u"にも", 0x20000, 0x800), T::kPL2, 1, 2.0},
      {"noun とか", W(u"学校", 0x400), W(u"とか", 0x20000, 0x800), T::kPL2, -1, 0},
      {"noun の", W(u"学校", 0x400), W(u"の", 0x20000, 0x400, 0x1000000), T::kNC, 0, 3.0},
      {"noun を", W(u"学校", 0x400), W(u"を", 0x20000, 0x400, 0x1000000), T::kNC, 1, 3.0},
      {"今 や", W(u"今", 0x400), W(u"や", 0x20000, 0x400, 0x1000000), T::kNC, 2, -1.0},
      {"現 に", W(u"現", 0x400), W(u"に", 0x20000, 0x400, 0x1000000), T::kNC, 3, -1.0},
      {"既 に", W(u"既", 0x400), W(u"に", 0x20000, 0x400, 0x1000000), T::kNC, 4, -1.0},
      {"実 に", W(u"実", 0x400), W(u"に", 0x20000, 0x400, 0x1000000), T::kNC, 5, -1.0},
      {"いか に", W(u"いか", 0x400), W(u"に", 0x20000, 0x400, 0x1000000), T::kNC, 6, -1.0},
      {"noun に", W(u"学校", 0x400), W(u"に", 0x20000, 0x400, 0x1000000), T::kNC, 7, 2.0},
      {"noun だけ", W(u"学校", 0x4000), W(u"だけ", 0x20000, 0x400), T::kNC, 8, 2.0},
      {"noun あがら", W(u"学校", 0x80), W(u"あがら", 0x20000, 0x400), T::kNC, 9, 2.0},
      {"noun です", W(u"学校", 0x8000), W(u"です", 0x40000), T::kNC, 10, 2.0},
      {"noun でも", W(u"学校", 0x800), W(u"でも", 0x20000, 0x400), T::kNC, 11, 2.0},
      {"noun へ", W(u"学校", 0x400), W(u"へ", 0x20000, 0x400, 0x1000000), T::kNC, 12, 2.0},
      {"right CONJUG must share a bit", W(u"学校", 0x400), W(u"へ", 0x20000, 0x400, 0x2), T::kNC,
       -1, 0},
      {"left SUBPOS -1 takes anything", W(u"学校", 0x400, 0x1234567, 0x89),
       W(u"の", 0x20000, 0x400, 0x1000000), T::kNC, 0, 3.0},
      {"name 様", W(u"田中", 0x2000, 0x200000), W(u"様", 0x80), T::kNP_HS, 0, 3.0},
      {"surname 様", W(u"田中", 0x2000, 0x100000), W(u"様", 0x80), T::kNP_HS, 1, 3.0},
      {"noun 様", W(u"先生", 0x400), W(u"様", 0x80), T::kNP_HS, 2, 3.0},
      {"と か", W(u"と", 0x20000, 0x400), W(u"か", 0x20000, 0x400), T::kPL, 0, -1.0},
      {"も も", W(u"も", 0x20000, 0x400), W(u"も", 0x20000, 0x400), T::kPL, 1, -1.0},
      {"も ので", W(u"も", 0x20000, 0x400), W(u"ので", 0x20000, 0x800), T::kPL, 2, -1.0},
      {"も のは", W(u"も", 0x20000, 0x400), W(u"のは", 0x20000), T::kPL, 3, -1.0},
      {"も のに", W(u"も", 0x20000, 0x400), W(u"のに", 0x20000, 0x1), T::kPL, 4, -1.0},
      {"は も", W(u"は", 0x20000, 0x400), W(u"も", 0x20000, 0x400), T::kPL, -1, 0},
      {"adjective だけ", W(u"高", 0x2), W(u"だけ", 0x20000, 0x400), T::kAJ, 0, 2.0},
      {"adjective ending は", W(u"高い", 0x2, 0, 0x30000), W(u"は", 0x20000, 0x400), T::kAJ, 1,
       3.0},
      {"left CONJUG must share a bit", W(u"高い", 0x2, 0, 0x10000), W(u"は", 0x20000, 0x400),
       T::kAJ, -1, 0},
      {"adverb だけ", W(u"まだ", 0x8), W(u"だけ", 0x20000, 0x400), T::kD, 0, 2.0},
      {"AA が", W(u"こう", 0x1), W(u"が", 0x20000, 0x400), T::kAA, 0, 2.0},
      {"AA ending は", W(u"こう", 0x1, 0, 0x20000), W(u"は", 0x20000, 0x400), T::kAA, 1, 3.0},
      {"AA and AJ is AJ", W(u"こう", 0x3), W(u"が", 0x20000, 0x400), T::kAJ, -1, 0},
      {"堂々 たる", W(u"堂々", 0x4, 0x8000000), W(u"たる", 0x20, 0x10), T::kAN_TARU, 0, 2.0},
      {"堂々 と", W(u"堂々", 0x4, 0x8000000), W(u"と", 0x20, 0x10), T::kAN_TARU, 1, 2.0},
      {"taru noun だ", W(u"堂々", 0x4, 0x8000000), W(u"だ", 0x20, 0x10, 0x400000), T::kAN, 0, 2.0},
      {"SUBPOS and CONJUG exactly 0", W(u"静か", 0x4), W(u"な", 0x20, 0x10, 0x800000), T::kAN, 1,
       2.0},
      {"SUBPOS not 0", W(u"静か", 0x4, 0x1), W(u"な", 0x20, 0x10, 0x800000), T::kAN, -1, 0},
      {"CONJUG not 0", W(u"静か", 0x4, 0, 0x1), W(u"な", 0x20, 0x10, 0x800000), T::kAN, -1, 0},
      {"verbal noun し", W(u"勉強", 0x200000), W(u"し", 0x20, 0x1000, 0x40000), T::kVN, 0, 2.0},
      {"verbal noun させる", W(u"勉強", 0x200000), W(u"させる", 0x40000, 0, 0x10000), T::kVN, 1,
       2.0},
      {"verbal noun する (length 2)", W(u"勉強", 0x200000), W(u"する", 0x40000, 0, 0x10000), T::kNC,
       -1, 0},
      {"five-row and one-row stems", W(u"書", 0x100000), W(u"見", 0x80000), T::kV5, 0, -1.0},
      {"numeral counter", W(u"三", 0x1000), W(u"本", 0x8000), T::kNN, 0, 3.0},
      {"numeral 日付", W(u"三", 0x1000), W(u"日付", 0x400), T::kNN, 1, -2.0},
      {"place suffix", W(u"京都", 0x2000, 0x80000), W(u"府", 0x2000000, 0x10000000, 0, kPlace),
       T::kWS, 0, 2.0},
      {"place suffix, right CONJUG not 0", W(u"京都", 0x2000, 0x80000),
       W(u"府", 0x2000000, 0x10000000, 0x1, kPlace), T::kWS, -1, 0},
      {"place suffix kept together", W(u"京都", 0x2000, 0x80000), W(u"府", 0x2000000, 0x10000000),
       T::kNone, -1, 0},
      {"suffix before copula", W(u"的", 0x2000000, 0x100), W(u"だ", 0x20, 0x10), T::kWS_M_FS_M, 0,
       1.0},
      {"suffix with CONJUG before copula", W(u"的", 0x2000000, 0x100, 0x4), W(u"だ", 0x20, 0x10),
       T::kWS_M_FS_M, -1, 0},
      {"plain verb か", W(u"書く", 0x40000), W(u"か", 0x20000, 0x400), T::kV_KA, 0, 2.0},
      {"plain verb noun から goes on", W(u"書く", 0x44000), W(u"から", 0x20000, 0x800), T::kV_KARA,
       -1, 0},
      {"verb みます", W(u"読", 0x40000, 0, 0x10000), W(u"みます", 0x40000, 0, 0x10000), T::kV, 0,
       2.0},
      {"verb pair", W(u"読む", 0x40000, 0, 0x10000), W(u"いる", 0x40000, 0, 0x10000), T::kV, -1, 0},
      {"に なる", W(u"に", 0x20000, 0x400), W(u"なる", 0x40000, 0, 0x20), T::kNI_Verb, 0, 1.0},
      {"に は", W(u"に", 0x20000, 0x400), W(u"は", 0x40000), T::kNI_Verb, 1, -1.0},
      {"に ついて", W(u"に", 0x20000, 0x400), W(u"ついて", 0x40000, 0x2), T::kNI_Verb, 2, -1.0},
      {"に verb", W(u"に", 0x20000, 0x400), W(u"見る", 0x40000, 0, 0x10000), T::kNI_Verb, 3, 2.0},
      {"に verb, right SUBPOS not 0", W(u"に", 0x20000, 0x400), W(u"見る", 0x40000, 0x1, 0x10000),
       T::kNI_Verb, -1, 0},
      {"stem compound verb", W(u"読み", 0x80000), W(u"始める", 0x40000, 0, 0x10000),
       T::kCompound_Verb, 0, 4.0},
      // Rule 0 tests no left attribute, so it answers for き and 来 too.
      {"き compound verb", W(u"き", 0x20, 0x1000, 0x800), W(u"始める", 0x40000, 0, 0x10000),
       T::kCompound_Verb, 0, 4.0},
      {"来 compound verb", W(u"来", 0x20, 0x1000, 0x800), W(u"始める", 0x40000, 0, 0x10000),
       T::kCompound_Verb, 0, 4.0},
      {"stem before a verb of CONJUG outside 0x1FFFF", W(u"読み", 0x80000),
       W(u"始める", 0x40000, 0, 0x20000), T::kSTEM, -1, 0},
      {"prefix particle", W(u"お", 0x100), W(u"は", 0x20000), T::kI, 0, -2.0},
      {"verb stem を", W(u"読み", 0x40000, 0, 0x8), W(u"を", 0x20000, 0x400), T::kSTEM, 0, -2.0},
      {"verb stem で", W(u"読み", 0x40000, 0, 0x8), W(u"で", 0x20000, 0x400), T::kSTEM, -1, 0},
      {"two nouns", W(u"学校", 0x400), W(u"学校", 0x400), T::kNone, -1, 0},
  };
  for (const PairCase& c : cases) {
    // A new maker for each row keeps the words of one row apart from those of the next.
    JaMorphemeMaker maker;
    const QD_JapaneseMorpheme* left = maker.Make(c.left);
    const QD_JapaneseMorpheme* right = maker.Make(c.right);
    EXPECT_EQ(ChooseConnectionTable(*left, *right), c.table) << c.what;
    // The expected table is passed here, not the one just chosen. A wrong choice therefore fails
    // only the check above, and the rule check still tells whether the table itself is right.
    EXPECT_EQ(MatchConnectionRule(c.table, *left, *right), c.rule) << c.what;
    // Without this guard a rule of -1 would be used as an index into the rules array.
    if (c.rule >= 0) {
      EXPECT_EQ(GetConnectionRuleTable(c.table).rules[c.rule].factor, c.factor) << c.what;
    }
    // No matching rule means a cost of exactly 0. Otherwise the cost follows from the actual
    // primary costs of both words, so this check holds whatever those costs are.
    const int want =
        c.rule < 0 ? 0 : FactorCost(c.factor, left->GetPrimaryCost() + right->GetPrimaryCost());
    // The order is reversed compared with the calls above: the right word is the object and the
    // left word is the argument. Swapping them would ask about a different pair.
    EXPECT_EQ(right->GetConnectiveCost(left), want) << c.what;
  }
}

// Six tables, eight verb endings and four POS values give 192 pairs. In each the particle selects
// the table, and the last kana of the verb selects the rule inside it.
TEST(JapaneseConnectiveCost, VerbParticleTablesByEnding) {
  struct Table {
    std::u16string particle;
    ConnectionTable table;
  };
  // The particles are all built below with POS 0x20000 and SUBPOS 0x400, so only their text can
  // lead to different tables.
  const Table tables[] = {{u"が", T::kV_GA},     {u"から", T::kV_KARA}, {u"けれど", T::kV_KEREDO},
                          {u"のに", T::kV_NONI}, {u"し", T::kV_SHI},    {u"と", T::kV_TO}};
  // The order is significant, because the index of a verb is also the index of the rule it must
  // match in each of the six tables. The endings are く, う, す, つ, ぬ, む, ゆ and る; a verb inserted or
  // moved here shifts the expected rules.
  const std::u16string verbs[] = {u"書く", u"買う", u"話す", u"待つ",
                                  u"死ぬ", u"読む", u"燃ゆ", u"見る"};
  for (const Table& t : tables) {
    for (int i = 0; i < 8; ++i) {
      // Each of these POS values has to lead to the same table and the same rule, so the kind of
      // verb makes no difference for these particles.
      for (uint32_t pos : {0x40000u, 0x800000u, 0x400000u, 0x100000u}) {
        JaMorphemeMaker maker;
        const QD_JapaneseMorpheme* verb = maker.Make(verbs[i], pos, 0, 0x4);
        const QD_JapaneseMorpheme* particle = maker.Make(t.particle, 0x20000, 0x400);
        EXPECT_EQ(ChooseConnectionTable(*verb, *particle), t.table) << i;
        EXPECT_EQ(MatchConnectionRule(t.table, *verb, *particle), i) << i;
        // All eight rules are expected to have the factor 2.0, so the cost is minus half the sum
        // of the two primary costs.
        EXPECT_EQ(particle->GetConnectiveCost(verb),
                  FactorCost(2.0, verb->GetPrimaryCost() + particle->GetPrimaryCost()))
            << i;
      }
    }
    JaMorphemeMaker maker;
    // Same POS and CONJUG as the verbs above, but the text ends in い, which none of the eight
    // rules accepts. The table is still chosen, and the cost is 0 because the search does not move
    // on to another table.
    const QD_JapaneseMorpheme* adjective = maker.Make(u"高い", 0x40000, 0, 0x4);
    const QD_JapaneseMorpheme* particle = maker.Make(t.particle, 0x20000, 0x400);
    EXPECT_EQ(ChooseConnectionTable(*adjective, *particle), t.table);
    EXPECT_EQ(particle->GetConnectiveCost(adjective), 0);
  }
}

// A word of POS 0x4000 before a particle of SUBPOS 0x400 never reaches
// NR_PL_0 through the choice (NC takes every such pair first); the table's
// one rule still matches as written.
TEST(JapaneseConnectiveCost, NrPl0Rule) {
  JaMorphemeMaker maker;
  const QD_JapaneseMorpheme* kore = maker.Make(u"これ", 0x4000);
  const QD_JapaneseMorpheme* wa = maker.Make(u"は", 0x20000, 0x400);
  EXPECT_EQ(ChooseConnectionTable(*kore, *wa), T::kNC);
  // The table is named directly, bypassing the choice, since the line above shows that the choice
  // returns kNC for this pair.
  EXPECT_EQ(MatchConnectionRule(T::kNR_PL_0, *kore, *wa), 0);
  // A SUBPOS of 0x1 on the left word, with everything else unchanged, is enough to stop the rule
  // from matching.
  const QD_JapaneseMorpheme* koreSub = maker.Make(u"これ", 0x4000, 0x1);
  EXPECT_EQ(MatchConnectionRule(T::kNR_PL_0, *koreSub, *wa), -1);
  // POS 0x44000 carries the verb bit 0x40000 beside 0x4000. NC still takes the pair, so the extra
  // bit does not open a way to NR_PL_0 either.
  const QD_JapaneseMorpheme* verbNoun = maker.Make(u"これ", 0x44000);
  EXPECT_EQ(ChooseConnectionTable(*verbNoun, *wa), T::kNC);
  EXPECT_EQ(GetConnectionRuleTable(T::kNR_PL_0).rules[0].factor, 2.0);
}

class ForeignMorpheme : public QD_Morpheme {
 public:
  ForeignMorpheme() : QD_Morpheme(nullptr, 0, false) {}
  QD_XMA_Result* CreateResult() const override { return nullptr; }
  QD_Morpheme* Copy(QD_MorphemeAllocator*) const override { return nullptr; }
  unsigned GetPrimaryCost() const override { return 0; }
  // The value that matters in this class: the Japanese language support reports 1, so 2 marks the
  // word as foreign.
  int Language() const override { return 2; }
  bool Joinable(const QD_Morpheme*, int&) const override { return false; }
  void Join(const QD_Morpheme*, int) override {}
  void SetInfo(const unsigned short*, const QD_Dictionary::WordInfo&) override {}
};

// Covers the three sources of the modifier in turn: the fixed penalty for a word beginning with a
// long vowel mark, the connective cost, and the extra term for a longer word after a short one.
// Without a previous word, or with a foreign one, the result is 0.
TEST(JapaneseConnectiveCost, AdjacencyModifier) {
  JaMorphemeMaker maker;
  const QD_JapaneseMorpheme* noun = maker.Make(u"学校", 0x400);
  const QD_JapaneseMorpheme* shite = maker.Make(u"して", 0x40000);
  // The full-width and the half-width form of the mark must be treated alike.
  for (const std::u16string& text : {std::u16string(u"ーク"), std::u16string(u"ｰｸ")}) {
    // Exactly 500000, even where a connective rule would add to it.
    const QD_JapaneseMorpheme* mark = maker.Make(text, 0x4000000, 0x4000);
    EXPECT_EQ(mark->CalculateAdjacencyModifier(noun), 500000);
    // The same text as a particle, so that a connective rule does apply to the pair: -100000, half
    // of 200000. The modifier must still be 500000 and not 400000, which shows that the penalty
    // replaces the connective cost instead of being added to it.
    const QD_JapaneseMorpheme* markParticle = maker.Make(text, 0x20000, 0x400, 0x1000000);
    EXPECT_EQ(markParticle->GetConnectiveCost(noun), -100000);
    EXPECT_EQ(markParticle->CalculateAdjacencyModifier(noun), 500000);
    // The mark is penalised only when something precedes it.
    EXPECT_EQ(mark->CalculateAdjacencyModifier(nullptr), 0);
  }
  ForeignMorpheme foreign;
  const QD_JapaneseMorpheme* mark = maker.Make(u"ー", 0x4000000, 0x4000);
  // Even a word starting with the long vowel mark gets no penalty after a word of another
  // language.
  EXPECT_EQ(mark->CalculateAdjacencyModifier(&foreign), 0);

  // Otherwise the connective cost...
  const QD_JapaneseMorpheme* iku = maker.Make(u"いく", 0x40000);
  // Here the modifier equals the connective cost alone, because the POS values do not meet the
  // condition for the extra term described below.
  EXPECT_EQ(iku->CalculateAdjacencyModifier(shite), -100000);

  // ... plus 40000 - P(previous) - ((P(this) + P(previous)) >> 1) for a
  // longer 0x400 word after a 0x40 word, in unsigned 32 bits.
  struct Case {
    const char* what;
    JaWord previous;
    JaWord current;
    // When set, the previous word is invalidated before measuring, which raises its primary cost
    // from 100000 to 500000.
    bool invalidPrevious;
    int want;
  };
  // With both words at 100000 the result is 40000 - 100000 - 100000 = -160000. The user word costs
  // 99999, so the sum 199999 shifted right by one is 99999 and the result is -159999. After
  // invalidation the sum is 600000, giving 40000 - 500000 - 300000 = -760000. The last three rows
  // each break one condition: おお is as long as 学校, so the longer word must be strictly longer, and
  // the other two change a POS.
  const Case cases[] = {
      {"even sum", W(u"お", 0x40), W(u"学校", 0x400), false, 40000 - 100000 - 100000},
      {"odd sum", W(u"お", 0x40), W(u"学校", 0x400, 0, 0, 0, true), false, 40000 - 100000 - 99999},
      {"invalid previous", W(u"お", 0x40), W(u"学校", 0x400), true, 40000 - 500000 - 300000},
      {"previous as long", W(u"おお", 0x40), W(u"学校", 0x400), false, 0},
      {"previous of another class", W(u"お", 0x80), W(u"学校", 0x400), false, 0},
      {"this of another class", W(u"お", 0x40), W(u"学校", 0x2000), false, 0},
  };
  for (const Case& c : cases) {
    JaMorphemeMaker m;
    QD_JapaneseMorpheme* previous = m.Make(c.previous);
    if (c.invalidPrevious) previous->Invalidate();
    const QD_JapaneseMorpheme* current = m.Make(c.current);
    // No connective rule applies to these pairs, so the value checked next consists of the extra
    // term alone.
    EXPECT_EQ(current->GetConnectiveCost(previous), 0) << c.what;
    EXPECT_EQ(current->CalculateAdjacencyModifier(previous), c.want) << c.what;
  }
}

TEST(JapaneseConnectiveCost, SentenceModifiers) {
  struct Case {
    std::u16string text;
    uint32_t pos;
    uint32_t subpos;
    uint32_t conjug;
    // Expected result of StartOfSentenceModifier; a negative number makes the word cheaper in that
    // position.
    int start;
    int end;
  };
  // The start modifier needs both the text それ and POS 0x4000; changing either one gives 0. The end
  // modifier has two parts that can add up: -50000 for POS 0x20 with SUBPOS 0x10, and -20000 for a
  // verb stem longer than one unit. 見れ with POS 0x80020 meets both and gets -70000, while 見 alone
  // is too short for the second.
  const Case cases[] = {
      {u"それ", 0x4000, 0, 0, -90000, 0},
      {u"それ", 0x400, 0, 0, 0, 0},
      {u"それら", 0x4000, 0, 0, 0, 0},
      {u"その", 0x4000, 0, 0, 0, 0},
      {u"だ", 0x20, 0x10, 0, 0, -50000},
      {u"だ", 0x20, 0x1000, 0, 0, 0},
      {u"読み", 0x40000, 0, 0x8, 0, -20000},
      {u"見", 0x80000, 0, 0, 0, 0}, // a verb stem of one unit
      {u"見れ", 0x80020, 0x10, 0, 0, -70000},
  };
  // The rows have no description, so this counter identifies the one that failed.
  int row = 0;
  for (const Case& c : cases) {
    JaMorphemeMaker maker;
    const QD_JapaneseMorpheme* m = maker.Make(c.text, c.pos, c.subpos, c.conjug);
    EXPECT_EQ(m->StartOfSentenceModifier(), c.start) << "row " << row;
    EXPECT_EQ(m->EndOfSentenceModifier(), c.end) << "row " << row;
    ++row;
  }
}

// The connection classes, which let a pair skip the choice of a table, never
// refuse a pair for which a table is chosen: random pairs of morphemes over
// the parts of speech, SUBPOS and CONJUG bits and the texts the choice
// tests, with and without the place-name option.
TEST(JapaneseConnectiveCost, ConnectionClassesNeverRefuseAChosenTable) {
  // The last entries combine two POS bits, giving words that can belong to several classes at
  // once. The zeros here and in the arrays below give words lacking that attribute altogether.
  const uint32_t pos[] = {
      0,        0x1,      0x2,       0x4,       0x8,     0x20,    0x80,    0x100,          0x400,
      0x1000,   0x2000,   0x4000,    0x8000,    0x20000, 0x40000, 0x80000, 0x100000,       0x200000,
      0x400000, 0x800000, 0x2000000, 0x4000000, 0x2400,  0x80020, 0x40020, 0x20000 | 0x400};
  const uint32_t subpos[] = {0,      0x1,     0x10,     0x80,      0x100,      0x400, 0x800,
                             0x1000, 0x80000, 0x100000, 0x8000000, 0x10000000, 0x1010};
  const uint32_t conjug[] = {0,      0x1,     0x4,     0x8,     0x20,     0x400,
                             0x1000, 0x10000, 0x20000, 0x40000, 0x200000, 0x1FFFF};
  const std::u16string texts[] = {u"して", u"いく", u"に",   u"か",   u"日付",   u"読み",
                                  u"たる", u"と",   u"が",   u"から", u"けれど", u"のに",
                                  u"し",   u"学校", u"読む", u"き",   u"みる"};
  // The fixed seed makes the generator deliver the same sequence on every run, so a failure can be
  // reproduced with the same build.
  std::mt19937 random(8803);
  JaMorphemeMaker maker;
  std::vector<const QD_JapaneseMorpheme*> words;
  for (int i = 0; i < 1500; ++i) {
    uint32_t p = pos[random() % std::size(pos)];
    // About one word in four gets a second POS entry mixed in, which reaches combinations that the
    // list does not spell out.
    if (random() % 4 == 0) p |= pos[random() % std::size(pos)];
    words.push_back(maker.Make(texts[random() % std::size(texts)], p,
                               subpos[random() % std::size(subpos)],
                               conjug[random() % std::size(conjug)], 0, random() % 2 ? kPlace : 0));
  }
  std::size_t chosen = 0, refused = 0;
  // Every word is tried on the left of every word, itself included: 1500 times 1500, or 2250000
  // ordered pairs.
  for (const QD_JapaneseMorpheme* left : words) {
    for (const QD_JapaneseMorpheme* right : words) {
      // Each side yields a bit mask of classes, and the pair may connect only if the masks share a
      // bit. An empty intersection is what allows the table choice to be skipped.
      const bool could = (left->ConnectionClassesAsLeft() & right->ConnectionClassesAsRight()) != 0;
      if (ChooseConnectionTable(*left, *right) != T::kNone) {
        // The implication runs one way. A chosen table demands a shared class, but a shared class
        // with no table is allowed, since that merely costs a needless lookup. ASSERT stops at the
        // first violation instead of reporting it for a huge number of pairs, and the number
        // printed is the table concerned.
        ASSERT_TRUE(could) << static_cast<int>(ChooseConnectionTable(*left, *right));
        ++chosen;
      } else if (!could) {
        ++refused;
      }
    }
  }
  // These bounds keep the test from passing emptily. If no table were ever chosen, the assertion
  // above would never run; if the masks always overlapped, it could never fail and refused would
  // stay 0.
  EXPECT_GT(chosen, 100000u);
  EXPECT_GT(refused, 100000u);
}

} // namespace
