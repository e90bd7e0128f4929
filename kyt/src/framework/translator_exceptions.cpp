// The translator library's exceptions: each owns a copy of its message.
#include <cstring>

#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {

// Gives each exception its own heap copy of its text, so a caller may pass the c_str() of a
// temporary string. Construction, copying and assignment all go through Cache_Message, which keeps
// message pointing into the buffer that owned_ holds.
TranslatorException::TranslatorException(const char* text) : message("") { Cache_Message(text); }

TranslatorException::TranslatorException(const TranslatorException& other) : message("") {
  Cache_Message(other.message);
}

TranslatorException& TranslatorException::operator=(const TranslatorException& other) {
  if (this != &other) Cache_Message(other.message);
  return *this;
}

TranslatorException::~TranslatorException() = default;

void TranslatorException::Cache_Message(const char* text) {
  if (text == nullptr) text = "";
  const size_t length = std::strlen(text);
  // The copy is complete before owned_ lets the old buffer go, so a failed allocation keeps the
  // old message, and text may even point into that buffer.
  std::unique_ptr<char[]> copy(new char[length + 1]);
  std::memcpy(copy.get(), text, length + 1);
  owned_ = std::move(copy);
  message = owned_.get();
}

EnvironmentInitializationException::EnvironmentInitializationException(const char* text)
    : TranslatorException(text) {}
TranslatorStartupException::TranslatorStartupException(const char* text)
    : TranslatorException(text) {}
QD_KYT_FileNotFoundException::QD_KYT_FileNotFoundException(const char* text)
    : TranslatorException(text) {}
TranslatorComputationException::TranslatorComputationException(const char* text)
    : TranslatorException(text) {}
HMMException::HMMException(const char* text) : TranslatorException(text) {}

} // namespace kyt
} // namespace qd
