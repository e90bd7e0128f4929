// Two-byte units in a byte order. The decoder keeps an odd byte for the next
// call and tests the first unit of a stream for a byte-order mark, which
// sets the order for the rest of the stream.
#include "byte_order_variations.h"

UCS2toWhatever::UCS2toWhatever(bool bigEndian)
    : configuredBigEndian_(bigEndian), bigEndian_(bigEndian) {}

UCS2toWhatever::~UCS2toWhatever() = default;

int UCS2toWhatever::Convert(const char*& in, const char* inEnd, unsigned short*& out,
                            const unsigned short* outEnd, long) {
  while (in < inEnd) {
    unsigned char b = static_cast<unsigned char>(*in);
    if (!bytePending_) {
      pendingByte_ = b;
      bytePending_ = true;
      ++in;
      continue;
    }
    // This byte completes a unit: it waits unless the unit has room.
    if (out >= outEnd) return 2;
    ++in;
    bytePending_ = false;
    unsigned char a = pendingByte_;
    if (atStart_) {
      atStart_ = false;
      if ((a == 0xFE && b == 0xFF) || (a == 0xFF && b == 0xFE)) {
        bigEndian_ = a == 0xFE;
        *out++ = 0xFEFF;
        continue;
      }
    }
    *out++ = static_cast<unsigned short>(bigEndian_ ? (a << 8 | b) : (b << 8 | a));
  }
  return 1;
}

int UCS2toWhatever::Finish(unsigned short*&, const unsigned short*, long) {
  bool odd = bytePending_;
  Reset();
  return odd ? 3 : 0;
}

void UCS2toWhatever::Reset() {
  bigEndian_ = configuredBigEndian_;
  bytePending_ = false;
  pendingByte_ = 0;
  atStart_ = true;
}

UCS2fromWhatever::UCS2fromWhatever(bool bigEndian) : bigEndian_(bigEndian) {}

UCS2fromWhatever::~UCS2fromWhatever() = default;

int UCS2fromWhatever::Convert(const unsigned short*& in, const unsigned short* inEnd, char*& out,
                              const char* outEnd, long limit) {
  while (in < inEnd) {
    if (limit >= 0 && limit < 2) return 7;
    if (outEnd - out < 2) return 2;
    if (limit >= 0) limit -= 2;
    unsigned short unit = *in++;
    char high = static_cast<char>(unit >> 8);
    char low = static_cast<char>(unit & 0xFF);
    *out++ = bigEndian_ ? high : low;
    *out++ = bigEndian_ ? low : high;
  }
  return 1;
}

int UCS2fromWhatever::Finish(char*&, const char*, long) { return 0; }

void UCS2fromWhatever::Reset() { BlockConverter_16_to_8::Reset(); }
