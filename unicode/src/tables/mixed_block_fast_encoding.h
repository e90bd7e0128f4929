// The mixed block-range encoders look each code point up in one table of
// ready codes (the code the table part or, where it has none, the ranges
// give it) and write it at once; a code point without a ready code, or
// whose code does not fit the room or the limit, goes to the general loop
// of table part then range part, from the start of that code point. The
// two answer alike; the tests turn the table off to compare them. Encoders
// created afterwards follow the setting.
#ifndef QD_UNICODE_TABLES_MIXED_BLOCK_FAST_ENCODING_H
#define QD_UNICODE_TABLES_MIXED_BLOCK_FAST_ENCODING_H

#include <cstdint>
#include <cstring>
#include <vector>

#include "range_encoding.h"

namespace qd::unicode::internal {

void SetMixedBlockFastEncoding(bool allowed);
bool MixedBlockFastEncoding();

} // namespace qd::unicode::internal

// Built once per encoding by its first encoder, then only read.
struct MixedBlockRangeEncoding::EncodeIndex {
  static constexpr std::uint32_t kNone = 0xFFFFFFFF; // the general loop decides

  // What the general loop does with a code point. It asks the table part
  // first wherever it is, so a code point with a table code always gets it.
  enum Kind : std::uint8_t {
    kGeneral,   // the general loop decides
    kTable,     // the table part's code; the loop is then in the table part
    kRange,     // only the ranges' code; the loop is then in the ranges
    kSame,      // both parts give this code; the loop stays in its part
    kTableFirst // the parts differ: the table's code, in either part
  };

  // The code of each code point below 0x10000 that has one (the table
  // part's, else the ranges'), most significant byte first, as many bytes
  // as its value has (ValueBytes); and its kind.
  std::vector<std::uint32_t> bmp;
  std::vector<std::uint8_t> kind;
  // Beyond the BMP: when one map takes every code point from 0x10000 to
  // 0x10FFFF, the linear offset of c from the lowest code is c + delta, and
  // its four bytes are head[offset / tailSize] then tail[offset % tailSize].
  bool supplementary = false;
  std::uint32_t delta = 0;
  std::uint32_t tailSize = 1;
  std::vector<std::uint16_t> head;
  std::vector<std::uint16_t> tail;

  std::uint32_t Supplementary(std::uint32_t c) const {
    const std::uint32_t offset = c + delta;
    return std::uint32_t{head[offset / tailSize]} << 16 | tail[offset % tailSize];
  }

  // Encodes from `in` while each code point has a ready code that fits the
  // room and the limit (negative: none), and stops on the first that has
  // not, which the general loop takes from there. `inRanges` is whether the
  // general loop would be in the ranges there, and is so on return.
  void Encode(const unsigned int*& in, const unsigned int* inEnd, char*& out, const char* outEnd,
              long& limit, bool& inRanges) const {
    // In locals: the stores of bytes could otherwise alias every member.
    const std::uint32_t* const codes = bmp.data();
    const std::uint8_t* const kinds = kind.data();
    const bool beyond = supplementary;
    const unsigned int* p = in;
    char* o = out;
    long left = limit;
    bool ranges = inRanges;
    while (p < inEnd) {
      const std::uint32_t c = *p;
      std::uint32_t v;
      bool now;
      if (c <= 0xFFFF) {
        const unsigned k = kinds[c];
        if (k == kGeneral) break;
        v = codes[c];
        now = k == kSame ? ranges : k == kRange;
      } else {
        if (!beyond || c > 0x10FFFF) break;
        v = Supplementary(c);
        now = true;
      }
      const long n = v > 0xFFFFFF ? 4 : v > 0xFFFF ? 3 : v > 0xFF ? 2 : 1;
      if (outEnd - o < n) break;
      if (left >= 0) {
        if (left < n) break;
        left -= n;
      }
      if (n == 2) {
        o[0] = static_cast<char>(v >> 8);
        o[1] = static_cast<char>(v);
      } else if (n == 1) {
        o[0] = static_cast<char>(v);
      } else if (n == 4) {
        const std::uint32_t b = __builtin_bswap32(v);
        std::memcpy(o, &b, 4);
      } else {
        o[0] = static_cast<char>(v >> 16);
        o[1] = static_cast<char>(v >> 8);
        o[2] = static_cast<char>(v);
      }
      o += n;
      ++p;
      ranges = now;
    }
    in = p;
    out = o;
    limit = left;
    inRanges = ranges;
  }

  // The same codes from UTF-16 units, for up to `values` code points, in a
  // fresh call (the general loop starts in the table part). The caller
  // guarantees room for four bytes a code point and sets no limit. True
  // when all of them were written: as many code points, or the input ended
  // between them. False on anything else (a surrogate not in a pair, a
  // high surrogate ending the input, a code point without a ready code,
  // one the ranges would code otherwise), with the cursors at the stop.
  bool EncodeUnits(const unsigned short*& in, const unsigned short* inEnd, char*& out,
                   long values) const {
    const std::uint32_t* const codes = bmp.data();
    const std::uint8_t* const kinds = kind.data();
    const bool beyond = supplementary;
    const unsigned short* p = in;
    char* o = out;
    bool ranges = false;
    bool whole = true;
    char* spare = nullptr;
    char spareByte = 0;
    for (long left = values; left > 0 && p < inEnd; --left) {
      const std::uint32_t u = *p;
      std::uint32_t v;
      bool now;
      if ((u & 0xF800) != 0xD800) {
        const unsigned k = kinds[u];
        if (k == kGeneral) {
          whole = false;
          break;
        }
        v = codes[u];
        now = k == kSame ? ranges : k == kRange;
        ++p;
      } else {
        if (!beyond || u > 0xDBFF || inEnd - p < 2 || (p[1] & 0xFC00) != 0xDC00) {
          whole = false;
          break;
        }
        v = Supplementary(((u - 0xD800) << 10) + (p[1] - 0xDC00u) + 0x10000);
        now = true;
        p += 2;
      }
      if (v > 0xFFFFFF) {
        const std::uint32_t b = __builtin_bswap32(v);
        std::memcpy(o, &b, 4);
        o += 4;
      } else if (v > 0xFFFF) {
        o[0] = static_cast<char>(v >> 16);
        o[1] = static_cast<char>(v >> 8);
        o[2] = static_cast<char>(v);
        o += 3;
      } else {
        // A 1- or 2-byte code is stored as one 2-byte word, without a branch
        // on its length: a 1-byte code leaves its second byte to the next
        // code. Only the last code's spare byte can stay, so the byte it
        // covers is kept and put back after the loop. The room of 4 bytes
        // per value keeps o + 1 inside the output.
        const bool two = v > 0xFF;
        const std::uint16_t w = __builtin_bswap16(static_cast<std::uint16_t>(two ? v : v << 8));
        spare = o + 1;
        spareByte = *spare;
        std::memcpy(o, &w, 2);
        o += 1 + static_cast<int>(two);
      }
      ranges = now;
    }
    if (spare == o) *o = spareByte;
    in = p;
    out = o;
    return whole;
  }
};

#endif
