// The translator library's exceptions: one tree under
// qd::kyt::TranslatorException, which derives from nothing (not from
// std::exception). Callers catch TranslatorException by reference.
#ifndef QD_KYT_EXCEPTIONS_H
#define QD_KYT_EXCEPTIONS_H

#include "qd_kyt_export.h"

#include <memory>

namespace qd {
namespace kyt {

class QD_KYT_EXPORT TranslatorException {
 public:
  explicit TranslatorException(const char* text);
  TranslatorException(const TranslatorException& other);
  TranslatorException& operator=(const TranslatorException& other);
  virtual ~TranslatorException();

  // The NUL-terminated message, owned by the exception (never null).
  const char* message;
  // The same message, under the name callers of other libraries expect.
  const char* what() const { return message; }

 protected:
  // Replaces the message by a copy of the text (empty for null).
  void Cache_Message(const char* text);

 private:
  std::unique_ptr<char[]> owned_;
};

// Invalid Environment::Get calls, a missing root directory, a failed start
// of the model singletons.
class QD_KYT_EXPORT EnvironmentInitializationException : public TranslatorException {
 public:
  explicit EnvironmentInitializationException(const char* text);
};

// An unsupported domain pair; models that cannot be loaded.
class QD_KYT_EXPORT TranslatorStartupException : public TranslatorException {
 public:
  explicit TranslatorStartupException(const char* text);
};

// A data file that a model needs does not exist.
class QD_KYT_EXPORT QD_KYT_FileNotFoundException : public TranslatorException {
 public:
  explicit QD_KYT_FileNotFoundException(const char* text);
};

// A failure while translating.
class QD_KYT_EXPORT TranslatorComputationException : public TranslatorException {
 public:
  explicit TranslatorComputationException(const char* text);
};

// Failures of the transliteration model.
class QD_KYT_EXPORT HMMException : public TranslatorException {
 public:
  explicit HMMException(const char* text);
};

} // namespace kyt
} // namespace qd

#endif
