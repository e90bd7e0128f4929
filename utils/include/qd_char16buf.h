// A non-owning view of a UTF-16 buffer: a pointer and a length in units.
// Where a call fills the buffer, the length is its capacity on input and
// the number of units written on output.
#ifndef QD_CHAR16BUF_H
#define QD_CHAR16BUF_H

struct QD_Char16Buf {
  QD_Char16Buf() = default;
  QD_Char16Buf(unsigned short* b, unsigned n) : buffer(b), length(n) {}
  QD_Char16Buf(const QD_Char16Buf&) = default;

  // Copies the units of the other view into this view's buffer, as many as
  // the shorter of the two lengths, and sets the length to that number.
  QD_Char16Buf& operator=(const QD_Char16Buf& other) {
    if (this == &other) return *this;
    unsigned n = other.length < length ? other.length : length;
    for (unsigned i = 0; i < n; ++i) buffer[i] = other.buffer[i];
    length = n;
    return *this;
  }

  unsigned short* buffer = nullptr;
  unsigned length = 0;
};

#endif
