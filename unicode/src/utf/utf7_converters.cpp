// The UTF-7 decoder and encoder.
//
// The encoder works out each unit's bytes in a scratch area first, with a
// copy of its state, and commits both only when the bytes fit the output
// and the limit; so a unit is never split across calls and a unit that
// does not fit leaves everything as it was.
#include <cstring>

#include "utf7_encoding.h"

namespace {

// RFC 2152's character sets: Set D, and Set O of the optional direct
// characters. Space, tab, carriage return and line feed are direct too.
constexpr const char kSetD[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'(),-./:? \t\r\n";
constexpr const char kSetO[] = "!\"#$%&*;<=>@[]^_`{|}";

struct MustShiftTable {
  unsigned char entries[128];
  constexpr explicit MustShiftTable(bool optionalDirect) : entries() {
    for (unsigned char& e : entries) e = 1;
    for (const char* p = kSetD; *p != 0; ++p) entries[static_cast<unsigned char>(*p)] = 0;
    if (optionalDirect)
      for (const char* p = kSetO; *p != 0; ++p) entries[static_cast<unsigned char>(*p)] = 0;
  }
};

constexpr MustShiftTable mustshiftsafe(false);
constexpr MustShiftTable mustshiftopt(true);

constexpr const char base64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct InverseBase64 {
  signed char values[128];
  constexpr InverseBase64() : values() {
    for (signed char& v : values) v = -1;
    for (int i = 0; i < 64; ++i)
      values[static_cast<unsigned char>(base64[i])] = static_cast<signed char>(i);
  }
};

constexpr InverseBase64 invbase64;

int base64_value(unsigned char b) { return b < 128 ? invbase64.values[b] : -1; }

// The mask of the low n bits of a value held in the top bits of 32.
bool leftover_zero(unsigned int bits, int count) {
  return count == 0 || (bits >> (32 - count)) == 0;
}

} // namespace

// --- decoding ---------------------------------------------------------------

UTF7toWhatever::UTF7toWhatever() = default;
UTF7toWhatever::~UTF7toWhatever() = default;

int UTF7toWhatever::Convert(const char*& in, const char* inEnd, unsigned short*& out,
                            const unsigned short* outEnd, long) {
  while (in < inEnd) {
    unsigned char b = static_cast<unsigned char>(*in);
    if (!inShift_) {
      if (b >= 0x80) {
        ++in;
        return 3;
      }
      if (b == '+') {
        inShift_ = true;
        first_ = true;
        wroteOne_ = false;
        bits_ = 0;
        bitCount_ = 0;
        ++in;
        continue;
      }
      if (out >= outEnd) return 2;
      *out++ = b;
      ++in;
      continue;
    }
    int digit = base64_value(b);
    if (digit >= 0) {
      if (bitCount_ + 6 >= 16 && out >= outEnd) return 2; // this digit completes a unit
      bits_ |= static_cast<unsigned int>(digit) << (26 - bitCount_);
      bitCount_ += 6;
      first_ = false;
      ++in;
      if (bitCount_ >= 16) {
        *out++ = static_cast<unsigned short>(bits_ >> 16);
        bits_ <<= 16;
        bitCount_ -= 16;
        wroteOne_ = true;
      }
      continue;
    }
    if (b == '-') {
      if (first_) { // "+-" stands for "+"
        if (out >= outEnd) return 2;
        *out++ = '+';
      }
      bool broken = !first_ && (!wroteOne_ || !leftover_zero(bits_, bitCount_));
      ++in;
      Reset();
      if (broken) return 3;
      continue;
    }
    // Any other byte ends the sequence; after a problem it is read again
    // outside, except a byte from 0x80, which is a problem of its own.
    bool broken = !wroteOne_ || !leftover_zero(bits_, bitCount_);
    Reset();
    if (b >= 0x80) {
      ++in;
      return 3;
    }
    if (broken) return 3;
  }
  return 1;
}

int UTF7toWhatever::Finish(unsigned short*&, const unsigned short*, long) {
  bool broken = inShift_ && (!wroteOne_ || !leftover_zero(bits_, bitCount_));
  Reset();
  return broken ? 3 : 0;
}

void UTF7toWhatever::Reset() {
  inShift_ = false;
  first_ = false;
  wroteOne_ = false;
  bits_ = 0;
  bitCount_ = 0;
}

// --- encoding ---------------------------------------------------------------

UTF7fromWhatever::UTF7fromWhatever(bool optionalDirect, bool closingDash)
    : closingDash_(closingDash),
      mustShift_(optionalDirect ? mustshiftopt.entries : mustshiftsafe.entries) {}

UTF7fromWhatever::~UTF7fromWhatever() = default;

int UTF7fromWhatever::Convert(const unsigned short*& in, const unsigned short* inEnd, char*& out,
                              const char* outEnd, long limit) {
  while (in < inEnd) {
    unsigned int c = *in;
    bool shift = c > 0x7F || mustShift_[c] != 0;
    char scratch[8];
    int n = 0;
    unsigned int bits = bits_;
    int bitCount = bitCount_;
    bool inShift = inShift_;
    if (!inShift) {
      if (!shift) {
        scratch[n++] = static_cast<char>(c);
      } else {
        scratch[n++] = '+';
        if (c == '+')
          scratch[n++] = '-';
        else
          inShift = true;
      }
    } else if (!shift) {
      if (bitCount > 0) scratch[n++] = base64[bits >> 26];
      if (closingDash_ || base64_value(static_cast<unsigned char>(c)) >= 0 || c == '-')
        scratch[n++] = '-';
      scratch[n++] = static_cast<char>(c);
      bits = 0;
      bitCount = 0;
      inShift = false;
    }
    if (inShift) {
      bits |= c << (16 - bitCount);
      bitCount += 16;
      while (bitCount >= 6) {
        scratch[n++] = base64[bits >> 26];
        bits <<= 6;
        bitCount -= 6;
      }
    }
    if (limit >= 0 && n > limit) return 7;
    if (outEnd - out < n) return 2;
    std::memcpy(out, scratch, static_cast<size_t>(n));
    out += n;
    if (limit >= 0) limit -= n;
    bits_ = bits;
    bitCount_ = bitCount;
    inShift_ = inShift;
    ++in;
  }
  return 1;
}

int UTF7fromWhatever::Finish(char*& out, const char* outEnd, long) {
  if (inShift_) {
    if (outEnd - out < 5) return 2;
    if (bitCount_ > 0) *out++ = base64[bits_ >> 26];
    if (closingDash_) *out++ = '-';
  }
  Reset();
  return 0;
}

void UTF7fromWhatever::Reset() {
  BlockConverter_16_to_8::Reset();
  bits_ = 0;
  bitCount_ = 0;
  inShift_ = false;
}
