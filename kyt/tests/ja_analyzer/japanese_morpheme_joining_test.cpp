// Joining Japanese morphemes: which rule the search finds for a pair, what
// the joined word is, and the lattice's decisions when a joined word
// duplicates a dictionary entry.
#include "ja_analyzer/japanese_join_rules.h"
#include "japanese_morpheme_maker.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qd::kyt::internal;
using qdtest::JaMorphemeMaker;
using qdtest::JaWord;

// Does two jobs below: the value Joinable leaves in its rule argument when it refuses a pair, and
// the table value by which a SearchCase says that no join is expected.
constexpr int kNoRule = QD_JapaneseMorpheme::kNoRule;
// An option bit read from the left word of a pair: without it a numeral refuses a counter, while
// numeral with numeral joins either way.
constexpr uint32_t kCounters = QD_JapaneseMorpheme::kNumbersJoinCounters;
constexpr uint32_t kPlace = QD_JapaneseMorpheme::kSeparatePlaceNameFromSuffix;

// Describes a word for the maker to build. The flags come last, after the options, although they
// belong to the analysis, so a word with flags but no options must pass a 0 between: the 0x2 of 京都
// below is the sixth argument.
JaWord W(std::u16string text, uint32_t pos, uint32_t subpos = 0, uint32_t conjug = 0,
         uint32_t options = 0, uint32_t flags = 0) {
  JaWord w;
  w.text = std::move(text);
  w.analysis.pos = pos;
  w.analysis.subpos = subpos;
  w.analysis.conjug = conjug;
  w.analysis.flags = flags;
  w.options = options;
  return w;
}

// The dictionary ending a rule puts back after the stem, such as く for rule 2 of the five-row
// table. A rule that is not found and a rule without an ending both give an empty string, so an
// empty result alone does not show that a rule exists.
std::u16string Ending(int rule, int table) {
  const x_JoinRule* r = GetJoinRule(rule, table);
  if (r == nullptr || r->ending == nullptr) return u"";
  return std::u16string(r->ending, r->endingLength);
}

// Joins a copy of left with right as the lattice does.
QD_JapaneseMorpheme* JoinCopy(JaMorphemeMaker& maker, const QD_JapaneseMorpheme* left,
                              const QD_JapaneseMorpheme* right, int rule, int table) {
  // Join changes the word it is called on, so it works on a copy and the tests can still compare
  // the result with the original left word. The copy comes from the maker's allocator, so the
  // maker has to outlive the result.
  QD_JapaneseMorpheme* copy = left->Copy(&maker.allocator());
  copy->Join(right, rule, table, nullptr);
  return copy;
}

// Follows one join from the search to the finished verb. The class bit 0x4, which is 1 << 2, is on
// both words and selects rule 2; the lengths 1 and 3 add up to 4.
TEST(JapaneseMorphemeJoining, FiveRowStemAndItsEnding) {
  JaMorphemeMaker maker;
  const auto run = maker.MakeRun({W(u"書", 0x100000, 0, 0x4), W(u"かない", 0x20, 0x1000, 0x4)});
  const QD_JapaneseMorpheme* stem = run[0];
  const QD_JapaneseMorpheme* suffix = run[1];
  // Neither a rule, a table nor kNoRule, so the values checked afterwards must have been written
  // by Joinable.
  int rule = -5, table = -5;
  ASSERT_TRUE(stem->Joinable(suffix, rule, table));
  EXPECT_EQ(table, kV5_JoinRules);
  EXPECT_EQ(rule, 2);
  const QD_JapaneseMorpheme* verb = JoinCopy(maker, stem, suffix, rule, table);
  // The joined word still begins where the stem began; joining only extends it to the right.
  EXPECT_EQ(verb->Word(), stem->Word());
  EXPECT_EQ(verb->Length(), 4u);
  EXPECT_EQ(verb->LengthNoSeparator(), 4u);
  EXPECT_EQ(verb->GetPOS(), 0x40000u);
  EXPECT_EQ(verb->GetSUBPOS(), 0u);
  EXPECT_EQ(verb->GetCONJUG(), 0x4u);
  EXPECT_TRUE(verb->HasDictionaryForm());
  EXPECT_FALSE(verb->HasInflectedForm());
  // The dictionary form is the first GetStemLength units plus the rule's ending: one unit, 書, and
  // く give 書く. The suffix かない adds to the length but not to the stem.
  EXPECT_EQ(verb->GetStemLength(), 1u);
  EXPECT_EQ(verb->GetJoinRuleIndex(), 2);
  EXPECT_EQ(verb->GetJoinTableIndex(), kV5_JoinRules);
  EXPECT_EQ(Ending(verb->GetJoinRuleIndex(), verb->GetJoinTableIndex()), u"く");
  EXPECT_FALSE(verb->IsInvalid());
  // The left word itself is untouched.
  EXPECT_EQ(stem->Length(), 1u);
  // The original keeps the stem POS 0x100000, while the copy has become 0x40000.
  EXPECT_EQ(stem->GetPOS(), 0x100000u);
}

// Covers the joins that depend on an option or on what was joined before: counters need an option
// bit, and a place name takes a suffix once.
TEST(JapaneseMorphemeJoining, NumeralsCountersAndPlaceNames) {
  JaMorphemeMaker maker;
  // Left unset on purpose of the calls: Joinable writes the rule even when it refuses, which the
  // kNoRule checks below rely on.
  int rule, table;
  // Numeral + counter only while numbers may join counters.
  const auto threeHon = maker.MakeRun({W(u"三", 0x1000), W(u"本", 0x8000)});
  EXPECT_FALSE(threeHon[0]->Joinable(threeHon[1], rule, table));
  // The same two words as before, differing only in the option bit on the numeral.
  const auto run = maker.MakeRun({W(u"三", 0x1000, 0, 0, kCounters), W(u"本", 0x8000)});
  const QD_JapaneseMorpheme* threeJoining = run[0];
  const QD_JapaneseMorpheme* counter = run[1];
  // Checks what the refused call on threeHon left behind, so it has to stay ahead of the next
  // Joinable, which overwrites rule.
  EXPECT_EQ(rule, kNoRule);
  ASSERT_TRUE(threeJoining->Joinable(counter, rule, table));
  EXPECT_EQ(table, kNN_JoinRules);
  EXPECT_EQ(rule, 1);
  const QD_JapaneseMorpheme* joined = JoinCopy(maker, threeJoining, counter, rule, table);
  // The result takes its POS from the rule, not from either piece: 0x1000 and 0x8000 give 0x400.
  EXPECT_EQ(joined->GetPOS(), 0x400u);
  EXPECT_EQ(joined->GetCONJUG(), 0u);
  EXPECT_FALSE(joined->HasDictionaryForm());
  // Numeral + numeral always joins into a numeral.
  const auto threeTen = maker.MakeRun({W(u"三", 0x1000), W(u"十", 0x1000)});
  const QD_JapaneseMorpheme* three = threeTen[0];
  const QD_JapaneseMorpheme* ten = threeTen[1];
  ASSERT_TRUE(three->Joinable(ten, rule, table));
  EXPECT_EQ(table, kNN_JoinRules);
  EXPECT_EQ(rule, 0);
  EXPECT_EQ(JoinCopy(maker, three, ten, rule, table)->GetPOS(), 0x1000u);

  // A place name joins one place suffix.
  const auto places =
      maker.MakeRun({W(u"京都", 0x2000, 0x80000, 0, 0, 0x2), W(u"府", 0x2000000, 0x10000000),
                     W(u"府", 0x2000000, 0x10000000)});
  // The run holds 府 twice, so that a second suffix really follows 京都府 in the text when it is
  // refused below.
  const QD_JapaneseMorpheme* kyoto = places[0];
  const QD_JapaneseMorpheme* fu = places[1];
  ASSERT_TRUE(kyoto->Joinable(fu, rule, table));
  EXPECT_EQ(table, kWS_NP_P_JoinRules);
  EXPECT_EQ(rule, 0);
  const QD_JapaneseMorpheme* place = JoinCopy(maker, kyoto, fu, rule, table);
  // Here POS, SUBPOS and flags all stay those of the place name, and only the length grows, from 2
  // to 3.
  EXPECT_EQ(place->GetPOS(), 0x2000u);
  EXPECT_EQ(place->GetSUBPOS(), 0x80000u);
  EXPECT_EQ(place->GetFLAGS(), 0x2u);
  EXPECT_EQ(place->Length(), 3u);
  EXPECT_TRUE(place->HasPlaceSuffix());
  // The reverse of the five-row verb above, which has a dictionary form and no inflected form.
  EXPECT_TRUE(place->HasInflectedForm());
  EXPECT_FALSE(place->HasDictionaryForm());
  EXPECT_FALSE(place->Joinable(places[2], rule, table));
  EXPECT_EQ(rule, kNoRule);
  // A copy must remember that the suffix was taken; otherwise copying the joined word would let it
  // take another 府.
  EXPECT_FALSE(place->Copy(&maker.allocator())->Joinable(places[2], rule, table));
}

// The join goes in two steps, first over the separators and then to the suffix, so the word in
// between has to carry enough state for the second step.
TEST(JapaneseMorphemeJoining, PlaceNameReachesItsSuffixAcrossSeparators) {
  JaMorphemeMaker maker;
  int rule, table;
  const auto run =
      maker.MakeRun({W(u"京都", 0x2000, 0x80000), W(u"  ", 0), W(u"府", 0x2000000, 0x10000000)});
  ASSERT_TRUE(run[0]->Joinable(run[1], rule, table));
  EXPECT_EQ(table, kWHITESPACE_JoinRules);
  const QD_JapaneseMorpheme* spaced = JoinCopy(maker, run[0], run[1], rule, table);
  // A word ending in separators is only a stepping stone: it is invalid as a result but can still
  // be joined further, and the join with the suffix makes it valid again.
  EXPECT_TRUE(spaced->IsInvalid());
  // Joining the separators is no suffix join: the suffix may still follow.
  EXPECT_FALSE(spaced->HasPlaceSuffix());
  ASSERT_TRUE(spaced->Joinable(run[2], rule, table));
  EXPECT_EQ(table, kWS_NP_P_JoinRules);
  const QD_JapaneseMorpheme* place = JoinCopy(maker, spaced, run[2], rule, table);
  EXPECT_FALSE(place->IsInvalid());
  EXPECT_TRUE(place->HasPlaceSuffix());
  // 京都, two spaces and 府 are 2 + 2 + 1 = 5 units, of which 3 are not separators.
  EXPECT_EQ(place->Length(), 5u);
  EXPECT_EQ(place->LengthNoSeparator(), 3u);
}

// Which words may absorb a run of separators, and what the joined word keeps: its analysis stays
// that of the word, but it is invalid until something else joins it.
TEST(JapaneseMorphemeJoining, SeparatorRuns) {
  JaMorphemeMaker maker;
  int rule, table;
  const auto run = maker.MakeRun({W(u"学校", 0x400, 0, 0, 0, 0x4), W(u" 　", 0)});
  const QD_JapaneseMorpheme* noun = run[0];
  const QD_JapaneseMorpheme* spaces = run[1];
  ASSERT_TRUE(noun->Joinable(spaces, rule, table));
  EXPECT_EQ(table, kWHITESPACE_JoinRules);
  EXPECT_EQ(rule, 0);
  const QD_JapaneseMorpheme* joined = JoinCopy(maker, noun, spaces, rule, table);
  EXPECT_TRUE(joined->IsInvalid());
  EXPECT_EQ(joined->GetPOS(), 0x400u);
  EXPECT_EQ(joined->GetFLAGS(), 0x4u);
  // Both lengths matter: 4 units of text are covered, but only the 2 of 学校 count as the word.
  EXPECT_EQ(joined->Length(), 4u);
  EXPECT_EQ(joined->LengthNoSeparator(), 2u);

  // Not after a katakana word or a numeral, nor over a middle dot.
  EXPECT_FALSE(maker.Make(u"カタカナ", 0x400)->Joinable(spaces, rule, table));
  // The text is kanji here, so the refusal comes from the analysis 0x4000000 with SUBPOS 0x4000.
  // In the line before it the POS is an ordinary 0x400 and the katakana text decides.
  EXPECT_FALSE(maker.Make(u"学校", 0x4000000, 0x4000)->Joinable(spaces, rule, table));
  EXPECT_FALSE(maker.Make(u"三", 0x1000)->Joinable(spaces, rule, table));
  // A middle dot anywhere in the run is enough to refuse, even behind a space.
  EXPECT_FALSE(noun->Joinable(maker.Make(u" ・", 0), rule, table));
  EXPECT_FALSE(noun->Joinable(maker.Make(u"・", 0), rule, table));
  // The refusal of numerals holds for a POS of exactly 0x1000; with one more bit set, 0x1001, the
  // separators are accepted.
  EXPECT_TRUE(maker.Make(u"三", 0x1001)->Joinable(spaces, rule, table));

  // Two separator runs: the join has no POS of its own.
  const auto runs = maker.MakeRun({W(u" ", 0), W(u" 　", 0)});
  ASSERT_TRUE(runs[0]->Joinable(runs[1], rule, table));
  const QD_JapaneseMorpheme* both = JoinCopy(maker, runs[0], runs[1], rule, table);
  // Both pieces had POS 0, yet the result gets a POS and SUBPOS of its own.
  EXPECT_EQ(both->GetPOS(), 0x4000000u);
  EXPECT_EQ(both->GetSUBPOS(), 0x20000u);

  // A stem joined across separators reaches its ending; the stem length
  // leaves the separators out.
  const auto pieces =
      maker.MakeRun({W(u"書", 0x100000, 0, 0x4), W(u"　", 0), W(u"く", 0x20, 0x1000, 0x4)});
  // The separator table does not need a rule index: kNoRule is passed and the join still happens,
  // as the total length of 3 shows at the end.
  const QD_JapaneseMorpheme* stemSpace =
      JoinCopy(maker, pieces[0], pieces[1], kNoRule, kWHITESPACE_JoinRules);
  EXPECT_TRUE(stemSpace->IsInvalid());
  const QD_JapaneseMorpheme* suffix = pieces[2];
  ASSERT_TRUE(stemSpace->Joinable(suffix, rule, table));
  const QD_JapaneseMorpheme* verb = JoinCopy(maker, stemSpace, suffix, rule, table);
  EXPECT_FALSE(verb->IsInvalid());
  EXPECT_EQ(verb->Length(), 3u);
  EXPECT_EQ(verb->LengthNoSeparator(), 2u);
  // The length without separators at the time of the join is what counts, so the stem is 1 and not
  // 2; with 2 the dictionary form would contain the space.
  EXPECT_EQ(verb->GetStemLength(), 1u);
  EXPECT_EQ(verb->GetPOS(), 0x40000u);
}

// One pair and the join expected of it. When table is kNoRule, the rule, POS, CONJUG and ending of
// the row are not looked at.
struct SearchCase {
  const char* what;
  JaWord left;
  JaWord right;
  int table; // kNoRule: no join
  int rule;
  uint32_t pos;
  uint32_t conjug;
  // Empty when the joined word has no dictionary form, as with numerals and adjectival suffixes.
  std::u16string ending;
};

// Runs the search over each kind of pair and then joins with what was found, so a row checks both
// the choice of rule and its effect.
TEST(JapaneseMorphemeJoining, SearchTableByTable) {
  // The refused rows sit beside accepted ones that differ in little: 高 joins かった with CONJUG 0 but
  // not with 0x1, and a する stem (0x40) takes the ending class 0x40000 but not 0x80000. In the row
  // of the noun with れる, the result has CONJUG 0x10000, not the 0x20 of the right word.
  std::vector<SearchCase> cases = {
      {"numerals", W(u"三", 0x1000), W(u"十", 0x1000), kNN_JoinRules, 0, 0x1000, 0, u""},
      {"numeral counter", W(u"三", 0x1000, 0, 0, kCounters), W(u"本", 0x8000), kNN_JoinRules, 1,
       0x400, 0, u""},
      {"one-row stem and suffix", W(u"見", 0x80000), W(u"ない", 0x20, 0x1000, 0x10000),
       kV1_JoinRules, 0, 0x40000, 0x10000, u"る"},
      {"noun and R verb", W(u"学校", 0x400), W(u"れる", 0x40000, 0, 0x20), kV1_JoinRules, 1,
       0x40000, 0x10000, u"る"},
      {"adjective stem and ending", W(u"高", 0x2), W(u"かった", 0x20, 0x1000, 0x20000),
       kAJ_JoinRules, 0, 0x2, 0x20000, u"い"},
      {"adjective stem with CONJUG", W(u"高", 0x2, 0, 0x1), W(u"かった", 0x20, 0x1000, 0x20000),
       kNoRule, 0, 0, 0, u""},
      {"する stem", W(u"勉強", 0x400000, 0, 0x40), W(u"し", 0x20, 0x1000, 0x40000), kVS_JoinRules,
       0, 0x40000, 0x40, u"する"},
      {"ずる stem", W(u"信", 0x400000, 0, 0x200), W(u"じ", 0x20, 0x1000, 0x80000), kVS_JoinRules, 1,
       0x40000, 0x200, u"ずる"},
      {"する stem, ずる ending", W(u"勉強", 0x400000, 0, 0x40), W(u"じ", 0x20, 0x1000, 0x80000),
       kNoRule, 0, 0, 0, u""},
      {"word suffix and adjective ending", W(u"っぽ", 0x2000000, 0x80),
       W(u"かった", 0x20, 0x1000, 0x20000), kWS_A_JoinRules, 0, 0x2, 0x20000, u"い"},
      {"one-row stem, adjectival suffix", W(u"見", 0x80000), W(u"そう", 0x20, 0x1000, 0x200000),
       kV1_AN_JoinRules, 0, 0x4, 0x200000, u""},
      {"する stem, adjectival suffix", W(u"勉強", 0x400000, 0, 0x40),
       W(u"そう", 0x20, 0x1000, 0x200000), kVS_AN_JoinRules, 0, 0x4, 0x200000, u""},
      {"ずる stem, adjectival suffix", W(u"信", 0x400000, 0, 0x200),
       W(u"そう", 0x20, 0x1000, 0x200000), kVS_AN_JoinRules, 1, 0x4, 0x200000, u""},
      {"unknown pieces never join", W(u"アイ", 0x4000000, 0x400), W(u"ウ", 0x4000000, 0x400),
       kNoRule, 0, 0, 0, u""},
      {"five-row stem, other class", W(u"書", 0x100000, 0, 0x4), W(u"まない", 0x20, 0x1000, 0x8),
       kNoRule, 0, 0, 0, u""},
      {"two nouns", W(u"学校", 0x400), W(u"学校", 0x400), kNoRule, 0, 0, 0, u""},
  };
  // The order is that of the rules: the ending at index i belongs to rule i and to class bit 1 <<
  // i. Class 0x20, for example, is i = 5 and gives る.
  const char16_t* v5Endings[] = {u"ぶ", u"ぐ", u"く", u"む", u"ぬ", u"る", u"す", u"つ", u"う"};
  for (int i = 0; i < 9; ++i) {
    const uint32_t c = 1u << i;
    // The texts stay 書 and ない for all nine classes, so only the class bits can lead to the rule.
    cases.push_back({"five-row class", W(u"書", 0x100000, 0, c), W(u"ない", 0x20, 0x1000, c),
                     kV5_JoinRules, i, 0x40000, c, v5Endings[i]});
    // The suffix has the same CONJUG 0x200000 each time, so the rule index has to come from the
    // class of the stem; the result carries the CONJUG of the suffix.
    cases.push_back({"five-row class, adjectival suffix", W(u"書", 0x100000, 0, c),
                     W(u"そう", 0x20, 0x1000, 0x200000), kV5_AN_JoinRules, i, 0x4, 0x200000, u""});
  }
  // The irregular classes continue above the five-row bits, from 0x400 to 0x8000. Four of the six
  // endings are the same る, so the rule index and not the ending tells those classes apart.
  const char16_t* vxEndings[] = {u"く", u"くる", u"る", u"る", u"る", u"る"};
  for (int i = 0; i < 6; ++i) {
    const uint32_t c = 0x400u << i;
    cases.push_back({"irregular class", W(u"来", 0x800000, 0, c), W(u"ない", 0x20, 0x1000, c),
                     kVX_JoinRules, i, 0x40000, c, vxEndings[i]});
    cases.push_back({"irregular class, adjectival suffix", W(u"来", 0x800000, 0, c),
                     W(u"そう", 0x20, 0x1000, 0x200000), kVX_AN_JoinRules, i, 0x4, 0x200000, u""});
  }
  // Names the row in failure messages, since the generated cases share their descriptions. The 16
  // written cases come first, so five-row class i is at rows 16 + 2i and 17 + 2i.
  int row = 0;
  for (const SearchCase& c : cases) {
    JaMorphemeMaker maker;
    const auto run = maker.MakeRun({c.left, c.right});
    const QD_JapaneseMorpheme* left = run[0];
    const QD_JapaneseMorpheme* right = run[1];
    int rule = -5, table = -5;
    const bool joins = left->Joinable(right, rule, table);
    EXPECT_EQ(joins, c.table != kNoRule) << c.what << " row " << row;
    if (!joins) {
      // A refusal must reset the rule from -5 to kNoRule; what it leaves in table is not checked.
      EXPECT_EQ(rule, kNoRule) << c.what;
      ++row;
      continue;
    }
    EXPECT_EQ(table, c.table) << c.what << " row " << row;
    EXPECT_EQ(rule, c.rule) << c.what << " row " << row;
    QD_JapaneseMorpheme* joined = JoinCopy(maker, left, right, rule, table);
    EXPECT_EQ(joined->GetPOS(), c.pos) << c.what << " row " << row;
    EXPECT_EQ(joined->GetCONJUG(), c.conjug) << c.what << " row " << row;
    EXPECT_EQ(joined->Length(), left->Length() + right->Length()) << c.what;
    // An ending in the rule and a dictionary form on the joined word go together: neither may
    // occur without the other.
    EXPECT_EQ(joined->HasDictionaryForm(), !c.ending.empty()) << c.what << " row " << row;
    EXPECT_EQ(Ending(rule, table), c.ending) << c.what << " row " << row;
    // The indices are compared only here because a joined word without a dictionary form does not
    // keep the rule it was made by; GivenRules shows rule 1 leaving an index of 0.
    if (joined->HasDictionaryForm()) {
      EXPECT_EQ(joined->GetStemLength(), left->Length()) << c.what;
      EXPECT_EQ(joined->GetJoinRuleIndex(), rule) << c.what;
      EXPECT_EQ(joined->GetJoinTableIndex(), table) << c.what;
    }
    ++row;
  }
}

// Hands rules to Join directly, including ones that the search would not have found for the pair.
TEST(JapaneseMorphemeJoining, GivenRules) {
  JaMorphemeMaker maker;
  const auto run =
      maker.MakeRun({W(u"来", 0x800000, 0, 0x800), W(u"そう", 0x20, 0x1000, 0x200000)});
  const QD_JapaneseMorpheme* stem = run[0];
  const QD_JapaneseMorpheme* suffix = run[1];
  // K2 + adjectival-noun suffix: VX_AN rule 1, without a dictionary form.
  int rule, table;
  ASSERT_TRUE(stem->Joinable(suffix, rule, table));
  EXPECT_EQ(table, kVX_AN_JoinRules);
  EXPECT_EQ(rule, 1);
  const QD_JapaneseMorpheme* joined = JoinCopy(maker, stem, suffix, 1, kVX_AN_JoinRules);
  EXPECT_EQ(joined->GetPOS(), 0x4u);
  EXPECT_EQ(joined->GetCONJUG(), 0x200000u);
  EXPECT_FALSE(joined->HasDictionaryForm());
  // Rule 1 was applied, but without a dictionary form there is no ending to look up, and the index
  // stays 0.
  EXPECT_EQ(joined->GetJoinRuleIndex(), 0);

  // A rule that does not fit, or names no rule, changes nothing.
  const std::pair<int, int> misfits[] = {
      {0, kVX_AN_JoinRules}, {6, kVX_AN_JoinRules}, {0, kJoinRuleTableCount}, {-1, 0}};
  // Rule 0 exists but wants class 0x400 where the stem has 0x800; 6 lies past the irregular rules
  // 0 to 5; the last two have a table or a rule index out of range. Join must check for itself,
  // since the copy has to come back unchanged.
  for (const auto& [r, t] : misfits) {
    const QD_JapaneseMorpheme* same = JoinCopy(maker, stem, suffix, r, t);
    EXPECT_EQ(same->GetPOS(), 0x800000u) << r << " " << t;
    EXPECT_EQ(same->Length(), 1u) << r << " " << t;
  }
  // The UNKNOWN table given searches again.
  const QD_JapaneseMorpheme* searched = JoinCopy(maker, stem, suffix, 0, kUNKNOWN_JoinRules);
  EXPECT_EQ(searched->GetPOS(), 0x4u);
  EXPECT_FALSE(searched->IsInvalid());

  // JoinSingleKatakanaChar extends over the next word.
  const auto kana = maker.MakeRun({W(u"カー", 0x4000000, 0x4000), W(u"・ド", 0x4000000, 0x4000)});
  QD_JapaneseMorpheme* ka = kana[0];
  // Works on the word itself and not on a copy. The 2 units of カー and the 2 of ・ド make 4, and the
  // middle dot is left out of the length without separators, giving 3.
  ka->JoinSingleKatakanaChar(kana[1]);
  EXPECT_EQ(ka->Length(), 4u);
  EXPECT_EQ(ka->LengthNoSeparator(), 3u);
}

// Two questions asked about a rule already found: whether the options allow the join, and whether
// an existing word has the analysis that the join would produce.
TEST(JapaneseMorphemeJoining, OKToJoinAdjacentLexemesAndMatchPOS) {
  JaMorphemeMaker maker;
  const QD_JapaneseMorpheme* right = maker.Make(u"本", 0x8000);
  struct Case {
    int rule;
    int table;
    uint32_t options;
    bool want;
  };
  // The two options are independent: kCounters permits numeral rule 1, kPlace forbids the place
  // suffix rule, and neither affects the others. Rule 9 is one past the five-row rules 0 to 8 and
  // is refused like kNoRule.
  const Case cases[] = {
      {1, kNN_JoinRules, kCounters, true}, {1, kNN_JoinRules, 0, false},
      {1, kNN_JoinRules, kPlace, false},   {0, kNN_JoinRules, 0, true},
      {0, kWS_NP_P_JoinRules, 0, true},    {0, kWS_NP_P_JoinRules, kPlace, false},
      {2, kV5_JoinRules, kPlace, true},    {kNoRule, kV5_JoinRules, 0, false},
      {9, kV5_JoinRules, 0, false},
  };
  for (const Case& c : cases) {
    // The words stay 三 and 本 even for five-row and place rules, so the answer rests on the rule
    // and the options of the left word, not on whether the pair fits the rule.
    const QD_JapaneseMorpheme* left = maker.Make(W(u"三", 0x1000, 0, 0, c.options));
    EXPECT_EQ(left->OKToJoinAdjacentLexemes(right, c.rule, c.table), c.want)
        << c.rule << " " << c.table << " " << c.options;
  }

  struct PosCase {
    uint32_t pos;
    uint32_t conjug;
    int rule;
    int table;
    bool want;
  };
  // POS and CONJUG both have to match the rule's result. For five-row rule 2 that is 0x40000 with
  // 0x4; changing either one alone fails. The numeral and place rows fail although their POS is
  // the one the join would give.
  const PosCase posCases[] = {
      {0x40000, 0x4, 2, kV5_JoinRules, true},
      {0x40000, 0x8, 2, kV5_JoinRules, false},
      {0x400, 0x4, 2, kV5_JoinRules, false},
      {0x1000, 0x1, 0, kNN_JoinRules, false},
      {0x4, 0x200000, 1, kVX_AN_JoinRules, true},
      {0x40000, 0x4, kNoRule, kV5_JoinRules, false},
      {0x2000, 0xFFFFFFFF, 0, kWS_NP_P_JoinRules, false},
  };
  // Stays a five-row stem even for the irregular adjectival row, which still matches: the rule is
  // not tested against the stem here.
  const QD_JapaneseMorpheme* left = maker.Make(u"書", 0x100000, 0, 0x4);
  for (const PosCase& c : posCases) {
    const QD_JapaneseMorpheme* existing = maker.Make(u"書く", c.pos, 0, c.conjug);
    EXPECT_EQ(left->MatchPOS(existing, c.rule, c.table), c.want)
        << std::hex << c.pos << " " << c.conjug << " " << std::dec << c.rule << " " << c.table;
  }
}

// Whether the pieces may be preferred to a dictionary word that covers the same text, decided by
// the table and by the POS of that word.
TEST(JapaneseMorphemeJoining, OKToJoinExistingAdjacentLexemes) {
  struct Case {
    int rule;
    int table;
    uint32_t existingPos;
    bool want;
  };
  // Verb, adjective and unknown rules say yes; separators, numerals, place suffixes and the four
  // adjectival-noun tables say no. An existing POS of 0x41000 is 0x40000 with the numeral bit
  // 0x1000 added, and that bit turns the yes into a no.
  const Case cases[] = {
      {0, kV5_JoinRules, 0x40000, true},
      {8, kV5_JoinRules, 0x40000, true},
      {1, kVS_JoinRules, 0x40000, true},
      {5, kVX_JoinRules, 0x40000, true},
      {0, kAJ_JoinRules, 0x2, true},
      {0, kWS_A_JoinRules, 0x2, true},
      {0, kV1_JoinRules, 0x40000, true},
      {1, kV1_JoinRules, 0x40000, true},
      {0, kUNKNOWN_JoinRules, 0x4000000, true},
      {0, kWHITESPACE_JoinRules, 0x400, false},
      {0, kNN_JoinRules, 0x400, false},
      {1, kNN_JoinRules, 0x400, false},
      {0, kWS_NP_P_JoinRules, 0x2000, false},
      {0, kV1_AN_JoinRules, 0x4, false},
      {3, kV5_AN_JoinRules, 0x4, false},
      {1, kVS_AN_JoinRules, 0x4, false},
      {2, kVX_AN_JoinRules, 0x4, false},
      {0, kV5_JoinRules, 0x41000, false},
      {kNoRule, kV5_JoinRules, 0x40000, false},
  };
  JaMorphemeMaker maker;
  const QD_JapaneseMorpheme* left = maker.Make(u"書", 0x100000, 0, 0x4);
  const QD_JapaneseMorpheme* right = maker.Make(u"く", 0x20, 0x1000, 0x4);
  for (const Case& c : cases) {
    // The existing word is given no CONJUG, yet five-row rules accept it, so this decision, unlike
    // MatchPOS, does not compare the conjugation.
    const QD_JapaneseMorpheme* existing = maker.Make(u"書く", c.existingPos);
    EXPECT_EQ(left->OKToJoinExistingAdjacentLexemes(right, c.rule, c.table, existing), c.want)
        << c.rule << " " << c.table;
  }
}

// Checks who survives when a join would duplicate an existing word: either the existing word stays
// and the pieces remain invalid, or it is invalidated and the left piece becomes valid, usually
// with the right one.
TEST(JapaneseMorphemeJoining, PerformJoinableAlreadyExists) {
  struct Case {
    const char* what;
    int rule;
    int table;
    uint32_t options;
    JaWord existing;
    JaWord right;
    bool existingInvalid; // afterwards
    bool rightInvalid;
  };
  // For 京都府 the existing word gives way only if place suffixes are to be separated and its flags
  // hold 1. For katakana the right piece decides: ード begins with ー and has more than one unit, so
  // it stays invalid although the existing word goes, while a lone ー is made valid.
  const Case cases[] = {
      {"ordinary rule", 2, kV5_JoinRules, 0, W(u"書く", 0x40000), W(u"く", 0x20), true, false},
      {"no rule", kNoRule, kV5_JoinRules, 0, W(u"書く", 0x40000), W(u"く", 0x20), false, true},
      {"existing user word", 2, kV5_JoinRules, 0, W(u"書く", 0x4000000, 0x40000), W(u"く", 0x20),
       false, true},
      {"existing SUBPOS not exactly 0x40000", 2, kV5_JoinRules, 0, W(u"書く", 0x4000000, 0x40001),
       W(u"く", 0x20), true, false},
      {"place suffix kept together", 0, kWS_NP_P_JoinRules, 0, W(u"京都府", 0x2000, 0, 0, 0, 1),
       W(u"府", 0x2000000), false, true},
      {"place suffix, separate, compound", 0, kWS_NP_P_JoinRules, kPlace,
       W(u"京都府", 0x2000, 0, 0, 0, 1), W(u"府", 0x2000000), true, false},
      {"place suffix, separate, not a compound", 0, kWS_NP_P_JoinRules, kPlace,
       W(u"京都府", 0x2000), W(u"府", 0x2000000), false, true},
      {"existing numeral", 2, kV5_JoinRules, 0, W(u"書く", 0x41000), W(u"く", 0x20), false, true},
      {"numeral + counter", 1, kNN_JoinRules, 0, W(u"三本", 0x400), W(u"本", 0x8000), false, true},
      {"numeral + numeral", 0, kNN_JoinRules, 0, W(u"三十", 0x400), W(u"十", 0x1000), true, false},
      {"V1_AN", 0, kV1_AN_JoinRules, 0, W(u"見そう", 0x4), W(u"そう", 0x20), false, true},
      {"V5_AN", 4, kV5_AN_JoinRules, 0, W(u"書そう", 0x4), W(u"そう", 0x20), false, true},
      {"VS_AN", 1, kVS_AN_JoinRules, 0, W(u"信そう", 0x4), W(u"そう", 0x20), false, true},
      {"VX_AN", 5, kVX_AN_JoinRules, 0, W(u"来そう", 0x4), W(u"そう", 0x20), false, true},
      {"katakana piece that cannot start a word", 0, kUNKNOWN_JoinRules, 0,
       W(u"カード", 0x4000000, 0x4000), W(u"ード", 0x4000000, 0x4000), true, true},
      {"one such character", 0, kUNKNOWN_JoinRules, 0, W(u"カー", 0x4000000, 0x4000),
       W(u"ー", 0x4000000, 0x4000), true, false},
      {"a piece that can start a word", 0, kUNKNOWN_JoinRules, 0, W(u"カード", 0x4000000, 0x4000),
       W(u"ード", 0x4000000, 0x2000), true, false},
      {"a katakana piece starting well", 0, kUNKNOWN_JoinRules, 0, W(u"カアド", 0x4000000, 0x4000),
       W(u"アド", 0x4000000, 0x4000), true, false},
      {"the whitespace rule is not the unknown rule", 0, kWHITESPACE_JoinRules, 0,
       W(u"カード", 0x4000000, 0x4000), W(u"ード", 0x4000000, 0x4000), true, false},
  };
  for (const Case& c : cases) {
    JaMorphemeMaker maker;
    // Only the options vary on the left; its text and POS stay those of 書 in the place name and
    // katakana rows too.
    QD_JapaneseMorpheme* left = maker.Make(W(u"書", 0x100000, 0, 0x4, c.options));
    QD_JapaneseMorpheme* right = maker.Make(c.right);
    QD_JapaneseMorpheme* existing = maker.Make(c.existing);
    // The lattice's state before the decision: the pieces invalid.
    left->Invalidate();
    // With both pieces invalid at the start, a piece found valid afterwards must have been
    // validated by the decision itself.
    right->Invalidate();
    left->PerformJoinableAlreadyExists(right, existing, c.rule, c.table);
    EXPECT_EQ(existing->IsInvalid(), c.existingInvalid) << c.what;
    EXPECT_EQ(right->IsInvalid(), c.rightInvalid) << c.what;
    // The left piece and the existing word are exact opposites in each row, so one of them remains
    // to cover the start of the text. The right piece has no such tie and needs its own column.
    EXPECT_EQ(left->IsInvalid(), !c.existingInvalid) << c.what;
  }
}

} // namespace
