// Code-point iterator over UTF-8 bytes that never stops on bad input: every
// byte that does not start a whole, legal sequence yields U+FFFD and the
// iterator moves on by one byte.
#ifndef QD_UTF8_ITERATOR_H
#define QD_UTF8_ITERATOR_H

#include "qd_utils_export.h"

class QD_UTILS_EXPORT QD_UTF8Iterator {
 public:
  QD_UTF8Iterator(const unsigned char* data, unsigned length);
  virtual ~QD_UTF8Iterator();

  // The next code point, or 0 at the end. A zero byte in the data also gives
  // 0: callers that must tell them apart compare the position with the end.
  virtual unsigned Next();

 protected:
  // Sequence length announced by a lead byte: 1 below 80, else 2 when bit 20
  // is clear, else 3 when bit 10 is clear, else 4.
  static unsigned offset(const unsigned char* p);
  // The legality rules of qd_isLegalUTF8Sequence for a sequence of `length`
  // bytes (1 to 4) that lies wholly inside the data.
  static bool isLegalUTF8(const unsigned char* p, unsigned length);

  const unsigned char* current_;
  const unsigned char* end_;
};

#endif
