// Case-blind comparison of narrow names: the one implementation behind the
// transform names of the wide runtime and every other caller.
#include "same_ignoring_case.h"

#include <cctype>

#include "qd_strings.h"

namespace {

bool same_char(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

} // namespace

bool SameIgnoringCase(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b;
  for (;; ++a, ++b) {
    if (!same_char(*a, *b)) return false;
    if (*a == 0) return true;
  }
}

bool SameIgnoringCase(const qd_string& a, const qd_string& b) {
  if (a.size() != b.size()) return false;
  const char* p = a.c_str();
  const char* q = b.c_str();
  for (unsigned long i = 0; i < a.size(); ++i)
    if (!same_char(p[i], q[i])) return false;
  return true;
}
