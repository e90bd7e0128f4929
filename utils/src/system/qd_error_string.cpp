#include "qd_error_string.h"

#include <cstdio>
#include <cstring>

namespace {

struct CodeName {
  int code;
  const char* name;
};

constexpr CodeName kNames[] = {
    {1, "(no error)"},
    {2, "NO_MORE_DATA"},
    {3, "WANT_MORE_DATA"},
    {-1, "UNSPECIFIED"},
    {-2, "BUFFER_TRUNCATED"},
    {-3, "INTERNAL"},
    {-4, "UNIMPLEMENTED"},
    {-50, "INVALID_INSTANCE"},
    {-51, "INVALID_ARGUMENT"},
    {-52, "INVALID_FILE_FORMAT"},
    {-100, "SYSTEM_ERROR"},
    {-101, "OUT_OF_MEMORY"},
    {-102, "FILE_NOT_FOUND"},
    {-103, "PERMISSION_DENIED"},
    {-156, "DATUM_NOT_FOUND"},
    {-157, "DATA_GENERATION_INCOMPATIBLE"},
    {-158, "FILE_OPEN_FAILED"},
    {-159, "FILE_IO_FAILED"},
    {-10000, "INTERNAL_ERROR_SPACE_START"},
};

}  // namespace

void QD_ErrorString::Set(const unsigned char* text) {
  if (!text || !*text) return;
  size_t n = std::strlen(reinterpret_cast<const char*>(text));
  if (n > kSize - 1) n = kSize - 1;
  std::memmove(text_, text, n);
  text_[n] = 0;
}

void QD_ErrorString::SetFromResultCode(int code) {
  for (const CodeName& entry : kNames) {
    if (entry.code == code) {
      Set(entry.name);
      return;
    }
  }
  std::snprintf(reinterpret_cast<char*>(text_), kSize, "QD result code %d", code);
}
