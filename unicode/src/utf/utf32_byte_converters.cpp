// Four-byte units in a byte order. The decoder gathers up to three bytes
// across calls and tests the first unit of a stream for a byte-order mark;
// neither direction examines the values.
#include "byte_order_variations.h"

UTF32toWhatever::UTF32toWhatever(bool bigEndian)
    : configuredBigEndian_(bigEndian), bigEndian_(bigEndian) {}

UTF32toWhatever::~UTF32toWhatever() = default;

int UTF32toWhatever::Convert(const char*& in, const char* inEnd, unsigned int*& out,
                             const unsigned int* outEnd, long) {
  while (in < inEnd) {
    // Room is tested before a byte is taken, even one that would only be gathered, so a return of
    // 2 leaves that byte unread.
    if (out >= outEnd) return 2;
    unsigned char b = static_cast<unsigned char>(*in++);
    if (gathered_ < 3) {
      bytes_[gathered_++] = b;
      continue;
    }
    // The fourth byte stays in b, and the three in bytes_ remain readable through v after the
    // count is cleared.
    gathered_ = 0;
    const unsigned char* v = bytes_;
    if (atStart_) {
      atStart_ = false;
      // FF FE 00 00 selects little-endian and 00 00 FE FF big-endian, whatever was configured. The
      // mark itself is still written, as 0xFEFF.
      bool big = v[0] == 0x00 && v[1] == 0x00 && v[2] == 0xFE && b == 0xFF;
      bool little = v[0] == 0xFF && v[1] == 0xFE && v[2] == 0x00 && b == 0x00;
      if (big || little) {
        bigEndian_ = big;
        *out++ = 0xFEFF;
        continue;
      }
    }
    *out++ = bigEndian_ ? (unsigned(v[0]) << 24 | unsigned(v[1]) << 16 | unsigned(v[2]) << 8 | b)
                        : (unsigned(b) << 24 | unsigned(v[2]) << 16 | unsigned(v[1]) << 8 | v[0]);
  }
  return 1;
}

int UTF32toWhatever::Finish(unsigned int*&, const unsigned int*, long) {
  // Read before Reset clears the count: one to three bytes left over make the result 3.
  bool partial = gathered_ != 0;
  Reset();
  return partial ? 3 : 0;
}

void UTF32toWhatever::Reset() {
  // A mark may have changed bigEndian_, so the next stream must start from the configured order
  // again.
  bigEndian_ = configuredBigEndian_;
  gathered_ = 0;
  atStart_ = true;
}

UTF32fromWhatever::UTF32fromWhatever(bool bigEndian) : bigEndian_(bigEndian) {}

UTF32fromWhatever::~UTF32fromWhatever() = default;

int UTF32fromWhatever::Convert(const unsigned int*& in, const unsigned int* inEnd, char*& out,
                               const char* outEnd, long limit) {
  while (in < inEnd) {
    // A negative limit means none. Both tests precede the read, so a refused unit stays in the
    // input whole.
    if (limit >= 0 && limit < 4) return 7;
    if (outEnd - out < 4) return 2;
    if (limit >= 0) limit -= 4;
    unsigned int value = *in++;
    for (int i = 0; i < 4; ++i) {
      // For 0x0001F600, big-endian shifts of 24, 16, 8, 0 give 00 01 F6 00; little-endian gives 00
      // F6 01 00.
      int shift = bigEndian_ ? 24 - 8 * i : 8 * i;
      *out++ = static_cast<char>((value >> shift) & 0xFF);
    }
  }
  return 1;
}

int UTF32fromWhatever::Finish(char*&, const char*, long) {
  Reset();
  return 0;
}

void UTF32fromWhatever::Reset() { BlockConverter_32_to_8::Reset(); }
