/*
 * Loads weighted n-gram models from a tab-separated list and scores texts against them. Loading
 * appends to two parallel vectors, and the position of a line's model there is the class number
 * that scoring returns, so the order of lines in the list matters. A second load continues the
 * numbering.
 */
#include "lm/lm_classifier.h"

#include <cstdio>
#include <string>

#include "framework/data_file_role.h"
#include "framework/string_helpers.h"
#include "qd_kyt_exceptions.h"
#include "qd_regular_file.h"
#include "lm/model_text_lines.h"
#include "qd_strtod.h"

namespace qd {
namespace kyt {
namespace internal {

void LM_Classifier::initialize(const char* path) {
  const std::string configuration = path ? path : "";
  ModelFile file(QD_OpenRegularFile(configuration.c_str()));
  if (!file) {
    throw TranslatorStartupException(
        ("Unable to open file: " + configuration +
         DataFileRole("the list of a classifier's n-gram models", nullptr))
            .c_str());
  }
  const std::string neededBy = "the classifier configured in " + configuration;

  // The configuration's directory, written with slashes.
  std::string directory = configuration;
  for (char& ch : directory) {
    if (ch == '\\') ch = '/';
  }
  const size_t slash = directory.rfind('/');
  // Keeps the last slash: "a\b\list.txt" leaves "a/b/". Without a slash everything goes, and model
  // paths are used as written.
  directory.erase(slash == std::string::npos ? 0 : slash + 1);

  const std::string incorrect = "Model configuration file has incorrect format: " + configuration;
  std::string line;
  while (readModelLine(file.get(), line)) {
    const std::vector<qd_ustring> fields = split(qd_strtoustr(line), '\t');
    if (fields.size() != 3) throw TranslatorStartupException(incorrect.c_str());
    const double weight = qd_strtod(modelUtf8(fields[1]).c_str(), nullptr);
    const double order = qd_strtod(modelUtf8(fields[2]).c_str(), nullptr);
    // Truncated toward zero; an order below 1 means no model.
    if (!(order >= 1.0 && order < 2147483648.0))
      throw TranslatorStartupException(incorrect.c_str());
    const std::string model = directory + modelUtf8(fields[0]);
    // The model comes first: if its constructor throws, neither vector has grown and the indexes
    // still match.
    models_.emplace_back(new NgramLM(model.c_str(), static_cast<int>(order), neededBy.c_str()));
    weights_.push_back(weight);
  }
}

unsigned LM_Classifier::classify(const qd_ustring& text) const {
  double best = 0.0;
  unsigned result = 0;
  for (size_t i = 0; i < models_.size(); ++i) {
    const double score = models_[i]->evaluate(text) * weights_[i];
    // Starting from 0.0, a zero, negative or NaN score cannot win. Scores 0.02 and 0.004 with
    // weights 0.5 and 3 give 0.01 and 0.012, so class 1.
    if (score > best) {
      result = static_cast<unsigned>(i);
      best = score;
    }
  }
  return result;
}

} // namespace internal
} // namespace kyt
} // namespace qd
