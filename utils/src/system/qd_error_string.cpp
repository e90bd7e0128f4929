/*
 * Turns a numeric result code into text kept in the object's own fixed buffer. A code found in the
 * table goes through the same bounded copy as text passed in directly, while an unlisted one is
 * formatted with its number.
 */
#include "qd_error_string.h"

#include <cstdio>
#include <cstring>

namespace {

struct CodeName {
  int code;
  const char* name;
};

constexpr CodeName kNames[] = {
    {QD_RESULT_OK, "(no error)"},
    {QD_RESULT_NO_MORE_DATA, "NO_MORE_DATA"},
    {QD_RESULT_WANT_MORE_DATA, "WANT_MORE_DATA"},
    {QD_RESULT_UNSPECIFIED, "UNSPECIFIED"},
    {QD_RESULT_BUFFER_TRUNCATED, "BUFFER_TRUNCATED"},
    {QD_RESULT_INTERNAL, "INTERNAL"},
    {QD_RESULT_UNIMPLEMENTED, "UNIMPLEMENTED"},
    {QD_RESULT_INVALID_INSTANCE, "INVALID_INSTANCE"},
    {QD_RESULT_INVALID_ARGUMENT, "INVALID_ARGUMENT"},
    {QD_RESULT_INVALID_FILE_FORMAT, "INVALID_FILE_FORMAT"},
    {QD_RESULT_SYSTEM_ERROR, "SYSTEM_ERROR"},
    {QD_RESULT_OUT_OF_MEMORY, "OUT_OF_MEMORY"},
    {QD_RESULT_FILE_NOT_FOUND, "FILE_NOT_FOUND"},
    {QD_RESULT_PERMISSION_DENIED, "PERMISSION_DENIED"},
    {QD_RESULT_DATUM_NOT_FOUND, "DATUM_NOT_FOUND"},
    {QD_RESULT_DATA_GENERATION_INCOMPATIBLE, "DATA_GENERATION_INCOMPATIBLE"},
    {QD_RESULT_FILE_OPEN_FAILED, "FILE_OPEN_FAILED"},
    {QD_RESULT_FILE_IO_FAILED, "FILE_IO_FAILED"},
    {QD_RESULT_INTERNAL_ERROR_SPACE_START, "INTERNAL_ERROR_SPACE_START"},
};

} // namespace

void QD_ErrorString::Set(const unsigned char* text) {
  // Null or empty input returns early, so the text already held stays as it was.
  if (!text || !*text) return;
  size_t n = std::strlen(reinterpret_cast<const char*>(text));
  // Longer text is cut to kSize - 1 bytes, which leaves room for the terminator; memmove also
  // allows the source to lie inside text_ itself.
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
