// What a clean sequence is for the one-pass readers between UTF-16 and
// UTF-8 (see pipeline/one_pass_source.h).
#ifndef QD_UNICODE_PIPELINE_ONE_PASS_CODECS_H
#define QD_UNICODE_PIPELINE_ONE_PASS_CODECS_H

#include "char_source.h"
#include "utf/utf16_to_utf8_run.h"
#include "utf/utf8_run.h"
#include "utf/utf8_tables.h"

namespace qd::unicode::internal {

// A unit, or a high surrogate with its low half; a low surrogate without a
// high one is never clean (the stages report it).
struct Utf16ToUtf8Codec {
  using In = unsigned short;
  using Out = char;
  using InSource = Char16Source;
  using OutSource = CharSource;
  static constexpr long kRoom = 32;

  static void Run(const In*& in, const In* inEnd, Out*& out, const Out* outEnd) {
    EncodeCleanUTF16(in, inEnd, out, outEnd);
  }
  static int Length(In first) {
    if (first < 0xD800 || first > 0xDFFF) return 1;
    return first <= 0xDBFF ? 2 : 0;
  }
  static bool Fits(In, int, In unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
  static void Put(const In* sequence, int length, Out*& out) {
    EncodeUTF16Units(sequence, sequence + 1, sequence + length, out);
  }
};

// A well-formed UTF-8 sequence.
struct Utf8ToUtf16Codec {
  using In = char;
  using Out = unsigned short;
  using InSource = CharSource;
  using OutSource = Char16Source;
  static constexpr long kRoom = 2;

  static void Run(const In*& in, const In* inEnd, Out*& out, const Out* outEnd) {
    DecodeCleanUTF8(in, inEnd, out, outEnd);
  }
  static int Length(In first) {
    auto b = static_cast<unsigned char>(first);
    if (b < 0x80) return 1;
    return IsLeadByte(b) ? kBytesFromUTF8[b] + 1 : 0;
  }
  static bool Fits(In first, int k, In unit) {
    return FitsAt(static_cast<unsigned char>(first), k, static_cast<unsigned char>(unit));
  }
  static void Put(const In* sequence, int length, Out*& out) {
    PutUTF8Sequence(reinterpret_cast<const unsigned char*>(sequence), length, out);
  }
};

} // namespace qd::unicode::internal

#endif
