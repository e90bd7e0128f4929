// The transcoders between UTF-16 and UTF-32. Both ignore the output limit.
#include "qd_surrogates.h"
#include "utf_encodings.h"

int UTF16ToUTF32Converter::Convert(const unsigned short*& in, const unsigned short* inEnd,
                                   unsigned int*& out, const unsigned int* outEnd, long) {
  while (in < inEnd) {
    if (out >= outEnd) return 2;
    unsigned short u = *in;
    if (pendingHigh_ != 0) {
      unsigned short high = pendingHigh_;
      pendingHigh_ = 0;
      if (!qd_is_low_surrogate(u)) return 3; // the broken pair is the problem; u is read again
      ++in;
      *out++ = qd_utf16c_to_utf32c(high, u);
      continue;
    }
    ++in;
    if (qd_is_high_surrogate(u))
      pendingHigh_ = u;
    else
      *out++ = u; // a lone low surrogate passes through as its value
  }
  return 1;
}

int UTF16ToUTF32Converter::Finish(unsigned int*& out, const unsigned int* outEnd, long) {
  bool pending = pendingHigh_ != 0;
  pendingHigh_ = 0;
  if (pending) return 3;
  return out < outEnd ? 0 : 2;
}

void UTF16ToUTF32Converter::Reset() { pendingHigh_ = 0; }

int UTF32ToUTF16Converter::Convert(const unsigned int*& in, const unsigned int* inEnd,
                                   unsigned short*& out, const unsigned short* outEnd, long) {
  while (in < inEnd) {
    unsigned int v = *in;
    if (v > 0x10FFFF) {
      ++in;
      return 3;
    }
    long room = outEnd - out;
    if (v <= 0xFFFF) {
      if (room < 1) return 2;
      *out++ = static_cast<unsigned short>(v);
    } else {
      if (room < 2) return 2; // the value stays unconsumed
      *out++ = qd_utf32c_to_high_utf16c(v);
      *out++ = qd_utf32c_to_low_utf16c(v);
    }
    ++in;
  }
  return 1;
}

int UTF32ToUTF16Converter::Finish(unsigned short*&, const unsigned short*, long) {
  Reset();
  return 0;
}

void UTF32ToUTF16Converter::Reset() {}
