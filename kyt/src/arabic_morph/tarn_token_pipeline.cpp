// The token pipeline: every spelling variant of a token is looked up in
// the user dictionary, else analysed by the split search (its analyses
// then carry their normalised vocalised form); only when no variant has an
// analysis are they read as unknown words, and only when that fails too
// does the token get the fallback analysis, so every token leaves with at
// least one analysis.
#include <algorithm>

#include "arabic_morph/tarn_morph_analyzer.h"

namespace tarn {

namespace {

// As many units as the split search can use for a vocalised form.
constexpr int kVocalizationCapacity = 128;
// The most variants a token is given.
constexpr unsigned kMaxVariants = 20;

size_t UnitsBeforeZero(const uint16_t* token) {
  size_t n = 0;
  if (token)
    while (token[n] != 0) ++n;
  return n;
}

} // namespace

void MorphAnalyzer::handle_arab_token(const uint16_t* token,
                                      std::vector<arab::analysis_result>& results,
                                      std::vector<qd_ustring>& variants, unsigned,
                                      bool no_variants) const {
  const size_t length = UnitsBeforeZero(token);
  const size_t first = variants.size();
  GenerateTokenVariants(token, static_cast<unsigned>(std::min<size_t>(length, 0x7FFFFFFF)),
                        kMaxVariants, variants, no_variants);
  const bool analysable = first < variants.size() && !variants[first].empty();
  const size_t before = results.size();
  if (analysable) {
    for (size_t v = first; v < variants.size(); ++v) {
      arab::analysis_result user;
      if (CheckUserdict(variants[v], user)) {
        results.push_back(std::move(user));
        continue;
      }
      const size_t from = results.size();
      AnalyzeToken(variants[v], results);
      for (size_t k = from; k < results.size(); ++k) {
        arab::analysis_result& r = results[k];
        uint16_t form[kVocalizationCapacity];
        const int code = ReturnTotalVocalization(r, form, kVocalizationCapacity);
        const size_t form_length = code == 1 ? UnitsBeforeZero(form) : 0;
        qd_ustring text;
        NormalizeToken(form, static_cast<int>(form_length), text, false, true);
        variants[v] = text;
        r.text = std::move(text);
        if (want_lemmas) {
          r.lemma.clear();
          ReturnLemma(r, r.lemma);
        }
        if (want_roots) {
          r.root.clear();
          ReturnRoot(r, r.root);
        }
        if (pos_map_) POSReduce(r);
      }
    }
    // Only what this call found counts: the caller's vector may hold the
    // analyses of earlier tokens.
    if (results.size() > before) return;
    for (size_t v = first; v < variants.size(); ++v) {
      handle_unknowns(variants[v], results);
      if (results.size() > before) return;
    }
  }
  arab::analysis_result fallback;
  fallback.stem.segment_count = 1;
  fallback.stem.segments[0].length = static_cast<uint16_t>(std::min<size_t>(length, 0xFFFF));
  fallback.stem.segments[0].pos = GetSpecificPOS(ARAB_NOT_FOUND);
  if (analysable) fallback.text.assign(token, length);
  results.push_back(std::move(fallback));
}

void MorphAnalyzer::SetUserdict(std::vector<QD_AR_UserdictEntry>* entries) {
  user_entries_ = entries;
  if (!entries) return;
  for (const QD_AR_UserdictEntry& e : *entries) user_dict_[e.key] = &e;
}

bool MorphAnalyzer::CheckUserdict(const qd_ustring& key, arab::analysis_result& result) const {
  if (!user_entries_ || user_dict_.empty()) return false;
  const auto it = user_dict_.find(key);
  if (it == user_dict_.end()) return false;
  result = it->second->analysis;
  return true;
}

} // namespace tarn
