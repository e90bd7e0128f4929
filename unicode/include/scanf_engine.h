// The wide scanf engine: reads a scanf-style format of 16-bit or 32-bit
// units and stores the fields it recognises in its input through the
// caller's pointers.
//
// Directives: %d %u %i %x %X %o %p, the floating conversions %e %f %g %E %F
// %G %a %A (decimal forms only: no infinity, NaN or hexadecimal floats),
// %c %s %[set] (no ranges: '-' is a member), %n and %%, with '*', a decimal
// width and one length letter of h, l, L. An unknown conversion letter
// fails the directive. The engine bounds %s, %[ and %c by the width alone:
// without one the caller's array must hold the longest field of the input.
//
// The result is the number of values stored; a field that fails ends the
// call, with -1 when nothing was stored before it. A literal of the format
// that does not match ends the call with the number stored.
#ifndef QD_UNICODE_SCANF_ENGINE_H
#define QD_UNICODE_SCANF_ENGINE_H

#include <climits>
#include <cstdarg>

#include "qd_unicode_export.h"

class QD_UNICODE_EXPORT ScanfEngine {
 public:
  // The engine's input. get() gives the next unit or -1 at the end;
  // unget(u) gives the last unit back (u = -1 only takes back the count).
  // The count is the number of units consumed: every get adds one, the end
  // report included, every unget takes one away.
  class QD_UNICODE_EXPORT Reader {
   public:
    virtual ~Reader();
    virtual long get() = 0;
    virtual void unget(long unit) = 0;
    int count() const { return count_; }

   protected:
    int count_ = 0;
  };

  // Readers over zero-terminated texts; the zero is the end.
  class QD_UNICODE_EXPORT StringReader : public Reader {
   public:
    explicit StringReader(const unsigned short* text) : position_(text) {}
    long get() override;
    void unget(long unit) override;

   private:
    const unsigned short* position_;
  };

  class QD_UNICODE_EXPORT String32Reader : public Reader {
   public:
    explicit String32Reader(const unsigned int* text) : position_(text) {}
    long get() override;
    void unget(long unit) override;

   private:
    const unsigned int* position_;
  };

  ScanfEngine() = default;
  ScanfEngine(const ScanfEngine&) = delete;
  ScanfEngine& operator=(const ScanfEngine&) = delete;

  int operator()(Reader& reader, const unsigned short* format, va_list args);
  int operator()(Reader& reader, const unsigned int* format, va_list args);

 private:
  template <class T>
  friend class ScanfRun;

  char length_ = 0;       // 0, 'h', 'l', 'L', or 'p' for %p
  int width_ = INT_MAX;   // what is left of the field's width
  bool assign_ = true;    // false under '*'
  bool assigned_ = false; // the directive stored a value
  int stored_ = 0;
};

#endif
