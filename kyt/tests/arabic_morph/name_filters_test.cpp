// Pruning, filtering and ordering the analyses of a token for names: the
// mood and case merges, the filters of each sort-and-filter operation and
// the order by part of speech, over records made by hand, and the suffix
// vocalisation filter over the fixture's dictionaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "arabic_morph/ext_tarn_constants.h"
#include "ext_analysis_fixtures.h"

namespace {

using namespace arabic_morph_test;
using arab::analysis_result;
using ext_tarn::ExtMorphAnalyzer;
using qdtest::ArabicExtra;
using qdtest::ArabicKind;

constexpr uint16_t kAdj = 0x0601, kAdv = 0x0602, kConj = 0x0603, kNegPart = 0x0617, kNoun = 0x0618,
                   kNounProp = 0x0619, kPrep = 0x061E, kPv = 0x062C, kIv = 0x0615,
                   kCaseDefAcc = 0x0633, kCaseDefGen = 0x0634, kCaseDefNom = 0x0635,
                   kMoodI = 0x065D, kMoodJ = 0x065E, kMoodS = 0x065F, kNoFunc = 0x0671,
                   kDuAcc = 0x067A, kDuGen = 0x067C, kPlAcc = 0x0680, kPlGen = 0x0682,
                   kPossPron3ms = 0x0691;

// One reading: its stem (the category tells readings apart), suffix part
// of speech and prefix parts of speech; `tag` follows it through.
analysis_result Reading(uint16_t stem_category, uint16_t stem_pos, uint16_t suffix_pos,
                        std::initializer_list<uint16_t> prefix = {}, int tag = 0,
                        uint32_t suffix_cookie = 0) {
  analysis_result a;
  for (uint16_t code : prefix) a.prefix.segments[a.prefix.segment_count++] = {1, code};
  a.stem.category = stem_category;
  a.stem.segment_count = 1;
  a.stem.segments[0] = {3, stem_pos};
  if (suffix_pos) {
    a.suffix.segment_count = 1;
    a.suffix.segments[0] = {1, suffix_pos};
  }
  a.suffix.vocalization_cookie = suffix_cookie;
  a.user_tag = tag;
  return a;
}

std::vector<int> Tags(const std::vector<analysis_result>& v) {
  std::vector<int> tags;
  for (const analysis_result& a : v) tags.push_back(a.user_tag);
  return tags;
}

std::vector<uint16_t> SuffixPos(const std::vector<analysis_result>& v) {
  std::vector<uint16_t> codes;
  for (const analysis_result& a : v) codes.push_back(a.suffix.segments[0].pos);
  return codes;
}

TEST(ArabicNameFilters, MoodAndCaseMerges) {
  const ExtMorphAnalyzer a;
  tarn::MorphAnalyzer::DoOneTimeInitialization();
  const struct {
    std::vector<analysis_result> in;
    std::vector<int> tags;
    std::vector<uint16_t> suffixes;
  } cases[] = {
      // The three moods in order merge into the first.
      {{Reading(22, kIv, kMoodS, {}, 1), Reading(22, kIv, kMoodJ, {}, 2),
        Reading(22, kIv, kMoodI, {}, 3)},
       {1},
       {0xFFFB}},
      {{Reading(22, kIv, kMoodJ, {}, 1), Reading(22, kIv, kMoodS, {}, 2),
        Reading(22, kIv, kMoodI, {}, 3)},
       {1, 2, 3},
       {kMoodJ, kMoodS, kMoodI}},
      // Another stem in between: no merge.
      {{Reading(22, kIv, kMoodS, {}, 1), Reading(23, kIv, kMoodJ, {}, 2),
        Reading(22, kIv, kMoodI, {}, 3)},
       {1, 2, 3},
       {kMoodS, kMoodJ, kMoodI}},
      // A run of case variants becomes its definite nominative, caseless.
      {{Reading(20, kNoun, kCaseDefAcc, {}, 1), Reading(20, kNoun, kCaseDefNom, {}, 2),
        Reading(20, kNoun, kCaseDefGen, {}, 3), Reading(21, kNoun, kCaseDefAcc, {}, 4),
        Reading(21, kNoun, kCaseDefGen, {}, 5)},
       {2, 4},
       {kNoFunc, kNoFunc}},
      {{Reading(20, kNoun, kCaseDefAcc, {}, 1)}, {1}, {kCaseDefAcc}},
      {{}, {}, {}},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    std::vector<analysis_result> v = cases[i].in;
    a.PruneResults(v);
    EXPECT_EQ(Tags(v), cases[i].tags) << "case " << i;
    EXPECT_EQ(SuffixPos(v), cases[i].suffixes) << "case " << i;
  }

  // Dual and plural accusative and genitive with one suffix vocalisation
  // become the oblique; with two they stay.
  const struct {
    uint16_t first, second;
    uint32_t cookie_first, cookie_second;
    std::vector<uint16_t> suffixes;
  } obliques[] = {
      {kDuAcc, kDuGen, 0x80000010, 0x80000010, {0xFFFD}},
      {kDuGen, kDuAcc, 0x80000010, 0x80000010, {0xFFFD}},
      {kPlAcc, kPlGen, 0x80000010, 0x80000010, {0xFFFC}},
      {kDuAcc, kDuGen, 0x80000010, 0x80000020, {kDuAcc, kDuGen}},
      {kCaseDefAcc, kCaseDefGen, 0x80000010, 0x80000010, {kCaseDefAcc, kCaseDefGen}},
  };
  for (const auto& o : obliques) {
    std::vector<analysis_result> v = {Reading(20, kNoun, o.first, {}, 1, o.cookie_first),
                                      Reading(20, kNoun, o.second, {}, 2, o.cookie_second)};
    ExtMorphAnalyzer::CondenseAdjacentDiptoteGenAndAccIntoOblique(v);
    EXPECT_EQ(SuffixPos(v), o.suffixes) << o.first << " " << o.second;
    EXPECT_EQ(v[0].user_tag, 1);
  }
}

TEST(ArabicNameFilters, SortAndFilter) {
  const ExtMorphAnalyzer a;
  tarn::MorphAnalyzer::DoOneTimeInitialization();
  const std::vector<analysis_result> all = {
      Reading(1, kAdj, 0, {}, 1),
      Reading(2, kAdv, 0, {}, 2),
      Reading(3, kNoun, 0, {}, 3),
      Reading(4, kNounProp, 0, {}, 4),
      Reading(5, kPv, 0, {}, 5),
      Reading(6, kNoun, kPossPron3ms, {}, 6),
      Reading(7, kNounProp, 0, {kConj}, 7),
      Reading(8, kNoun, 0, {kPrep}, 8),
      Reading(9, kNoun, 0, {kNegPart}, 9),
      Reading(10, kNounProp, 0, {}, 10),
      Reading(11, kIv, 0, {kConj}, 11),
      Reading(12, kAdj, 0, {}, 12),
  };
  std::vector<analysis_result> v = all;
  EXPECT_TRUE(a.SortAndFilterForProperNames(v));
  EXPECT_EQ(Tags(v), (std::vector<int>{4, 10, 3, 1, 12, 2}));
  v = all;
  EXPECT_TRUE(a.SortAndFilterForNamedEntity(v, 7));
  EXPECT_EQ(Tags(v), (std::vector<int>{4, 7, 10, 3, 8, 1, 12, 2}));
  v.clear();
  EXPECT_FALSE(a.SortAndFilterForProperNames(v));
  EXPECT_FALSE(a.SortAndFilterForNamedEntity(v, 0));
  v = {Reading(5, kPv, 0, {}, 5), Reading(6, kNoun, kPossPron3ms, {}, 6)};
  EXPECT_FALSE(a.SortAndFilterForProperNames(v));

  // Equal priorities keep their order for any number of analyses.
  for (size_t n : {3u, 16u, 17u, 40u, 200u}) {
    std::vector<analysis_result> many;
    const uint16_t codes[] = {kAdv, kNoun, kAdj, kNounProp};
    for (size_t i = 0; i < n; ++i)
      many.push_back(
          Reading(static_cast<uint16_t>(i + 1), codes[(i * 7) % 4], 0, {}, static_cast<int>(i)));
    std::vector<int> expected;
    for (uint16_t code : {kNounProp, kNoun, kAdj, kAdv})
      for (size_t i = 0; i < n; ++i)
        if (codes[(i * 7) % 4] == code) expected.push_back(static_cast<int>(i));
    EXPECT_TRUE(a.SortAndFilterForProperNames(many));
    EXPECT_EQ(Tags(many), expected) << n;
  }
  const ext_tarn::VocalizerSortPredicate order;
  EXPECT_EQ(order.SortPriority(Reading(1, kNounProp, 0)), 3);
  EXPECT_EQ(order.SortPriority(Reading(1, kNoun, 0)), 2);
  EXPECT_EQ(order.SortPriority(Reading(1, kAdj, 0)), 1);
  EXPECT_EQ(order.SortPriority(Reading(1, 0x0700, 0)), 0);
}

TEST(ArabicNameFilters, SuffixVocalisationFilter) {
  const qdtest::ArabicLexicon lex = ExtLexicon();
  ExtDirectory d(lex);
  ExtDirectory no_vocalizations(lex, true, false);
  const auto cookie = [&](const std::string& spelling, size_t reading) {
    return d.Cookie(ArabicKind::kSuffix, Bw(spelling), reading, ArabicExtra::kVocalizations);
  };
  const uint32_t tanwin = cookie("A", 0), ayo = cookie("y", 0), atayo = cookie("ty", 0),
                 plain = cookie("h", 0);
  const struct {
    uint16_t suffix_pos;
    uint32_t cookie;
    bool removed;
  } cases[] = {
      {0x0636, tanwin, true},                            // indefinite accusative: an alef
      {kNoun, tanwin, true},                             // ends in a tanwin
      {0x067B, ayo, true},                               // the dual possessive "ayo"
      {0x067D, ayo, true},        {0x0673, atayo, true}, // the feminine dual "atayo"
      {0x0672, atayo, true},      {0x0675, atayo, true}, {0x067B, atayo, false},
      {0x0673, ayo, false},       {kNoun, plain, false}, {kNoun, 0, false}, // no cookie
      {kNoun, 0x8000FFF0, false}, // a cookie that does not resolve
  };
  for (const auto& c : cases) {
    const analysis_result r = Reading(20, kNoun, c.suffix_pos, {}, 0, c.cookie);
    EXPECT_EQ(d.analyzer.TLFACDFilter(r), c.removed) << c.suffix_pos << " " << c.cookie;
    EXPECT_FALSE(no_vocalizations.analyzer.TLFACDFilter(r));
  }
  // Through the analyses of a word: the tanwin reading goes; without the
  // vocalisations it stays.
  std::vector<analysis_result> v;
  d.analyzer.AnalyzeToken(Q(Bw("kbyrA")), v, 0);
  ASSERT_FALSE(v.empty());
  EXPECT_FALSE(d.analyzer.SortAndFilterForProperNames(v));
  no_vocalizations.analyzer.AnalyzeToken(Q(Bw("kbyrA")), v, 0);
  ASSERT_FALSE(v.empty());
  EXPECT_TRUE(no_vocalizations.analyzer.SortAndFilterForProperNames(v));
}

// The operation's steps one by one: the suffix vocalisation filter, the
// pruning, the stable order, the pronoun-suffix filter, then the particle,
// suffix vocalisation and verb filters, each in a pass of its own.
std::vector<analysis_result> ProperNamesStepByStep(const ExtMorphAnalyzer& a,
                                                   std::vector<analysis_result> v) {
  a.Filter(&ExtMorphAnalyzer::TLFACDFilter, v);
  a.PruneResults(v);
  std::stable_sort(v.begin(), v.end(), ext_tarn::VocalizerSortPredicate());
  const ext_tarn::PosFlags& pronouns = ext_tarn::PPNV();
  v.erase(std::remove_if(v.begin(), v.end(),
                         [&](const analysis_result& r) {
                           for (int s = 0; s < std::min<int>(r.suffix.segment_count, 4); ++s) {
                             const uint16_t code = r.suffix.segments[s].pos;
                             if (code >= 0x0600 && code < 0x06B0 && pronouns[code - 0x0600])
                               return true;
                           }
                           return false;
                         }),
          v.end());
  a.Filter(&ExtMorphAnalyzer::TLCFFilter, v);
  a.Filter(&ExtMorphAnalyzer::TLFACDFilter, v);
  a.Filter(&ExtMorphAnalyzer::VerbFilter, v);
  return v;
}

// SortAndFilterForProperNames runs the suffix vocalisation filter once,
// before the pruning (its second pass could remove nothing), and the
// particle and verb filters in one pass: it must give what the steps give
// one by one. Over random runs of case, mood, dual, plural and pronoun
// readings that share prefixes and stems (so that the merges happen), with
// suffix vocalisations that do and do not trip the filter.
TEST(ArabicNameFilters, ProperNamesAsTheStepsOneByOne) {
  const qdtest::ArabicLexicon lex = ExtLexicon();
  ExtDirectory d(lex);
  const auto cookie = [&](const std::string& spelling, size_t reading) {
    return d.Cookie(ArabicKind::kSuffix, Bw(spelling), reading, ArabicExtra::kVocalizations);
  };
  const uint32_t cookies[] = {0,
                              cookie("At", 0),
                              cookie("At", 1),
                              cookie("yn", 0),
                              cookie("yn", 2),
                              cookie("A", 0),
                              cookie("u", 0),
                              cookie("h", 0),
                              cookie("w", 0),
                              cookie("y", 0),
                              cookie("ty", 0)};
  const uint16_t suffix_codes[] = {
      0,      kCaseDefAcc, kCaseDefGen, kCaseDefNom, 0x0636, 0x0637, 0x0638,  kMoodI,
      kMoodJ, kMoodS,      kDuAcc,      kDuGen,      kPlAcc, kPlGen, 0x0678,  0x0676,
      0x0672, 0x0673,      0x0675,      0x067B,      0x067D, 0x067F, kNoFunc, kPossPron3ms};
  const uint16_t stem_codes[] = {kNoun, kNounProp, kAdj, kPv, kIv};
  std::mt19937 random(77);
  const auto pick = [&](const auto& values) { return values[random() % std::size(values)]; };
  int merged = 0, kept = 0, removed_first = 0;
  for (int round = 0; round < 20000; ++round) {
    std::vector<analysis_result> v;
    const size_t n = 1 + random() % 12;
    for (size_t i = 0; i < n; ++i) {
      // Runs of one prefix and stem, so that neighbours are case variants.
      const bool same = i > 0 && random() % 4 != 0;
      analysis_result a =
          same ? v.back()
               : Reading(static_cast<uint16_t>(20 + random() % 3), pick(stem_codes), 0,
                         random() % 3 == 0 ? std::initializer_list<uint16_t>{kPrep}
                                           : std::initializer_list<uint16_t>{});
      a.suffix = {};
      const uint16_t code = pick(suffix_codes);
      if (code) {
        a.suffix.segment_count = 1;
        a.suffix.segments[0] = {static_cast<uint16_t>(random() % 2), code};
        if (random() % 3 == 0)
          a.suffix.segments[a.suffix.segment_count++] = {static_cast<uint16_t>(random() % 2),
                                                         pick(suffix_codes)};
      }
      a.suffix.vocalization_cookie = pick(cookies);
      a.user_tag = static_cast<int>(i);
      v.push_back(a);
    }
    for (const analysis_result& a : v) removed_first += d.analyzer.TLFACDFilter(a);
    const std::vector<analysis_result> steps = ProperNamesStepByStep(d.analyzer, v);
    EXPECT_EQ(d.analyzer.SortAndFilterForProperNames(v), !steps.empty());
    ASSERT_EQ(Tags(v), Tags(steps)) << round;
    ASSERT_EQ(SuffixPos(v), SuffixPos(steps)) << round;
    for (size_t k = 0; k < v.size(); ++k)
      ASSERT_EQ(v[k].suffix.segment_count, steps[k].suffix.segment_count) << round;
    for (const analysis_result& a : v) {
      kept += 1;
      const uint16_t first = a.suffix.segments[0].pos;
      merged += first == kNoFunc || first >= 0xFFFB;
    }
  }
  // The runs did merge, and the filter had work in its first pass.
  EXPECT_GT(merged, 1000);
  EXPECT_GT(kept, 10000);
  EXPECT_GT(removed_first, 10000);
}

} // namespace
