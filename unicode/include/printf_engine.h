// The wide printf engine: formats a printf-style format of 16-bit or 32-bit
// units with a variable argument list into a sink of the same width.
//
// Text, %s, %c and %n are handled here; every numeric directive (d i o u x X
// p e f g E G F a A and %%) is rebuilt as a narrow directive and formatted by
// the C library, so flags, width, precision, stars and the length modifiers
// hh h l ll L z j t take effect as there. Each directive takes exactly the
// arguments its letters call for. %s takes a string of the engine's unit
// width whatever its length modifier; a negative width from a star does not
// pad %s or %c; %S and %C, and any unknown letter, are dropped without taking
// an argument.
#ifndef QD_UNICODE_PRINTF_ENGINE_H
#define QD_UNICODE_PRINTF_ENGINE_H

#include <cstdarg>

#include "qd_unicode_export.h"

class Char16Sink;
class Char32Sink;

class QD_UNICODE_EXPORT PrintfEngine {
 public:
  PrintfEngine() = default;

  // The number of units written (what %n stores), or -1 when a width,
  // precision or the total does not fit an int.
  int operator()(Char16Sink& sink, const unsigned short* format, va_list args);
  int operator()(Char32Sink& sink, const unsigned int* format, va_list args);

  // Writes [begin, end) padded with spaces to the current directive's
  // width; the number of units written.
  int PadBuffer(Char16Sink& sink, const unsigned short* begin, const unsigned short* end);
  int PadBuffer(Char32Sink& sink, const unsigned int* begin, const unsigned int* end);
  // Puts [begin, end) when it is not empty; its length.
  int OutputBuffer(Char16Sink& sink, const unsigned short* begin, const unsigned short* end);
  int OutputBuffer(Char32Sink& sink, const unsigned int* begin, const unsigned int* end);

  // State of the directive being read.
  enum Justification { kRight = 0, kLeft = 1, kZeroFill = 2 };
  enum Sign { kNoSign = 0, kPlus = 1, kSpace = 2 };
  enum Length { kNone = 0, kLong, kShort, kLongDouble, kLongLong, kChar, kSize, kIntMax, kPtrDiff };

 private:
  template <class Sink, class T>
  friend class PrintfRun;

  int justification_ = kRight;
  int sign_ = kNoSign;
  bool alternate_ = false;
  int width_ = -1;
  int precision_ = -1;
  int length_ = kNone;
};

// Writes count copies of unit in Put calls of at most 64 units; nothing when
// count is 0 or negative.
QD_UNICODE_EXPORT void qd_PadForPrintf(Char16Sink& sink, int count, unsigned short unit);
QD_UNICODE_EXPORT void qd_PadForPrintf(Char32Sink& sink, int count, unsigned int unit);

#endif
