// The UTF-8 decoders. One loop serves both output widths.
//
// Well-formed text takes the fast path: ASCII eight bytes at a time, and
// each sequence decoded at once, its value checked for the forms UTF-8
// excludes (overlong, surrogate, above U+10FFFF). Anything else (a sequence
// that is ill-formed, or near the end of the input or of the room) leaves
// the fast path and takes one careful step: a sequence cut by the end is
// gathered a byte at a time across calls, and each byte is checked against
// the place it takes (FitsAt), so that a rejected sequence ends at the
// first byte that cannot continue it. That byte stays unconsumed and starts
// what follows.
#include <cstdint>
#include <cstring>

#include "utf/utf8_run.h"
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

// Decodes whole well-formed sequences while there are input and room;
// stops in front of anything else. No sequence yields more units than it
// has bytes, so the loop runs, without checking input or room for each
// sequence, over the bytes that leave room for all they could yield and a
// whole sequence of four bytes behind them; the last few bytes are left to
// the careful step. The cursors are worked on as locals.
template <class Writer, class Out>
void decode_well_formed(const unsigned char*& input, const unsigned char* inEnd, Out*& output,
                        const Out* outEnd) {
  const unsigned char* in = input;
  Out* out = output;
  long bytes = inEnd - in;
  long room = outEnd - out;
  if ((bytes < room ? bytes : room) < 4) return;
  const unsigned char* const safe = in + (bytes < room ? bytes : room) - 3;
  while (in < safe) {
    unsigned int b = *in;
    if (b < 0x80) {
      if (safe - in >= 8) {
        std::uint64_t word;
        std::memcpy(&word, in, 8);
        if ((word & 0x8080808080808080ull) == 0) {
          for (int k = 0; k < 8; ++k) out[k] = in[k];
          in += 8;
          out += 8;
          continue;
        }
      }
      *out++ = static_cast<Out>(b);
      ++in;
      continue;
    }
    if (b < 0xE0) {
      if (b < 0xC2 || !IsTrailingByte(in[1])) break;
      *out++ = static_cast<Out>((b & 0x1F) << 6 | (in[1] & 0x3F));
      in += 2;
    } else if (b < 0xF0) {
      if (!IsTrailingByte(in[1]) || !IsTrailingByte(in[2])) break;
      unsigned int value = (b & 0x0F) << 12 | (in[1] & 0x3Fu) << 6 | (in[2] & 0x3F);
      if (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF)) break;
      if (value != 0xFEFF) *out++ = static_cast<Out>(value); // the signature is dropped
      in += 3;
    } else {
      if (b > 0xF4 || !IsTrailingByte(in[1]) || !IsTrailingByte(in[2]) || !IsTrailingByte(in[3]))
        break;
      unsigned int value =
          (b & 0x07) << 18 | (in[1] & 0x3Fu) << 12 | (in[2] & 0x3Fu) << 6 | (in[3] & 0x3F);
      if (value < 0x10000 || value > 0x10FFFF) break;
      Writer::Put(out, value);
      in += 4;
    }
  }
  input = in;
  output = out;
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
    if (s.gathered == 0) {
      decode_well_formed<Writer>(in, inEnd, out, outEnd);
      if (in == inEnd || out == outEnd) continue;
    }
    unsigned char b = *in;
    if (s.gathered == 0) {
      if (b < 0x80) { // near the end of the input or the room
        *out++ = b;
        ++in;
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

namespace qd::unicode::internal {

int WholeUTF8Sequence(const unsigned char* in, const unsigned char* inEnd) {
  unsigned char b = *in;
  if (b < 0x80) return 1;
  if (!IsLeadByte(b)) return 0;
  int trailing = kBytesFromUTF8[b];
  if (inEnd - in <= trailing) return 0;
  for (int k = 1; k <= trailing; ++k)
    if (!FitsAt(b, k, in[k])) return 0;
  return trailing + 1;
}

void PutUTF8Sequence(const unsigned char* sequence, int length, unsigned short*& out) {
  if (length == 1) {
    *out++ = sequence[0];
    return;
  }
  unsigned int value = SequenceValue(sequence, length - 1);
  if (value != 0xFEFF) ToUTF16Units::Put(out, value); // the signature is dropped
}

void DecodeCleanUTF8(const char*& input, const char* inputEnd, unsigned short*& out,
                     const unsigned short* outEnd) {
  const auto* in = reinterpret_cast<const unsigned char*>(input);
  const auto* const inEnd = reinterpret_cast<const unsigned char*>(inputEnd);
  while (in < inEnd && outEnd - out >= 2) {
    const unsigned char* before = in;
    decode_well_formed<ToUTF16Units>(in, inEnd, out, outEnd);
    if (in != before) continue;
    // Within the last bytes or the last room: one whole sequence, or stop.
    int length = WholeUTF8Sequence(in, inEnd);
    if (length == 0) break;
    PutUTF8Sequence(in, length, out);
    in += length;
  }
  input = reinterpret_cast<const char*>(in);
}

} // namespace qd::unicode::internal
