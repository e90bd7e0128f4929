// The pruning of analyses that differ only in grammatical case, on
// hand-built runs of analyses, and as a property over random runs.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "arabic_morph/arab_pos.h"
#include "arabic_morph/tarn_morph_analyzer.h"
#include "arabic_morph_fixtures.h"

namespace {

using arab::analysis_result;
using tarn::MorphAnalyzer;

// A length of 0 marks a segment that has a grammatical code but no letters in the token; the cases
// below call such an ending invisible.
struct Seg {
  uint16_t length, pos;
};

constexpr uint16_t kPrep = 0x061E, kConj = 0x0603, kNoun = 0x0618, kAdj = 0x0601;
constexpr uint16_t kDefAcc = 0x0633, kDefGen = 0x0634, kDefNom = 0x0635, kIndefGen = 0x0637;
constexpr uint16_t kNoFunc = 0x0671, kFemPl = 0x0678, kPoss3ms = 0x0691;

// Value-initialization leaves the cookies and every unused segment at zero, so two results differ
// only where their arguments do. The caller must not pass more segments than category_info has
// room for; nothing here checks it.
arab_dictionary::category_info Info(uint16_t category, const std::vector<Seg>& segments) {
  arab_dictionary::category_info c{};
  c.category = category;
  c.segment_count = static_cast<uint16_t>(segments.size());
  for (size_t i = 0; i < segments.size(); ++i) {
    c.segments[i].length = segments[i].length;
    c.segments[i].pos = segments[i].pos;
  }
  return c;
}

// Categories are fixed at 1, 20 and 30 and the stem is always one segment of three units, so what
// separates two analyses is the segments given and the stem's code.
analysis_result Make(std::vector<Seg> prefix, std::vector<Seg> suffix, uint16_t stem = kNoun,
                     int32_t tag = -1) {
  analysis_result r;
  r.prefix = Info(1, prefix);
  r.stem = Info(20, {{3, stem}});
  r.suffix = Info(30, suffix);
  r.user_tag = tag;
  return r;
}

// Returns the tags in run order, so comparing them with an expected list checks both which
// analyses survived and that their order did not change.
std::vector<int32_t> Tags(const std::vector<analysis_result>& run) {
  std::vector<int32_t> tags;
  for (const auto& r : run) tags.push_back(r.user_tag);
  return tags;
}

// Numbers the analyses of a run by their place.
std::vector<analysis_result> Numbered(std::vector<analysis_result> run) {
  // The run is a copy, so the tables of cases stay as written. The tags differ between case
  // variants, which works because pruning does not count the tag as a difference.
  for (size_t i = 0; i < run.size(); ++i) run[i].user_tag = static_cast<int32_t>(i);
  return run;
}

TEST(TarnCasePruning, CasesOfThePart) {
  MorphAnalyzer::InitCasingPosBitArray();
  // Each run is pruned from index start on, and kept lists the original places of the survivors. A
  // zero-length case ending loses to its uncased twin in either order: {plain, nominative} keeps 0
  // and {nominative, plain} keeps 1. After a preposition the definite genitive is the one that
  // survives. The last row starts at index 1, where the second analysis has no partner left to
  // lose to.
  const struct {
    const char* what;
    std::vector<analysis_result> run;
    int start;
    std::vector<int32_t> kept;
  } cases[] = {
      {"invisible nominative goes", {Make({}, {}), Make({}, {{0, kDefNom}})}, 0, {0}},
      {"invisible nominative goes, met first", {Make({}, {{0, kDefNom}}), Make({}, {})}, 0, {1}},
      {"visible nominative stays", {Make({}, {}), Make({}, {{1, kDefNom}})}, 0, {0, 1}},
      {"after a preposition the genitive wins",
       {Make({{1, kPrep}}, {}), Make({{1, kPrep}}, {{1, kDefGen}})},
       0,
       {1}},
      {"after a preposition the invisible genitive wins too",
       {Make({{1, kPrep}}, {}), Make({{1, kPrep}}, {{0, kDefGen}})},
       0,
       {1}},
      {"met first, the cased one after a preposition stays",
       {Make({{1, kPrep}}, {{0, kDefGen}}), Make({{1, kPrep}}, {})},
       0,
       {0}},
      {"an indefinite genitive goes even after a preposition",
       {Make({{1, kPrep}}, {}), Make({{1, kPrep}}, {{1, kIndefGen}})},
       0,
       {0}},
      {"another stem is another reading",
       {Make({}, {}), Make({}, {{0, kDefNom}}, kAdj)},
       0,
       {0, 1}},
      {"another prefix is another reading",
       {Make({{1, kConj}}, {}), Make({}, {{0, kDefNom}})},
       0,
       {0, 1}},
      {"a pronoun suffix only one side has",
       {Make({}, {{1, kPoss3ms}}), Make({}, {{0, kDefNom}})},
       0,
       {0, 1}},
      {"NO_FUNC in the suffix does not count",
       {Make({}, {{0, kNoFunc}}), Make({}, {{0, kDefNom}, {0, kNoFunc}})},
       0,
       {0}},
      {"all invisible cases go",
       {Make({}, {{0, kDefNom}}), Make({}, {}), Make({}, {{0, kDefAcc}}), Make({}, {{0, kDefGen}})},
       0,
       {1}},
      {"before the start nothing is touched", {Make({}, {}), Make({}, {{0, kDefNom}})}, 1, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<analysis_result> run = Numbered(c.run);
    MorphAnalyzer::EliminateCasedInFavorOfUncased(run, c.start);
    EXPECT_EQ(Tags(run), c.kept);
  }
}

TEST(TarnCasePruning, FemininePluralCaseVariants) {
  // A code of 0 stands for no case segment. Otherwise the case follows the feminine plural ending
  // as a second, visible segment.
  const auto fem = [](uint16_t cased) {
    return cased ? Make({}, {{2, kFemPl}, {1, cased}}) : Make({}, {{2, kFemPl}});
  };
  const struct {
    const char* what;
    std::vector<analysis_result> run;
    std::vector<int32_t> kept;
    // The number of suffix segments left on the first survivor. When three cases collapse, the
    // survivor also loses its case segment, so 2 becomes 1; with only two variants nothing
    // collapses and the count stays 2. In the rows that expect no collapse and a count of 1, the
    // first suffix had one segment from the start.
    uint16_t first_suffix_count;
  } cases[] = {
      {"three cases collapse", {fem(kDefNom), fem(kDefAcc), fem(kDefGen)}, {0}, 1},
      {"two stay", {fem(kDefNom), fem(kDefAcc)}, {0, 1}, 2},
      {"an unrelated reading ends the run",
       {fem(kDefNom), fem(kDefAcc), fem(kDefGen), Make({}, {{0, kDefNom}})},
       {0, 3},
       1},
      {"an uncased first reading collapses nothing",
       {fem(0), fem(kDefNom), fem(kDefAcc)},
       {0, 1, 2},
       1},
      {"not a feminine plural",
       {Make({}, {{1, kDefNom}}), Make({}, {{1, kDefAcc}}), Make({}, {{1, kDefGen}})},
       {0, 1, 2},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<analysis_result> run = Numbered(c.run);
    MorphAnalyzer::PruneFemininePluralCaseVariants(run, 0);
    EXPECT_EQ(Tags(run), c.kept);
    // Has to stop the case here, because the checks below index the first analysis.
    ASSERT_FALSE(run.empty());
    EXPECT_EQ(run[0].suffix.segment_count, c.first_suffix_count);
    // Collapsing takes away the case segment behind the ending; the leading segment must remain.
    EXPECT_EQ(run[0].suffix.segments[0].pos, c.run[0].suffix.segments[0].pos);
  }
}

TEST(TarnCasePruning, CompareButForCase) {
  const analysis_result plain = Make({}, {});
  const struct {
    const char* what;
    analysis_result lhs, rhs;
    // The expected results for the flag being false and true. With false, the sign names the cased
    // side: 1 for the right, -1 for the left. With true, only a pair cased on both sides gives 1.
    // No row is nonzero in both modes, so a caller that wants every kind of pair has to ask twice.
    int without_both, with_both;
  } cases[] = {
      {"same, no case", plain, plain, 0, 0},
      {"case on the right", plain, Make({}, {{0, kDefNom}}), 1, 0},
      {"case on the left", Make({}, {{1, kDefNom}}), plain, -1, 0},
      {"both cased", Make({}, {{1, kDefNom}}), Make({}, {{0, kDefAcc}}), 0, 1},
      {"NO_FUNC on the left", Make({}, {{0, kNoFunc}}), Make({}, {{0, kDefNom}}), 1, 0},
      {"NO_FUNC on the right", Make({}, {{0, kDefNom}}), Make({}, {{0, kNoFunc}}), -1, 0},
      {"prefix lengths do not count", Make({{1, kPrep}}, {}), Make({{2, kPrep}}, {{0, kDefGen}}), 1,
       0},
      {"prefix codes do", Make({{1, kPrep}}, {}), Make({{1, kConj}}, {{0, kDefGen}}), 0, 0},
      {"suffix segments must match but for case", Make({}, {{1, kPoss3ms}, {1, kDefNom}}),
       Make({}, {{1, kPoss3ms}, {0, kDefGen}}), 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MorphAnalyzer::CompareButForCaseAsItWere(c.lhs, c.rhs, false), c.without_both);
    EXPECT_EQ(MorphAnalyzer::CompareButForCaseAsItWere(c.lhs, c.rhs, true), c.with_both);
  }
  // Cookies of prefix and stem count; those of the suffix, and its
  // category, do not.
  analysis_result other = Make({}, {{0, kDefNom}});
  other.suffix.category = 31;
  other.suffix.vocalization_cookie = 5;
  EXPECT_EQ(MorphAnalyzer::CompareButForCaseAsItWere(plain, other, false), 1);
  other.stem.vocalization_cookie = 5;
  EXPECT_EQ(MorphAnalyzer::CompareButForCaseAsItWere(plain, other, false), 0);
  // Rebuilt from scratch so that the stem cookie set above is gone and the prefix's gloss cookie
  // alone accounts for the 0.
  other = Make({}, {{0, kDefNom}});
  other.prefix.gloss_cookie = 9;
  EXPECT_EQ(MorphAnalyzer::CompareButForCaseAsItWere(plain, other, false), 0);
}

TEST(TarnCasePruning, CaseMarkingCodes) {
  // The 24 case codes are the CASE_ ones and the dual and masculine
  // plural noun suffixes, which spell their case.
  unsigned set = 0;
  for (uint16_t code = ar_pos::kFirstCode; code < ar_pos::kEndCode; ++code) {
    const std::string name = ar_pos::pos_names[code - ar_pos::kFirstCode];
    // Searching backwards from position 0 can match only at the start of the name, so each call is
    // a test for a leading string.
    const bool cased = name.rfind("CASE_", 0) == 0 || name.rfind("NSUFF_FEM_DU_", 0) == 0 ||
                       name.rfind("NSUFF_MASC_DU_", 0) == 0 || name.rfind("NSUFF_MASC_PL_", 0) == 0;
    EXPECT_EQ(MorphAnalyzer::IsCaseMarking(code), cased) << name;
    set += cased;
  }
  EXPECT_EQ(set, 24u);
  unsigned bits = 0;
  // Counting the raw bits as well catches a bit set at a place that belongs to no code in the loop
  // above.
  for (uint8_t byte : MorphAnalyzer::CasingPosBitArray())
    for (int b = 0; b < 8; ++b) bits += (byte >> b) & 1;
  EXPECT_EQ(bits, 24u);
  // 22 bytes are 176 bits, which is the distance from 0x0600 to 0x06B0. The codes probed below lie
  // just before and just after that span, and one lies far beyond it.
  EXPECT_EQ(MorphAnalyzer::CasingPosBitArray().size(), 22u);
  EXPECT_FALSE(MorphAnalyzer::IsCaseMarking(0x05FF));
  EXPECT_FALSE(MorphAnalyzer::IsCaseMarking(0x06B0));
  EXPECT_FALSE(MorphAnalyzer::IsCaseMarking(0xFFFC));
}

// Random runs over a small vocabulary: pruning never empties a run and
// never removes an analysis that is no case variant of any other.
TEST(TarnCasePruning, PropertyOverRandomRuns) {
  const std::vector<std::vector<Seg>> prefixes = {{}, {{1, kPrep}}, {{1, kConj}}};
  const uint16_t stems[] = {kNoun, kAdj};
  const Seg suffix_segments[] = {{0, kDefNom}, {1, kDefNom}, {0, kDefAcc},
                                 {1, kDefGen}, {0, kDefGen}, {1, kIndefGen},
                                 {2, kFemPl},  {0, kNoFunc}, {1, kPoss3ms}};
  std::mt19937 random(76);
  for (int run_number = 0; run_number < 20000; ++run_number) {
    // One to eight analyses, never none, so an empty result can only come from the pruning.
    std::vector<analysis_result> run(1 + random() % 8);
    for (auto& r : run) {
      std::vector<Seg> suffix(random() % 4);
      for (Seg& s : suffix) s = suffix_segments[random() % 9];
      r = Make(prefixes[random() % 3], suffix, stems[random() % 2]);
    }
    run = Numbered(run);
    std::set<int32_t> isolated;
    for (size_t i = 0; i < run.size(); ++i) {
      // An analysis is alone when it pairs with no other in either direction and in either mode.
      // Two identical uncased analyses compare as 0 and so both count as alone, which means
      // neither may be dropped as a duplicate.
      bool alone = true;
      for (size_t j = 0; j < run.size() && alone; ++j)
        for (bool both : {false, true})
          if (i != j && (MorphAnalyzer::CompareButForCaseAsItWere(run[i], run[j], both) != 0 ||
                         MorphAnalyzer::CompareButForCaseAsItWere(run[j], run[i], both) != 0))
            alone = false;
      if (alone) isolated.insert(run[i].user_tag);
    }
    for (int which = 0; which < 2; ++which) {
      // Each pass gets a fresh copy of the run, so the second is not judged on what the first left
      // over.
      std::vector<analysis_result> pruned = run;
      if (which == 0)
        MorphAnalyzer::EliminateCasedInFavorOfUncased(pruned, 0);
      else
        MorphAnalyzer::PruneFemininePluralCaseVariants(pruned, 0);
      ASSERT_FALSE(pruned.empty()) << "run " << run_number;
      const std::vector<int32_t> tags = Tags(pruned);
      // Only the isolated analyses are required to survive. Which member of a group of variants
      // stays is left to the tables of cases above.
      for (int32_t tag : isolated)
        ASSERT_NE(std::find(tags.begin(), tags.end(), tag), tags.end())
            << "run " << run_number << " lost analysis " << tag << " in pass " << which;
    }
  }
}

// The pruning loops skip a pair on a quick look at prefix and stem: the
// look must never skip a pair that the full comparison would pair up.
TEST(TarnCasePruning, TheQuickLookSkipsOnlyPairsThatCannotPair) {
  const Seg suffix_segments[] = {{0, kDefNom}, {1, kDefNom}, {1, kDefGen}, {0, kNoFunc}};
  std::mt19937 random(77);
  const auto draw = [&] {
    std::vector<Seg> suffix(random() % 3);
    for (Seg& s : suffix) s = suffix_segments[random() % 4];
    // Prefix segments, stem code, two categories and two cookies are each a choice of two. Two
    // draws agree on all six about once in 64 rounds, or some 312 times in 20000, which leaves
    // enough pairs to compare.
    analysis_result r = Make(random() % 2 ? std::vector<Seg>{} : std::vector<Seg>{{1, kPrep}},
                             suffix, random() % 2 ? kNoun : kAdj);
    r.prefix.category = static_cast<uint16_t>(1 + random() % 2);
    r.prefix.vocalization_cookie = random() % 2;
    r.stem.category = static_cast<uint16_t>(20 + random() % 2);
    r.stem.vocalization_cookie = random() % 2;
    return r;
  };
  int skipped = 0, paired = 0;
  for (int round = 0; round < 20000; ++round) {
    const analysis_result a = draw(), b = draw();
    const bool pairs = MorphAnalyzer::CompareButForCaseAsItWere(a, b, false) != 0 ||
                       MorphAnalyzer::CompareButForCaseAsItWere(a, b, true) != 0;
    // Counted before the skip, so pairs are recorded whatever the quick look says. The look may
    // let through analyses that turn out not to pair; only the opposite is an error.
    paired += pairs;
    if (MorphAnalyzer::MayDifferOnlyInCase(a, b)) continue;
    ++skipped;
    ASSERT_FALSE(pairs) << "round " << round;
  }
  // These floors keep the loop from passing for nothing: a quick look that always answered true
  // would skip no round and never reach the assertion above.
  EXPECT_GT(skipped, 10000);
  EXPECT_GT(paired, 100);
}

} // namespace
