/*
 * Converts UTF-16 text to UTF-8 through a temporary buffer sized for the worst case.
 */
#include "jni_strings.h"

#include <vector>

#include "kyt_jni_failures.h"
#include "qd_xwchar.h"

namespace qd::kytjni::internal {

std::string Utf8FromUnits(const qd_ustring& units) {
  // One unit needs at most three bytes, and a surrogate pair needs four for its two units; five
  // units get 19 bytes.
  std::vector<char> bytes(3 * units.size() + 4);
  const size_t written =
      qd_xutf16toutf8_lengths(bytes.data(), bytes.size(), units.data(), units.size(), nullptr);
  return std::string(bytes.data(), written);
}

} // namespace qd::kytjni::internal
