// The one error type of the name cleaner: its mechanisms, its rules and
// word-list readers and its loop all raise it, so that the caller of the
// cleaner catches a single type.
#ifndef KYT_ARABIC_NAMES_CLEANER_EXCEPTION_H
#define KYT_ARABIC_NAMES_CLEANER_EXCEPTION_H

#include <string>

namespace QD_VORLIX {

class Exception {
 public:
  explicit Exception(const std::string& message);
  ~Exception();

  // UTF-8.
  const std::string& Message() const { return message_; }

  // Formats like printf and throws. A message longer than 1023 bytes is
  // cut there, backed off to the last whole UTF-8 sequence, so that the
  // message stays valid UTF-8.
  [[noreturn]] static void Throw(const char* format, ...) __attribute__((format(printf, 1, 2)));

 private:
  std::string message_;
};

} // namespace QD_VORLIX

#endif
