// The per-token rule (translation, transliteration, native and garbage
// edges) and the majority vote, on charts the tests build. Transliteration
// goes to Buckwalter's letters, which need no model files.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_names/ar_terminal.h"
#include "arabic_names/ar_token_edges.h"
#include "arabic_names/ara_to_eng.h"
#include "arabic_names/chart/chart.h"
#include "arabic_names/majority_rules_unknown.h"
#include "arabic_names_text.h"

namespace {

using arabicnamestest::S;
using arabicnamestest::U;
using qd::kyt::TokenInfo;
using namespace qd::kyt::internal;

// Checks on small hand-made charts how AraToEng turns terminals into edges and how
// MajorityRulesUnknown adds and reweights terminals. A test describes its tokens as lists of
// Reading, from which TokenChart builds the text, positions and terminals. A rule then runs,
// either through the chart's rule list or by a direct call, and the test reads the chart's edges
// or the terminals appended after the built ones. Much of the checking compares pointers into the
// chart, so the chart must outlive what is taken from it.
QD_Text_Domain Domain(QD_ISO15924_Code_enum script, int language, int scheme) {
  return QD_Text_Domain(script, static_cast<QD_LanguageID_enum>(language),
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}
const QD_Text_Domain kArabic = Domain(QD_ISO15924_Arab, 2, 1999);
QD_Text_Domain Buckwalter(int language) { return Domain(QD_ISO15924_Latn, language, 5); }

const std::u16string kNabil = u"\u0646\u0628\u064A\u0644"; // Buckwalter "nbyl"

struct Reading {
  AR_SymbolType type;
  bool known = true;
  double weight = 1.0;
  std::u16string text = kNabil;
  std::u16string translation = u"";
  double translationScore = 0.0;
  bool withTokenInfo = false;
};

// A chart over the tokens, one position at each boundary, each reading a
// terminal over its token.
class TokenChart {
 public:
  explicit TokenChart(const std::vector<std::vector<Reading>>& tokens) {
    qd_ustring text;
    for (const auto& readings : tokens) text += U(readings.empty() ? u"x" : readings[0].text);
    chart = std::make_unique<QD_Chart>(text);
    size_t offset = 0;
    chart->createPos(0);
    for (const auto& readings : tokens) {
      starts.push_back(chart->position(offset));
      // All readings of a token span the length of the first one's text, so the texts listed for
      // one token should be equally long. Offsets count UTF-16 units: kNabil takes 4, so two such
      // tokens have their boundaries at 0, 4 and 8.
      const size_t length = readings.empty() ? 1 : readings[0].text.size();
      for (const Reading& r : readings) {
        auto t = std::make_unique<AR_Terminal>(U(r.text), r.weight, r.type, r.known);
        t->hasTranslation = !r.translation.empty();
        t->translation = U(r.translation);
        t->translationScore = r.translationScore;
        if (r.withTokenInfo) t->tokenInfo.reset(new TokenInfo{U(u"NOUN_PROP"), 7, U(u"gloss")});
        // Taken before the move below, which leaves t empty. The chart owns the terminal from then
        // on; this list keeps the order token by token, reading by reading.
        terminals.push_back(t.get());
        chart->addTerminal(chart->createPos(offset), chart->createPos(offset + length),
                           std::move(t));
      }
      offset += length;
      chart->createPos(offset);
    }
    starts.push_back(chart->position(offset));
  }
  std::vector<AR_Common*> Edges() const {
    std::vector<AR_Common*> edges;
    for (const auto& e : chart->edges) edges.push_back(static_cast<AR_Common*>(e.get()));
    return edges;
  }

  std::unique_ptr<QD_Chart> chart;
  std::vector<AR_Terminal*> terminals;
  std::vector<QD_ChartPosition*> starts; // of each token, then the end
};

// Adds the rule and runs it at once; the returned edges still belong to the chart. toEnglish sets
// both the target domain's language (11 or 2) and the rule's own flag, so the two agree.
std::vector<AR_Common*> Render(TokenChart& c, bool toEnglish) {
  c.chart->rules.push_back(
      std::make_unique<AraToEng>(kArabic, Buckwalter(toEnglish ? 11 : 2), 0x10000, toEnglish));
  c.chart->applyRules();
  return c.Edges();
}

using Sizes = std::vector<size_t>;

// The score is translationScore where the translation is used and the weight otherwise: Neville
// scores 0.6 for English, but the same reading scores 0.7 once it is spelled nbyl for the other
// target. An unknown foreign reading marks its whole output as one pair of start and end, {0, 7}
// for Neville and {0, 4} for nbyl. Native readings get the pair {0, 0}, known or not.
TEST(AraToEng, EachReadingGetsTheEdgesOfItsType) {
  struct Case {
    const char* what;
    Reading reading;
    bool toEnglish;
    // Expected: no edge when `edges` is 0; else the one edge's fields.
    size_t edges;
    AR_SymbolType type;
    double score;
    std::u16string translation;
    Sizes unknown;
    unsigned language;
  } cases[] = {
      {"foreign translated into English",
       {ForeignName, false, 0.7, kNabil, u"Neville", 0.6},
       true,
       1,
       ForeignName,
       0.6,
       u"Neville",
       {0, 7},
       11},
      {"foreign with a translation into another language is transliterated",
       {ForeignName, false, 0.7, kNabil, u"Neville", 0.6},
       false,
       1,
       ForeignName,
       0.7,
       u"nbyl",
       {0, 4},
       11},
      {"foreign without a translation",
       {ForeignName, false, 0.7},
       true,
       1,
       ForeignName,
       0.7,
       u"nbyl",
       {0, 4},
       11},
      {"a known title marks nothing",
       {PersonTitle, true, 0.9},
       true,
       1,
       PersonTitle,
       0.9,
       u"nbyl",
       {},
       11},
      {"a known translation marks nothing",
       {Initial, true, 0.9, kNabil, u"N.", 0.3},
       true,
       1,
       Initial,
       0.3,
       u"N.",
       {},
       11},
      {"no transliteration, no edge",
       {ForeignName, false, 0.7, u""},
       true,
       0,
       ForeignName,
       0,
       u"",
       {},
       0},
      {"dictionary name: a placeholder scored by its weight",
       {NativeDictionaryName, true, 0.95},
       true,
       1,
       NativeDictionaryName,
       0.95,
       u"",
       {0, 0},
       2},
      {"name without analysis",
       {NativeName, false, 0.5},
       false,
       1,
       NativeName,
       0.5,
       u"",
       {0, 0},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TokenChart chart({{c.reading}});
    const auto edges = Render(chart, c.toEnglish);
    ASSERT_EQ(edges.size(), c.edges);
    if (c.edges == 0) continue;
    AR_Common* e = edges[0];
    EXPECT_EQ(e->type, c.type);
    EXPECT_EQ(e->children, std::vector<QD_ChartSymbol*>{chart.terminals[0]});
    EXPECT_EQ(e->from, chart.terminals[0]->from);
    EXPECT_EQ(e->to, chart.terminals[0]->to);
    EXPECT_DOUBLE_EQ(e->getScore(), c.score);
    EXPECT_FALSE(e->complete);
    const QD_ChartResult* r = e->getResult();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(S(r->translation), c.translation);
    EXPECT_DOUBLE_EQ(r->confidence, c.score);
    EXPECT_EQ(S(r->improved), c.reading.text);
    // The improved text is the Arabic one, so its confidence stays the terminal's weight even
    // where the score comes from the translation: 0.7 beside a score of 0.6 in the first case.
    EXPECT_DOUBLE_EQ(r->improvementConfidence, c.reading.weight);
    EXPECT_EQ(r->unknownIndices, c.unknown);
    // The language follows the kind of reading and not the target: the foreign reading rendered
    // with toEnglish false still expects 11, and the native readings expect 2 under both settings.
    EXPECT_EQ(r->languagesOfOrigin, std::vector<unsigned>{c.language});
    EXPECT_EQ(r->originSpans, (Sizes{0, c.translation.size()}));
    EXPECT_EQ(r->originSpanCount, 2u);
  }
}

// The weight of 0.3 has no part in the edge's score. Code that walks the edges must expect a null
// result from such an edge.
TEST(AraToEng, GarbageGetsAnEdgeOfScoreOneWithoutResult) {
  TokenChart chart({{{Garbage, true, 0.3, u" "}}});
  const auto edges = Render(chart, true);
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_EQ(edges[0]->type, Garbage);
  EXPECT_DOUBLE_EQ(edges[0]->getScore(), 1.0);
  EXPECT_EQ(edges[0]->getResult(), nullptr);
}

TEST(AraToEng, TokenInformationGoesOnlyIntoRenderedForeignReadings) {
  TokenChart chart({{{ForeignName, false, 0.7, kNabil, u"", 0, true},
                     {NativeDictionaryName, true, 0.9, kNabil, u"", 0, true}}});
  const auto edges = Render(chart, true);
  ASSERT_EQ(edges.size(), 2u);
  // The result points at the terminal's own TokenInfo and not at a copy, so it can be used only
  // while the chart keeps the terminal.
  EXPECT_EQ(edges[0]->getResult()->tokenInfo,
            std::vector<const TokenInfo*>{chart.terminals[0]->tokenInfo.get()});
  EXPECT_TRUE(edges[1]->getResult()->tokenInfo.empty());
}

// Every terminal reachable from the first position is rendered once, depth
// first in the order added: a reading over two tokens comes after the
// second token's readings.
TEST(AraToEng, TerminalsAreRenderedOnceDepthFirst) {
  QD_Chart chart(U(u"\u0646\u0628"));
  QD_ChartPosition* p[] = {chart.createPos(0), chart.createPos(1), chart.createPos(2)};
  auto add = [&](size_t from, size_t to, const char16_t* text, double weight) {
    chart.addTerminal(p[from], p[to],
                      std::make_unique<AR_Terminal>(U(text), weight, ForeignName, true));
  };
  add(0, 1, u"\u0646", 0.1);
  add(0, 2, u"\u0646\u0628", 0.2);
  add(1, 2, u"\u0628", 0.3);
  add(1, 2, u"\u062A", 0.4);
  chart.rules.push_back(std::make_unique<AraToEng>(kArabic, Buckwalter(11), 0, true));
  chart.applyRules();
  std::vector<std::u16string> got;
  for (const auto& e : chart.edges) got.push_back(S(e->getResult()->translation));
  // The walk takes the first terminal to position 1, renders the two that leave there, then
  // returns to the start for the reading over both letters. Plain insertion order would give n,
  // nb, b, t.
  EXPECT_EQ(got, (std::vector<std::u16string>{u"n", u"b", u"t", u"nb"}));
}

// What the vote adds: (token, type, weight) of each new terminal.
struct Added {
  size_t token;
  AR_SymbolType type;
  double weight;
  bool operator==(const Added& o) const {
    return token == o.token && type == o.type && std::abs(weight - o.weight) < 1e-12;
  }
};

// A copy gets the source's weight times 0.8: 0.5 gives 0.4, 0.6 gives 0.48 and 0.9 gives 0.72. In
// the last case but one foreign wins two to one, and the 0.48 shows that the copy comes from
// guessed, listed first, although native weighs more. A native copy is typed NativeName even where
// the votes came from NativeDictionaryName.
TEST(MajorityRulesUnknown, TheMinorityKindIsCopiedWhereTheMajorityKindIsMissing) {
  const Reading native{NativeDictionaryName, true, 0.9};
  const Reading guessed{NativeName, true, 0.6};
  const Reading unknownNative{NativeName, false, 0.6};
  const Reading foreign{ForeignName, true, 0.5, kNabil, u"Neville", 0.4, true};
  const Reading unknownForeign{ForeignName, false, 0.5};
  const Reading garbage{Garbage, true, 1.0, u" "};
  struct Case {
    const char* what;
    std::vector<std::vector<Reading>> tokens;
    std::vector<Added> added;
  } cases[] = {
      {"two native votes and one foreign",
       {{native}, {guessed}, {foreign}},
       {{2, NativeName, 0.4}}},
      {"the first foreign reading is copied",
       {{native}, {native, guessed}, {foreign, {ForeignName, true, 0.25}}},
       {{2, NativeName, 0.4}}},
      {"equal votes change nothing", {{native}, {foreign}}, {}},
      {"a token with both kinds gets nothing",
       {{native}, {native}, {native, foreign}, {foreign}},
       {{3, NativeName, 0.4}}},
      {"readings outside the dictionary do not vote, but are copied",
       {{unknownNative}, {native}, {foreign}, {foreign}},
       {{0, ForeignName, 0.48}, {1, ForeignName, 0.72}}},
      {"a tied token does not vote",
       {{native, foreign}, {native}, {unknownForeign}},
       {{2, NativeName, 0.4}}},
      {"foreign majority copies the first native reading",
       {{foreign}, {foreign}, {garbage}, {guessed, native}},
       {{3, ForeignName, 0.48}}},
      {"garbage and titles neither vote nor get a copy",
       {{native}, {garbage}, {{PersonTitle, true, 0.5}}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TokenChart chart(c.tokens);
    const size_t before = chart.chart->terminals.size();
    chart.chart->rules.push_back(std::make_unique<MajorityRulesUnknown>());
    chart.chart->applyRules();
    std::vector<Added> got;
    for (size_t i = before; i < chart.chart->terminals.size(); ++i) {
      auto* t = static_cast<AR_Terminal*>(chart.chart->terminals[i].get());
      // The token is found by the address of its start position. The search relies on each copy
      // starting at one of the boundaries TokenChart built.
      size_t token = 0;
      while (chart.starts[token] != t->from) ++token;
      got.push_back({token, t->type, t->weight});
      EXPECT_EQ(t->to, chart.starts[token + 1]);
      // A copy counts as unknown even when its source is in the dictionary, so it would have no
      // vote of its own. hasTranslation is off too, although the copied foreign reading may have
      // come with Neville.
      EXPECT_FALSE(t->known);
      EXPECT_FALSE(t->hasTranslation);
      // The copy goes last among the terminals leaving the position, so the token's own readings
      // stay ahead of it.
      EXPECT_EQ(t->from->outTerminals.back(), t);
    }
    EXPECT_EQ(got, c.added);
  }
}

TEST(MajorityRulesUnknown, ACopyKeepsTheTextTranslationAndItsOwnTokenInformation) {
  TokenChart chart({{{NativeDictionaryName, true, 0.9}},
                    {{NativeDictionaryName, true, 0.9}},
                    {{ForeignName, true, 0.5, kNabil, u"Neville", 0.4, true}}});
  MajorityRulesUnknown rule;
  rule.run(chart.chart.get());
  ASSERT_EQ(chart.chart->terminals.size(), 4u);
  auto* copy = static_cast<AR_Terminal*>(chart.chart->terminals[3].get());
  const AR_Terminal* source = chart.terminals[2];
  EXPECT_EQ(S(copy->text), kNabil);
  EXPECT_EQ(S(copy->translation), u"Neville");
  EXPECT_DOUBLE_EQ(copy->translationScore, 0.4);
  ASSERT_NE(copy->tokenInfo, nullptr);
  EXPECT_NE(copy->tokenInfo.get(), source->tokenInfo.get());
  EXPECT_EQ(S(copy->tokenInfo->pos), u"NOUN_PROP");
  EXPECT_EQ(copy->tokenInfo->opaqueFlags, 7u);
  EXPECT_EQ(S(copy->tokenInfo->gloss), u"gloss");
}

// One token with two native readings and one foreign reading (a = 2, b = 1)
// and one token of a single reading, which keeps its weight.
TEST(MajorityRulesUnknown, ReweightingScalesCompetingReadingsByTheMajority) {
  // With m readings of the majority kind and n of the other, the factors agree with 1 / (m + n /
  // 2) for the majority and half of that for the minority. A native majority has m = 2 and n = 1,
  // giving 0.4 and 0.2; a foreign majority has m = 1 and n = 2, giving 0.5 and 0.25. The garbage
  // reading is in neither count.
  struct Case {
    bool nativeMajority;
    double nativeFactor, foreignFactor;
  } cases[] = {{true, 1 / 2.5, 1 / 5.0}, {false, 1 / 4.0, 1 / 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nativeMajority);
    TokenChart chart({{{NativeDictionaryName, true, 1.0},
                       {NativeName, false, 0.5},
                       {ForeignName, true, 0.8, kNabil, u"Neville", 0.6},
                       {Garbage, true, 0.7}},
                      {{ForeignName, true, 0.9}}});
    MajorityRulesUnknown rule;
    // Sets the chart and adds nothing: the first token has both kinds, the
    // second no native reading to copy.
    rule.run(chart.chart.get());
    ASSERT_EQ(chart.chart->terminals.size(), 5u);
    rule.reweightEdges(c.nativeMajority, chart.chart->position(0));
    const auto& t = chart.terminals;
    // The products start from the built weights, so run must have left those unchanged. The
    // unknown native reading is counted and scaled like the known one: 0.5 * 0.4 = 0.2 under a
    // native majority.
    EXPECT_DOUBLE_EQ(t[0]->weight, c.nativeFactor);
    EXPECT_DOUBLE_EQ(t[1]->weight, 0.5 * c.nativeFactor);
    EXPECT_DOUBLE_EQ(t[2]->weight, 0.8 * c.foreignFactor);
    // The translation's score shrinks along with the weight, from 0.6 to 0.12 under a native
    // majority, so the reading loses equally whether it is translated or transliterated.
    EXPECT_DOUBLE_EQ(t[2]->translationScore, 0.6 * c.foreignFactor);
    EXPECT_DOUBLE_EQ(t[3]->weight, 0.7);
    EXPECT_DOUBLE_EQ(t[4]->weight, 0.9);
  }
}

} // namespace
