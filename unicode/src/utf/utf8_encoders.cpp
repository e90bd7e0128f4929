// The UTF-8 encoders. A character's bytes are written whole or not at all:
// when they do not fit the output (2) or the limit (7) the unit that would
// complete it stays unconsumed, and a pending high surrogate stays pending.
// Runs of ASCII are copied without the per-character checks when there is
// no limit.
#include "utf/utf8_tables.h"
#include "utf8_encoding.h"

using namespace qd::unicode::internal;

namespace {

template <class In>
void copy_ascii(const In*& in, const In* inEnd, char*& out, const char* outEnd) {
  long n = inEnd - in;
  long room = outEnd - out;
  const In* stop = in + (n < room ? n : room);
  while (in < stop && *in < 0x80) *out++ = static_cast<char>(*in++);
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
    } else if (unit < 0x80 && limit < 0) {
      copy_ascii(in, inEnd, out, outEnd);
      if (out >= outEnd && in < inEnd) return 2;
      continue;
    } else if (pairSurrogates_ && unit >= 0xD800 && unit <= 0xDBFF) {
      pendingHigh_ = static_cast<unsigned short>(unit);
      ++in;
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
    unsigned int value = *in;
    if (value < 0x80 && limit < 0) {
      copy_ascii(in, inEnd, out, outEnd);
      if (out >= outEnd && in < inEnd) return 2;
      continue;
    }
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
