/*
 * Keeps an option's name and value as UTF-16 text and converts the value only when asked, to
 * UTF-8, an integer or a boolean. Names can be compared with narrow text, and the options handler
 * expands a placeholder in paths.
 */
#include "qd_opts.h"

#include "qd_xwchar.h"
#include "qd_xwcstol.h"

#include <cerrno>
#include <string>
#include <vector>

QD_Option::QD_Option(const unsigned short* n, const unsigned short* v) : name(n), value(v) {}

QD_Option::QD_Option(const qd_xwstring& n, const qd_xwstring& v) : name(n), value(v) {}

QD_Option::~QD_Option() = default;

void QD_Option::AsUTF8String(qd_xstring& out) const {
  // Each unit takes at most 3 bytes; a surrogate pair 4 bytes for 2 units.
  std::vector<char> buffer(4 * value.size() + 4);
  qd_xutf16toutf8(buffer.data(), value.c_str(), buffer.size());
  out.assign(buffer.data());
}

const unsigned short* QD_Option::AsString() const { return value.c_str(); }

uint32_t QD_Option::AsUnsignedInteger() const {
  // Cleared so that an error left by an earlier call is not taken for one from this conversion.
  errno = 0;
  return static_cast<uint32_t>(qd_xwcstoul(value.c_str(), nullptr, 0));
}

int32_t QD_Option::AsSignedInteger() const {
  errno = 0;
  return static_cast<int32_t>(qd_xwcstol(value.c_str(), nullptr, 0));
}

// Compares just the first four units, each in either case: "TRUE" and "trueish" give true, "tru"
// gives false.
bool QD_Option::AsBoolean() const {
  static const char kTrue[] = "true";
  const unsigned short* v = value.c_str();
  for (int i = 0; i < 4; ++i) {
    unsigned short u = v[i]; // a shorter value stops at its terminator
    if (u != static_cast<unsigned short>(kTrue[i]) &&
        u != static_cast<unsigned short>(kTrue[i] - 'a' + 'A'))
      return false;
  }
  return true;
}

bool QD_Option::operator==(const char* text) const {
  if (!text) return false;
  const unsigned short* n = name.c_str();
  size_t i = 0;
  for (; text[i]; ++i) {
    if (n[i] != static_cast<unsigned char>(text[i])) return false;
  }
  // The size test refuses a name with a zero unit inside it, whose part before that unit would
  // otherwise equal text.
  return n[i] == 0 && i == name.size();
}

bool QD_Option::operator==(qd_xwstring& other) const { return name.compare(other) == 0; }

QD_OptionsHandler::~QD_OptionsHandler() = default;

// Replaces each "%e" with "LE", so "a%eb" becomes "aLEb"; any other '%', also one at the end,
// stays as it is.
void QD_OptionsHandler::ExpandPath(qd_xstring& path) const {
  const char* p = path.c_str();
  size_t n = path.size();
  std::string expanded;
  expanded.reserve(n + 8);
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == '%' && i + 1 < n && p[i + 1] == 'e') {
      expanded += "LE";
      ++i;
    } else {
      expanded += p[i];
    }
  }
  path.assign(expanded.data(), expanded.size());
}
