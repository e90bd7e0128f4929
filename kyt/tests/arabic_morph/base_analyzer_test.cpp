// The base analyzer on small hand-made lexicons: the cases of the split
// search, unknown words, the joined vocalised form, lemmas and roots, and
// the direct lookups by spelling and by value identifier.
#include <gtest/gtest.h>

#include "arabic_morph_fixtures.h"
#include "reference_program.h"

namespace {

using namespace arabic_morph_test;
using arab::analysis_result;
using qdtest::ArabicKind;

const std::u16string kStem = u"\u0643\u062A\u0628"; // ktb

// Empty prefix 1, wa- 2; the stem in two readings that differ only in
// their extra strings (category 20); empty suffix 30, -hA 31 (cell 3 with
// the stem: allows nothing).
qdtest::ArabicLexicon Lexicon() {
  qdtest::ArabicLexicon lex;
  lex.Add(ArabicKind::kPrefix, u"", {{1}});
  lex.Add(ArabicKind::kPrefix, u"\u0648", {{2, {{1, 0x0603}}, u"\u0648\u064E"}});
  lex.Add(ArabicKind::kStem, kStem,
          {{20, {{3, 0x0618}}, u"\u0643\u064F\u062A\u064F\u0628", u"books", u"kitAb", u"ktb"},
           {20, {{3, 0x0618}}, u"\u0643\u064E\u062A\u064E\u0628", u"wrote", u"katab", u"ktb"}});
  lex.Add(ArabicKind::kSuffix, u"", {{30}});
  lex.Add(ArabicKind::kSuffix, u"\u0647\u0627", {{31, {{2, 0x0696}}, u"\u0647\u064E\u0627"}});
  for (uint16_t p : {1, 2}) {
    lex.Allow(p, 20, 1);
    lex.Allow(p, 30, 4);
    lex.Allow(p, 31, 4);
  }
  lex.Allow(20, 30, 2);
  lex.Allow(20, 31, 3);
  return lex;
}

TEST(ArabicSplitSearch, CasesOfTheSearch) {
  const struct {
    const char* what;
    std::u16string token;
    unsigned char flags;
    size_t analyses;
  } cases[] = {
      {"empty token", u"", 0, 0},
      {"the stem alone", kStem, 0, 1},
      {"readings that differ only in cookies", kStem, arab::MorphAnalyzer::kKeepRepeatedStems, 2},
      {"with a prefix", u"\u0648" + kStem, 0, 1},
      {"stem-suffix cell 3 instead of 2", kStem + u"\u0647\u0627", 0, 0},
      {"no such stem", u"\u0648\u0648", 0, 0},
  };
  OpenedDirectory plain(Lexicon(), {}, 0);
  OpenedDirectory keep(Lexicon(), {}, arab::MorphAnalyzer::kKeepRepeatedStems);
  ASSERT_TRUE(plain.AllOpen());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<analysis_result> results(1); // appended to, never cleared
    (c.flags ? keep : plain).analyzer->AnalyzeToken(Q(c.token), results);
    EXPECT_EQ(results.size(), c.analyses + 1);
  }
  std::vector<analysis_result> r;
  keep.analyzer->AnalyzeToken(Q(u"\u0648" + kStem), r);
  ASSERT_EQ(r.size(), 2u);
  const auto cookies0 = keep.writer.Cookies(ArabicKind::kStem, kStem, 0);
  const auto cookies1 = keep.writer.Cookies(ArabicKind::kStem, kStem, 1);
  EXPECT_EQ(r[0].stem.vocalization_cookie, cookies0[0] | (1u << 30));
  EXPECT_EQ(r[1].stem.vocalization_cookie, cookies1[0] | (1u << 30));
  EXPECT_EQ(r[0].prefix.category, 2);
  EXPECT_EQ(r[0].prefix.vocalization_cookie,
            keep.writer.Cookies(ArabicKind::kPrefix, u"\u0648", 0)[0]);
  EXPECT_EQ(r[0].prefix.unique_index, keep.writer.ValueId(ArabicKind::kPrefix, u"\u0648"));
  EXPECT_EQ(r[0].suffix.unique_index, keep.writer.ValueId(ArabicKind::kSuffix, u""));
  EXPECT_EQ(r[0].user_tag, -1);
}

TEST(ArabicSplitSearch, TheWorkAreaHoldsThirtyTwoRecords) {
  // A stem of 31 units; the suffix and, in one lexicon, the prefix "b".
  const std::u16string b = u"\u0628", stem(31, u'\u0633');
  const auto lexicon = [&](bool empty_prefix) {
    qdtest::ArabicLexicon lex;
    if (empty_prefix) lex.Add(ArabicKind::kPrefix, u"", {{1}});
    lex.Add(ArabicKind::kPrefix, b, {{1, {{1, 0x0603}}}});
    lex.Add(ArabicKind::kStem, stem, {{2, {{31, 0x0619}}}});
    lex.Add(ArabicKind::kSuffix, u"", {{3}});
    lex.Add(ArabicKind::kSuffix, b, {{3, {{1, 0x0679}}}});
    lex.Allow(1, 2, 1);
    lex.Allow(1, 3, 4);
    lex.Allow(2, 3, 2);
    return lex;
  };
  OpenedDirectory with(lexicon(true)), without(lexicon(false));
  const struct {
    OpenedDirectory* o;
    std::u16string token;
    size_t analyses;
  } cases[] = {
      {&with, stem, 1},            // 31 units are searched
      {&with, stem + b, 0},        // 32 are not, with the empty prefix stored
      {&without, b + stem, 1},     // without it they are
      {&without, b + stem + b, 0}, // 33 never
  };
  for (const auto& c : cases) {
    std::vector<analysis_result> r;
    c.o->analyzer->AnalyzeToken(Q(c.token), r);
    EXPECT_EQ(r.size(), c.analyses) << c.token.size();
  }
}

TEST(ArabicSplitSearch, UnknownWordsGetTheProperNounStem) {
  qdtest::ArabicLexicon lex = Lexicon();
  lex.Allow(1, 279, 1);
  lex.Allow(279, 30, 2);
  lex.Allow(2, 279, 1);
  lex.Allow(279, 31, 2);
  lex.table_size = 300;
  OpenedDirectory o(lex);
  arab::MorphAnalyzer::DoOneTimeInitialization(279, 0x0619);
  const struct {
    std::u16string token;
    // (prefix length, stem length, suffix length) of each analysis, in order.
    std::vector<std::array<int, 3>> splits;
  } cases[] = {
      {u"\u0633\u0645\u0631", {{0, 3, 0}}},
      {u"\u0648\u0633\u0645\u0631\u0647\u0627", {{0, 6, 0}, {0, 4, 2}, {1, 5, 0}, {1, 3, 2}}},
      {u"\u0633", {}},                     // a stem needs 2 units
      {std::u16string(16, u'\u0633'), {}}, // and at most 15
      {u"\u0648" + std::u16string(15, u'\u0633'), {{1, 15, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token.size());
    std::vector<analysis_result> r;
    o.analyzer->handle_unknowns(Q(c.token), r);
    ASSERT_EQ(r.size(), c.splits.size());
    for (size_t i = 0; i < r.size(); ++i) {
      EXPECT_EQ(U(r[i].text), c.token);
      EXPECT_EQ(r[i].stem.category, 279);
      EXPECT_EQ(r[i].stem.segments[0].pos, 0x0619);
      EXPECT_EQ(r[i].stem.segments[0].length, c.splits[i][1]);
      EXPECT_EQ(r[i].prefix.segment_count ? r[i].prefix.segments[0].length : 0, c.splits[i][0]);
      EXPECT_EQ(r[i].suffix.segment_count ? r[i].suffix.segments[0].length : 0, c.splits[i][2]);
    }
  }
}

// Vocalised forms joined at the seams, the forms given in Buckwalter's
// transliteration and decoded by Encode::Arabic::Buckwalter.
TEST(ArabicSplitSearch, JoinedVocalisationsAgainstBuckwalter) {
  const struct {
    const char *prefix, *stem, *suffix, *joined;
  } cases[] = {
      {"wa", "kutub", "", "wakutub"},   {"wa", "kutubu", "hA", "wakutubuhA"},
      {"", "kitAb", "AF", "kitAbAF"},   // the suffix starts with A and F: no fatha
      {"", "kitAb", "At", "kitAbaAt"},  // A after a consonant: a fatha first
      {"", "kataba", "At", "katabaAt"}, // no second fatha after one
      {"", "fatA", "ani", "fatAni"},    // the fatha after A is dropped
      {"bi", "", "hi", "bihi"},
  };
  std::string input;
  for (const auto& c : cases)
    input += std::string(c.prefix) + "\t" + c.stem + "\t" + c.suffix + "\t" + c.joined + "\n";
  std::string output;
  ASSERT_TRUE(qdtest::RunReference(
      {"perl", "-MEncode", "-MEncode::Arabic::Buckwalter", "-ne",
       "chomp; print join(qq(\\t), map { encode(q(UTF-8), decode(q(buckwalter), $_)) } "
       "split(/\\t/, $_, -1)), qq(\\n)"},
      "libencode-arabic-perl", input, &output));
  const std::vector<std::string> lines = qdtest::OutputLines(output);
  ASSERT_EQ(lines.size(), sizeof cases / sizeof cases[0]);

  qdtest::ArabicLexicon lex;
  std::vector<std::u16string> joined;
  std::vector<std::u16string> tokens;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::u16string> f;
    size_t start = 0;
    for (int k = 0; k < 4; ++k) {
      const size_t tab = lines[i].find('\t', start);
      f.push_back(Utf16(lines[i].substr(start, tab - start)));
      start = tab + 1;
    }
    // One made-up spelling per part and case, so every case is one token.
    const char16_t base = static_cast<char16_t>(0x0628 + i);
    const std::u16string p(1, base), s(2, base), x(3, base);
    lex.Add(ArabicKind::kPrefix, p, {{1, {{1, 0x0603}}, f[0]}});
    lex.Add(ArabicKind::kStem, s, {{2, {{2, 0x0618}}, f[1]}});
    lex.Add(ArabicKind::kSuffix, x, {{3, {{3, 0x0679}}, f[2]}});
    tokens.push_back(p + s + x);
    joined.push_back(f[3]);
  }
  lex.Allow(1, 2, 1);
  lex.Allow(1, 3, 4);
  lex.Allow(2, 3, 2);
  OpenedDirectory o(lex);
  ASSERT_TRUE(o.AllOpen());
  for (size_t i = 0; i < tokens.size(); ++i) {
    SCOPED_TRACE(cases[i].joined);
    std::vector<analysis_result> r;
    o.analyzer->AnalyzeToken(Q(tokens[i]), r);
    ASSERT_EQ(r.size(), 1u);
    qd_ustring form;
    EXPECT_EQ(o.analyzer->ReturnTotalVocalization(r[0], form), 1);
    EXPECT_EQ(U(form), joined[i]);
    // The buffer form: exactly enough room, and every capacity below it,
    // including those too small for one of the parts.
    std::vector<uint16_t> buffer(joined[i].size() + 1);
    EXPECT_EQ(
        o.analyzer->ReturnTotalVocalization(r[0], buffer.data(), static_cast<int>(buffer.size())),
        1);
    EXPECT_EQ(std::u16string(buffer.begin(), buffer.end() - 1), joined[i]);
    for (size_t capacity = 0; capacity < buffer.size(); ++capacity) {
      EXPECT_EQ(
          o.analyzer->ReturnTotalVocalization(r[0], buffer.data(), static_cast<int>(capacity)), -2)
          << capacity;
    }
  }
}

TEST(ArabicSplitSearch, LemmasRootsAndMissingDictionaries) {
  OpenedDirectory o(Lexicon());
  std::vector<analysis_result> r;
  o.analyzer->AnalyzeToken(Q(kStem), r);
  ASSERT_EQ(r.size(), 1u);
  qd_ustring lemma = Q(u"x"), root;
  EXPECT_EQ(o.analyzer->ReturnLemma(r[0], lemma), 1);
  EXPECT_EQ(o.analyzer->ReturnRoot(r[0], root), 1);
  EXPECT_EQ(U(lemma), u"xkitAb") << "appended";
  EXPECT_EQ(U(root), u"ktb");

  // Without the extra-information dictionaries nothing is added.
  arab_dictionary::DictBundle bare(&o.main[0], &o.main[1], &o.main[2]);
  TestAnalyzer without(&bare, &o.table);
  qd_ustring none;
  EXPECT_EQ(without.ReturnLemma(r[0], none), 1);
  EXPECT_EQ(without.ReturnRoot(r[0], none), 1);
  EXPECT_TRUE(none.empty());
  uint16_t buffer[16];
  EXPECT_EQ(without.ReturnTotalVocalization(r[0], buffer, 16), 1);
  EXPECT_EQ(buffer[0], 0);
  // A cookie that redeems nothing adds nothing either.
  analysis_result broken = r[0];
  broken.stem.lemma_cookie = (1u << 30) | 0xFFFFF0;
  qd_ustring from_broken;
  EXPECT_EQ(o.analyzer->ReturnLemma(broken, from_broken), 1);
  EXPECT_TRUE(from_broken.empty());
}

TEST(ArabicSplitSearch, LookupsAgreeWithTheWriter) {
  OpenedDirectory o(Lexicon());
  const uint32_t stem_id = o.writer.ValueId(ArabicKind::kStem, kStem);
  const auto readings = o.analyzer->LookupItem(arab::ARAB_STEM, P(kStem), 3);
  ASSERT_EQ(readings.size(), 2u);
  EXPECT_EQ(readings[1].unique_index, stem_id);
  EXPECT_EQ(readings[1].gloss_cookie,
            o.writer.Cookies(ArabicKind::kStem, kStem, 1)[1] | (1u << 30));
  // Items other than 1, 2 and 3 are stems; the empty affix by length 0.
  EXPECT_EQ(o.analyzer->LookupItem(static_cast<arab::arab_word_item>(9), P(kStem), 3).size(), 2u);
  const auto empty_suffix = o.analyzer->LookupItem(arab::ARAB_SUFFIX, nullptr, 0);
  ASSERT_EQ(empty_suffix.size(), 1u);
  EXPECT_EQ(empty_suffix[0].category, 30);
  EXPECT_TRUE(o.analyzer->LookupItem(arab::ARAB_PREFIX, P(kStem), 3).empty());

  std::vector<arab_dictionary::category_info> by_id(3);
  o.analyzer->ExtRedeemDictUniqueIndex(arab::ARAB_STEM, static_cast<int>(stem_id), 0, by_id);
  ASSERT_EQ(by_id.size(), 2u);
  EXPECT_EQ(by_id[0].vocalization_cookie, readings[0].vocalization_cookie);
  EXPECT_EQ(by_id[0].unique_index, stem_id);
  o.analyzer->ExtRedeemDictUniqueIndex(arab::ARAB_STEM, 1 << 20, 0, by_id);
  EXPECT_TRUE(by_id.empty()) << "no such identifier";

  const std::u16string wa = u"\u0648";
  std::vector<int> ids;
  ASSERT_TRUE(o.analyzer->ExtMatchUniqueIndices(arab::ARAB_PREFIX, P(wa + kStem), 4, ids));
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], static_cast<int>(o.writer.ValueId(ArabicKind::kPrefix, u"")));
  EXPECT_EQ(ids[1], static_cast<int>(o.writer.ValueId(ArabicKind::kPrefix, wa)));
  ASSERT_TRUE(o.analyzer->ExtMatchUniqueIndices(arab::ARAB_STEM, P(kStem), 3, ids));
  // No empty stem: record 0 has no value and its slot stays -1; slot i
  // is record i's identifier, whatever its length.
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids[0], -1);
  EXPECT_EQ(ids[1], static_cast<int>(stem_id));
  EXPECT_EQ(ids[3], -1);
  // The empty affix takes a record: 31 units fit, 32 do not.
  const std::u16string long_text(32, u'\u0648');
  EXPECT_TRUE(o.analyzer->ExtMatchUniqueIndices(arab::ARAB_PREFIX, P(long_text), 31, ids));
  EXPECT_FALSE(o.analyzer->ExtMatchUniqueIndices(arab::ARAB_PREFIX, P(long_text), 32, ids));
}

} // namespace
