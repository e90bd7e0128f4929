// Absolute paths, built component by component on top of the working
// directory. The result is not checked against the file system: "./" is
// dropped and "../" removes the last component of what was built so far.
#include "qd_abspath.h"

#include <cstring>
#include <unistd.h>

namespace {

constexpr int kMaxComponents = 200;

// Skips a run of '/' characters.
const char* SkipSlashes(const char* p) {
  while (*p == '/') ++p;
  return p;
}

// Appends '/' (unless out already ends with one) and the component of
// length n, when that and the terminator fit in size bytes.
bool AppendComponent(char* out, size_t size, const char* component, size_t n) {
  size_t length = std::strlen(out);
  size_t base = (length > 0 && out[length - 1] == '/') ? length - 1 : length;
  if (base + n + 2 > size) return false;
  out[base] = '/';
  std::memcpy(out + base + 1, component, n);
  out[base + 1 + n] = 0;
  return true;
}

} // namespace

bool qd_abspath(const char* path, char* out, size_t size) {
  if (!path || !out || size == 0) return false;
  if (!getcwd(out, size)) return false;

  const char* p = path;
  if (*p == '/') {
    // An absolute path starts from the root: the base becomes empty and the
    // first component appended brings back the leading '/'.
    p = SkipSlashes(p);
    if (char* first = std::strchr(out, '/')) *first = 0;
  }

  for (int round = 0; round < kMaxComponents; ++round) {
    size_t remaining = std::strlen(p);
    if (remaining >= 2 && p[0] == '.' && p[1] == '/') {
      p = SkipSlashes(p + 1);
    } else if (remaining > 2 && p[0] == '.' && p[1] == '.' && p[2] == '/') {
      p = SkipSlashes(p + 2);
      // A "../" that would leave only the root (or nothing) fails.
      char* last = std::strrchr(out, '/');
      if (!last || last == out) return false;
      *last = 0;
    } else {
      const char* slash = std::strchr(p, '/');
      if (!slash) return AppendComponent(out, size, p, remaining);
      if (!AppendComponent(out, size, p, static_cast<size_t>(slash - p))) return false;
      p = SkipSlashes(slash);
    }
  }
  return false;
}
