// The translate-and-rank path shared by every translator.
#include "framework/base_translator.h"

#include <algorithm>
#include <memory>

#include "framework/whole_name_work.h"
#include "qd_iso15924.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {

Translator::~Translator() = default;

namespace internal {

const unsigned short BaseTranslator::SPACE = 0x0020;

// environment_ is not listed because its default constructor takes the reference; if that throws,
// no translator comes into being and there is nothing to give back.
BaseTranslator::BaseTranslator(const QD_Text_Domain& source, const QD_Text_Domain& target)
    : source_(source), target_(target) {}

// The members of a derived translator are destroyed before environment_, so this translator's
// reference is still held while they go.
BaseTranslator::~BaseTranslator() = default;

bool BaseTranslator::SetOptions(unsigned options) {
  options_ = options;
  return true;
}

unsigned BaseTranslator::TranslateName(const unsigned short* name, unsigned entityType,
                                       unsigned languageOfOrigin, unsigned capacity,
                                       qd::kyt::TranslatorResult** results) const {
  // Null field arrays and a count of 0 stand for a call without field information, so both public
  // forms share one path.
  return TranslateName(name, entityType, languageOfOrigin, capacity, results, nullptr, nullptr, 0);
}

// The default for languages that implement just the form without fields: a call that carries field
// arrays still reaches their work.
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
  // The length comes from the terminator here, so a non-null name must be zero-terminated; null is
  // treated as an empty name.
  return TranslateCountedName(name != nullptr ? qd_ustring(name) : qd_ustring(), entityType,
                              languageOfOrigin, capacity, results, fieldTypes, fieldTypeOffsets,
                              offsetCount);
}

namespace {

// Whether a run of the name between U+0000 units has a character of the
// script (the script test reads zero-terminated texts).
bool InScript(const qd_ustring& name, QD_ISO15924_Code_enum script) {
  QD_ISO15924_Code_enum found;
  // A name without U+0000 is one run: tested where it stands.
  if (name.find(static_cast<unsigned short>(0)) == qd_ustring::npos) {
    return QD_ISO15924_IsStringInScript(name.c_str(), script, &found);
  }
  // Each run is copied so that it ends in its own terminator. For the units A, 0, B the runs are
  // "A" at 0 and "B" at 2; a trailing U+0000 leaves an empty last run, for which start equals the
  // size, still a valid position for substr.
  size_t start = 0;
  for (;;) {
    size_t end = name.find(static_cast<unsigned short>(0), start);
    if (end == qd_ustring::npos) end = name.size();
    const qd_ustring run = name.substr(start, end - start);
    if (QD_ISO15924_IsStringInScript(run.c_str(), script, &found)) return true;
    if (end == name.size()) return false;
    start = end + 1;
  }
}

} // namespace

unsigned BaseTranslator::TranslateCountedName(const qd_ustring& name, unsigned entityType,
                                              unsigned languageOfOrigin, unsigned capacity,
                                              qd::kyt::TranslatorResult** results,
                                              const unsigned* fieldTypes,
                                              const size_t* fieldTypeOffsets,
                                              size_t offsetCount) const {
  // A null array is accepted with capacity 0, since the loop at the end then writes nothing.
  if (results == nullptr && capacity != 0) {
    throw TranslatorComputationException(
        "TranslateName: null results array with a non-zero capacity.");
  }

  // Owns every result until it is handed out: whatever the cuts drop, or
  // the language work made before it threw, is freed with the vector.
  std::vector<std::unique_ptr<TranslatorResult>> produced;
  // A name outside the source script comes back unchanged with zero confidence. It skips the
  // language work but not the cuts, so a minimum above 0 or a capacity of 0 drops it.
  if (!InScript(name, source_.getScript())) {
    produced.push_back(std::make_unique<TranslatorResult>(name, 0.0, qd_ustring(), 0.0));
  } else {
    // One array without the other counts as no field information.
    const bool fields = fieldTypes != nullptr && fieldTypeOffsets != nullptr;
    // Asked of the concrete object at run time: a translator with this interface gets the counted
    // string, the others get c_str().
    const auto* whole = dynamic_cast<const WholeNameWork*>(this);
    if (whole != nullptr) {
      whole->TranslateWholeName(name, entityType, languageOfOrigin, capacity, produced,
                                fields ? fieldTypes : nullptr, fields ? fieldTypeOffsets : nullptr,
                                fields ? offsetCount : 0);
    } else if (fields) {
      TranslateName(name.c_str(), entityType, languageOfOrigin, capacity, produced, fieldTypes,
                    fieldTypeOffsets, offsetCount);
    } else {
      TranslateName(name.c_str(), entityType, languageOfOrigin, capacity, produced);
    }
    // Confidences of 0.9 and 0.6 sum to 1.5 and become 0.6 and 0.4, while 0.5 and 0.3 stay as they
    // are. The threshold also keeps a sum of 0 from being a divisor.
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

  // The minimum is compared with the scaled confidences: with 0.6 and 0.4 and a minimum of 0.5,
  // one result is written.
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
