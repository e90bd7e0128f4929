// A Japanese segmenter over a lexicon built from IPADIC entries
// (ja_ipadic_lexicon.h) behind the algorithmic dictionary, as the analyzer
// searches them, with its own allocators; and the cutting of text into the
// runs the analyzer hands the segmenter (maximal stretches of segmentable
// units within a line).
#ifndef QD_KYT_TESTS_JA_ANALYZER_IPADIC_SEGMENTER_H
#define QD_KYT_TESTS_JA_ANALYZER_IPADIC_SEGMENTER_H

#include "ja_analyzer/japanese_morpheme.h"
#include "ja_analyzer/yzt_segmenter.h"
#include "ja_ipadic_lexicon.h"
#include "ja_lexicon_writer.h"
#include "qd_dictionary_set.h"
#include "qd_japanese_dictionary.h"
#include "qd_japanese_language_support.h"
#include "qd_token_allocator.h"
#include "qd_xma_result.h"
#include "qd_xma_result_allocator.h"
#include "qd_yzt_instance_options.h"
#include "temp_dir.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qdtest {

// The dictionaries: the algorithmic one and one binary lexicon.
class IpadicDictionaries {
 public:
  explicit IpadicDictionaries(const std::vector<IpadicEntry>& entries) {
    JaLexiconWriter w;
    AddIpadicWords(w, entries);
    words_ = w.size();
    const std::string path = w.WriteFile(dir_, "ipadic_LE.dic");
    int rc = 0;
    members_[0] = QD_JapaneseDictionary::Create(QD_JapaneseDictionary::kAlgorithmicPath, false, rc);
    members_[1] = QD_JapaneseDictionary::Create(path.c_str(), false, rc);
    if (members_[0] == nullptr || members_[1] == nullptr) {
      delete members_[0];
      delete members_[1];
      throw std::runtime_error("the IPADIC lexicon did not open");
    }
    // The set owns the two dictionaries.
    set_ = std::make_unique<QD_DictionarySet>(members_, 2);
    QD_JapaneseLanguageSupport::FillSeparators();
  }
  ~IpadicDictionaries() = default;
  IpadicDictionaries(const IpadicDictionaries&) = delete;
  IpadicDictionaries& operator=(const IpadicDictionaries&) = delete;

  const QD_Dictionary* Get() const { return set_.get(); }
  std::size_t Words() const { return words_; }

 private:
  TempDir dir_;
  QD_Dictionary* members_[2] = {nullptr, nullptr};
  std::unique_ptr<QD_DictionarySet> set_;
  std::size_t words_ = 0;
};

struct JaToken {
  std::u16string text;
  std::u16string form; // dictionary form, empty when none
  uint32_t type = 0;
};

class IpadicSegmenter {
 public:
  IpadicSegmenter(const QD_Dictionary* dictionary, const QD_YZT_InstanceOptions& options = {})
      : options_(options),
        support_(options_),
        segmenter_(
            &support_, dictionary,
            options_.IgnoreSeparators ? &QD_JapaneseLanguageSupport::m_yxr_Separators : nullptr,
            &allocator_, &results_, &tokens_) {}

  // The tokens of one run; empty when the segmenter appends nothing. The
  // results are given back to their pools afterwards.
  std::vector<JaToken> Run(const std::u16string& text, int mode = QD_YZT_Segmenter::kSegment) {
    std::vector<QD_XMA_Result*> out;
    const auto* units = reinterpret_cast<const unsigned short*>(text.data());
    const auto n = static_cast<unsigned>(text.size());
    if (mode == QD_YZT_Segmenter::kSegment)
      segmenter_.SegmentThisText(units, n, out, &options_);
    else
      segmenter_.SubSegmentThisText(units, n, out, &options_);
    std::vector<JaToken> tokens;
    for (QD_XMA_Result* r : out) {
      JaToken t;
      t.text.assign(reinterpret_cast<const char16_t*>(r->token.buffer), r->token.length);
      if (r->HasDictionaryForm())
        t.form.assign(reinterpret_cast<const char16_t*>(r->dictionaryForm.buffer),
                      r->dictionaryForm.length);
      t.type = r->GetType();
      tokens.push_back(std::move(t));
      tokens_.Give(r->token.buffer, r->token.length);
      if (r->HasDictionaryForm()) tokens_.Give(r->dictionaryForm.buffer, r->dictionaryForm.length);
      r->token.buffer = nullptr;
      r->dictionaryForm.buffer = nullptr;
      results_.Recycle(r);
    }
    allocator_.Reset();
    return tokens;
  }

  const QD_JapaneseLanguageSupport& Support() const { return support_; }
  QD_YZT_Segmenter& Get() { return segmenter_; }
  QD_JapaneseMorphemeAllocator& Allocator() { return allocator_; }

 private:
  QD_YZT_InstanceOptions options_;
  QD_JapaneseLanguageSupport support_;
  QD_JapaneseMorphemeAllocator allocator_{256};
  QD_XMA_Result_Allocator results_{64};
  QD_TokenAllocator tokens_{64};
  QD_YZT_Segmenter segmenter_;
};

// The runs of text: within each line, the maximal stretches of units that
// the language support finds segmentable, without separators at either end.
inline std::vector<std::u16string> SegmentableRuns(const std::u16string& text,
                                                   const QD_JapaneseLanguageSupport& support) {
  std::vector<std::u16string> runs;
  std::u16string run;
  auto flush = [&] {
    size_t b = 0, e = run.size();
    while (b < e && QD_JapaneseLanguageSupport::IsSeparator(run[b])) ++b;
    while (e > b && QD_JapaneseLanguageSupport::IsSeparator(run[e - 1])) --e;
    if (e > b) runs.push_back(run.substr(b, e - b));
    run.clear();
  };
  for (char16_t c : text) {
    if (c != u'\n' && c != u'\r' && support.IsSegmentable(c))
      run += c;
    else
      flush();
  }
  flush();
  return runs;
}

} // namespace qdtest

#endif
