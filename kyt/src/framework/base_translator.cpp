// The translate-and-rank path shared by every translator.
#include "framework/base_translator.h"

#include <algorithm>

#include "qd_iso15924.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {

Translator::~Translator() = default;

namespace internal {

namespace {

// Owns the results of one request until they are handed to the caller, so
// that nothing leaks when the language work throws.
class ResultBatch {
 public:
  ResultBatch() = default;
  ResultBatch(const ResultBatch&) = delete;
  ResultBatch& operator=(const ResultBatch&) = delete;
  ~ResultBatch() {
    for (TranslatorResult* result : results_) delete result;
  }
  std::vector<TranslatorResult*>& results() { return results_; }

 private:
  std::vector<TranslatorResult*> results_;
};

} // namespace

const unsigned short BaseTranslator::SPACE = 0x0020;

BaseTranslator::BaseTranslator(const QD_Text_Domain& source, const QD_Text_Domain& target)
    : source_(source), target_(target) {}

BaseTranslator::~BaseTranslator() = default;

bool BaseTranslator::SetOptions(unsigned options) {
  options_ = options;
  return true;
}

unsigned BaseTranslator::TranslateName(const unsigned short* name, unsigned entityType,
                                       unsigned languageOfOrigin, unsigned capacity,
                                       qd::kyt::TranslatorResult** results) const {
  return TranslateName(name, entityType, languageOfOrigin, capacity, results, nullptr, nullptr, 0);
}

void BaseTranslator::TranslateName(const unsigned short* name, unsigned entityType,
                                   unsigned languageOfOrigin, unsigned capacity,
                                   std::vector<TranslatorResult*>& results, const unsigned*,
                                   const size_t*, size_t) const {
  TranslateName(name, entityType, languageOfOrigin, capacity, results);
}

unsigned BaseTranslator::TranslateName(const unsigned short* name, unsigned entityType,
                                       unsigned languageOfOrigin, unsigned capacity,
                                       qd::kyt::TranslatorResult** results,
                                       const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                                       size_t offsetCount) const {
  if (results == nullptr && capacity != 0) {
    throw TranslatorComputationException(
        "TranslateName: null results array with a non-zero capacity.");
  }
  static const unsigned short kEmpty[1] = {0};
  if (name == nullptr) name = kEmpty;

  ResultBatch batch;
  std::vector<TranslatorResult*>& produced = batch.results();
  QD_ISO15924_Code_enum found;
  if (!QD_ISO15924_IsStringInScript(name, source_.getScript(), &found)) {
    produced.push_back(new TranslatorResult(name, 0.0, nullptr, 0.0));
  } else {
    if (fieldTypes != nullptr && fieldTypeOffsets != nullptr) {
      TranslateName(name, entityType, languageOfOrigin, capacity, produced, fieldTypes,
                    fieldTypeOffsets, offsetCount);
    } else {
      TranslateName(name, entityType, languageOfOrigin, capacity, produced);
    }
    double sum = 0.0;
    for (const TranslatorResult* result : produced) sum += result->GetOverallConfidence();
    if (!produced.empty() && sum >= 1.0) {
      for (TranslatorResult* result : produced) {
        result->SetOverallConfidence(result->GetOverallConfidence() / sum);
      }
    }
    // (One result needs no sort, and the sort's buffer is an allocation.)
    if (produced.size() > 1) std::stable_sort(produced.begin(), produced.end(), ResultComparator());
  }

  const double minimum = GetMinimumConfidence();
  unsigned written = 0;
  for (TranslatorResult*& result : produced) {
    if (written < capacity && result->GetOverallConfidence() >= minimum) {
      results[written++] = result;
      result = nullptr; // the caller's now
    }
  }
  return written; // the batch deletes what was not handed out
}

} // namespace internal
} // namespace kyt
} // namespace qd
