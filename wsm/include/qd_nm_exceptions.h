// The matcher library's exceptions. The root, QDNM::NameMatchingException,
// derives from nothing (not from std::exception): callers catch it by this
// type. Each exception owns a copy of its message.
#ifndef QD_NM_EXCEPTIONS_H
#define QD_NM_EXCEPTIONS_H

#include "qd_wsm_export.h"

#include <memory>

namespace QDNM {

class QD_WSM_EXPORT NameMatchingException {
 public:
  // A null message is replaced by "Null message passed to NameMatchingException".
  explicit NameMatchingException(const char* message);
  // A null message in the other is replaced by "Null message in copied message".
  NameMatchingException(const NameMatchingException& other);
  NameMatchingException& operator=(const NameMatchingException& other);
  virtual ~NameMatchingException();

  virtual const char* what() const;

 private:
  std::unique_ptr<char[]> message_;
};

// Members of the family add nothing but their type.
#define QDNM_DECLARE_EXCEPTION(Name)                                       \
  class QD_WSM_EXPORT Name : public NameMatchingException {                \
   public:                                                                 \
    explicit Name(const char* message) : NameMatchingException(message) {} \
  }

QDNM_DECLARE_EXCEPTION(NameMatchingDatabaseException);
QDNM_DECLARE_EXCEPTION(InternalException);
QDNM_DECLARE_EXCEPTION(EnvironmentInitializationException);
QDNM_DECLARE_EXCEPTION(ParserFactoryException);
QDNM_DECLARE_EXCEPTION(MatcherFactoryException);
QDNM_DECLARE_EXCEPTION(VariantGeneratorFactoryException);

#undef QDNM_DECLARE_EXCEPTION

} // namespace QDNM

#endif
