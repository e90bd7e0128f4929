// The extended Arabic analysis on arbitrary UTF-16 tokens and Latin
// transliterations, over a small dictionary directory: the analysis of a
// token, the written vocalisation of each analysis, the comparison of the
// token and of arbitrary vocalised inputs with it, the name filters and
// the transliteration clean-up. Every analysis of a token must agree with
// the token's own marks, and its text must be free of marks.
//
// Input: one byte n, a token of n 16-bit units, then the transliteration
// as 16-bit units.
#include <cstdint>
#include <string>
#include <vector>

#include "arabic_fuzz_analyzer.h"
#include "fuzz_input.h"

namespace {

using qdtest::ArabicKind;

qdtest::ArabicLexicon Lexicon() {
  qdtest::ArabicLexicon lex;
  lex.table_size = 300;
  lex.Add(ArabicKind::kPrefix, u"", {{1}});
  lex.Add(ArabicKind::kPrefix, u"\u0648", {{2, {{1, 0x0603}}, u"\u0648\u064E", u"and"}});
  lex.Add(ArabicKind::kPrefix, u"\u0627\u0644", {{3, {{2, 0x060C}}, u"\u0627\u0644", u"the"}});
  lex.Add(ArabicKind::kPrefix, u"\u0628", {{295, {{1, 0x061E}}, u"\u0628\u0650"}});
  lex.Add(ArabicKind::kStem, u"\u0643\u062A\u0627\u0628",
          {{20, {{4, 0x0618}}, u"\u0643\u0650\u062A\u0627\u0628", u"book", u"kitAb", u"ktb"}});
  lex.Add(ArabicKind::kStem, u"\u0627\u0628\u0646",
          {{20, {{3, 0x0618}}, u"\u0671\u0650\u0628\u0652\u0646", u"son"}});
  lex.Add(ArabicKind::kStem, u"\u0639\u0644\u064A",
          {{21, {{3, 0x0619}}, u"\u0639\u064E\u0644\u0650\u064A\u0651", u"Ali"}});
  lex.Add(ArabicKind::kStem, u"\u0634\u0645\u0633",
          {{276, {{3, 0x0619}}}, {20, {{3, 0x0618}}, u"\u0634\u064E\u0645\u0652\u0633"}});
  lex.Add(ArabicKind::kSuffix, u"", {{30}});
  lex.Add(ArabicKind::kSuffix, u"\u0629", {{31, {{1, 0x0676}}, u"\u064E\u0629", u"fem."}});
  lex.Add(ArabicKind::kSuffix, u"\u0627\u062A", {{32, {{2, 0x0678}}, u"\u0627\u062A\u0650"}});
  lex.Add(ArabicKind::kSuffix, u"\u0627", {{33, {{1, 0x0636}}, u"\u0627\u064B", u"acc. indef."}});
  for (uint16_t prefix : {1, 2, 3, 295})
    for (uint16_t stem : {20, 21, 276}) lex.Allow(prefix, stem, 1);
  for (uint16_t stem : {20, 21, 276})
    for (uint16_t suffix : {30, 31, 32, 33}) lex.Allow(stem, suffix, 2);
  for (uint16_t prefix : {1, 2, 3, 295})
    for (uint16_t suffix : {30, 31, 32, 33}) lex.Allow(prefix, suffix, 4);
  return lex;
}

const ext_tarn::ExtMorphAnalyzer& Analyzer() {
  static ext_tarn::ExtMorphAnalyzer* analyzer = qdfuzz::OpenArabicAnalyzer(Lexicon());
  return *analyzer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  qd_ustring token(in.Byte(), 0);
  for (auto& u : token) u = in.Unit();
  const std::vector<uint16_t> rest = in.RestUnits();
  const ext_tarn::ExtMorphAnalyzer& a = Analyzer();

  std::vector<arab::analysis_result> results;
  a.AnalyzeToken(token, results, 0);
  std::vector<arab::analysis_result> unfiltered;
  a.AnalyzeToken(token, unfiltered, 1);
  QD_FUZZ_CHECK(results.size() <= unfiltered.size());
  // The other input as a second, vocalised spelling, up to its first zero.
  std::vector<uint16_t> other = rest;
  other.push_back(0);
  for (arab::analysis_result& r : unfiltered) {
    for (uint16_t u : r.text) QD_FUZZ_CHECK(!(u >= 0x064B && u <= 0x0652) && u != 0x0640);
    qd_ustring full;
    if (a.FullNormalVocalization(r, full) == 1) {
      // Its own written vocalisation always agrees with an analysis.
      qd_ustring terminated = full;
      QD_FUZZ_CHECK(a.MatchPartialVocalization(r, terminated.c_str()));
    }
    a.MatchPartialVocalization(r, other.data());
    qd_ustring t(rest.begin(), rest.end());
    a.EnhanceQuendalTransliteration(t, r);
    QD_FUZZ_CHECK(t.size() <= rest.size() + 4);
    a.GetTotalGloss(r);
  }
  for (const arab::analysis_result& r : results)
    QD_FUZZ_CHECK(a.MatchPartialVocalization(r, token.c_str()));
  a.SortAndFilterForProperNames(results);
  a.SortAndFilterForNamedEntity(unfiltered, 0);
  // A transliteration with an arbitrary prefix record.
  arab::analysis_result r;
  r.prefix.segment_count = static_cast<uint16_t>(rest.size() % 6);
  for (int s = 0; s < 4; ++s)
    r.prefix.segments[s].pos = rest.size() > 1 ? rest[s % rest.size()] : 0;
  qd_ustring t(rest.begin(), rest.end());
  a.EnhanceQuendalTransliteration(t, r);
  return 0;
}
