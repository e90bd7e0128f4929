// Charset ids and names.
#include "qd_charset.h"

#include <cstring>

namespace {

// Maps charset names to ids and back. The position in this array is the id, so its order must
// follow the QD_CHARSET constants. Aliases are accepted as input, but the name given back is the
// one listed here.
const char* const kOfficialNames[QD_CHARSET_COUNT] = {
    "UUKNOWN",     "UTF-16", "ISO-8859-1", "SHIFT_JIS", "EUC-JP",
    "ISO-2022-JP", "EUC-CN", "BIG5",       "EUC-KR",    "GB18030",
};

struct Alias {
  const char* name;
  int id;
};
const Alias kAliases[] = {
    {"UNICODE", QD_CHARSET_UTF16},
    {"SJIS", QD_CHARSET_SHIFT_JIS},
    {"SHIFT-JIS", QD_CHARSET_SHIFT_JIS},
};

constexpr size_t kMaxNameLength = 32;

} // namespace

extern "C" int QD_getCharsetID(const char* name) {
  if (name == nullptr) return QD_CHARSET_UNKNOWN;
  // Upper-case ASCII letters only, so that no locale enters the comparison.
  char upper[kMaxNameLength + 1];
  size_t n = 0;
  for (; name[n] != 0; ++n) {
    // A name of 32 characters still fits with its terminator; a longer one is unknown.
    if (n == kMaxNameLength) return QD_CHARSET_UNKNOWN;
    char c = name[n];
    upper[n] = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  }
  upper[n] = 0;
  // Starts at 1 so that the placeholder name of id 0 is not matched as a charset.
  for (int id = 1; id < QD_CHARSET_COUNT; ++id)
    if (std::strcmp(upper, kOfficialNames[id]) == 0) return id;
  for (const Alias& a : kAliases)
    if (std::strcmp(upper, a.name) == 0) return a.id;
  return QD_CHARSET_UNKNOWN;
}

extern "C" const char* QD_getCharsetOfficialName(int id) {
  if (id < 0 || id >= QD_CHARSET_COUNT) return nullptr;
  return kOfficialNames[id];
}
