// The UTF-8 encoders. A character's bytes are written whole or not at all:
// when they do not fit the output (2) or the limit (7) the unit that would
// complete it stays unconsumed, and a pending high surrogate stays pending.
//
// While the output and the limit leave four bytes per input unit, characters
// are written without those checks (the fast path); it stops in front of
// anything that needs more care (a value above U+10FFFF, a high surrogate
// whose low half is not the next unit, a low surrogate without a high one)
// and the careful step takes over.
//
// With pairing, UTF-16 is read as the UTF-16 encoding reads it on its way to
// code points: an unpaired surrogate, high or low, is a problem, so that the
// converter from UTF-16 and the road through code points agree. Without
// pairing (Unicode 1.1, which knows no surrogates) every unit is a value.
#include <cstdint>
#include <cstring>

#include "utf/utf16_to_utf8_run.h"
#include "utf/utf8_tables.h"
#include "utf8_encoding.h"

using namespace qd::unicode::internal;

namespace {

// How many units may be encoded before the room and the limit must be
// checked again: no character takes more than four bytes, nor does
// put_fast store more. Null when not even one unit may.
template <class In>
const In* fast_stop(const In* in, const In* inEnd, const char* out, const char* outEnd,
                    long limit) {
  long n = inEnd - in;
  long room = (outEnd - out) / 4;
  if (limit >= 0 && limit / 4 < room) room = limit / 4;
  return room > 0 ? in + (n < room ? n : room) : nullptr;
}

// Writes value (at most U+10FFFF): a store of two or four bytes for the
// longer forms, which needs room for four.
inline void put_fast(char*& out, unsigned int v) {
  if (v < 0x80) {
    *out++ = static_cast<char>(v);
  } else if (v < 0x800) {
    std::uint16_t word = static_cast<std::uint16_t>((0xC0 | v >> 6) | (0x80 | (v & 0x3F)) << 8);
    std::memcpy(out, &word, 2); // the bytes in order on a little-endian host
    out += 2;
  } else if (v < 0x10000) {
    std::uint32_t word =
        (0xE0 | v >> 12) | (0x80 | (v >> 6 & 0x3F)) << 8 | (0x80 | (v & 0x3F)) << 16;
    std::memcpy(out, &word, 4); // the fourth byte is overwritten by what follows
    out += 3;
  } else {
    std::uint32_t word = (0xF0 | v >> 18) | (0x80 | (v >> 12 & 0x3F)) << 8 |
                         (0x80 | (v >> 6 & 0x3F)) << 16 | (0x80u | (v & 0x3F)) << 24;
    std::memcpy(out, &word, 4);
    out += 4;
  }
}

// Code points (at most U+10FFFF; surrogate values too) up to stop. The
// cursors are copied into locals: a store of a byte could otherwise alias
// them and force them through memory on every character.
void encode_values(const unsigned int*& input, const unsigned int* stop, char*& output) {
  const unsigned int* in = input;
  char* out = output;
  while (in < stop && *in <= 0x10FFFF) put_fast(out, *in++);
  input = in;
  output = out;
}

// 16-bit units up to stop; a pair is taken whole when both halves are
// there (its four bytes fit the room of two units). When pairing, an
// unpaired surrogate, high or low, stops it.
void encode_units(const unsigned short*& input, const unsigned short* stop,
                  const unsigned short* inEnd, char*& output, bool pairSurrogates) {
  const unsigned short* in = input;
  char* out = output;
  while (in < stop) {
    unsigned int u = *in;
    if (u < 0xD800 || u > 0xDFFF || !pairSurrogates) {
      put_fast(out, u);
      ++in;
      continue;
    }
    if (u > 0xDBFF || inEnd - in < 2 || in[1] < 0xDC00 || in[1] > 0xDFFF) break;
    put_fast(out, ((u - 0xD800u) << 10) + (in[1] - 0xDC00u) + 0x10000u);
    in += 2;
  }
  input = in;
  output = out;
}

// Writes one character if it fits; the result for the caller, 0 when
// written.
int put(unsigned int value, char*& out, const char* outEnd, long& limit) {
  int length = UTF8Length(value);
  if (limit >= 0 && length > limit) return 7;
  if (outEnd - out < length) return 2;
  if (limit >= 0) limit -= length;
  PutUTF8(out, value, length);
  return 0;
}

} // namespace

UTF16ToUTF8::UTF16ToUTF8(bool pairSurrogates) : pairSurrogates_(pairSurrogates) {}

UTF16ToUTF8::~UTF16ToUTF8() = default;

int UTF16ToUTF8::Convert(const unsigned short*& in, const unsigned short* inEnd, char*& out,
                         const char* outEnd, long limit) {
  while (in < inEnd) {
    unsigned int unit = *in;
    unsigned int value = unit;
    if (pendingHigh_ != 0) {
      if (unit < 0xDC00 || unit > 0xDFFF) {
        pendingHigh_ = 0; // the broken pair is the problem; this unit comes next
        return 6;
      }
      value = ((pendingHigh_ - 0xD800u) << 10) + (unit - 0xDC00u) + 0x10000u;
    } else if (const unsigned short* stop = fast_stop(in, inEnd, out, outEnd, limit)) {
      const unsigned short* before = in;
      char* written = out;
      // Paired text takes the clean-run encoder (eight units at a time where
      // the processor can); it stops in front of a pair that stop cuts, which
      // the careful step below then takes.
      if (!pairSurrogates_ || !EncodeCleanUTF16Vector(in, stop, out, out + 4 * (stop - in)))
        encode_units(in, stop, inEnd, out, pairSurrogates_);
      if (limit >= 0) limit -= out - written;
      if (in != before) continue;
    }
    if (pendingHigh_ == 0 && pairSurrogates_ && unit >= 0xD800 && unit <= 0xDFFF) {
      ++in;
      if (unit >= 0xDC00) return 3; // a low surrogate without a high one, consumed
      pendingHigh_ = static_cast<unsigned short>(unit);
      continue;
    }
    int r = put(value, out, outEnd, limit);
    if (r != 0) return r;
    pendingHigh_ = 0;
    ++in;
  }
  return 1;
}

int UTF16ToUTF8::Finish(char*&, const char*, long) {
  bool pending = pendingHigh_ != 0;
  Reset();
  return pending ? 3 : 0;
}

void UTF16ToUTF8::Reset() {
  BlockConverter_16_to_8::Reset();
  pendingHigh_ = 0;
}

UTF32ToUTF8::UTF32ToUTF8() = default;
UTF32ToUTF8::~UTF32ToUTF8() = default;

int UTF32ToUTF8::Convert(const unsigned int*& in, const unsigned int* inEnd, char*& out,
                         const char* outEnd, long limit) {
  while (in < inEnd) {
    if (const unsigned int* stop = fast_stop(in, inEnd, out, outEnd, limit)) {
      const unsigned int* before = in;
      char* written = out;
      encode_values(in, stop, out);
      if (limit >= 0) limit -= out - written;
      if (in != before) continue;
    }
    unsigned int value = *in;
    if (value > 0x10FFFF) {
      ++in;
      return 3;
    }
    int r = put(value, out, outEnd, limit);
    if (r != 0) return r;
    ++in;
  }
  return 1;
}

int UTF32ToUTF8::Finish(char*&, const char*, long) {
  Reset();
  return 0;
}

void UTF32ToUTF8::Reset() { BlockConverter_32_to_8::Reset(); }

void qd::unicode::internal::EncodeCleanUTF16Scalar(const unsigned short*& in,
                                                   const unsigned short* inEnd, char*& out,
                                                   const char* outEnd) {
  if (const unsigned short* stop = fast_stop(in, inEnd, out, outEnd, -1))
    encode_units(in, stop, inEnd, out, true);
}

void qd::unicode::internal::EncodeUTF16Units(const unsigned short*& in, const unsigned short* stop,
                                             const unsigned short* inEnd, char*& out) {
  encode_units(in, stop, inEnd, out, true);
}
