// Glosses, lemmas and roots of an analysis, read from the extra-information
// dictionaries that the analyzer was opened with. Pruning relabels merged
// suffixes with pseudo codes; their stored gloss still names only the
// first case or mood, so it is widened to the readings the merge stands for.
#include "arabic_morph/ext_morph_analyzer.h"
#include "arabic_morph/ext_tarn_chars.h"
#include "arabic_morph/ext_tarn_constants.h"

namespace ext_tarn {

namespace {

constexpr int kFileNotFound = -102;
constexpr int kRedeemCapacity = 200;
constexpr uint16_t kNoSuffixGlossCategory = 323;

// Inserts `addition` after `word` when the first `initial` of the text
// begins it.
void Widen(qd_ustring& out, uint16_t initial, const char* word, const char* addition) {
  if (out.size() < 4) return;
  for (size_t j = 0; j + 4 <= out.size(); ++j) {
    if (out[j] != initial) continue;
    for (size_t k = 0; k < 4; ++k)
      if (out[j + k] != static_cast<uint16_t>(word[k])) return;
    qd_ustring text;
    for (const char* c = addition; *c; ++c) text += static_cast<uint16_t>(*c);
    out.insert(j + 4, text);
    return;
  }
}

qd_ustring Text(const char* s) {
  qd_ustring out;
  while (*s) out += static_cast<uint16_t>(*s++);
  return out;
}

int Redeem(const arab_dictionary::DictBundle* bundle, arab_dictionary::DictBundle::ExtDictType type,
           uint32_t cookie, qd_ustring& out) {
  out.clear();
  const arab_dictionary::ExtinfoDict* dict = bundle ? bundle->GetExtDict(type) : nullptr;
  if (!dict) return kFileNotFound;
  uint16_t buffer[kRedeemCapacity];
  const int r = dict->CookieRedeemer(cookie, buffer, kRedeemCapacity);
  if (r == 1) out.assign(buffer);
  return r;
}

} // namespace

int ExtMorphAnalyzer::GetComponentGloss(const arab_dictionary::category_info& component,
                                        qd_ustring& out) const {
  if (component.segment_count == 1 && component.segments[0].pos == pos::kNsuffFemPl) {
    out = Text("[fem.pl.]");
    return 1;
  }
  const int r =
      Redeem(m_Bundle.get(), arab_dictionary::DictBundle::GLOSSES, component.gloss_cookie, out);
  const uint16_t first = component.segments[0].pos;
  if (first == kMasculinePluralOblique || first == kMasculineDualOblique)
    Widen(out, 'a', "acc.", "/gen.");
  if (first == kSubjunctiveOrJussiveOrIndicative) Widen(out, 's', "sub.", "/jus./ind.");
  return r;
}

qd_ustring ExtMorphAnalyzer::GetTotalGloss(const arab::analysis_result& analysis) const {
  qd_ustring g, part;
  if (GetComponentGloss(analysis.prefix, part) == 1 && !part.empty())
    g = Text("(") + part + Text(") ");
  if (GetComponentGloss(analysis.stem, part) == 1) g += part;
  if (analysis.suffix.category != kNoSuffixGlossCategory &&
      GetComponentGloss(analysis.suffix, part) == 1 && !part.empty())
    g += Text(" (") + part + Text(")");
  return g;
}

int ExtMorphAnalyzer::GetLemma(const arab_dictionary::category_info& component,
                               qd_ustring& out) const {
  return Redeem(m_Bundle.get(), arab_dictionary::DictBundle::LEMMAS, component.lemma_cookie, out);
}

int ExtMorphAnalyzer::GetRoot(const arab_dictionary::category_info& component,
                              qd_ustring& out) const {
  return Redeem(m_Bundle.get(), arab_dictionary::DictBundle::ROOTS, component.root_cookie, out);
}

} // namespace ext_tarn
