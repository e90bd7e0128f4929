// Picks the class of a text: one weighted character n-gram model per
// class, the best weighted score winning, ties and all-zero scores going to
// the lower class number.
#ifndef KYT_LM_LM_CLASSIFIER_H
#define KYT_LM_LM_CLASSIFIER_H

#include <memory>
#include <vector>

#include "lm/ngram_lm.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

class LM_Classifier {
 public:
  LM_Classifier() = default;
  LM_Classifier(const LM_Classifier&) = delete;
  LM_Classifier& operator=(const LM_Classifier&) = delete;

  // Reads a configuration of "model path<TAB>weight<TAB>order" lines, paths
  // relative to the configuration's directory, and appends each model. A
  // line that is not three fields, or whose order is below 1, throws
  // TranslatorStartupException "Model configuration file has incorrect
  // format: " + path; models loaded before the failure stay.
  void initialize(const char* path);
  // The number of the best class; 0 without models.
  unsigned classify(const qd_ustring& text) const;

  size_t size() const { return models_.size(); }
  const NgramLM& model(size_t i) const { return *models_[i]; }
  double weight(size_t i) const { return weights_[i]; }

 private:
  std::vector<std::unique_ptr<NgramLM>> models_;
  std::vector<double> weights_;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
