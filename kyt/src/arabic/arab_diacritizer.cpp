// Vocalising Arabic-script names: each word from the language's
// dictionaries, else from its character n-gram model, the candidates of a
// name combined word by word.
#include "arabic/arab_diacritizer.h"

#include "arabic_names/ar_singleton.h"
#include "framework/string_helpers.h"
#include "lm/ngram_lm.h"

namespace qd {
namespace kyt {
namespace internal {

qd_ustring ArabDiacritizer::InferDiacritization(QD_LanguageID_enum language,
                                                const qd_ustring& word) {
  std::vector<unsigned short> insertions;
  const NgramLM* model = data_->LoadDiacritizationLM(language, insertions);
  if (!model) return word;
  return model->constrainedGenerate(word, insertions);
}

void ArabDiacritizer::GetArDiacritization(const qd_ustring& word, unsigned entityType, unsigned,
                                          std::vector<qd_ustring>& forms) {
  // Arabic words take the Arabic-to-Arabic conversion of the Arabic models,
  // which has no engine of its own: it gives no form and loads nothing, so
  // Arabic names keep their words as written.
  const QD_Text_Domain native(QD_ISO15924_Arab, QD_LANGUAGE_ARABIC,
                              static_cast<QD_Xlit_Scheme_enum>(1999));
  ARSingleton::GetTheSingleton()->Transliterate(native, native, word.c_str(), entityType, forms);
}

void ArabDiacritizer::GetDiacritizationFromDictionary(QD_LanguageID_enum language,
                                                      const qd_ustring& word, unsigned entityType,
                                                      unsigned maxResults,
                                                      std::vector<qd_ustring>& forms) {
  switch (language) {
  case QD_LANGUAGE_ARABIC: GetArDiacritization(word, entityType, maxResults, forms); break;
  case QD_LANGUAGE_PUSHTO: {
    // Pushto spells some consonant clusters apart; those entries win.
    std::vector<qd_ustring> clusters;
    data_->LookupInConsonantClusterDictionary(language, word, clusters);
    if (!clusters.empty()) {
      forms.insert(forms.end(), clusters.begin(), clusters.end());
    } else {
      data_->LookupInDiacritizationDictionary(language, word, maxResults, forms);
    }
    break;
  }
  case QD_LANGUAGE_PERSIAN:
  case QD_LANGUAGE_URDU:
  case QD_LANGUAGE_DARI:
  case QD_LANGUAGE_WESTERN_FARSI:
    data_->LookupInDiacritizationDictionary(language, word, maxResults, forms);
    break;
  default: break;
  }
}

void ArabDiacritizer::DiacritizeName(QD_LanguageID_enum language, const qd_ustring& name,
                                     unsigned entityType, unsigned maxResults,
                                     std::vector<ImprovedResult>& results, bool infer) {
  std::vector<qd_ustring> runs;
  std::vector<bool> arabic;
  qd_simple_ar_tokenize(name, runs, arabic);
  std::vector<ImprovedResult> candidates(1);
  bool vocalised = false;
  for (size_t r = 0; r < runs.size(); ++r) {
    const qd_ustring& run = runs[r];
    if (!arabic[r]) {
      for (ImprovedResult& candidate : candidates) candidate.text += run;
      continue;
    }
    std::vector<qd_ustring> forms;
    GetDiacritizationFromDictionary(language, run, entityType, maxResults, forms);
    bool fromModel = false;
    if (forms.empty() && infer) {
      qd_ustring inferred = InferDiacritization(language, run);
      if (inferred != run) {
        forms.push_back(inferred);
        fromModel = true;
      }
    }
    if (forms.empty()) {
      // Left as written: its span is reported in every candidate.
      for (ImprovedResult& candidate : candidates) {
        const size_t start = candidate.text.size();
        candidate.text += run;
        candidate.offsets.push_back(start);
        candidate.offsets.push_back(candidate.text.size());
      }
      continue;
    }
    std::vector<ImprovedResult> next;
    for (const ImprovedResult& candidate : candidates) {
      for (const qd_ustring& form : forms) {
        if (next.size() >= maxResults) break;
        ImprovedResult extended = candidate;
        const size_t start = extended.text.size();
        extended.text += form;
        if (fromModel) {
          extended.offsets.push_back(start);
          extended.offsets.push_back(extended.text.size());
        }
        next.push_back(std::move(extended));
      }
      if (next.size() >= maxResults) break;
    }
    if (!next.empty()) vocalised = true;
    candidates.swap(next);
  }
  if (vocalised) results.insert(results.end(), candidates.begin(), candidates.end());
}

} // namespace internal
} // namespace kyt
} // namespace qd
