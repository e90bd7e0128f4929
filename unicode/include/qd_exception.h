// The Unicode library's own exception family. Every exception has a fixed
// text; the encoding exceptions derive from UnicodeLibraryException.
#ifndef QD_UNICODE_EXCEPTION_H
#define QD_UNICODE_EXCEPTION_H

#include "qd_unicode_export.h"

class QD_UNICODE_EXPORT qd_exception {
 public:
  virtual ~qd_exception();
  virtual const char* what() const;
};

class QD_UNICODE_EXPORT qd_logic_error : public qd_exception {
 public:
  const char* what() const override;
};

class QD_UNICODE_EXPORT qd_out_of_range : public qd_logic_error {
 public:
  const char* what() const override;
};

class QD_UNICODE_EXPORT qd_file_error : public qd_exception {
 public:
  const char* what() const override;
};

// Root of the errors of the encoding registry and the conversion pipeline.
class QD_UNICODE_EXPORT UnicodeLibraryException : public qd_exception {
 public:
  const char* what() const override;
};

#endif
