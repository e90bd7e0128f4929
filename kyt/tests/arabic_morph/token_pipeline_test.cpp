// The concrete analyzer's token pipeline over a small dictionary
// directory: user dictionary, split search with vocalised texts, unknown
// words and the fallback; its codes for the generic roles through the
// routing of raw tokens; the part-of-speech reduction.
#include <gtest/gtest.h>

#include "arabic_morph/arab_pos.h"
#include "arabic_morph/tarn_morph_analyzer.h"
#include "arabic_morph_fixtures.h"

namespace {

using namespace arabic_morph_test;
using arab::analysis_result;
using qdtest::ArabicKind;

// The bare three-letter word that the lexicon files as stem category 20. The tests look it up with
// and without marks.
const std::u16string kKtb = u"\u0643\u062A\u0628";
const std::u16string kHatha = u"\u0647\u0630\u0627";
// This code stays as it is until the part-of-speech map is set up, and after that it is reduced to
// 0x060B.
constexpr uint16_t kDemPronFs = 0x0608;

// Builds a dictionary in which an analysis is an empty prefix (category 1), a stem (20 or 21) and
// an empty suffix (30). The last argument of Allow names the pair being permitted: 1 for prefix
// and stem, 2 for stem and suffix, 4 for prefix and suffix. A reading needs its three pairs, so a
// new category has to be entered under each kind it takes part in.
qdtest::ArabicLexicon Lexicon() {
  qdtest::ArabicLexicon lex;
  lex.table_size = 300; // the proper-noun category 279 fits
  lex.Add(ArabicKind::kPrefix, u"", {{1}});
  // The vocalised form starts with alef wasla, which the text gives as alef.
  lex.Add(
      ArabicKind::kStem, kKtb,
      {{20, {{3, 0x0618}}, u"\u0671\u0643\u064F\u062A\u064F\u0628", u"books", u"kitAb", u"ktb"}});
  lex.Add(ArabicKind::kStem, kHatha, {{21, {{3, kDemPronFs}}, u"\u0647\u0670\u0630\u064E\u0627"}});
  lex.Add(ArabicKind::kSuffix, u"", {{30}});
  lex.Allow(1, 20, 1);
  lex.Allow(1, 21, 1);
  // No stem here has category 279. It is what the analyzer gives to unknown words, and those need
  // the same pairs as the listed stems to be accepted.
  lex.Allow(1, 279, 1);
  lex.Allow(1, 30, 4);
  lex.Allow(20, 30, 2);
  lex.Allow(21, 30, 2);
  lex.Allow(279, 30, 2);
  return lex;
}

// Holds the opened dictionary together with a second bundle made from the three main dictionaries
// alone, without the vocalised texts. The one-time initialisation runs here, before a test makes
// an analyzer. Analyzers receive addresses of these members, so the fixture has to stay in scope
// while they are used.
struct Fixture {
  Fixture() : dir(Lexicon()) {
    tarn::MorphAnalyzer::DoOneTimeInitialization();
    no_vocalizations = arab_dictionary::DictBundle(&dir.main[0], &dir.main[1], &dir.main[2]);
  }
  // The flags 0x3 include bit 0x1, which leaves pruning to the caller, so these tests see what the
  // search found. The one lemmas_and_roots argument drives both of the last two switches.
  tarn::MorphAnalyzer Make(bool lemmas_and_roots, bool vocalizations = true) {
    return tarn::MorphAnalyzer(vocalizations ? &dir.bundle : &no_vocalizations, &dir.table, 0x3,
                               true, true, lemmas_and_roots, lemmas_and_roots);
  }
  OpenedDirectory dir;
  arab_dictionary::DictBundle no_vocalizations;
};

// Runs one token through handle_arab_token and returns its first analysis. The result list starts
// with one default element, so a call that replaced the list instead of appending would miss the
// expected size. If nothing was appended, the caller gets a default analysis and its own checks
// fail without an index past the end.
analysis_result Pipeline(const tarn::MorphAnalyzer& a, const std::u16string& token,
                         std::vector<qd_ustring>* variants_out = nullptr, size_t expected = 1) {
  std::vector<analysis_result> results(1); // appended to
  std::vector<qd_ustring> variants;
  a.handle_arab_token(P(token), results, variants, 0, false);
  EXPECT_EQ(results.size(), expected + 1);
  if (variants_out) *variants_out = variants;
  return results.size() > 1 ? results[1] : analysis_result{};
}

TEST(TarnTokenPipeline, SplitSearchWithVocalisedTexts) {
  Fixture f;
  ASSERT_TRUE(f.dir.AllOpen());
  // The stored vocalised form after normalising: the two dammas go and alef wasla becomes plain
  // alef, so 0671 0643 064F 062A 064F 0628 turns into 0627 0643 062A 0628. It is one letter longer
  // than the token that was looked up.
  const std::u16string text = u"\u0627\u0643\u062A\u0628";
  {
    const tarn::MorphAnalyzer a = f.Make(true);
    std::vector<qd_ustring> variants;
    // The trailing damma shows that marks are taken off before the lookup, since the stem is filed
    // without them.
    const analysis_result r = Pipeline(a, kKtb + u"\u064F", &variants);
    EXPECT_EQ(U(r.text), text);
    ASSERT_EQ(variants.size(), 1u);
    EXPECT_EQ(U(variants[0]), text); // the variant takes the vocalised text
    EXPECT_EQ(U(r.lemma), u"kitAb");
    EXPECT_EQ(U(r.root), u"ktb");
    EXPECT_EQ(r.stem.category, 20);
  }
  {
    const tarn::MorphAnalyzer a = f.Make(false);
    const analysis_result r = Pipeline(a, kKtb);
    EXPECT_EQ(U(r.text), text);
    EXPECT_TRUE(r.lemma.empty() && r.root.empty());
  }
  {
    // Without vocalised texts the stem is still found, but there is no text to report. The variant
    // is then emptied too, because it takes the text of the analysis.
    const tarn::MorphAnalyzer a = f.Make(true, false);
    std::vector<qd_ustring> variants;
    const analysis_result r = Pipeline(a, kKtb, &variants);
    EXPECT_EQ(r.stem.category, 20);
    EXPECT_TRUE(r.text.empty());
    ASSERT_EQ(variants.size(), 1u);
    EXPECT_TRUE(variants[0].empty());
  }
}

TEST(TarnTokenPipeline, UserDictionaryFirst) {
  Fixture f;
  tarn::MorphAnalyzer a = f.Make(true);
  analysis_result first, second;
  first.user_tag = 1;
  second.user_tag = 2;
  second.text = Q(u"mine");
  // Two entries share one key, and the checks below expect the later one, with tag 2, to win.
  std::vector<QD_AR_UserdictEntry> entries = {{Q(kKtb), first}, {Q(kKtb), second}};
  analysis_result probe;
  EXPECT_FALSE(a.CheckUserdict(Q(kKtb), probe));
  a.SetUserdict(&entries);
  // The word is also a stem in the lexicon. Pipeline expects exactly one new analysis, so a user
  // dictionary hit has to replace the search and not add to it.
  const analysis_result r = Pipeline(a, kKtb);
  EXPECT_EQ(r.user_tag, 2);
  EXPECT_EQ(U(r.text), u"mine");
  // Only the whole word matches: neither one letter more nor one letter less finds the entry.
  EXPECT_FALSE(a.CheckUserdict(Q(kKtb + u"\u0627"), probe));
  EXPECT_FALSE(a.CheckUserdict(Q(u"\u0643\u062A"), probe));
  // The other words still go through the search.
  EXPECT_EQ(Pipeline(a, kHatha).stem.category, 21);
}

TEST(TarnTokenPipeline, UnknownWordsAndFallback) {
  Fixture f;
  const tarn::MorphAnalyzer a = f.Make(true);
  // Four letters that are in no dictionary. They come back as a single stem of category 279 that
  // covers the whole word, with the empty prefix and suffix around it.
  const std::u16string said = u"\u0633\u0639\u064A\u062F";
  analysis_result r = Pipeline(a, said);
  EXPECT_EQ(r.stem.category, 279);
  EXPECT_EQ(r.stem.segments[0].pos, 0x0619);
  EXPECT_EQ(r.stem.segments[0].length, 4);
  EXPECT_EQ(U(r.text), said);

  // Tokens for which the search yields nothing still get one analysis: a lone stem segment with
  // code 0x0671, no affix segments and zero categories.
  const struct {
    const char* what;
    std::u16string token;
    std::u16string text;
  } fallbacks[] = {
      {"one letter: no pseudo-stem that short", u"\u0633", u"\u0633"},
      {"only marks: nothing to analyse", u"\u064E\u0650", u""},
  };
  for (const auto& c : fallbacks) {
    SCOPED_TRACE(c.what);
    r = Pipeline(a, c.token);
    EXPECT_EQ(r.prefix.segment_count, 0);
    EXPECT_EQ(r.suffix.segment_count, 0);
    // Joining the three categories with a bitwise or gives zero only when all three are zero.
    EXPECT_EQ(r.prefix.category | r.stem.category | r.suffix.category, 0);
    ASSERT_EQ(r.stem.segment_count, 1);
    // The length counts the raw token, while the text is normalised. The token of two marks
    // therefore has length 2 and an empty text.
    EXPECT_EQ(r.stem.segments[0].length, c.token.size());
    EXPECT_EQ(r.stem.segments[0].pos, 0x0671);
    EXPECT_EQ(U(r.text), c.text);
    EXPECT_EQ(r.user_tag, -1);
  }
}

TEST(TarnTokenPipeline, RoutingWithTheConcreteCodes) {
  Fixture f;
  const tarn::MorphAnalyzer a = f.Make(true);
  // Digits get category 402; Latin letters and punctuation share 265 and differ in the
  // part-of-speech code, with a third code for "abc." where both occur. The Arabic digit U+0663 is
  // reported as "3". The last row is an Arabic word, which goes to the dictionary search.
  const struct {
    std::u16string token;
    uint16_t category, pos;
    std::u16string text;
  } cases[] = {
      {u"2024", 402, 0x061A, u"2024"}, {u"abc", 265, 0x066E, u"abc"},
      {u"abc.", 265, 0x062B, u"abc."}, {u".", 265, 0x060E, u"."},
      {u"\u0663", 402, 0x061A, u"3"},  {kKtb, 20, 0x0618, u""},
  };
  for (const auto& c : cases) {
    // Narrowing keeps just the low byte of a unit, so U+0663 shows as "c" in the trace. This
    // affects the label and not the test.
    SCOPED_TRACE(std::string(c.token.begin(), c.token.end()));
    std::vector<analysis_result> results;
    std::vector<qd_ustring> variants;
    a.VaryAndAnalyzeToken(Q(c.token), results, true, variants, false);
    ASSERT_EQ(results.size(), 1u);
    const analysis_result& r = results[0];
    EXPECT_EQ(r.stem.category, c.category);
    EXPECT_EQ(r.stem.segments[0].pos, c.pos);
    // The Arabic word alone produces a variant. Its text column is left empty because the
    // comparison below is skipped for it.
    if (c.token == kKtb) {
      EXPECT_EQ(variants.size(), 1u);
      continue;
    }
    EXPECT_EQ(U(r.text), c.text);
    EXPECT_EQ(r.stem.segments[0].length, c.text.size());
    EXPECT_EQ(r.prefix.category, 465);
    EXPECT_EQ(r.suffix.category, 467);
    EXPECT_EQ(r.prefix.segments[0].pos, 0x0671);
    EXPECT_EQ(r.suffix.segments[0].pos, 0x0671);
    EXPECT_TRUE(variants.empty());
  }
}

TEST(TarnTokenPipeline, PartOfSpeechReduction) {
  Fixture f;
  tarn::MorphAnalyzer a = f.Make(true);
  // Without the map nothing changes, in the pipeline or directly.
  EXPECT_EQ(Pipeline(a, kHatha).stem.segments[0].pos, kDemPronFs);
  // The same analyzer is used before and after this call, so the change in the next result comes
  // from the map alone.
  a.EstablishTarnPosMappings();
  EXPECT_EQ(Pipeline(a, kHatha).stem.segments[0].pos, 0x060B);
  // Every code: the demonstratives to DEM_PRON_MS, the personal pronouns to
  // PRON_1S, by their names.
  unsigned dem = 0, pron = 0;
  // The code is placed in the last used segment of each part: index 0 of 1, 1 of 2 and 3 of 4. A
  // reduction that looked at first segments only would fail for the stem and the suffix.
  for (uint16_t code = ar_pos::kFirstCode; code < ar_pos::kEndCode; ++code) {
    const std::string name = ar_pos::pos_names[code - ar_pos::kFirstCode];
    analysis_result r;
    r.prefix.segment_count = 1;
    r.prefix.segments[0].pos = code;
    r.stem.segment_count = 2;
    r.stem.segments[1].pos = code;
    r.suffix.segment_count = 4;
    r.suffix.segments[3].pos = code;
    a.POSReduce(r);
    // rfind with position 0 tests for a leading match, so a name that has PRON_ further in does
    // not count as a personal pronoun.
    const uint16_t expected = name.rfind("DEM_PRON_", 0) == 0 ? 0x060B
                              : name.rfind("PRON_", 0) == 0   ? 0x0620
                                                              : code;
    dem += expected == 0x060B;
    pron += expected == 0x0620;
    EXPECT_EQ(r.prefix.segments[0].pos, expected) << name;
    EXPECT_EQ(r.stem.segments[1].pos, expected) << name;
    EXPECT_EQ(r.suffix.segments[3].pos, expected) << name;
  }
  // The totals guard the name test itself: if no name matched, the loop would expect unchanged
  // codes and could pass without a reduction.
  EXPECT_EQ(dem, 7u);
  EXPECT_EQ(pron, 12u);
  analysis_result outside;
  outside.stem.segment_count = 1;
  // A code far above those used in these tests has to come back unchanged.
  outside.stem.segments[0].pos = 0xFFFC;
  a.POSReduce(outside);
  EXPECT_EQ(outside.stem.segments[0].pos, 0xFFFC);
}

TEST(TarnTokenPipeline, ProcessWideTables) {
  // The second call must leave the tables as they were; a repeated fill that appended would raise
  // the counts above 1.
  tarn::MorphAnalyzer::DoOneTimeInitialization();
  tarn::MorphAnalyzer::DoOneTimeInitialization();
  for (int i = 0; i < arab::MorphAnalyzer::kPropNounEntries; ++i) {
    const auto& e = arab::MorphAnalyzer::m_PropNounEntry[i];
    ASSERT_EQ(e.count, 1);
    EXPECT_EQ(e.categories[0].category, 279);
    ASSERT_EQ(e.categories[0].segment_count, 1);
    // Entry 0 stands for two letters and entry 2 for four. No entry covers a single letter, which
    // is why such a token ends in the fallback.
    EXPECT_EQ(e.categories[0].segments[0].length, i + 2);
    EXPECT_EQ(e.categories[0].segments[0].pos, 0x0619);
  }
}

TEST(TarnTokenPipeline, PruningUnlessLeftToTheCaller) {
  // An invisible nominative reading beside the plain one.
  qdtest::ArabicLexicon lex = Lexicon();
  // A second reading of the empty suffix: its segment has length 0, so it matches the same token
  // as category 30 does.
  lex.Add(ArabicKind::kSuffix, u"", {{31, {{0, 0x0635}}}});
  lex.Allow(1, 31, 4);
  lex.Allow(20, 31, 2);
  OpenedDirectory dir(lex);
  // One element is in the list beforehand. Pruning leaves one of the two readings, which makes 2;
  // with bit 0x1 both stay, which makes 3.
  for (unsigned char flags : {0x0, 0x1}) {
    const tarn::MorphAnalyzer a(&dir.bundle, &dir.table, flags, true, true, true, true);
    std::vector<analysis_result> results(1);
    a.AnalyzeToken(Q(kKtb), results);
    EXPECT_EQ(results.size(), flags ? 3u : 2u);
  }
}

// The pruning rules on analyses the split search finds in a dictionary:
// PREP prefixes, invisible and visible genitives, feminine plurals.
TEST(TarnTokenPipeline, PruningOfSearchedAnalyses) {
  const std::u16string bi = u"\u0628", at = u"\u0627\u062A";
  qdtest::ArabicLexicon lex;
  lex.Add(ArabicKind::kPrefix, u"", {{1}});
  lex.Add(ArabicKind::kPrefix, bi, {{2, {{1, 0x061E}}}});
  lex.Add(ArabicKind::kStem, kKtb, {{20, {{3, 0x0618}}}});
  // The empty suffix: uncased, invisible genitive, invisible nominative
  // with NO_FUNC; the feminine plural in three cases.
  lex.Add(ArabicKind::kSuffix, u"", {{30}, {31, {{0, 0x0634}}}, {31, {{0, 0x0671}, {0, 0x0635}}}});
  lex.Add(ArabicKind::kSuffix, at,
          {{32, {{2, 0x0678}, {0, 0x0635}}},
           {32, {{2, 0x0678}, {0, 0x0633}}},
           {32, {{2, 0x0678}, {0, 0x0634}}}});
  // Both prefixes may combine with the stem and all three suffix categories. A reading absent from
  // the results has thus been pruned, not refused by the table.
  for (uint16_t p : {1, 2}) {
    lex.Allow(p, 20, 1);
    for (uint16_t x : {30, 31, 32}) lex.Allow(p, x, 4);
  }
  for (uint16_t x : {30, 31, 32}) lex.Allow(20, x, 2);
  OpenedDirectory dir(lex);
  ASSERT_TRUE(dir.AllOpen());
  const tarn::MorphAnalyzer a(&dir.bundle, &dir.table, 0, true, true, true, true);
  // The bare word has three readings through the empty suffix. Without the preposition just
  // category 30 is left; with it, 30 goes and the two of category 31 stay. The three plural
  // readings differ only in their zero-length case segment, and the one that is left has lost it,
  // so its last code is 0x0678.
  const struct {
    const char* what;
    std::u16string token;
    std::vector<uint16_t> suffix_categories; // of what is left, in order
    std::vector<uint16_t> last_suffix_pos;
  } cases[] = {
      {"without a preposition the uncased reading stands", kKtb, {30}, {0}},
      {"after a preposition the cased readings win", bi + kKtb, {31, 31}, {0x0634, 0x0635}},
      {"feminine plural cases collapse", kKtb + at, {32}, {0x0678}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<analysis_result> results;
    a.AnalyzeToken(Q(c.token), results);
    std::vector<uint16_t> categories, last;
    for (const auto& r : results) {
      categories.push_back(r.suffix.category);
      // The case segment comes last in the lexicon's suffixes, so the last code identifies the
      // reading. Zero stands for a suffix without segments.
      last.push_back(r.suffix.segment_count ? r.suffix.segments[r.suffix.segment_count - 1].pos
                                            : 0);
    }
    EXPECT_EQ(categories, c.suffix_categories);
    EXPECT_EQ(last, c.last_suffix_pos);
  }
}

} // namespace
