// The C library's stdio reading calls over the library's sources: one unit
// of push-back, fgetc, ungetc, fgets, gets and an end-of-file test, for
// byte, 16-bit and 32-bit sources. The source is not owned.
//
// gets(buffer, size) stores at most size - 1 units; a size of -1 means no
// bound, and is for callers that know the line fits.
#ifndef QD_UNICODE_STDIO_SOURCES_H
#define QD_UNICODE_STDIO_SOURCES_H

#include "qd_unicode_export.h"

class CharSource;
class Char16Source;
class Char32Source;

template <class Source, class Unit, class Value>
class QD_UNICODE_EXPORT StdioSourceBase {
 public:
  explicit StdioSourceBase(Source& source) : source_(&source) {}

  // The next unit (a byte as 0-255), or -1 at the end.
  Value fgetc();
  // Pushes u back; -1 when a unit is already pushed back.
  Value ungetc(Value unit);
  // A line with its line feed, cut to size - 1 units and terminated; null
  // when size is below 2 or nothing was read.
  Unit* fgets(Unit* buffer, int size);
  // A line without its line feed, terminated; null when no line feed ended
  // it and nothing was stored, or when size is 0 or below -1.
  Unit* gets(Unit* buffer, int size);
  bool feof_();

 private:
  Source* source_;
  Value pushed_ = -1;
};

extern template class StdioSourceBase<CharSource, char, int>;
extern template class StdioSourceBase<Char16Source, unsigned short, long>;
extern template class StdioSourceBase<Char32Source, unsigned int, long>;

class QD_UNICODE_EXPORT StdioSource : public StdioSourceBase<CharSource, char, int> {
 public:
  explicit StdioSource(CharSource& source) : StdioSourceBase(source) {}
};

class QD_UNICODE_EXPORT Stdio16Source : public StdioSourceBase<Char16Source, unsigned short, long> {
 public:
  explicit Stdio16Source(Char16Source& source) : StdioSourceBase(source) {}
};

class QD_UNICODE_EXPORT Stdio32Source : public StdioSourceBase<Char32Source, unsigned int, long> {
 public:
  explicit Stdio32Source(Char32Source& source) : StdioSourceBase(source) {}
};

#endif
