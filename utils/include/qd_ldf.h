// Reader of lexical data files: UTF-8 text, one entry per line. Each call
// yields the next data line as UTF-16, with blank and comment ('#') lines
// skipped, leading spaces, controls and byte-order marks removed, and
// \uXXXX and \UXXXXXXXX escapes decoded.
#ifndef QD_LDF_H
#define QD_LDF_H

#include "qd_char16buf.h"
#include "qd_utils_exception.h"
#include "qd_utils_export.h"

#include <cstdio>

// A \u or \U escape with a digit that is not an ASCII hexadecimal digit.
// Positions count units of the converted line.
class QD_UTILS_EXPORT MalformedUnicodeEscapeException : public QD_Exception {
 public:
  MalformedUnicodeEscapeException(unsigned escape, unsigned offender)
      : escape_(escape), offender_(offender) {}
  ~MalformedUnicodeEscapeException() override;
  const char* what() const override;
  unsigned EscapePosition() const { return escape_; }
  unsigned OffendingPosition() const { return offender_; }

 private:
  unsigned escape_;
  unsigned offender_;
};

class QD_UTILS_EXPORT QD_LexicalDataFile {
 public:
  // A line that is not entirely legal UTF-8.
  class QD_UTILS_EXPORT InvalidUTF8Exception : public QD_Exception {
   public:
    explicit InvalidUTF8Exception(int line);
    ~InvalidUTF8Exception() override;
    const char* what() const override { return message_; }
    int LineNumber() const { return line_; }

   private:
    int line_;
    char message_[48];
  };

  // A data line is cut to this many units less one; its bytes beyond the
  // first kLineBytes - 1 are read and checked but never needed for them.
  enum { kLineUnits = 512, kLineBytes = 2048 };

  // Opens the file; throws QD_FileSystemException with errno when it cannot.
  explicit QD_LexicalDataFile(const char* path);
  ~QD_LexicalDataFile();
  QD_LexicalDataFile(const QD_LexicalDataFile&) = delete;
  QD_LexicalDataFile& operator=(const QD_LexicalDataFile&) = delete;

  // line.length is the buffer's capacity including one unit for the
  // terminator; on return it is the number of units written. The line end
  // stays in the text when it fits. False at the end of the file. Throws
  // InvalidUTF8Exception or MalformedUnicodeEscapeException; the file is
  // then positioned after the offending line.
  bool NextLine(QD_Char16Buf& line);

  // Physical lines read so far.
  unsigned LineNumber() const { return line_number_; }

 private:
  bool ReadPhysicalLine(char* head, size_t& kept, bool& legal);
  // Throws QD_FileSystemException for a read error, after which the file
  // reads as ended.
  [[noreturn]] void Fail();

  std::FILE* file_;
  unsigned line_number_ = 0;
  bool failed_ = false;
};

#endif
