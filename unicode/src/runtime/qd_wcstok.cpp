// Tokenizing with a position kept per thread: two threads tokenize
// independently, one thread one text at a time.
#include "qd_wide_string.h"
#include "runtime/qd_per_thread.h"

extern "C" unsigned short* qd_wcstok_16(unsigned short* s, const unsigned short* delimiters) {
  void** cell = QDUnicodePerThread::get();
  if (cell == nullptr) return nullptr;
  if (s == nullptr) s = static_cast<unsigned short*>(*cell);
  if (s == nullptr) return nullptr;
  s += qd_wcsspn_16(s, delimiters);
  if (*s == 0) return nullptr; // the cell is left as it was
  unsigned short* token = s;
  s += qd_wcscspn_16(s, delimiters);
  if (*s == 0) {
    *cell = nullptr;
  } else {
    *s = 0;
    *cell = s + 1;
  }
  return token;
}
