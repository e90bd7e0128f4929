// UTF-16 integer parsing through the C library: the ASCII part of the number
// is copied into bytes and handed to strtol or strtoul.
#include "qd_xwcstol.h"

#include "qd_xcharprops.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// The copied text: the units after the leading white space that may belong
// to a number (ASCII signs, letters and digits).
struct NumberText {
  const unsigned short* start; // after the white space
  std::string bytes;
};

NumberText CopyNumber(const unsigned short* s) {
  while (*s != 0 && qd_xCtype_space(*s)) ++s;
  NumberText text{s, {}};
  for (const unsigned short* p = s; *p != 0 && *p < 128; ++p) {
    if (*p != '+' && *p != '-' && !qd_xCtype_alnum(*p)) break;
    text.bytes.push_back(static_cast<char>(*p));
  }
  return text;
}

template <class Result, class Convert>
Result Parse(const unsigned short* s, const unsigned short** end, int base, Convert convert) {
  if (s == nullptr) {
    if (end != nullptr) *end = nullptr;
    return 0;
  }
  const NumberText text = CopyNumber(s);
  // A base the C library rejects leaves its end position undefined: answer
  // as it does (0, EINVAL) with nothing converted.
  if (base != 0 && (base < 2 || base > 36)) {
    if (end != nullptr) *end = text.start;
    errno = EINVAL;
    return 0;
  }
  char* stop = nullptr;
  const Result value = convert(text.bytes.c_str(), &stop, base);
  if (end != nullptr) *end = text.start + (stop - text.bytes.c_str());
  return value;
}

} // namespace

long qd_xwcstol(const unsigned short* s, const unsigned short** end, int base) {
  return Parse<long>(s, end, base,
                     [](const char* b, char** e, int r) { return std::strtol(b, e, r); });
}

unsigned long qd_xwcstoul(const unsigned short* s, const unsigned short** end, int base) {
  return Parse<unsigned long>(s, end, base,
                              [](const char* b, char** e, int r) { return std::strtoul(b, e, r); });
}
