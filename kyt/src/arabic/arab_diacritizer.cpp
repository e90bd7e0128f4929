// Vocalising Arabic-script names: each word from the language's
// dictionaries, else from its character n-gram model, the candidates of a
// name combined word by word.
#include "arabic/arab_singleton.h"

#include "framework/string_helpers.h"
#include "lm/ngram_lm.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace internal {

const NgramLM* ArabSingleton::LoadDiacritizationLM(QD_LanguageID_enum language,
                                                   std::vector<unsigned short>& insertions) {
  Model* model = nullptr;
  const char* code = nullptr;
  std::vector<unsigned short> extra;
  switch (language) {
  case QD_LANGUAGE_PERSIAN:
  case QD_LANGUAGE_WESTERN_FARSI:
    model = &persian_;
    code = "pes";
    break;
  case QD_LANGUAGE_DARI:
    model = &dari_;
    code = "prs";
    extra = {0x064B, 0x064C, 0x064D};
    break;
  case QD_LANGUAGE_PUSHTO:
    model = &pushto_;
    code = "pus";
    extra = {0x064B, 0x064C, 0x064D, 0x0659};
    break;
  case QD_LANGUAGE_URDU:
    model = &urdu_;
    code = "urd";
    extra = {0x064B};
    break;
  default: insertions.clear(); return nullptr;
  }
  QD_UTIL::WithMutex lock(diacritizationMutex_);
  if (!model->lm) {
    const std::string path = VocPath(code, "_voc_model");
    try {
      const std::string neededBy =
          NeededBy(language) + ", to vocalise the words of a name that its dictionaries lack";
      model->lm.reset(new NgramLM(path.c_str(), 3, neededBy.c_str()));
    } catch (const TranslatorStartupException& e) {
      throw QD_KYT_FileNotFoundException(e.message);
    }
    model->insertions = baseInsertions_;
    model->insertions.insert(model->insertions.end(), extra.begin(), extra.end());
  }
  insertions = model->insertions;
  return model->lm.get();
}

qd_ustring ArabSingleton::InferDiacritization(QD_LanguageID_enum language, const qd_ustring& word) {
  std::vector<unsigned short> insertions;
  const NgramLM* model = LoadDiacritizationLM(language, insertions);
  if (!model) return word;
  return model->constrainedGenerate(word, insertions);
}

void ArabSingleton::GetArDiacritization(const qd_ustring&, unsigned, unsigned,
                                        std::vector<qd_ustring>&) {
  // Arabic words are vocalised by the Arabic-to-Arabic transliteration of
  // the Arabic name translator, which this library does not carry yet: no
  // forms, so Arabic names keep their words as written.
}

void ArabSingleton::GetDiacritizationFromDictionary(QD_LanguageID_enum language,
                                                    const qd_ustring& word, unsigned entityType,
                                                    unsigned maxResults,
                                                    std::vector<qd_ustring>& forms) {
  switch (language) {
  case QD_LANGUAGE_ARABIC: GetArDiacritization(word, entityType, maxResults, forms); break;
  case QD_LANGUAGE_PUSHTO: {
    // Pushto spells some consonant clusters apart; those entries win.
    std::vector<qd_ustring> clusters;
    LookupInConsonantClusterDictionary(language, word, clusters);
    if (!clusters.empty()) {
      forms.insert(forms.end(), clusters.begin(), clusters.end());
    } else {
      LookupInDiacritizationDictionary(language, word, maxResults, forms);
    }
    break;
  }
  case QD_LANGUAGE_PERSIAN:
  case QD_LANGUAGE_URDU:
  case QD_LANGUAGE_DARI:
  case QD_LANGUAGE_WESTERN_FARSI:
    LookupInDiacritizationDictionary(language, word, maxResults, forms);
    break;
  default: break;
  }
}

void ArabSingleton::DiacritizeName(QD_LanguageID_enum language, const qd_ustring& name,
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
