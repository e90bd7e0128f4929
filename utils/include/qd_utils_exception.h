// The utilities' exceptions: an abstract base and the family that file
// access throws. (The Unicode library has its own, unrelated family.)
#ifndef QD_UTILS_EXCEPTION_H
#define QD_UTILS_EXCEPTION_H

#include "qd_utils_export.h"

class QD_UTILS_EXPORT QD_Exception {
 public:
  virtual ~QD_Exception();
  virtual const char* what() const = 0;
};

// A failed file operation with its errno value; what() is the system's text.
class QD_UTILS_EXPORT QD_FileSystemException : public QD_Exception {
 public:
  explicit QD_FileSystemException(int error) : error_(error) {}
  ~QD_FileSystemException() override;
  const char* what() const override;
  int Error() const { return error_; }

 private:
  int error_;
};

class QD_UTILS_EXPORT QD_FileNotFoundException : public QD_FileSystemException {
 public:
  explicit QD_FileNotFoundException(int error) : QD_FileSystemException(error) {}
  ~QD_FileNotFoundException() override;
  using QD_FileSystemException::what;
  // Called on a non-const exception this names the failure in general terms.
  virtual const char* what();
};

// A file that opened but cannot be examined or mapped.
class QD_UTILS_EXPORT QD_FileMappingException {};

#endif
