// The extended analysis of a token (marks, letter variants, final-letter
// variants, unrecognised words, agreement with the token's marks), the
// glosses, lemmas and roots of an analysis, the removal of a part of
// speech and the clean-up of a Latin transliteration.
#include <gtest/gtest.h>

#include <thread>

#include "arabic_morph/ext_tarn_constants.h"
#include "ext_analysis_fixtures.h"

namespace {

using namespace arabic_morph_test;
using arab::analysis_result;
using arab_dictionary::category_info;

// Passing in a vector that already holds two default results makes each call also check that
// AnalyzeToken replaces its output. If it appended instead, a case that expects no analyses would
// see two.
std::vector<analysis_result> Analyze(const ext_tarn::ExtMorphAnalyzer& a, const std::u16string& t,
                                     unsigned flags = 0) {
  std::vector<analysis_result> out(2); // cleared first
  a.AnalyzeToken(Q(t), out, flags);
  return out;
}

// Order and duplicates are kept, so comparing this list checks how many analyses there are and
// their ranking as well as their spellings.
std::vector<std::u16string> Texts(const std::vector<analysis_result>& r) {
  std::vector<std::u16string> texts;
  for (const analysis_result& a : r) texts.push_back(U(a.text));
  return texts;
}

TEST(ArabicExtendedAnalysis, AnalyzeToken) {
  ExtDirectory d(ExtLexicon());
  // The vocalisations in kExtLexicon decide the marked cases. EaliY has i after l, which fits Ely
  // (Ealiy~) but not ElY (EalaY), so one text is left, while the unmarked ElY keeps both, its own
  // spelling first. Himd has i where Hamad has a, so it is dropped unless flag 1 is given. For zyd
  // the category 275 reading comes first and the result is empty, although a proper noun with that
  // spelling follows it in the lexicon.
  const struct {
    std::u16string token;
    std::vector<std::string> texts; // Buckwalter, one per analysis in order
    unsigned flags;
  } cases[] = {
      {u"", {}, 0},
      {u"\u064E\u0640\u0651\u0670", {}, 0},       // marks and tatweel only
      {Bw("<brAhym"), {"AbrAhym"}, 0},            // an initial hamza alef
      {Bw(">Hmd"), {"AHmd"}, 0},                  //
      {Bw("fATmh"), {"fATmh", "fATmp"}, 0},       // as written first
      {Bw("zyd"), {}, 0},                         // unrecognised first
      {Bw("brd"), {}, 0},                         //
      {Bw("Himd"), {}, 0},                        // kasra against fatha
      {Bw("Himd"), {"Hmd"}, 1},                   // unless asked not to look
      {Bw("EaliY"), {"Ely"}, 0},                  // the yeh reading agrees
      {Bw("ElY"), {"ElY", "Ely"}, 0},             //
      {u"\u0639\u0644\u06CC", {"Ely"}, 0},        // farsi yeh
      {u"\u06A9\u062A\u0627\u0628", {"ktAb"}, 0}, // keheh
      {u"\u0671\u0628\u0646", {"Abn"}, 0},        // alef wasla
      {Bw("{bn"), {"Abn"}, 0},                    //
      {Bw("muHam~ad"), {"mHmd"}, 0},              //
      {Bw("xyz"), {}, 0},                         // not in the lexicon
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    std::vector<std::u16string> expected;
    // An empty list skips the run of the perl decoder and leaves expected empty, so the case
    // demands no analyses at all.
    if (!c.texts.empty()) expected = Buckwalter(c.texts);
    const std::vector<analysis_result> r = Analyze(d.analyzer, c.token, c.flags);
    EXPECT_EQ(Texts(r), expected) << c.texts.size();
  }
  // The heh variant: the pronoun reading of the written form, then the
  // feminine reading of the teh marbuta form.
  const std::vector<analysis_result> r = Analyze(d.analyzer, Bw("fATmh"));
  // This has to stop the test on failure, because r[0] and r[1] are read next.
  ASSERT_EQ(r.size(), 2u);
  // kExtLexicon gives 0x0691 to the suffix h and 0x0676 to the suffix p, so the codes show which
  // spelling each analysis came from.
  EXPECT_EQ(r[0].suffix.segments[0].pos, 0x0691);
  EXPECT_EQ(r[1].suffix.segments[0].pos, 0x0676);
}

TEST(ArabicExtendedAnalysis, UnrecognisedAndStrip) {
  // No dictionary is opened, so the answers must come from the category, the cookie and the text
  // alone.
  const ext_tarn::ExtMorphAnalyzer a;
  analysis_result r;
  // Categories 275 and 281 are inside the range, 274 and 282 just outside it. Within the range the
  // cookie decides: 0x40000000 carries only the table bits, which ExtDirectory::Cookie puts at bit
  // 30, and still counts as unrecognised, whereas 0x40000002 has a low bit set as well and does
  // not. 0x01000000 shows that bit 24 is not counted either.
  const struct {
    uint16_t category;
    uint32_t cookie;
    bool unrecognised;
  } cases[] = {{274, 0, false},        {275, 0, true},          {281, 0, true},
               {282, 0, false},        {279, 0x40000000, true}, {279, 0x40000002, false},
               {280, 0x01000000, true}};
  for (const auto& c : cases) {
    r.stem.category = c.category;
    r.stem.vocalization_cookie = c.cookie;
    EXPECT_EQ(a.IsParseANonrecognizedWord(r), c.unrecognised) << c.category << " " << c.cookie;
  }
  qd_ustring s = Q(u"\u0640\u0643\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652\u0670\u0653b");
  a.StripVocalizationMarks(s);
  EXPECT_EQ(U(s), u"\u0643\u0653b");
}

TEST(ArabicExtendedAnalysis, GlossesLemmasAndRoots) {
  ExtDirectory d(ExtLexicon());
  // Picks a reading by its place in the unpruned split search. With too few readings it records a
  // failure and returns a default result, so the callers never index past the end.
  const auto first = [&](const char* token, size_t skip = 0) {
    const std::vector<analysis_result> r = d.Split(Bw(token));
    EXPECT_GT(r.size(), skip) << token;
    return r.size() > skip ? r[skip] : analysis_result{};
  };
  // The suffix At has no gloss in the lexicon, so [fem.pl.] must come from the analyzer itself.
  // The suffix hA does have one, "her", which must not appear in the total. Reading 0 of zyd is
  // the category 275 one, which has no gloss.
  const struct {
    const char* token;
    size_t reading;
    const char* total;
  } totals[] = {
      {"wAlktAb", 0, "(and + the) book"},   {"ktAbh", 0, "book (his)"},
      {"bktAbh", 0, "(by) book (his)"},     {"ktAbhA", 0, "book"}, // suffix category 323
      {"mElmAt", 0, "teacher ([fem.pl.])"}, {"zyd", 0, ""},        // no gloss at all
  };
  for (const auto& t : totals) {
    const qd_ustring g = d.analyzer.GetTotalGloss(first(t.token, t.reading));
    EXPECT_EQ(std::string(g.begin(), g.end()), t.total) << t.token;
  }

  // The pseudo codes widen the first "acc." or "sub." only.
  const struct {
    const char* token;
    size_t reading;
    uint16_t pos;
    const char* gloss;
  } widened[] = {
      {"mElmyn", 0, ext_tarn::kMasculineDualOblique, "acc./gen. two"},
      {"mElmyn", 2, ext_tarn::kMasculinePluralOblique, "acc./gen. pl."},
      {"mElmyn", 3, ext_tarn::kMasculinePluralOblique, "gen. masc. pl. acc."},
      {"mElmyn", 0, 0x067A, "acc. two"},
      {"ktbw", 0, ext_tarn::kSubjunctiveOrJussiveOrIndicative, "sub./jus./ind. they"},
      {"ktbw", 0, 0x065F, "sub. they"},
  };
  for (const auto& w : widened) {
    category_info suffix = first(w.token, w.reading).suffix;
    // Only the code changes. The gloss cookie is still the reading's own, so the same stored gloss
    // is fetched with either code and the difference in the text comes from the code alone.
    suffix.segments[0].pos = w.pos;
    qd_ustring g;
    EXPECT_EQ(d.analyzer.GetComponentGloss(suffix, g), 1);
    EXPECT_EQ(std::string(g.begin(), g.end()), w.gloss) << w.token << " " << w.reading;
  }

  // Without a gloss dictionary: only the feminine plural has one.
  ExtDirectory no_glosses(ExtLexicon(), false, true);
  qd_ustring g = Q(u"x");
  EXPECT_EQ(no_glosses.analyzer.GetComponentGloss(first("mElmAt").suffix, g), 1);
  EXPECT_EQ(std::string(g.begin(), g.end()), "[fem.pl.]");
  // The suffix and stem are read through d, and only the gloss call goes to the analyzer without
  // glosses. A failing call must also empty its output, which still holds "[fem.pl.]" from the
  // call before.
  EXPECT_EQ(no_glosses.analyzer.GetComponentGloss(first("ktAb").stem, g), -102);
  EXPECT_TRUE(g.empty());

  qd_ustring lemma = Q(u"x"), root = Q(u"x");
  EXPECT_EQ(d.analyzer.GetLemma(first("ktAb").stem, lemma), 1);
  EXPECT_EQ(d.analyzer.GetRoot(first("ktAb").stem, root), 1);
  EXPECT_EQ(std::string(lemma.begin(), lemma.end()), "kitAb_1");
  EXPECT_EQ(std::string(root.begin(), root.end()), "ktb");
  // Here the lemma table is open but the qmr line has no lemma field, and the code is -156,
  // distinct from the -102 given when the table was not asked for. The old "kitAb_1" must be
  // cleared too.
  EXPECT_EQ(d.analyzer.GetLemma(first("qmr").stem, lemma), -156); // no lemma
  EXPECT_TRUE(lemma.empty());
  // This analyzer opens the directory that d wrote, so d has to stay alive while it is used. The
  // last two flags turn off tables that d has, and GetRoot then answers -102 for the very stem
  // whose root d found.
  ext_tarn::ExtMorphAnalyzer bare(true, true, false, false);
  bare.SetDictionaryPathname(d.dir.path().c_str());
  bare.OpenDictionaries();
  root = Q(u"x");
  EXPECT_EQ(bare.GetRoot(first("ktAb").stem, root), -102);
  EXPECT_TRUE(root.empty());
}

TEST(ArabicExtendedAnalysis, EliminatePOS) {
  const ext_tarn::ExtMorphAnalyzer a;
  // All matches go, not just the first: 0x0618, 0x0603, 0x0618, 0x0618 becomes 0x0603. When no
  // segment is left, a single 0x0671 takes the place and the gloss cookie is cleared. An empty
  // reading gets the same placeholder but returns false, since nothing was removed.
  const struct {
    std::vector<uint16_t> before;
    uint16_t removed;
    bool result;
    std::vector<uint16_t> after;
    bool gloss_kept;
  } cases[] = {
      {{0x0618}, 0x0618, true, {0x0671}, false},
      {{0x0603, 0x060C}, 0x0618, false, {0x0603, 0x060C}, true},
      {{0x0603, 0x0618, 0x060C}, 0x0618, true, {0x0603, 0x060C}, true},
      {{0x0618, 0x0603, 0x0618, 0x0618}, 0x0618, true, {0x0603}, true},
      {{}, 0x0618, false, {0x0671}, false},
  };
  for (const auto& c : cases) {
    category_info k{};
    // The cookie starts nonzero so that clearing it can be seen.
    k.gloss_cookie = 0x40000010;
    for (size_t s = 0; s < c.before.size(); ++s)
      k.segments[s] = {static_cast<uint16_t>(s + 1), c.before[s]};
    k.segment_count = static_cast<uint16_t>(c.before.size());
    EXPECT_EQ(a.EliminatePOS(k, c.removed), c.result);
    std::vector<uint16_t> after;
    for (int s = 0; s < k.segment_count; ++s) after.push_back(k.segments[s].pos);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(k.gloss_cookie != 0, c.gloss_kept);
  }
  // The segments keep their lengths.
  category_info k{};
  k.segment_count = 3;
  k.segments[0] = {1, 0x0603};
  k.segments[1] = {2, 0x0618};
  k.segments[2] = {3, 0x060C};
  a.EliminatePOS(k, 0x0618);
  // The third segment moves down to index 1 and must bring its length 3 along; moving the codes
  // alone would leave 2 there.
  EXPECT_EQ(k.segments[1].length, 3);
  EXPECT_STREQ(ext_tarn::GetPOSString(0xFFFB), "SUBJUNCTIVE-OR-JUSSIVE-OR-INDICATIVE");
  EXPECT_STREQ(ext_tarn::GetPOSString(0xFFFC), "MASCULINE-PLURAL-OBLIQUE");
  EXPECT_STREQ(ext_tarn::GetPOSString(0xFFFD), "MASCULINE-DUAL-OBLIQUE");
  EXPECT_STREQ(ext_tarn::GetPOSString(0x0618), "NOUN");
  // A code without a name gives a null pointer, so callers must test for it before printing.
  EXPECT_EQ(ext_tarn::GetPOSString(0xFFFE), nullptr);
}

TEST(ArabicExtendedAnalysis, EnhanceTransliteration) {
  const ext_tarn::ExtMorphAnalyzer a;
  // The first row shows two steps: the apostrophe after wa becomes a space, giving "wa l-kitab",
  // and then the hyphen goes because no 0x060C is in the prefix, giving "wa lkitab". With two
  // 0x0603 codes each part gets its own space, so "wafa" ends as "wa fa ".
  const struct {
    std::vector<uint16_t> prefix;
    const char *in, *out;
  } cases[] = {
      {{0x0603}, "wa'l-kitab", "wa lkitab"}, // no article: the hyphen after l goes
      {{0x0603}, "wa", "wa "},               // nothing after the space
      {{0x0603}, "w", "w"},
      {{0x0603}, "fa'", "fa "},
      {{0x0603, 0x060C}, "wal-kitab", "wa l-kitab"}, // the article keeps the hyphen
      {{0x060C}, "al-kitab", "al-kitab"},
      {{}, "al-kitab", "alkitab"},   // after l
      {{}, "ab-bas", "abbas"},       // a doubled letter
      {{}, "ash-shams", "ashshams"}, // a doubled pair
      {{}, "ab-cd", "ab-cd"},
      {{}, "a-b", "a-b"},
      {{}, "-", "-"},
      {{}, "x-", "x-"},
      {{}, "ab-", "ab-"},
      {{}, "l-", "l-"},
      {{0x061E}, "bi'smi", "bi smi"},
      {{0x061E}, "ka'smi", "ka'smi"},
      {{0x060D}, "laqad", "la qad"},
      {{0x0603, 0x061E}, "wabi'l", "wa bi'l"}, // the preposition's test reads the first letter
      {{0x0603, 0x0603}, "wafa", "wa fa "},
  };
  for (const auto& c : cases) {
    analysis_result r;
    // The count serves as the index and then grows, which relies on r being new, with a count of
    // zero, for each case.
    for (uint16_t code : c.prefix) r.prefix.segments[r.prefix.segment_count++] = {1, code};
    const std::string in = c.in;
    qd_ustring t(in.begin(), in.end());
    a.EnhanceQuendalTransliteration(t, r);
    EXPECT_EQ(std::string(t.begin(), t.end()), c.out) << c.in;
  }
}

// One analyzer serving several threads at once gives each the analyses
// it gives one thread.
TEST(ArabicExtendedAnalysis, OneAnalyzerManyThreads) {
  ExtDirectory d(ExtLexicon());
  const std::vector<std::u16string> tokens = Buckwalter(
      {"wAlktAb", "fATmh", "ElY", "mElmAt", "mElmyn", "bAbn", "muHam~ad", "ktbw", "Al$ms"});
  // The reference answers are computed on this thread before any other starts.
  std::vector<std::vector<std::u16string>> expected;
  for (const auto& t : tokens) {
    std::vector<std::u16string> v;
    for (const analysis_result& r : Analyze(d.analyzer, t)) {
      qd_ustring full;
      d.analyzer.FullNormalVocalization(r, full);
      // The vocalisation is part of the key because readings can share a text: the three w
      // suffixes of ktbw differ only in marks or code.
      v.push_back(U(r.text) + u"|" + U(full));
    }
    expected.push_back(v);
  }
  // Each thread writes only its own counter, so no lock is needed, and the counters are read only
  // after the joins.
  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> threads;
  for (int k = 0; k < 4; ++k)
    threads.emplace_back([&, k] {
      // Each thread makes 50 passes over nine tokens, 450 analyses, while the other three use the
      // same analyzer.
      for (int round = 0; round < 50; ++round)
        for (size_t i = 0; i < tokens.size(); ++i) {
          std::vector<std::u16string> v;
          for (const analysis_result& r : Analyze(d.analyzer, tokens[i])) {
            qd_ustring full;
            d.analyzer.FullNormalVocalization(r, full);
            v.push_back(U(r.text) + u"|" + U(full));
          }
          if (v != expected[i]) ++mismatches[k];
        }
    });
  // The threads hold references to locals of this test and must finish before those go away;
  // destroying a std::thread that is still joinable would also end the program.
  for (auto& t : threads) t.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

} // namespace
