/*
 * Builds the message tail with its own leading space, so that it can follow a path directly.
 */
#include "framework/data_file_role.h"

namespace qd {
namespace kyt {
namespace internal {

std::string DataFileRole(const std::string& holds, const char* neededBy) {
  std::string role = " (" + holds;
  if (neededBy != nullptr && neededBy[0] != 0) role += std::string(", needed by ") + neededBy;
  return role + ")";
}

} // namespace internal
} // namespace kyt
} // namespace qd
