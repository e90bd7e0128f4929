// The language work of a translator that reads a name of a given length
// whole, U+0000 included (the name a language binding passes). A translator
// without it reads such a name up to its first U+0000, as every name passed
// through the public interface is read.
#ifndef KYT_FRAMEWORK_WHOLE_NAME_WORK_H
#define KYT_FRAMEWORK_WHOLE_NAME_WORK_H

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/translator_result.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

class WholeNameWork {
 public:
  // As the language work of the translator (BaseTranslator), on the whole
  // name: appends results, in its own order.
  virtual void TranslateWholeName(const qd_ustring& name, unsigned entityType,
                                  unsigned languageOfOrigin, unsigned capacity,
                                  std::vector<std::unique_ptr<TranslatorResult>>& results,
                                  const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                                  size_t offsetCount) const = 0;

 protected:
  ~WholeNameWork() = default;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
