// The exceptions of TextEncoding::Load(): an encoding's conversion tables
// could not be obtained. Each names the encoding; the two about a table
// library name the library too.
#ifndef QD_UNICODE_ENCODING_NOT_LOADED_H
#define QD_UNICODE_ENCODING_NOT_LOADED_H

#include "qd_exception.h"
#include "qd_strings.h"
#include "qd_unicode_export.h"

class TextEncoding;

class QD_UNICODE_EXPORT EncodingNotLoaded : public UnicodeLibraryException {
 public:
  explicit EncodingNotLoaded(const TextEncoding& encoding);
  const char* what() const override;
  const TextEncoding* GetEncoding() const { return encoding_; }

 protected:
  qd_string message_;

 private:
  const TextEncoding* encoding_;
};

// The encoding names no table library.
class QD_UNICODE_EXPORT NoEncodingLibraryRegistered : public EncodingNotLoaded {
 public:
  explicit NoEncodingLibraryRegistered(const TextEncoding& encoding);
};

// The table library could not be opened or has no entry point.
class QD_UNICODE_EXPORT UnableToLoadEncodingLibrary : public EncodingNotLoaded {
 public:
  UnableToLoadEncodingLibrary(const TextEncoding& encoding, const char* library);
  const char* GetLibrary() const { return library_.c_str(); }

 private:
  qd_string library_;
};

// The table library ran but installed no tables for the encoding.
class QD_UNICODE_EXPORT LibraryDoesNotImplementEncoding : public EncodingNotLoaded {
 public:
  LibraryDoesNotImplementEncoding(const TextEncoding& encoding, const char* library);
  const char* GetLibrary() const { return library_.c_str(); }

 private:
  qd_string library_;
};

#endif
