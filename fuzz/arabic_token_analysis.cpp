// The concrete Arabic analyzer's token operations on arbitrary UTF-16
// tokens, over a tiny dictionary directory opened by the extended
// analyzer: the routing of a raw token (with and without its variants),
// the spelling variants, the numeric value and both normalisations. Every
// variant and every analysis text must be a string of its own, with no
// terminating zero inside it, and the variant count must stay within the
// limit asked for.
//
// Input: one byte of settings (bit 0: want variants, bit 1: the option,
// bit 2: no variants, bit 3: alef wasla to alef), one byte of maximum
// variants, then the token as 16-bit units.
#include <cstdint>
#include <string>
#include <vector>

#include "arabic_fuzz_analyzer.h"
#include "arabic_morph/tarn_morph_analyzer.h"
#include "fuzz_input.h"

namespace {

using qdtest::ArabicKind;

// A prefix (the conjunction wa and the article), two stems with
// vocalisations and a proper-noun pseudo-stem category, an empty and a
// feminine suffix.
qdtest::ArabicLexicon Lexicon() {
  qdtest::ArabicLexicon lex;
  lex.table_size = 300;
  lex.Add(ArabicKind::kPrefix, u"", {{1}});
  lex.Add(ArabicKind::kPrefix, u"\u0648", {{2, {{1, 0x0603}}, u"\u0648\u064E"}});
  lex.Add(ArabicKind::kPrefix, u"\u0627\u0644", {{3, {{2, 0x060C}}, u"\u0627\u0644"}});
  lex.Add(ArabicKind::kStem, u"\u0643\u062A\u0628",
          {{20, {{3, 0x0618}}, u"\u0643\u064F\u062A\u064F\u0628", u"books", u"kitAb", u"ktb"}});
  lex.Add(ArabicKind::kStem, u"\u0639\u0644\u064A",
          {{21, {{3, 0x0619}}, u"\u0639\u064E\u0644\u0650\u064A\u0651", u"Ali"}});
  lex.Add(ArabicKind::kSuffix, u"", {{30}});
  lex.Add(ArabicKind::kSuffix, u"\u0629", {{31, {{1, 0x0676}}, u"\u064E\u0629"}});
  for (uint16_t prefix : {1, 2, 3})
    for (uint16_t stem : {20, 21, 279}) lex.Allow(prefix, stem, 1);
  for (uint16_t stem : {20, 21, 279})
    for (uint16_t suffix : {30, 31}) lex.Allow(stem, suffix, 2);
  for (uint16_t prefix : {1, 2, 3})
    for (uint16_t suffix : {30, 31}) lex.Allow(prefix, suffix, 4);
  return lex;
}

const tarn::MorphAnalyzer& Analyzer() {
  static ext_tarn::ExtMorphAnalyzer* analyzer = qdfuzz::OpenArabicAnalyzer(Lexicon());
  return *analyzer->m_BaseAnalyzer;
}

void CheckText(const qd_ustring& s) {
  for (uint16_t u : s) QD_FUZZ_CHECK(u != 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t settings = in.Byte();
  const unsigned max_variants = in.Byte();
  std::vector<uint16_t> units = in.RestUnits();
  const tarn::MorphAnalyzer& a = Analyzer();

  // The raw token up to its first zero, as the router reads it.
  std::vector<uint16_t> terminated = units;
  terminated.push_back(0);
  const qd_ustring token(terminated.data());
  std::vector<arab::analysis_result> results;
  std::vector<qd_ustring> variants;
  a.VaryAndAnalyzeToken(token, results, settings & 1, variants, settings & 2);
  QD_FUZZ_CHECK(!results.empty() || token.empty());
  for (const auto& r : results) {
    CheckText(r.text);
    QD_FUZZ_CHECK(r.stem.segment_count <= 4);
  }
  for (const qd_ustring& v : variants) CheckText(v);

  // The variants of the whole input, zeros included: they count as units.
  variants.clear();
  a.GenerateTokenVariants(units.data(), static_cast<unsigned>(units.size()), max_variants, variants,
                          settings & 4);
  QD_FUZZ_CHECK(variants.size() <= std::max(max_variants, 1u));

  qd_ustring value;
  a.normalize_numeric_value(units.data(), static_cast<int>(units.size()), value);
  // Digits map one to one and separators go: the value is never longer.
  QD_FUZZ_CHECK(value.size() <= units.size());

  qd_ustring base, concrete;
  a.arab::MorphAnalyzer::NormalizeToken(units.data(), static_cast<int>(units.size()), base,
                                        settings & 2);
  a.NormalizeToken(units.data(), static_cast<int>(units.size()), concrete, settings & 2,
                   settings & 8);
  QD_FUZZ_CHECK(base.size() <= units.size());
  QD_FUZZ_CHECK(concrete.size() <= units.size());
  return 0;
}
