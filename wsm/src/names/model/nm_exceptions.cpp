// The root of the matcher library's exceptions: one owned copy of the message.
#include "qd_nm_exceptions.h"

#include <cstring>

namespace QDNM {

namespace {

// The copy includes the terminating zero, so a message of 5 characters takes 6 bytes. The message
// must not be null, which each caller ensures by substituting a fixed text.
std::unique_ptr<char[]> CopyMessage(const char* message) {
  const size_t length = std::strlen(message);
  std::unique_ptr<char[]> copy(new char[length + 1]);
  std::memcpy(copy.get(), message, length + 1);
  return copy;
}

} // namespace

NameMatchingException::NameMatchingException(const char* message)
    : message_(CopyMessage(message != nullptr ? message
                                              : "Null message passed to NameMatchingException")) {}

// Copies the characters and not the pointer, so either exception can be destroyed without
// affecting the other.
NameMatchingException::NameMatchingException(const NameMatchingException& other)
    : message_(CopyMessage(other.message_ != nullptr ? other.message_.get()
                                                     : "Null message in copied message")) {}

NameMatchingException& NameMatchingException::operator=(const NameMatchingException& other) {
  if (this != &other) {
    // The new copy is complete before the old message is released, so this object keeps its
    // message if the allocation throws.
    message_ = CopyMessage(other.message_ != nullptr ? other.message_.get()
                                                     : "Null message in copied message");
  }
  return *this;
}

NameMatchingException::~NameMatchingException() = default;

const char* NameMatchingException::what() const { return message_.get(); }

} // namespace QDNM
