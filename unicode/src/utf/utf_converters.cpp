// The transcoders between UTF-16 and UTF-32. Both ignore the output limit.
// Each first takes the run of input that needs no care (units that are not
// surrogates, whole pairs; values of the Basic Multilingual Plane) as far as
// input and room allow, then one careful step for what stopped it. From
// UTF-16, an unpaired surrogate is a problem whether it is high or low: the
// low one is consumed and reported (3) as a broken pair is, so that the
// behaviour decides what it becomes (by default U+FFFD).
#include "qd_surrogates.h"
#include "utf/utf16_units.h"
#include "utf_encodings.h"

namespace {

using qd::unicode::internal::WriteUnits;

bool is_high(unsigned int u) { return u >= 0xD800 && u <= 0xDBFF; }

bool is_low(unsigned int u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace

int UTF16ToUTF32Converter::Convert(const unsigned short*& in, const unsigned short* inEnd,
                                   unsigned int*& out, const unsigned int* outEnd, long) {
  while (in < inEnd) {
    if (pendingHigh_ == 0) {
      const unsigned short* p = in;
      unsigned int* o = out;
      // Eight units at a time while none of them is a surrogate.
      while (inEnd - p >= 8 && outEnd - o >= 8) {
        bool surrogate = false;
        const unsigned short mask = passLoneLow_ ? 0xFC00 : 0xF800;
        for (int k = 0; k < 8; ++k) surrogate |= (p[k] & mask) == 0xD800;
        if (surrogate) break;
        for (int k = 0; k < 8; ++k) o[k] = p[k];
        p += 8;
        o += 8;
      }
      while (p < inEnd && o < outEnd) {
        unsigned int u = *p;
        if (!is_high(u) && (!is_low(u) || passLoneLow_)) {
          *o++ = u;
          ++p;
        } else if (is_high(u) && inEnd - p >= 2 && is_low(p[1])) {
          *o++ = ((u - 0xD800u) << 10) + (p[1] - 0xDC00u) + 0x10000u;
          p += 2;
        } else {
          break;
        }
      }
      in = p;
      out = o;
      if (in == inEnd) break;
    }
    if (out >= outEnd) return 2;
    unsigned short u = *in;
    if (pendingHigh_ != 0) {
      unsigned short high = pendingHigh_;
      pendingHigh_ = 0;
      if (!is_low(u)) return 3; // the broken pair is the problem; u is read again
      ++in;
      *out++ = qd_utf16c_to_utf32c(high, u);
      continue;
    }
    ++in;
    if (is_high(u))
      pendingHigh_ = u;
    else if (is_low(u) && !passLoneLow_)
      return 3; // a low surrogate without a high one, consumed
    else
      *out++ = u;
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
    long ahead = inEnd - in;
    long space = outEnd - out;
    // With room for two units per value, every value fits: supplementary
    // ones (as in text mixing rare ideographs or emoji into common ones)
    // are taken in the same run.
    long sure = space / 2;
    if (sure > 0) {
      const unsigned int* stop = in + (ahead < sure ? ahead : sure);
      const unsigned int* p = in;
      unsigned short* o = out;
      while (p < stop) {
        // Eight values at a time: copied when all of them fit one unit,
        // else each written as below.
        if (stop - p >= 8) {
          unsigned int all = 0;
          for (int k = 0; k < 8; ++k) all |= p[k];
          if (all <= 0xFFFF) {
            for (int k = 0; k < 8; ++k) o[k] = static_cast<unsigned short>(p[k]);
            p += 8;
            o += 8;
            continue;
          }
          if (all <= 0x10FFFF) {
            for (int k = 0; k < 8; ++k) o = WriteUnits(p[k], o);
            p += 8;
            continue;
          }
        }
        unsigned int v = *p;
        if (v > 0x10FFFF) {
          in = p + 1;
          out = o;
          return 3;
        }
        o = WriteUnits(v, o);
        ++p;
      }
      in = p;
      out = o;
      continue;
    }
    const unsigned int* stop = in + (ahead < space ? ahead : space);
    const unsigned int* p = in;
    unsigned short* o = out;
    while (p < stop && *p <= 0xFFFF) *o++ = static_cast<unsigned short>(*p++);
    in = p;
    out = o;
    if (in == inEnd) break;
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
