// Full-name candidates over the per-token edges, and vocalisation within
// Arabic script, on charts the tests build. Transliteration goes to
// Buckwalter's letters, which need no model files.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_names/ar_terminal.h"
#include "arabic_names/ara_to_eng.h"
#include "arabic_names/arab_voc.h"
#include "arabic_names/chart/chart.h"
#include "arabic_names/full_edges.h"
#include "arabic_names_text.h"

namespace {

using arabicnamestest::S;
using arabicnamestest::U;
using qd::kyt::TokenInfo;
using namespace qd::kyt::internal;

// Takes plain integers for language and scheme and casts them to their enumerations.
QD_Text_Domain Domain(QD_ISO15924_Code_enum script, int language, int scheme) {
  return QD_Text_Domain(script, static_cast<QD_LanguageID_enum>(language),
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}
// The language numbers of these two domains return in the expected results: native names report 2,
// the source side, and foreign names 11, the target side.
const QD_Text_Domain kArabic = Domain(QD_ISO15924_Arab, 2, 1999);
const QD_Text_Domain kBuckwalter = Domain(QD_ISO15924_Latn, 11, 5);

// The lengths matter below: nbyl has four letters and Hsn three, and the expected spans count in
// these units.
const std::u16string kNabil = u"\u0646\u0628\u064A\u0644"; // nbyl
const std::u16string kHasan = u"\u062D\u0633\u0646";       // Hsn
// A reading of no known type: the per-token rule gives it no edge.
const AR_SymbolType kUnrendered = static_cast<AR_SymbolType>(7);

// One way to read a token. An empty translation means that the reading has none, and known set to
// false makes its part of the output appear among the unknown ranges.
struct Reading {
  AR_SymbolType type;
  std::u16string text;
  double weight = 1.0;
  std::u16string translation = u"";
  double translationScore = 0.0;
  bool known = true;
};

// A chart over the tokens, one position at each boundary; every reading of
// a token has the length of its first.
struct NameChart {
  // Builds the text from the first reading of each token and adds all readings of a token between
  // the same two boundaries. Boundaries are requested again for each reading, and paths can only
  // join because equal offsets lead to the same position.
  explicit NameChart(const std::vector<std::vector<Reading>>& tokens) {
    qd_ustring text;
    for (const auto& readings : tokens) text += U(readings[0].text);
    chart = std::make_unique<QD_Chart>(text);
    size_t offset = 0;
    chart->createPos(0);
    for (const auto& readings : tokens) {
      const size_t length = readings[0].text.size();
      for (const Reading& r : readings) {
        auto t = std::make_unique<AR_Terminal>(U(r.text), r.weight, r.type, r.known);
        t->hasTranslation = !r.translation.empty();
        t->translation = U(r.translation);
        t->translationScore = r.translationScore;
        // The token information carries the reading's own text, so alternatives of one token can
        // be told apart.
        t->tokenInfo.reset(new TokenInfo{U(r.text), 0, {}});
        chart->addTerminal(chart->createPos(offset), chart->createPos(offset + length),
                           std::move(t));
      }
      offset += length;
      chart->createPos(offset);
    }
  }
  // The rules run in this order: AraToEng makes the edges of single tokens, and MakeFullEdges
  // joins them into whole names. Each call adds both rules again, so a test calls it once per
  // chart. The results are plain pointers into the chart and must not outlive it.
  std::vector<QD_ChartResult*> FullNames(unsigned n = 100000) {
    chart->rules.push_back(std::make_unique<AraToEng>(kArabic, kBuckwalter, 0x10000, true));
    chart->rules.push_back(std::make_unique<MakeFullEdges>(kArabic, kBuckwalter, 0x10000));
    chart->applyRules();
    return chart->getResults(n);
  }
  std::unique_ptr<QD_Chart> chart;
};

using Sizes = std::vector<size_t>;
using Languages = std::vector<unsigned>;

// Covers how a path's translation, ranges and confidence are put together. Confidence is the
// product over the parts: two names at 0.9 and 0.8 give 0.72. A translated reading counts with its
// translation score, so Neville after a title gives 0.6, not its weight of 0.7.
TEST(MakeFullEdges, PathsJoinIntoCandidatesWithTheirSpansAndLanguages) {
  const Reading nabil{NativeDictionaryName, kNabil, 0.9};
  const Reading hasan{NativeDictionaryName, kHasan, 0.8};
  const Reading space{Garbage, u" "};
  struct Case {
    const char* what;
    std::vector<std::vector<Reading>> tokens;
    std::u16string translation;
    // A flat list of start and end offsets into the translation, one pair for each reading that is
    // not known.
    Sizes unknown;
    Languages languages;
    // Also pairs of offsets, one pair per entry in languages. In nbyl Hsn nbyl the first span runs
    // to 5 and takes in the space after it, while the space at 8 belongs to no span. Titles get no
    // span.
    Sizes spans;
    std::u16string improved;
    double confidence;
  } cases[] = {
      {"one dictionary name", {{nabil}}, u"nbyl", {}, {2}, {0, 4}, kNabil, 0.9},
      {"dictionary names and the space between in one call",
       {{nabil}, {space}, {hasan}},
       u"nbyl Hsn",
       {},
       {2},
       {0, 8},
       kNabil + u" " + kHasan,
       0.72},
      {"a name outside the dictionary splits the call",
       {{nabil}, {space}, {{NativeName, kHasan, 0.5, u"", 0, false}}, {space}, {nabil}},
       u"nbyl Hsn nbyl",
       {5, 8},
       {2, 2, 2},
       {0, 5, 5, 8, 9, 13},
       kNabil + u" " + kHasan + u" " + kNabil,
       0.9 * 0.5 * 0.9},
      {"leading Latin letters and digits pass through",
       {{{Garbage, u"AB12 "}}, {nabil}},
       u"AB12 nbyl",
       {},
       {2},
       {5, 9},
       u"AB12 " + kNabil,
       0.9},
      {"a foreign name's span after a title",
       {{{PersonTitle, kHasan, 1.0, u"Dr.", 1.0}},
        {space},
        {{ForeignName, kNabil, 0.7, u"Neville", 0.6, false}}},
       u"Dr. Neville",
       {4, 11},
       {11},
       {4, 11},
       kHasan + u" " + kNabil,
       0.6},
      {"a foreign name's span after a native run",
       {{nabil}, {space}, {hasan}, {space}, {{ForeignName, kNabil, 0.7, u"Neville", 0.5, false}}},
       u"nbyl Hsn Neville",
       {9, 16},
       {2, 11},
       {0, 9, 9, 16},
       kNabil + u" " + kHasan + u" " + kNabil,
       0.72 * 0.5 * 0.49},
      {"paths end before a token without any rendering",
       {{nabil}, {space}, {{kUnrendered, kHasan}}, {hasan}},
       u"nbyl ",
       {},
       {2},
       {0, 5},
       kNabil + u" ",
       0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NameChart chart(c.tokens);
    const auto results = chart.FullNames();
    ASSERT_EQ(results.size(), 1u);
    const QD_ChartResult* r = results[0];
    EXPECT_EQ(S(r->translation), c.translation);
    EXPECT_EQ(r->unknownIndices, c.unknown);
    EXPECT_EQ(r->languagesOfOrigin, c.languages);
    EXPECT_EQ(r->originSpans, c.spans);
    // The count is of offsets, not of pairs, so two spans give 4.
    EXPECT_EQ(r->originSpanCount, c.spans.size());
    EXPECT_EQ(S(r->improved), c.improved);
    // The factors may be multiplied in another order than in the table, so a tiny rounding
    // difference is allowed.
    EXPECT_NEAR(r->confidence, c.confidence, 1e-12);
  }
}

// The factor 0.49 at each switch between native and foreign material, with
// garbage transparent; every edge scores 1 so the confidence is the factors.
TEST(MakeFullEdges, SwitchingBetweenNativeAndForeignMaterialCosts049) {
  const Reading native{NativeDictionaryName, kNabil};
  const Reading guessed{NativeName, kNabil, 1.0, u"", 0, false};
  const Reading foreign{ForeignName, kNabil, 1.0, u"Neville", 1.0};
  // A title costs nothing before a foreign name, but after native or foreign material it brings
  // the factor. In the case that starts with an initial, the only cost is the step from the
  // foreign name to the title.
  const Reading title{PersonTitle, kHasan, 1.0, u"Dr.", 1.0};
  const Reading initial{Initial, kHasan, 1.0, u"H.", 1.0};
  const Reading space{Garbage, u" "};
  struct Case {
    const char* what;
    std::vector<std::vector<Reading>> tokens;
    double confidence;
  } cases[] = {
      {"native then foreign", {{native}, {foreign}}, 0.49},
      {"guessed native then foreign", {{guessed}, {foreign}}, 0.49},
      {"foreign then title", {{foreign}, {title}}, 0.49},
      {"title then foreign", {{title}, {foreign}}, 1.0},
      {"a space does not stop it", {{native}, {space}, {space}, {foreign}}, 0.49},
      {"foreign then native", {{foreign}, {space}, {guessed}}, 0.49},
      {"native then title", {{native}, {title}}, 0.49},
      {"foreign after foreign", {{foreign}, {foreign}}, 1.0},
      {"nothing after an initial", {{initial}, {foreign}, {space}, {title}}, 0.49},
      {"native, foreign, native", {{native}, {foreign}, {native}}, 0.49 * 0.49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NameChart chart(c.tokens);
    const auto results = chart.FullNames();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0]->confidence, c.confidence, 1e-12);
  }
}

// Twenty tokens of five equally weighted readings each: 5^20 paths. The
// kept candidates are the first of the full enumeration, where the last
// token varies fastest: candidate k spells k in base five over its last
// five tokens.
TEST(MakeFullEdges, TheEnumerationIsBoundedAndKeepsTheFirstOfEqualCandidates) {
  // The two arrays correspond by index, so the digit that picks a letter also picks its expected
  // transliteration.
  const std::u16string letters[] = {u"\u0628", u"\u062A", u"\u062B", u"\u062C", u"\u062D"};
  const std::u16string latin[] = {u"b", u"t", u"v", u"j", u"H"};
  std::vector<std::vector<Reading>> tokens(20);
  for (auto& readings : tokens)
    for (const auto& l : letters) readings.push_back({NativeName, l, 1.0, u"", 0, false});
  NameChart chart(tokens);
  const auto results = chart.FullNames();
  // FullNames asks for up to 100000 results, so it is the rule's own limit that decides the number
  // here.
  ASSERT_EQ(results.size(), MakeFullEdges::kMaxFullEdges);
  for (size_t k = 0; k < results.size(); ++k) {
    std::u16string expected(15, u'b');
    // Takes the digits of k from the lowest up and inserts each at index 15, pushing the earlier
    // ones right so that the highest ends up first. For k = 7 the digits are 2, then 1, then
    // zeros, giving bbbtv after the fifteen b. Five digits reach 3125 values, which must cover
    // kMaxFullEdges.
    for (size_t digit = 5, rest = k; digit-- > 0; rest /= 5) expected.insert(15, latin[rest % 5]);
    ASSERT_EQ(S(results[k]->translation), expected) << k;
  }
}

// Unequal weights on a name small enough to enumerate: every candidate,
// best first, ties in the order of the walk.
TEST(MakeFullEdges, ASmallNameGetsEveryCandidateInRank) {
  // The products are tv 1.0, bv 0.5, tj 0.5 and bj 0.25. The walk takes the first token's b before
  // its t, so bv precedes tj in the tie.
  NameChart chart(
      {{{NativeName, u"\u0628", 0.5, u"", 0, false}, {NativeName, u"\u062A", 1.0, u"", 0, false}},
       {{NativeName, u"\u062B", 1.0, u"", 0, false}, {NativeName, u"\u062C", 0.5, u"", 0, false}}});
  std::vector<std::u16string> got;
  for (const QD_ChartResult* r : chart.FullNames()) got.push_back(S(r->translation));
  EXPECT_EQ(got, (std::vector<std::u16string>{u"tv", u"bv", u"tj", u"bj"}));
}

// Two readings by three give six edges, each spanning the whole chart. Here the first token varies
// fastest, so a2b1 is the second edge and a1b2 the third.
TEST(ArabVoc, EverySequenceOfReadingsBecomesACompleteEdge) {
  QD_Chart chart(U(u"\u0646\u0628"));
  QD_ChartPosition* p[] = {chart.createPos(0), chart.createPos(1), chart.createPos(2)};
  auto add = [&](size_t from, size_t to, const std::u16string& text, double weight, bool known) {
    auto t = std::make_unique<AR_Terminal>(U(text), weight, NativeDictionaryName, known);
    t->tokenInfo.reset(new TokenInfo{U(text), 0, {}});
    chart.addTerminal(p[from], p[to], std::move(t));
  };
  // Each reading is two units long although its token covers one, which shows that the unknown
  // ranges count in the output text and not in the input.
  add(0, 1, u"a1", 0.5, true);
  add(0, 1, u"a2", 1.0, false);
  add(1, 2, u"b1", 1.0, true);
  add(1, 2, u"b2", 0.5, true);
  add(1, 2, u"b3", 0.25, false);
  chart.rules.push_back(std::make_unique<ArabVoc>());
  chart.applyRules();
  struct Expected {
    std::u16string text;
    double confidence;
    Sizes unknown;
  } expected[] = {{u"a1b1", 0.5, {}},     {u"a2b1", 1.0, {0, 2}},   {u"a1b2", 0.25, {}},
                  {u"a2b2", 0.5, {0, 2}}, {u"a1b3", 0.125, {2, 4}}, {u"a2b3", 0.25, {0, 2, 2, 4}}};
  // Stops the test before the loop indexes edges that do not exist.
  ASSERT_EQ(chart.edges.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    QD_ChartEdge* e = chart.edges[i].get();
    EXPECT_TRUE(e->complete);
    EXPECT_EQ(e->from, p[0]);
    EXPECT_EQ(e->to, p[2]);
    const QD_ChartResult* r = e->getResult();
    EXPECT_EQ(S(r->translation), expected[i].text);
    EXPECT_EQ(S(r->improved), expected[i].text);
    EXPECT_DOUBLE_EQ(r->confidence, expected[i].confidence);
    EXPECT_DOUBLE_EQ(r->improvementConfidence, expected[i].confidence);
    // Neighbouring unknown readings keep separate pairs: a2b3 gives 0 to 2 and 2 to 4, not one
    // range from 0 to 4.
    EXPECT_EQ(r->unknownIndices, expected[i].unknown);
    EXPECT_EQ(r->tokenInfo.size(), 2u);
    // Vocalisation stays within one script, so no language of origin or span is recorded.
    EXPECT_TRUE(r->languagesOfOrigin.empty() && r->originSpans.empty());
    EXPECT_EQ(r->originSpanCount, 0u);
  }
  // Ranked: best first, ties in the order added.
  std::vector<std::u16string> ranked;
  // The ties are a1b1 with a2b2 at 0.5 and a1b2 with a2b3 at 0.25. In both, the edge with the
  // lower index comes first.
  for (const QD_ChartResult* r : chart.getResults(6)) ranked.push_back(S(r->translation));
  EXPECT_EQ(ranked,
            (std::vector<std::u16string>{u"a2b1", u"a1b1", u"a2b2", u"a1b2", u"a2b3", u"a1b3"}));
}

} // namespace
