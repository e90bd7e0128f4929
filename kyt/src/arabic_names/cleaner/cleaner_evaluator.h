// The name cleaner's scorer: how much of a text the Arabic analyzer reads as
// personal names. 1 when every word reads as a native proper name; -20 when
// a word is one of the residues that never belong to a name.
#ifndef KYT_ARABIC_NAMES_CLEANER_EVALUATOR_H
#define KYT_ARABIC_NAMES_CLEANER_EVALUATOR_H

#include <memory>

#include "arabic_morph/ext_morph_analyzer.h"
#include "qd_ustring.h"

namespace QD_VORLIX {

class Evaluator {
 public:
  // `strict`: a text without a proper-noun word scores 0, and a common word
  // counts half a point either way instead of a whole one.
  virtual double Score(const qd_ustring& text, bool strict) const = 0;
  virtual ~Evaluator() = default;
};

class AR_Evaluator : public Evaluator {
 public:
  // The analyzer stays the caller's and must outlive the evaluator.
  static std::unique_ptr<AR_Evaluator> Create(ext_tarn::ExtMorphAnalyzer* analyzer);
  virtual ext_tarn::ExtMorphAnalyzer* GetExtMorphAnalyzer() const = 0;
};

class xAR_Evaluator : public AR_Evaluator {
 public:
  explicit xAR_Evaluator(ext_tarn::ExtMorphAnalyzer* analyzer) : analyzer_(analyzer) {}

  double Score(const qd_ustring& text, bool strict) const override;
  ext_tarn::ExtMorphAnalyzer* GetExtMorphAnalyzer() const override { return analyzer_; }

 private:
  ext_tarn::ExtMorphAnalyzer* analyzer_;
};

} // namespace QD_VORLIX

#endif
