// The best-candidate choice: which reading of an unconfirmed word comes
// first and which alternatives follow, and how the selection is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/best_candidate_choice.h"
#include "engine/engine_options.h"
#include "selection_fixture.h"

namespace qd::hwr::engine {
namespace {

using selectiontest::MakeWord;
using selectiontest::Selected;
using selectiontest::SelectedCosts;
using selectiontest::Spec;

// One row of the step table below. The candidates are numbered from 0 in the order written, and
// that order is part of the case: the same two readings listed the other way round are a different
// case.
struct ChoiceCase {
  const char* what;
  std::vector<Spec> candidates;
  // Positions in candidates, with -1 for a place that stays unfilled.
  int best, second, third;
};

TEST(BestCandidateChoice, EdgeCases) {
  // Value-initialized options, handed to FillSelection only; ChooseBestCandidate takes no options.
  EngineOptions options{};
  {
    // One dictionary noun: best 0, cost 60, one selected.
    WordRecord word = MakeWord("학교", kWordFallback, {Spec("학교", 1, 'N').cat(1)});
    // Both start at 0, which is a valid candidate number, so the -1 expected below shows that
    // ChooseBestCandidate writes them itself even when it finds nothing for those places.
    int second = 0, third = 0;
    const int best = ChooseBestCandidate(word.candidates, word.candidateCount, &second, &third);
    EXPECT_EQ(best, 0);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(third, -1);
    // Control runs in two steps: ChooseBestCandidate only names positions, and FillSelection turns
    // them into the word's order, selectedCount and candidate costs.
    FillSelection(&word, best, second, third, &options);
    EXPECT_EQ(Selected(word), std::vector<int>({0}));
    EXPECT_EQ(word.candidates[0].cost, 60);
  }
  {
    // Nothing but fallbacks (category 0, no noun with particle or copula):
    // the final pass takes candidate 0.
    const std::vector<std::vector<Spec>> lists = {
        {Spec("먹", 11, 'V').eomi("다"), Spec("먹다", 21, 'Z')},
        {Spec("학교", 1, 'N'), Spec("학", 1, 'N')},
        {Spec("?", 35, 'q'), Spec("!", 35, 'q')},
    };
    // Each list holds two candidates, and the second one is left out altogether instead of being
    // named as an alternative. The choice is given the candidates and their count, not the word,
    // so the same word text can serve all three lists.
    for (const auto& list : lists) {
      WordRecord word = MakeWord("학교", kWordFallback, list);
      int second = 0, third = 0;
      EXPECT_EQ(ChooseBestCandidate(word.candidates, word.candidateCount, &second, &third), 0);
      EXPECT_EQ(second, -1);
    }
  }
  {
    // A past predicate first: later readings without a pre-final ending are
    // ignored. With no pre-final ending on it, the noun wins.
    for (int prefinal : {4, 0}) {
      // The two runs differ only in pre(). With 4 the predicate keeps place 0 and the noun after
      // it is not even second; with 0 the noun at 1 is best, and the predicate does not become
      // second either.
      WordRecord word =
          MakeWord("갔다", kWordFallback,
                   {Spec("가", 11, 'V').eomi("다").pre(prefinal), Spec("갔다", 1, 'N').cat(1)});
      int second = 0, third = 0;
      const int best = ChooseBestCandidate(word.candidates, word.candidateCount, &second, &third);
      EXPECT_EQ(best, prefinal != 0 ? 0 : 1) << prefinal;
      EXPECT_EQ(second, -1) << prefinal;
    }
  }
  {
    // A best ending in 군: the noun second overtakes it (cost 50 against 60).
    WordRecord word =
        MakeWord("학생이군요", kWordFallback,
                 {Spec("학생", 3, 'N').cop(1).eomi("군요"), Spec("학생", 1, 'N').cat(1)});
    int second = 0, third = 0;
    // The choice still names the copula reading best (0) and the noun second (1). The overtaking
    // happens later, in FillSelection, which writes the order 1, 0 with the costs 50, 60.
    const int best = ChooseBestCandidate(word.candidates, word.candidateCount, &second, &third);
    // Asserted, not just expected, because these positions are the input of FillSelection; with
    // other values the order and costs checked after it would say nothing about the overtaking.
    ASSERT_EQ(best, 0);
    ASSERT_EQ(second, 1);
    FillSelection(&word, best, second, third, &options);
    EXPECT_EQ(Selected(word), std::vector<int>({1, 0}));
    EXPECT_EQ(SelectedCosts(word), std::vector<int>({50, 60}));
  }
  {
    // No candidates at all.
    WordRecord word = MakeWord("", kWordFallback, {});
    int second = 0, third = 0;
    // A count of 0 must give -1 for all three places, and FillSelection must accept those -1
    // values and leave nothing selected.
    EXPECT_EQ(ChooseBestCandidate(word.candidates, 0, &second, &third), -1);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(third, -1);
    FillSelection(&word, -1, -1, -1, &options);
    EXPECT_EQ(word.selectedCount, 0);
  }
}

// Runs ChooseBestCandidate alone over small lists, nearly all of two readings, so that a single
// rule decides each result. Neighbouring rows often differ in one property: the stem 김철수씨 is
// second after a best without suffix, but shut out when that best carries suf(26).
TEST(BestCandidateChoice, PassesStepByStep) {
  // The numbers given to suf() and pre() agree with the rows of NounSuffixTable and PrefinalTable:
  // 1 is 들, 6 is 뿐 and 26 is 씨, while 4 is 었 and 8 is 시. Inserting a row in those tables would
  // change what these cases say. Two rows hold the same particle reading with category and the
  // same noun in both orders; they expect 0, 1 and then 1, 0, so there the particle reading leads
  // wherever it stands.
  const ChoiceCase cases[] = {
      // First pass.
      {"a restrictive suffix shuts out later readings without pre-final",
       {Spec("학생", 1, 'N').cat(1).suf(6), Spec("학생뿐", 1, 'N').cat(1)},
       0,
       -1,
       -1},
      {"an irregular predicate is skipped",
       {Spec("걷", 11, 'V').eomi("다").pre(4).irr(3), Spec("걷다", 1, 'N').cat(1)},
       1,
       -1,
       -1},
      {"a bare particle reading without category waits for the second pass",
       {Spec("학교", 2, 'N').josa("가"), Spec("학교가", 1, 'N').cat(1)},
       1,
       0,
       -1},
      {"a particle reading with category comes before a dictionary noun",
       {Spec("학교", 2, 'N').josa("가").cat(1), Spec("학교가", 1, 'N').cat(1)},
       0,
       1,
       -1},
      {"a particle reading takes the lead from a noun found before it",
       {Spec("학교가", 1, 'N').cat(1), Spec("학교", 2, 'N').josa("가").cat(1)},
       1,
       0,
       -1},
      {"a stem in 로 after a best restricts the choice",
       {Spec("학교로", 1, 'N').cat(1), Spec("학교로", 2, 'N').josa("는").cat(1)},
       0,
       -1,
       -1},
      {"a full copula form is second to a noun",
       {Spec("학생이다", 1, 'N').cat(1), Spec("학생", 3, 'N').cop(1).eomi("다")},
       0,
       1,
       -1},
      {"a copula of code 2 takes the lead",
       {Spec("학생이다", 1, 'N').cat(1), Spec("학생", 3, 'N').cop(2).eomi("다")},
       1,
       0,
       -1},
      {"a copula reading with the ending 오 is no copula",
       {Spec("학생", 3, 'N').cop(1).eomi("오"), Spec("학생이오", 1, 'N').cat(1)},
       1,
       -1,
       -1},
      {"a third copula form goes third after a 들 best",
       {Spec("학생", 3, 'N').cop(1).eomi("이다").suf(1), Spec("학생", 3, 'N').cop(1).eomi("다"),
        Spec("학생", 3, 'N').cop(1).eomi("죠")},
       0,
       1,
       2},
      {"a noun-particle-copula reading takes the lead",
       {Spec("학교", 1, 'N').cat(1), Spec("학교", 6, 'N').josa("에서").cop(1).eomi("다")},
       1,
       0,
       -1},
      {"an honorific predicate is a plain predicate for the final pass",
       {Spec("?", 35, 'q'), Spec("가", 11, 'V').eomi("다").pre(8)},
       1,
       -1,
       -1},
      {"a predicate without pre-final is nothing to the passes",
       {Spec("?", 35, 'q'), Spec("가", 11, 'V').eomi("다")},
       0,
       -1,
       -1},
      {"a past predicate with a particle is second and restricts",
       {Spec("먹었음", 1, 'N').cat(1), Spec("먹", 12, 'V').eomi("음").josa("은").pre(4)},
       0,
       1,
       -1},
      {"a reading with a select hint is taken",
       {Spec("더", 21, 'Z'), Spec("더", 21, 'Z').hint(1)},
       1,
       -1,
       -1},
      {"only the first hint-7 reading counts",
       {Spec("더", 21, 'Z').hint(7), Spec("더", 21, 'Z').hint(7)},
       0,
       -1,
       -1},
      {"a best with 씨 and an eight-byte copula stem restrict the choice",
       {Spec("김", 1, 'N').cat(1).suf(26), Spec("김철수씨", 3, 'N').cop(1).eomi("다")},
       0,
       -1,
       -1},
      {"without 씨 the copula reading is second",
       {Spec("김", 1, 'N').cat(1), Spec("김철수씨", 3, 'N').cop(1).eomi("다")},
       0,
       1,
       -1},
      {"a copula-and-particle reading with a nominal ending is the last fallback",
       {Spec("학생", 4, 'N').cop(1).eomi("ㅁ").josa("을").form(13),
        Spec("학생임을", 1, 'N').cat(1)},
       1,
       0,
       -1},
      // Second and final passes.
      {"a two-syllable particle is taken in the first pass, the bare one follows",
       {Spec("학교", 2, 'N').josa("가"), Spec("학", 2, 'N').josa("교가")},
       1,
       0,
       -1},
      {"two bare particle readings: the first leads, the second follows",
       {Spec("학교", 2, 'N').josa("가"), Spec("학교", 2, 'N').josa("는")},
       0,
       1,
       -1},
      {"a suffixed noun gives way to the plain noun of a short stem",
       {Spec("학생", 1, 'N').suf(1), Spec("학생들", 1, 'N')},
       1,
       0,
       -1},
      {"a noun in 란 leaves a copula best alone",
       {Spec("사", 3, 'N').cop(1).eomi("란").form(13), Spec("사란", 1, 'N')},
       0,
       -1,
       -1},
      {"any other plain noun takes the lead from a short copula best",
       {Spec("사", 3, 'N').cop(1).eomi("과").form(13), Spec("사과", 1, 'N')},
       1,
       0,
       -1},
      {"a three-syllable stem in 높 stops plain-noun readings",
       {Spec("드드높", 2, 'N').josa("은"), Spec("드드높은", 1, 'N')},
       0,
       -1,
       -1},
      {"a second-pass best shuts out a long stem before the ending 기",
       {Spec("학생", 3, 'N').cop(1).eomi("ㄴ"),
        Spec("학생회관", 3, 'N').cop(1).eomi("기").form(15)},
       0,
       -1,
       -1},
      {"a short stem before 기 is second",
       {Spec("학생", 3, 'N').cop(1).eomi("ㄴ"), Spec("학생", 3, 'N').cop(1).eomi("기").form(15)},
       0,
       1,
       -1},
      {"a best with 들 takes no particle reading second",
       {Spec("학생", 1, 'N').cat(1).suf(1), Spec("학생", 2, 'N').josa("가")},
       0,
       -1,
       -1},
      {"a best without suffix does",
       {Spec("학생", 1, 'N').cat(1), Spec("학생", 2, 'N').josa("가")},
       0,
       1,
       -1},
      {"a derived predicate with a one-syllable open auxiliary gives way",
       {Spec("공부", 31, 'V').aux("하").eomi("다").hint(1), Spec("공부하다", 1, 'N')},
       1,
       0,
       -1},
  };
  // The word's text is the same for all rows, whatever the candidates spell. Expectations carry
  // the row's description and do not stop the loop, so one run reports all failing rows.
  for (const ChoiceCase& c : cases) {
    WordRecord word = MakeWord("학교", kWordFallback, c.candidates);
    int second = 0, third = 0;
    const int best = ChooseBestCandidate(word.candidates, word.candidateCount, &second, &third);
    EXPECT_EQ(best, c.best) << c.what;
    EXPECT_EQ(second, c.second) << c.what;
    EXPECT_EQ(third, c.third) << c.what;
  }
}

// Gives FillSelection places written by hand instead of those of ChooseBestCandidate, so that its
// own rules for admitting a second and a third are tested apart from the choice. In these rows the
// best costs 60, an admitted alternative 70 and a candidate left out 100.
TEST(BestCandidateChoice, FillSelectionSteps) {
  struct FillCase {
    const char* what;
    std::vector<Spec> candidates;
    int best, second, third;
    // Candidate positions in the order of selection. A place named in second or third may be
    // missing here, because FillSelection can refuse it.
    std::vector<int> order; // the selected entries
    // Runs parallel to order, but may hold one value more: the cost of candidate 2 when it was
    // refused, as in the row with order 0, 1 and costs 60, 70, 100.
    std::vector<int> costs; // their costs
  };
  // Three rows share a noun second without category and differ in the particle of the best: after
  // 가 it stays out, after 도 and 만 it comes in at 70. In the last row the second (1) is refused and
  // the third (2) moves up, which gives 0, 2 and not a gap.
  const FillCase cases[] = {
      {"a noun second with a category is added at 70",
       {Spec("학교", 2, 'N').josa("가"), Spec("학교가", 1, 'N').cat(1)},
       0,
       1,
       -1,
       {0, 1},
       {60, 70}},
      {"a plain noun second without reason for it stays out",
       {Spec("학교", 2, 'N').josa("가"), Spec("학교가", 1, 'N')},
       0,
       1,
       -1,
       {0},
       {60}},
      {"after a best in 도 the noun second is added at 70",
       {Spec("학교", 2, 'N').josa("도"), Spec("학교도", 1, 'N')},
       0,
       1,
       -1,
       {0, 1},
       {60, 70}},
      {"after the one-syllable particle 만 the noun is likely",
       {Spec("학교", 2, 'N').josa("만"), Spec("학교만", 1, 'N')},
       0,
       1,
       -1,
       {0, 1},
       {60, 70}},
      {"a second of another pattern is added at 70",
       {Spec("학교", 1, 'N').cat(1), Spec("학교", 2, 'N').josa("가")},
       0,
       1,
       -1,
       {0, 1},
       {60, 70}},
      {"a third predicate goes third at 70",
       {Spec("학교", 1, 'N').cat(1), Spec("학교", 2, 'N').josa("가"), Spec("가", 11, 'V')},
       0,
       1,
       2,
       {0, 1, 2},
       {60, 70, 70}},
      {"a third noun is never added",
       {Spec("학교", 1, 'N').cat(1), Spec("학교", 2, 'N').josa("가"), Spec("학", 1, 'N')},
       0,
       1,
       2,
       {0, 1},
       {60, 70, 100}},
      {"a third without second takes the middle place",
       {Spec("학교", 2, 'N').josa("가"), Spec("학교가", 1, 'N'), Spec("가", 11, 'V')},
       0,
       1,
       2,
       {0, 2},
       {60, 70}},
  };
  EngineOptions options{};
  for (const FillCase& c : cases) {
    WordRecord word = MakeWord("학교", kWordFallback, c.candidates);
    FillSelection(&word, c.best, c.second, c.third, &options);
    EXPECT_EQ(Selected(word), c.order) << c.what;
    std::vector<int> costs = SelectedCosts(word);
    // Only one value is added, and it comes from candidate 2. A row whose costs outnumber its
    // order therefore needs at least three candidates and must leave out exactly that one.
    if (c.costs.size() > costs.size()) {
      // The cost of an entry that stayed out.
      costs.push_back(word.candidates[2].cost);
    }
    EXPECT_EQ(costs, c.costs) << c.what;
    // Every candidate is listed once, the unselected at cost 100.
    std::vector<int> listed(word.candidateCount, 0);
    // order has to be filled for all candidates, not only up to selectedCount. With three
    // candidates and two selected, order[2] must still name the refused one.
    for (int k = 0; k < word.candidateCount; ++k) {
      ++listed[word.order[k]];
      if (k >= word.selectedCount) {
        EXPECT_EQ(word.candidates[word.order[k]].cost, 100) << c.what;
      }
    }
    // A count of one everywhere means that order is a permutation: a candidate entered twice would
    // show as 2 and a forgotten one as 0.
    EXPECT_EQ(listed, std::vector<int>(word.candidateCount, 1)) << c.what;
  }
  {
    // A selection begun before: best already first changes nothing; a best
    // behind another first goes second.
    WordRecord word =
        MakeWord("학교", kWordGuessed,
                 {Spec("학교", 1, 'N').cat(1).cost(45), Spec("학교", 2, 'N').josa("가")});
    // Sets up by hand the state of a selection already begun: candidate 0 is first, with its own
    // cost of 45.
    word.order[0] = 0;
    word.selectedCount = 1;
    FillSelection(&word, 0, -1, -1, &options);
    EXPECT_EQ(Selected(word), std::vector<int>({0}));
    // The cost stays 45. Had the best been entered anew, it would have been given the usual 60.
    EXPECT_EQ(word.candidates[0].cost, 45);
    // Restores the begun state, so that the next call does not depend on what the first one left
    // in the word.
    word.order[0] = 0;
    word.selectedCount = 1;
    // Candidate 1 is now the best, yet it does not push out the entry that is already first. It is
    // appended at 60, the cost of a best, not at the 70 of an alternative.
    FillSelection(&word, 1, -1, -1, &options);
    EXPECT_EQ(Selected(word), std::vector<int>({0, 1}));
    EXPECT_EQ(word.candidates[1].cost, 60);
  }
}

} // namespace
} // namespace qd::hwr::engine
