// The UTF-8 decoders. One loop serves both output widths.
//
// Between sequences a run of ASCII bytes is copied eight at a time, and a
// sequence that lies whole in the input is checked and decoded at once. A
// sequence cut by the end of the input is gathered a byte at a time across
// calls. Each byte is checked against the place it takes (FitsAt), so that
// a rejected sequence ends at the first byte that cannot continue it: that
// byte stays unconsumed and starts what follows.
#include <cstdint>
#include <cstring>

#include "utf/utf8_tables.h"
#include "utf8_encoding.h"

using namespace qd::unicode::internal;

namespace {

struct ToUTF32Units {
  static int Units(unsigned int) { return 1; }
  static void Put(unsigned int*& out, unsigned int value) { *out++ = value; }
};

struct ToUTF16Units {
  static int Units(unsigned int value) { return value > 0xFFFF ? 2 : 1; }
  static void Put(unsigned short*& out, unsigned int value) {
    if (value <= 0xFFFF) {
      *out++ = static_cast<unsigned short>(value);
      return;
    }
    value -= 0x10000;
    out[0] = static_cast<unsigned short>(0xD800 + (value >> 10));
    out[1] = static_cast<unsigned short>(0xDC00 + (value & 0x3FF));
    out += 2;
  }
};

// Copies ASCII bytes while there are input and room; stops at the first
// other byte.
template <class Out>
void copy_ascii(const unsigned char*& in, const unsigned char* inEnd, Out*& out,
                const Out* outEnd) {
  std::size_t n = static_cast<std::size_t>(inEnd - in);
  std::size_t room = static_cast<std::size_t>(outEnd - out);
  const unsigned char* stop = in + (n < room ? n : room);
  while (stop - in >= 8) {
    std::uint64_t word;
    std::memcpy(&word, in, 8);
    if ((word & 0x8080808080808080ull) != 0) break;
    for (int k = 0; k < 8; ++k) out[k] = in[k];
    in += 8;
    out += 8;
  }
  while (in < stop && *in < 0x80) *out++ = *in++;
}

template <class Writer, class Out>
int decode(UTF8DecoderState& s, const char*& input, const char* inputEnd, Out*& out,
           const Out* outEnd) {
  const auto* in = reinterpret_cast<const unsigned char*>(input);
  const auto* const inEnd = reinterpret_cast<const unsigned char*>(inputEnd);
  int result = 1;
  while (in < inEnd) {
    if (out >= outEnd) {
      result = 2;
      break;
    }
    unsigned char b = *in;
    if (s.gathered == 0) {
      if (b < 0x80) {
        copy_ascii(in, inEnd, out, outEnd);
        continue;
      }
      if (!IsLeadByte(b)) { // a trailing byte, C0, C1 or F5 to FF: rejected alone
        ++in;
        result = 3;
        break;
      }
      int trailing = kBytesFromUTF8[b];
      if (inEnd - in > trailing) { // the whole sequence is here
        int k = 1;
        while (k <= trailing && FitsAt(b, k, in[k])) ++k;
        if (k <= trailing) {
          in += k; // the lead and the trailing bytes that fit
          result = 3;
          break;
        }
        unsigned int value = SequenceValue(in, trailing);
        if (value != 0xFEFF) {
          if (outEnd - out < Writer::Units(value)) {
            result = 2;
            break;
          }
          Writer::Put(out, value);
        }
        in += trailing + 1;
        continue;
      }
      s.trailing = trailing;
      s.bytes[0] = b;
      s.gathered = 1;
      ++in;
      continue;
    }
    // A trailing byte of a sequence begun before.
    if (!FitsAt(s.bytes[0], s.gathered, b)) {
      s.gathered = 0; // the bytes gathered so far are the rejected part
      result = 3;
      break;
    }
    s.bytes[s.gathered] = b;
    if (s.gathered < s.trailing) {
      ++s.gathered;
      ++in;
      continue;
    }
    unsigned int value = SequenceValue(s.bytes, s.trailing);
    if (value != 0xFEFF) {
      if (outEnd - out < Writer::Units(value)) {
        result = 2; // the last byte waits, the state is as before it
        break;
      }
      Writer::Put(out, value);
    }
    s.gathered = 0;
    ++in;
  }
  input = reinterpret_cast<const char*>(in);
  return result;
}

int finish(UTF8DecoderState& s) {
  bool unfinished = s.gathered != 0;
  s = UTF8DecoderState();
  return unfinished ? 3 : 0;
}

} // namespace

UTF8ToUTF16::UTF8ToUTF16() = default;
UTF8ToUTF16::~UTF8ToUTF16() = default;

int UTF8ToUTF16::Convert(const char*& in, const char* inEnd, unsigned short*& out,
                         const unsigned short* outEnd, long) {
  return decode<ToUTF16Units>(state_, in, inEnd, out, outEnd);
}

int UTF8ToUTF16::Finish(unsigned short*&, const unsigned short*, long) { return finish(state_); }

void UTF8ToUTF16::Reset() { state_ = UTF8DecoderState(); }

UTF8ToUTF32::UTF8ToUTF32() = default;
UTF8ToUTF32::~UTF8ToUTF32() = default;

int UTF8ToUTF32::Convert(const char*& in, const char* inEnd, unsigned int*& out,
                         const unsigned int* outEnd, long) {
  return decode<ToUTF32Units>(state_, in, inEnd, out, outEnd);
}

int UTF8ToUTF32::Finish(unsigned int*&, const unsigned int*, long) { return finish(state_); }

void UTF8ToUTF32::Reset() { state_ = UTF8DecoderState(); }
