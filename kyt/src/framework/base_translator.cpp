// The translate-and-rank path shared by every translator.
#include "framework/base_translator.h"

#include <algorithm>
#include <memory>

#include "qd_iso15924.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {

Translator::~Translator() = default;

namespace internal {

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
                                   std::vector<std::unique_ptr<TranslatorResult>>& results,
                                   const unsigned*, const size_t*, size_t) const {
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

  // Owns every result until it is handed out: whatever the cuts drop, or
  // the language work made before it threw, is freed with the vector.
  std::vector<std::unique_ptr<TranslatorResult>> produced;
  QD_ISO15924_Code_enum found;
  if (!QD_ISO15924_IsStringInScript(name, source_.getScript(), &found)) {
    produced.push_back(std::make_unique<TranslatorResult>(name, 0.0, nullptr, 0.0));
  } else {
    if (fieldTypes != nullptr && fieldTypeOffsets != nullptr) {
      TranslateName(name, entityType, languageOfOrigin, capacity, produced, fieldTypes,
                    fieldTypeOffsets, offsetCount);
    } else {
      TranslateName(name, entityType, languageOfOrigin, capacity, produced);
    }
    double sum = 0.0;
    for (const auto& result : produced) sum += result->GetOverallConfidence();
    if (!produced.empty() && sum >= 1.0) {
      for (const auto& result : produced) {
        result->SetOverallConfidence(result->GetOverallConfidence() / sum);
      }
    }
    // (One result needs no sort, and the sort's buffer is an allocation.)
    if (produced.size() > 1) std::stable_sort(produced.begin(), produced.end(), ResultComparator());
  }

  const double minimum = GetMinimumConfidence();
  unsigned written = 0;
  for (std::unique_ptr<TranslatorResult>& result : produced) {
    if (written < capacity && result->GetOverallConfidence() >= minimum) {
      results[written++] = result.release(); // the caller's now
    }
  }
  return written; // what was not handed out goes with produced
}

} // namespace internal
} // namespace kyt
} // namespace qd
