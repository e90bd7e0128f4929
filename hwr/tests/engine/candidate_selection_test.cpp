// Candidate selection: the rankings by word status, the trims and noun
// readings offered beside a doubtful first reading, and the final costs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/candidate_selection.h"
#include "engine/engine_options.h"
#include "selection_fixture.h"
#include "verification_fixture.h"

namespace qd::hwr::engine {
namespace {

using selectiontest::MakeWord;
using selectiontest::Selected;
using selectiontest::SelectedCosts;
using selectiontest::Spec;

// The word with a selection given by hand: `order` selected, every
// candidate at its own cost.
WordRecord WithSelection(const std::string& text, int status, const std::vector<Spec>& specs,
                         const std::vector<int>& order) {
  // The ranking step is skipped here: a test can hand one later step an exact selection and exact
  // starting costs.
  WordRecord word = MakeWord(text, status, specs);
  for (std::size_t k = 0; k < order.size(); ++k) {
    // The entries are candidate indices, best first. An index must be below the number of specs,
    // because the tests use it to reach into the candidates.
    word.order[k] = static_cast<std::uint8_t>(order[k]);
  }
  word.selectedCount = static_cast<std::uint8_t>(order.size());
  return word;
}

TEST(CandidateSelection, EdgeCases) {
  EngineOptions options{};
  {
    // One presumed noun of an analysed word: cost 40, the only selection.
    WordRecord word = MakeWord("학교", kWordAnalysed, {Spec("학교", 1, 'N').cat(10)});
    SelectCandidates(&word, &options);
    EXPECT_EQ(Selected(word), std::vector<int>({0}));
    EXPECT_EQ(word.candidates[0].cost, 40);
    // After a predicate the presumed noun is not selected.
    WordRecord after =
        MakeWord("학교", kWordAnalysed,
                 {Spec("학교", 11, 'V').eomi("다").cat(40), Spec("학교", 1, 'N').cat(10)});
    SelectCandidates(&after, &options);
    EXPECT_EQ(Selected(after), std::vector<int>({0}));
    // The same noun that cost 40 on its own now has 100, the cost that readings outside the
    // selection carry in these cases.
    EXPECT_EQ(after.candidates[1].cost, 100);
  }
  {
    // Nothing confirmed: nothing selected, the candidate in the tail at
    // 100, and no adjustment (its user-dictionary mark would make it 1).
    WordRecord word = MakeWord("학교", kWordAnalysed, {Spec("학교", 1, 'N').user()});
    SelectCandidates(&word, &options);
    EXPECT_EQ(word.selectedCount, 0);
    // The order array goes on past selectedCount: the unselected tail is listed there, so order[0]
    // names a candidate even when nothing is selected.
    EXPECT_EQ(word.order[0], 0);
    EXPECT_EQ(word.candidates[0].cost, 100);
  }
  {
    // A guessed reading with 및 is listed twice.
    WordRecord word =
        MakeWord("학교및", kWordGuessed,
                 {Spec("학교", 1, 'N').cat(1).suf(27), Spec("학교", 2, 'N').josa("가").cat(1)});
    SelectCandidates(&word, &options);
    // Candidate 0 fills two places, and its one cost of 53 is therefore reported twice. The
    // particle reading is cheaper, 50 less 10 for 가, and so moves to the front.
    EXPECT_EQ(Selected(word), std::vector<int>({1, 0, 0}));
    EXPECT_EQ(SelectedCosts(word), std::vector<int>({40, 53, 53}));
  }
  {
    // A user-dictionary reading ends with cost 1, first.
    WordRecord word =
        MakeWord("학교가", kWordAnalysed,
                 {Spec("학교", 2, 'N').josa("가").cat(1), Spec("학교가", 1, 'N').cat(1).user()});
    SelectCandidates(&word, &options);
    // The count is checked first because order[0] could otherwise be an entry of the tail and the
    // next check would pass for the wrong reason.
    ASSERT_GE(word.selectedCount, 1);
    EXPECT_EQ(word.order[0], 1);
    EXPECT_EQ(word.candidates[1].cost, 1);
  }
  {
    // A Latin name with 씨 never comes first while another reading exists:
    // second takes its place, else candidate 1, or candidate 0 when the
    // name is candidate 1.
    const std::vector<std::vector<Spec>> lists = {
        {Spec("", 1, 'N').rawStem("Kim").suf(26).cat(1), Spec("김씨가씨", 1, 'N')},
        {Spec("", 1, 'N').rawStem("Kim").suf(26).cat(1), Spec("?", 35, 'q')},
        {Spec("?", 35, 'q'), Spec("", 1, 'N').rawStem("Kim").suf(26).cat(1)},
    };
    // The lists put the name first beside a noun, first beside a whole-word reading, and second.
    // Only the suffix code of the winner is checked, so the costs may change without breaking
    // this.
    for (std::size_t n = 0; n < lists.size(); ++n) {
      WordRecord word = MakeWord("Kim씨", kWordFallback, lists[n]);
      SelectCandidates(&word, &options);
      ASSERT_GE(word.selectedCount, 1) << n;
      EXPECT_NE(word.candidates[word.order[0]].suffixCode, 26) << n;
    }
  }
  {
    // Equal costs, 'V' before 'N': 'N' first, the 'V' one higher.
    WordRecord word =
        WithSelection("학교", kWordAnalysed,
                      {Spec("학교", 11, 'V').cost(50), Spec("학교", 1, 'N').cost(50)}, {0, 1});
    SortSelectedByCost(&word);
    EXPECT_EQ(Selected(word), std::vector<int>({1, 0}));
    // The tie is broken by raising the 'V' from 50 to 51, so the costs still rise along the
    // selection after the swap.
    EXPECT_EQ(SelectedCosts(word), std::vector<int>({50, 51}));
  }
}

TEST(CandidateSelection, TrimSelection) {
  // The last three fields describe the result: the new number of selected readings, then the
  // candidate indices in second and third place, with -1 for an empty place.
  struct TrimCase {
    const char* what;
    std::vector<Spec> candidates; // best 0, second 1, third 2 when there
    int selected;
    int returned, second, third;
  };
  // Some rows differ in a single property. The second and third differ only in the category of the
  // third reading, 0 against 1, which decides whether it moves up. The second and last differ only
  // in the suffix on the second reading, code 2 against 1, which decides whether anything is
  // dropped.
  const TrimCase cases[] = {
      {"a long best with 들 keeps no alternative",
       {Spec("대학생활", 1, 'N').suf(1), Spec("대학", 2, 'N'), Spec("대", 1, 'N')},
       3,
       1,
       -1,
       -1},
      {"a suffixed second with a category-0 third: both go",
       {Spec("학생", 1, 'N'), Spec("학생", 1, 'N').suf(2), Spec("학", 1, 'N')},
       3,
       1,
       -1,
       -1},
      {"a suffixed second gives its place to third",
       {Spec("학생", 1, 'N'), Spec("학생", 1, 'N').suf(2), Spec("학", 1, 'N').cat(1)},
       3,
       2,
       2,
       -1},
      {"a suffixed second without third goes",
       {Spec("학생", 1, 'N'), Spec("학생", 1, 'N').suf(2)},
       2,
       1,
       -1,
       -1},
      {"a second much longer than a long best goes, with third",
       {Spec("대학교", 1, 'N'), Spec("대학교학생", 2, 'N'), Spec("대", 1, 'N')},
       3,
       1,
       -1,
       -1},
      {"unless it is a plain noun",
       {Spec("대학교", 1, 'N'), Spec("대학교학생", 1, 'N')},
       2,
       2,
       1,
       -1},
      {"a suffix of the first set on a second is kept",
       {Spec("학생", 1, 'N'), Spec("학생", 1, 'N').suf(1), Spec("학", 1, 'N')},
       3,
       3,
       1,
       2},
  };
  for (const TrimCase& c : cases) {
    std::vector<int> order;
    for (std::size_t i = 0; i < c.candidates.size(); ++i) {
      order.push_back(static_cast<int>(i));
    }
    WordRecord word = WithSelection("학생", kWordGuessed, c.candidates, order);
    word.selectedCount = static_cast<std::uint8_t>(c.selected);
    // The three indices are passed by address and rewritten by the trim. An absent place goes in
    // as -1, the same mark that comes out for a dropped one.
    int best = 0, second = c.selected >= 2 ? 1 : -1, third = c.selected >= 3 ? 2 : -1;
    EXPECT_EQ(TrimSelection(&word, &best, &second, &third), c.returned) << c.what;
    EXPECT_EQ(best, 0) << c.what;
    EXPECT_EQ(second, c.second) << c.what;
    EXPECT_EQ(third, c.third) << c.what;
    // The order array must agree with the returned indices. In the third row, candidate 2 moves
    // into second place, so order[1] changes from 1 to 2.
    if (c.second >= 0) {
      EXPECT_EQ(word.order[1], c.second) << c.what;
    }
  }
}

TEST(CandidateSelection, PreferNounReading) {
  // The tail rows need loaded dictionaries, since 대학교 and 학교 count as known only when a lookup
  // finds them.
  verification::Dictionaries dictionaries;
  EngineOptions options{};
  // The before and after lists hold candidate indices, and the costs follow the after list, not
  // the order of the candidates.
  struct PreferCase {
    const char* what;
    int status;
    std::vector<Spec> candidates;
    std::vector<int> before;
    std::vector<int> after;
    std::vector<int> costs;
  };
  // A reading that joins in second place gets 70 whatever it cost before, as the ones from 100
  // show. With a three-syllable tail the noun instead replaces the first reading at 60 - 10 = 50,
  // and the particle reading leaves the selection. In the last row the known word 학교 stands at the
  // front, which does not count as a tail.
  const PreferCase cases[] = {
      {"a contracted copula first gets the particle reading beside it",
       kWordFallback,
       {Spec("학생", 3, 'N').cop(1).eomi("ㄴ").form(13).cost(60), Spec("학생인", 1, 'N').cost(100),
        Spec("학생", 2, 'N').josa("인").cost(100)},
       {0},
       {0, 2},
       {60, 70}},
      {"or the noun reading when there is no particle reading",
       kWordAnalysed,
       {Spec("학생", 3, 'N').cop(1).eomi("ㄴ").form(13).cost(60), Spec("학생인", 1, 'N').cost(100)},
       {0},
       {0, 1},
       {60, 70}},
      {"a stem in 적 longer than two syllables is no contracted copula",
       kWordAnalysed,
       {Spec("과학적", 3, 'N').cop(1).eomi("ㄴ").form(13).cost(60), Spec("과학적인", 1, 'N')},
       {0},
       {0},
       {60}},
      {"a known three-syllable tail puts the noun first, 10 below",
       kWordFallback,
       {Spec("쒀쓩쭁", 2, 'N').josa("대학교").cost(60), Spec("쒀쓩쭁대학교", 1, 'N').cost(100)},
       {0},
       {1},
       {50}},
      {"a known two-syllable tail adds the noun second at 70",
       kWordFallback,
       {Spec("쒀쓩", 2, 'N').josa("학교").cost(60), Spec("쒀쓩학교", 1, 'N').cost(100)},
       {0},
       {0, 1},
       {60, 70}},
      {"but not beside two selected",
       kWordFallback,
       {Spec("쒀쓩", 2, 'N').josa("학교").cost(60), Spec("쒀쓩학교", 1, 'N').cost(100),
        Spec("쒀", 2, 'N').josa("쓩학교").cost(70)},
       {0, 2},
       {0, 2},
       {60, 70}},
      {"an analysed word is not searched for tails",
       kWordAnalysed,
       {Spec("쒀쓩", 2, 'N').josa("학교").cost(60), Spec("쒀쓩학교", 1, 'N').cost(100)},
       {0},
       {0},
       {60}},
      {"no known tail: nothing",
       kWordFallback,
       {Spec("학교", 2, 'N').josa("쒀쓩").cost(60), Spec("학교쒀쓩", 1, 'N').cost(100)},
       {0},
       {0},
       {60}},
  };
  for (const PreferCase& c : cases) {
    // Each row uses the same word text, so the differences between the results come from the
    // status, the readings and the selection.
    WordRecord word = WithSelection("학생", c.status, c.candidates, c.before);
    PreferNounReading(&word, &options);
    EXPECT_EQ(Selected(word), c.after) << c.what;
    EXPECT_EQ(SelectedCosts(word), c.costs) << c.what;
  }
}

TEST(CandidateSelection, FinalCosts) {
  struct CostCase {
    const char* what;
    Spec candidate;
    int cost;
  };
  // Each row starts from 50, apart from the last, so the expected number shows the adjustment
  // directly. The user-dictionary mark overrides the rest: its row has the predicative particle
  // that elsewhere adds 5, and still ends at 1. Adjustments can add up, as for the short copula
  // form, 50 - 5 + 4 = 49. The last row would reach 2 - 3 = -1 and is held at 1.
  const CostCase cases[] = {
      {"user dictionary", Spec("학교", 3, 'N').cop(2).eomi("다").user().cost(50), 1},
      {"past or future: halved", Spec("먹", 11, 'V').eomi("다").pre(4).cost(50), 25},
      {"honorific: - 2", Spec("가", 11, 'V').eomi("다").pre(8).cost(50), 48},
      {"predicate with particle: + 3", Spec("먹", 12, 'V').eomi("음").josa("은").cost(50), 53},
      {"uninflected: halved", Spec("더욱", 21, 'Z').cost(50), 25},
      {"other unclassified: + 10", Spec("더욱", 35, 'Z').cost(50), 60},
      {"one-syllable noun with a pronoun class and particle: - 3",
       Spec("나", 2, 'N').josa("는").cat(9).cost(50), 47},
      {"one-syllable plain noun: + 7", Spec("집", 1, 'N').cost(50), 57},
      {"one-syllable noun with suffix: + 10", Spec("집", 1, 'N').suf(1).cost(50), 60},
      {"copula before 나: + 5", Spec("학생", 3, 'X').cop(1).eomi("나").cost(50), 55},
      {"copula 지 after 페: unchanged", Spec("카페", 3, 'X').cop(1).eomi("지").cost(50), 50},
      {"copula with a full ending: - 11", Spec("학생", 3, 'X').cop(1).eomi("다").cost(50), 39},
      {"copula with a lone-consonant ending: - 5", Spec("학생", 3, 'X').cop(1).eomi("ㄴ").cost(50),
       45},
      {"short copula form: - 5, + 4", Spec("학생", 3, 'X').cop(1).eomi("다").form(15).cost(50), 49},
      {"other predicative particle: + 5", Spec("학생", 3, 'X').cop(2).eomi("다").cost(50), 55},
      {"particle variant 3: + 4", Spec("학생", 2, 'X').josa("가").jv(3).cost(50), 54},
      {"particle variant 4 without category: 110", Spec("학생", 2, 'X').josa("가").jv(4).cost(50),
       110},
      {"particle variant 7 with category: + 20",
       Spec("학생", 2, 'X').josa("가").jv(7).cat(1).cost(50), 70},
      {"ending form 5 with auxiliary: + 10",
       Spec("먹", 14, 'V').eomi("다").aux("보").form(5).cost(50), 60},
      {"ending form 5 alone: + 4", Spec("먹", 11, 'V').eomi("다").form(5).cost(50), 54},
      {"short form ending 기: + 11", Spec("학생", 3, 'X').eomi("기").form(15).cost(50), 61},
      {"nominal ending form: + 4", Spec("학생", 3, 'X').eomi("란").form(13).cost(50), 54},
      {"connective: + 4", Spec("먹", 14, 'V').eomi("다").cnx(1).cost(50), 54},
      {"never below 1", Spec("나", 2, 'N').josa("는").cat(9).cost(2), 1},
  };
  for (const CostCase& c : cases) {
    // The reading is the only one and is already selected, so neither sorting nor a rival can
    // affect its cost.
    WordRecord word = WithSelection("학교", kWordFallback, {c.candidate}, {0});
    AdjustSelectedCosts(&word);
    EXPECT_EQ(word.candidates[0].cost, c.cost) << c.what;
  }
  {
    // The words whose copula reading is a known trap.
    const std::vector<Spec> jung = {Spec("중", 3, 'N').cop(1).eomi("란").form(13).cost(50),
                                    Spec("중이", 2, 'N').josa("란").cost(60)};
    WordRecord word = WithSelection("중이란", kWordFallback, jung, {0, 1});
    AdjustSelectedCosts(&word);
    // For 중이란 the copula reading wins: the particle reading is dropped from the selection, and the
    // copula's cost falls from 50 to 10.
    EXPECT_EQ(Selected(word), std::vector<int>({0}));
    EXPECT_EQ(word.candidates[0].cost, 10);
    for (const char* text : {"호랑이란", "고양이란"}) {
      // Six bytes are two Hangul syllables of three UTF-8 bytes each, so 호랑이란 gives 호랑. Adding 이
      // again below makes the full noun for the particle reading.
      const std::string stem = std::string(text).substr(0, 6);
      const std::vector<Spec> animal = {Spec(stem, 3, 'N').cop(1).eomi("란").form(13).cost(50),
                                        Spec(stem + "이", 2, 'N').josa("란").cost(60)};
      WordRecord w = WithSelection(text, kWordFallback, animal, {0, 1});
      AdjustSelectedCosts(&w);
      // The outcome is the reverse of 중이란: the noun ending in 이 stays and the copula reading goes.
      EXPECT_EQ(Selected(w), std::vector<int>({1})) << text;
      // The dropped reading is still adjusted: 11 off for a copula with a full ending, then 20 on,
      // which makes 59. The 4 for a nominal ending form is not added here.
      EXPECT_EQ(w.candidates[0].cost, 50 - 11 + 20) << text;
    }
  }
}

TEST(CandidateSelection, FinalCostAdjust) {
  EngineOptions options{};
  struct FinalCase {
    const char* what;
    const char* text;
    int status;
    std::vector<Spec> candidates;
    std::vector<int> before;
    std::vector<int> after;
    std::vector<int> costs;
    int category1; // the category of candidate 1 afterwards
  };
  // The -11, -5 and +4 are the adjustments of the previous test, applied here as part of the whole
  // step. Where a plain noun joins a copula, the copula first goes to the noun's cost plus 10. For
  // 학교다 that is 40 + 10 - 11 = 39, so the copula still ends first; for 아이다 it is 35 + 10 - 5 + 4 =
  // 44, so the noun at 35 does.
  const FinalCase cases[] = {
      {"a person name gets its noun reading, first",
       "김민아",
       kWordFallback,
       {Spec("김민", 2, 'N').josa("아").cost(60), Spec("김민아", 1, 'N').cost(100)},
       {0},
       {1, 0},
       {35, 60},
       10},
      {"an analysed word only for a strong surname",
       "간경아",
       kWordAnalysed,
       {Spec("간경", 2, 'N').josa("아").cost(60), Spec("간경아", 1, 'N').cost(100)},
       {0},
       {0},
       {60},
       0},
      {"a strong surname counts for an analysed word too",
       "김민아",
       kWordAnalysed,
       {Spec("김민", 2, 'N').josa("아").cost(60), Spec("김민아", 1, 'N').cost(100)},
       {0},
       {1, 0},
       {35, 60},
       10},
      {"a copula after an open syllable: the plain noun joins, 10 below",
       "학교다",
       kWordFallback,
       {Spec("학교", 3, 'X').cop(1).eomi("다").cost(60), Spec("학교다", 1, 'N').cost(40)},
       {0},
       {0, 1},
       {50 - 11, 40},
       0},
      {"a short copula form after 이 and an open syllable",
       "아이다",
       kWordFallback,
       {Spec("아이", 3, 'X').cop(1).eomi("다").form(15).cost(60), Spec("아이다", 1, 'N').cost(100)},
       {0},
       {1, 0},
       {35, 35 + 10 - 5 + 4},
       0},
      {"the short form after a closed syllable does not",
       "학생이다",
       kWordFallback,
       {Spec("학생", 3, 'X').cop(1).eomi("다").form(15).cost(60),
        Spec("학생이다", 1, 'N').cost(100)},
       {0},
       {0},
       {60 - 5 + 4},
       0},
  };
  for (const FinalCase& c : cases) {
    // The status is part of the case: 간경아 gets no name reading as an analysed word, while 김민아 gets
    // one under either status.
    WordRecord word = WithSelection(c.text, c.status, c.candidates, c.before);
    FinalCostAdjust(&word, &options);
    EXPECT_EQ(Selected(word), c.after) << c.what;
    EXPECT_EQ(SelectedCosts(word), c.costs) << c.what;
    // Each row has a second candidate, so this index is valid even where it was not selected. Only
    // the name rows expect 10; in the others the category must stay 0.
    EXPECT_EQ(word.candidates[1].category, c.category1) << c.what;
  }
}

} // namespace
} // namespace qd::hwr::engine

namespace qd::hwr::engine {
namespace {

using selectiontest::MakeWord;
using selectiontest::Selected;
using selectiontest::SelectedCosts;
using selectiontest::Spec;

// Shared by the two ranking tests. Unlike the tables above, the costs here are in candidate order
// and include unselected readings, so their number matches the candidates and not the order list.
struct RankCase {
  const char* what;
  std::vector<Spec> candidates;
  std::vector<int> order; // selected entries
  std::vector<int> costs; // of every candidate
  // Only the analysed ranking receives options, so the guessed rows leave this at its default.
  int outputLevel = 0;
  // The last analysed row replaces this text with a longer word and otherwise repeats the row
  // before it, which shows that the length of the word decides whether the noun is added.
  const char* text = "학교가";
};

TEST(CandidateSelection, RankAnalysedCandidates) {
  // The row that expects a cost of 15 relies on category 37 carrying this letter. Checking it
  // first makes a changed category table fail here and not as a puzzling cost.
  ASSERT_TRUE(CategoryHasLetter(37, 's'));
  // Being selected and being cheap are separate things. With 란 at level 4 the noun is selected
  // although it keeps 100, and the noun added to a short word is selected at 200. When the longer
  // second noun changes places with the first, the costs part as well: 15 for the new first and 25
  // for the other, against 20 for a particle reading in the rows above level 0.
  const RankCase cases[] = {
      {"an unconfirmed reading goes to the tail",
       {Spec("학교", 1, 'N').cat(1), Spec("학", 2, 'N').josa("교가")},
       {0},
       {20, 100}},
      {"a hinted reading holds the first place until the next",
       {Spec("학교", 2, 'N').josa("가").cat(1).hint(3), Spec("학교가", 1, 'N').cat(1)},
       {1},
       {25, 20}},
      {"a hinted reading alone stays first",
       {Spec("학교", 1, 'N').josa("가").cat(1).hint(2)},
       {0},
       {35}},
      {"a hinted reading after a placed one is left out",
       {Spec("학교가", 1, 'N').cat(1), Spec("학교", 2, 'N').josa("가").cat(1).hint(2)},
       {0},
       {20, 35}},
      {"a whole-word reading costs 90", {Spec("학교가", 35, 'q').cat(1)}, {0}, {90}},
      {"a predicate of a class with 's' costs 15, and shuts out presumed nouns",
       {Spec("먹", 11, 'V').eomi("다").cat(37), Spec("먹다", 1, 'N').cat(10)},
       {0},
       {15, 100}},
      {"a longer second noun changes places with the first",
       {Spec("학", 2, 'N').josa("교가").cat(1), Spec("학교", 2, 'N').josa("가").cat(1)},
       {1, 0},
       {25, 15}},
      {"an unclassified reading falls out of the selection",
       {Spec("더", 1, 'Z').cat(1), Spec("더", 2, 'N').josa("가").cat(1)},
       {1},
       {20, 20}},
      {"a short-form copula first: after 군 the noun costs 50 against 70",
       {Spec("학생", 3, 'N').cop(1).eomi("군").form(15).cat(1), Spec("학생이군", 1, 'N')},
       {0, 1},
       {70, 50}},
      {"after 란 it is left out",
       {Spec("학생", 3, 'N').cop(1).eomi("란").form(15).cat(1), Spec("학생이란", 1, 'N')},
       {0},
       {20, 100}},
      {"unless the output level is 4",
       {Spec("학생", 3, 'N').cop(1).eomi("란").form(15).cat(1), Spec("학생이란", 1, 'N')},
       {0, 1},
       {20, 100},
       4},
      {"at level 4 a short word with a one-syllable particle gets its noun",
       {Spec("학교", 2, 'N').josa("가").cat(1), Spec("학교가", 1, 'N')},
       {0, 1},
       {20, 200},
       4},
      {"but not a longer word",
       {Spec("학교", 2, 'N').josa("가").cat(1), Spec("학교가", 1, 'N')},
       {0},
       {20, 100},
       4,
       "학교에서"},
  };
  for (const RankCase& c : cases) {
    EngineOptions options{};
    // The other options stay zero, so the output level is the only setting that differs between
    // rows.
    options.OutputLevel = static_cast<std::uint8_t>(c.outputLevel);
    WordRecord word = MakeWord(c.text, kWordAnalysed, c.candidates);
    // The ranking is called without the steps that follow it, so these costs are the ones before
    // any final adjustment.
    RankAnalysedCandidates(&word, &options);
    EXPECT_EQ(Selected(word), c.order) << c.what;
    std::vector<int> costs;
    // Every candidate is read, which also checks the cost of 100 on those sent to the tail.
    for (int i = 0; i < word.candidateCount; ++i) {
      costs.push_back(word.candidates[i].cost);
    }
    EXPECT_EQ(costs, c.costs) << c.what;
  }
}

TEST(CandidateSelection, RankGuessedCandidates) {
  // The order follows placement, not cost: the row with 45, 53, 70 and 50 keeps the order 0 to 3,
  // and sorting is left to a later step. Costs are built from a base: a particle reading without
  // category is 55, or 55 - 10 = 45 with 가; a categorised noun is 53, or 53 + 5 = 58 with a long
  // stem and a suffix of the second set.
  const RankCase cases[] = {
      {"a particle reading without category: 55, 가 lowers it by 10",
       {Spec("학교", 2, 'N').josa("가"), Spec("학교", 2, 'N').josa("를")},
       {0, 1},
       {45, 55}},
      {"after a placed one a stem in 로 goes to the tail",
       {Spec("학교", 2, 'N').josa("를"), Spec("학교로", 2, 'N').josa("를")},
       {0},
       {55, 100}},
      {"particle variant 3 is neither placed nor tailed",
       {Spec("학교", 2, 'N').josa("를").jv(3)},
       {},
       {100}},
      {"other unconfirmed patterns go to the tail", {Spec("학교", 1, 'N')}, {}, {100}},
      {"hint 7: 75 with a nominal ending, a second one to the tail",
       {Spec("더", 21, 'Z').cat(1).hint(7).form(13), Spec("더", 21, 'Z').cat(1).hint(7)},
       {0},
       {75, 100}},
      {"a predicative particle of code 3 or more: 35, 40 with a suffix, no particle rule",
       {Spec("학교", 4, 'N').cat(1).cop(3).josa("가"), Spec("학교", 4, 'N').cat(1).cop(4).suf(1)},
       {0, 1},
       {35, 40}},
      {"copula code 2, a noun, a short copula form and the rest",
       {Spec("학교", 3, 'N').cat(1).cop(2), Spec("학교", 1, 'N').cat(1),
        Spec("학교", 3, 'N').cat(1).cop(1).form(15).eomi("다"),
        Spec("학교", 2, 'N').cat(1).josa("를")},
       {0, 1, 2, 3},
       {45, 53, 70, 50}},
      {"a long stem with a suffix of the second set: + 5",
       {Spec("대학생활", 1, 'N').cat(1).suf(2)},
       {0},
       {58}},
      {"a reading goes in front of a hint-7 entry",
       {Spec("더", 21, 'Z').cat(1).hint(7), Spec("학교", 2, 'N').cat(1).josa("를")},
       {1, 0},
       {55, 50}},
  };
  for (const RankCase& c : cases) {
    WordRecord word = MakeWord(c.text, kWordGuessed, c.candidates);
    RankGuessedCandidates(&word);
    EXPECT_EQ(Selected(word), c.order) << c.what;
    std::vector<int> costs;
    for (int i = 0; i < word.candidateCount; ++i) {
      costs.push_back(word.candidates[i].cost);
    }
    EXPECT_EQ(costs, c.costs) << c.what;
  }
  {
    // Six 및 readings would ask for twelve places: the selection keeps 10,
    // dropping the last, and SelectCandidates stays inside them too.
    std::vector<Spec> mit;
    for (int i = 0; i < 6; ++i) {
      mit.push_back(Spec("학교", 1, 'N').cat(1).suf(27));
    }
    WordRecord word = MakeWord("학교및", kWordGuessed, mit);
    RankGuessedCandidates(&word);
    // The pairs stay together and fill the ten places from the front, so candidate 5 gets no place
    // at all.
    EXPECT_EQ(Selected(word), std::vector<int>({0, 0, 1, 1, 2, 2, 3, 3, 4, 4}));
    EngineOptions options{};
    // A fresh word is needed because the selection does its own ranking, and the first word
    // already holds a ranked order and costs.
    WordRecord whole = MakeWord("학교및", kWordGuessed, mit);
    SelectCandidates(&whole, &options);
    EXPECT_LE(whole.selectedCount, MaxWordCandidates);
    for (int k = 0; k < whole.selectedCount; ++k) {
      // Each selected entry must be a valid candidate index, since the next line and users of the
      // selection index the candidates with it.
      EXPECT_LT(whole.order[k], whole.candidateCount);
      EXPECT_GE(whole.candidates[whole.order[k]].cost, 1);
    }
  }
}

} // namespace
} // namespace qd::hwr::engine
