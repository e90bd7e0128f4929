/*
 * Builds the exception's message from a printf format and throws it by value. The text is
 * formatted into a fixed buffer on the stack, and when it does not fit, the cut is moved back so
 * that no UTF-8 sequence is split.
 */
#include "arabic_names/cleaner/cleaner_exception.h"

#include <cstdarg>
#include <cstdio>

namespace QD_VORLIX {

namespace {

constexpr size_t kBufferSize = 1024;

// The length of the longest prefix of text[0, length) that does not end
// inside a UTF-8 sequence.
size_t WholeSequences(const char* text, size_t length) {
  size_t lead = length;
  while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) {
    --lead;
  }
  if (lead == 0) {
    return length;
  }
  const unsigned char first = static_cast<unsigned char>(text[lead - 1]);
  size_t need = 1;
  if (first >= 0xF0) {
    need = 4;
  } else if (first >= 0xE0) {
    need = 3;
  } else if (first >= 0xC0) {
    need = 2;
  }
  // The last sequence stays only if all its bytes are present. For "abc" followed by E2 82, length
  // is 5 and lead stops at 4; the lead byte needs 3 bytes, 2 are there, so 3 is returned.
  return length - (lead - 1) < need ? lead - 1 : length;
}

} // namespace

Exception::Exception(const std::string& message) : message_(message) {}

Exception::~Exception() = default;

void Exception::Throw(const char* format, ...) {
  char buffer[kBufferSize];
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  size_t length = 0;
  if (written > 0) {
    // vsnprintf returns the length the full message would have had, so a value of kBufferSize or
    // more means it was cut.
    length = static_cast<size_t>(written) < kBufferSize ? static_cast<size_t>(written)
                                                        : WholeSequences(buffer, kBufferSize - 1);
  }
  throw Exception(std::string(buffer, length));
}

} // namespace QD_VORLIX
