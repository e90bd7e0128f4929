#include "detection/falling_scores.h"

#include <typeinfo>

#include "mbcs_encoding.h"
#include "utf8_encoding.h"

namespace qd::unicode::internal {

bool ScoreNeverRises(const CharEncodingDetector& detector) {
  const std::type_info& type = typeid(detector);
  return type == typeid(MBCSDetector) || type == typeid(UTF8Detector) ||
         dynamic_cast<const ScoreOnlyFalls*>(&detector) != nullptr;
}

} // namespace qd::unicode::internal
