// Splitting a line of UTF-16 units into at most 32 fields at a separator.
// The line end (LF, or CR and LF) ends the last field.
#ifndef QD_FIELDOFFSETS_H
#define QD_FIELDOFFSETS_H

#include "qd_char16buf.h"
#include "qd_utils_export.h"

class QD_UTILS_EXPORT QD_FieldOffsets {
 public:
  enum { kMaxFields = 32 };

  // One field: [begin, end) inside the caller's line, valid while it is.
  struct FieldOffset {
    const unsigned short* begin;
    const unsigned short* end;
    unsigned Length() const { return static_cast<unsigned>(end - begin); }
  };

  QD_FieldOffsets();
  // Splits a zero-terminated text.
  QD_FieldOffsets(const unsigned short* text, unsigned short separator);
  // Splits the line's length units.
  QD_FieldOffsets(const QD_Char16Buf& line, unsigned short separator);

  // Splits again; records beyond the new count keep what they held.
  void Split(const QD_Char16Buf& line, unsigned short separator);

  int Count() const { return count_; }
  // A field outside 0 .. kMaxFields - 1 is empty (null pointers).
  FieldOffset Get(int i) const;

 private:
  void FindOffsets(const unsigned short* begin, const unsigned short* end,
                   unsigned short separator);

  int count_;
  FieldOffset fields_[kMaxFields];
};

#endif
