// Result codes shared by every library of the suite, and the fixed-size text
// buffer that objects keep as their last error.
#ifndef QD_ERROR_STRING_H
#define QD_ERROR_STRING_H

#include "qd_utils_export.h"

// Positive codes report normal outcomes, negative codes errors.
enum QD_ResultCode {
  QD_RESULT_OK = 1,
  QD_RESULT_NO_MORE_DATA = 2,
  QD_RESULT_WANT_MORE_DATA = 3,
  QD_RESULT_UNSPECIFIED = -1,
  QD_RESULT_BUFFER_TRUNCATED = -2,
  QD_RESULT_INTERNAL = -3,
  QD_RESULT_UNIMPLEMENTED = -4,
  QD_RESULT_INVALID_INSTANCE = -50,
  QD_RESULT_INVALID_ARGUMENT = -51,
  QD_RESULT_INVALID_FILE_FORMAT = -52,
  QD_RESULT_SYSTEM_ERROR = -100,
  QD_RESULT_OUT_OF_MEMORY = -101,
  QD_RESULT_FILE_NOT_FOUND = -102,
  QD_RESULT_PERMISSION_DENIED = -103,
  QD_RESULT_DATUM_NOT_FOUND = -156,
  QD_RESULT_DATA_GENERATION_INCOMPATIBLE = -157,
  QD_RESULT_FILE_OPEN_FAILED = -158,
  QD_RESULT_FILE_IO_FAILED = -159,
  QD_RESULT_INTERNAL_ERROR_SPACE_START = -10000
};

class QD_UTILS_EXPORT QD_ErrorString {
 public:
  enum { kSize = 1024 };

  QD_ErrorString() { text_[0] = 0; }

  // A null or empty text leaves the current one; longer texts are cut to
  // kSize - 1 characters.
  void Set(const unsigned char* text);
  void Set(const char* text) { Set(reinterpret_cast<const unsigned char*>(text)); }
  const unsigned char* Get() const { return text_; }
  void Clear() { text_[0] = 0; }
  // The name of a result code, or "QD result code N" for unnamed values.
  void SetFromResultCode(int code);

 private:
  unsigned char text_[kSize];
};

#endif
