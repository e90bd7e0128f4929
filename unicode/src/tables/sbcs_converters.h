// The converters of the single-byte encodings. None keeps state between
// calls. Decoders answer 4 for an undefined byte, encoders 5 for a character
// without a byte (the input stands behind it in both cases); the table
// encoders also honour the limit (7).
#ifndef QD_UNICODE_TABLES_SBCS_CONVERTERS_H
#define QD_UNICODE_TABLES_SBCS_CONVERTERS_H

#include <cstddef>

#include "block_char_encoding.h"
#include "tables/sbcs_block_decode.h"

namespace qd::unicode::internal::sbcs {

// Bytes to units through the 256-entry table.
template <class Base, class Out>
class TableDecoder : public Base {
 public:
  explicit TableDecoder(const unsigned short* toUnicode)
      : toUnicode_(toUnicode), hasUndefined_(HasUndefined(toUnicode)) {}
  // Converts as much as the room allows at once; output past an undefined
  // byte may be written (up to one block of the inner loop) but is not
  // counted.
  int Convert(const char*& in, const char* inEnd, Out*& out, const Out* outEnd, long) override {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(in);
    const unsigned char* end = reinterpret_cast<const unsigned char*>(inEnd);
    while (p < end) {
      if (out >= outEnd) {
        in = reinterpret_cast<const char*>(p);
        return 2;
      }
      std::size_t n = static_cast<std::size_t>(end - p);
      std::size_t room = static_cast<std::size_t>(outEnd - out);
      if (n > room) n = room;
      std::size_t i = DecodeBytes(p, n, toUnicode_, hasUndefined_, out);
      if (i < n) {
        out += i;
        in = reinterpret_cast<const char*>(p + i + 1); // behind the undefined byte
        return 4;
      }
      p += n;
      out += n;
    }
    in = reinterpret_cast<const char*>(p);
    return 1;
  }
  int Finish(Out*&, const Out*, long) override { return 0; }
  void Reset() override {}

 private:
  static bool HasUndefined(const unsigned short* toUnicode) {
    for (int b = 0; b < 256; ++b)
      if (toUnicode[b] == 0xFFFD) return true;
    return false;
  }

  const unsigned short* toUnicode_;
  bool hasUndefined_;
};

// Units to bytes through the plane table; only the Basic Multilingual
// Plane has bytes. A code page that defines all 256 bytes has no byte left
// for `none`, so the table's `none` is also the byte of one character: the
// decoding table says which, and that character is encoded all the same.
template <class Base, class In>
class TableEncoder : public Base {
 public:
  TableEncoder(const PlaneTable<unsigned short, unsigned char>* fromUnicode,
               const unsigned short* toUnicode)
      : fromUnicode_(fromUnicode),
        noneCharacter_(toUnicode != nullptr ? toUnicode[fromUnicode->none] : 0xFFFD) {}
  int Convert(const In*& in, const In* inEnd, char*& out, const char* outEnd, long limit) override {
    while (in < inEnd) {
      if (out >= outEnd) return 2;
      unsigned int c = *in++;
      if (c > 0xFFFF) return 5;
      unsigned char byte = fromUnicode_->Lookup(c);
      if (byte == fromUnicode_->none && (noneCharacter_ == 0xFFFD || c != noneCharacter_)) return 5;
      if (limit >= 0) { // a negative limit means none
        if (limit < 1) return 7;
        --limit;
      }
      *out++ = static_cast<char>(byte);
    }
    return 1;
  }
  int Finish(char*&, const char*, long) override { return 0; }
  void Reset() override {}

 private:
  const PlaneTable<unsigned short, unsigned char>* fromUnicode_;
  unsigned int noneCharacter_; // the character of the byte `none`, 0xFFFD when undefined
};

// ISO Latin-1: bytes are the code points U+0000 to U+00FF.
template <class Base, class Out>
class Latin1Decoder : public Base {
 public:
  int Convert(const char*& in, const char* inEnd, Out*& out, const Out* outEnd, long) override {
    while (in < inEnd) {
      if (out >= outEnd) return 2;
      *out++ = static_cast<unsigned char>(*in++);
    }
    return 1;
  }
  int Finish(Out*&, const Out*, long) override { return 0; }
  void Reset() override {}
};

// Does not look at the limit.
template <class Base, class In>
class Latin1Encoder : public Base {
 public:
  int Convert(const In*& in, const In* inEnd, char*& out, const char* outEnd, long) override {
    while (in < inEnd) {
      if (out >= outEnd) return 2;
      unsigned int c = *in++;
      if (c > 0xFF) return 5;
      *out++ = static_cast<char>(c);
    }
    return 1;
  }
  int Finish(char*&, const char*, long) override { return 0; }
  void Reset() override {}
};

} // namespace qd::unicode::internal::sbcs

class SBCStoUTF16
    : public qd::unicode::internal::sbcs::TableDecoder<BlockConverter_8_to_16, unsigned short> {
  using TableDecoder::TableDecoder;
};
class SBCStoUTF32
    : public qd::unicode::internal::sbcs::TableDecoder<BlockConverter_8_to_32, unsigned int> {
  using TableDecoder::TableDecoder;
};
class SBCSFromUTF16
    : public qd::unicode::internal::sbcs::TableEncoder<BlockConverter_16_to_8, unsigned short> {
  using TableEncoder::TableEncoder;
};
class SBCSFromUTF32
    : public qd::unicode::internal::sbcs::TableEncoder<BlockConverter_32_to_8, unsigned int> {
  using TableEncoder::TableEncoder;
};
class Latin1ToUTF16
    : public qd::unicode::internal::sbcs::Latin1Decoder<BlockConverter_8_to_16, unsigned short> {};
class Latin1ToUTF32
    : public qd::unicode::internal::sbcs::Latin1Decoder<BlockConverter_8_to_32, unsigned int> {};
class Latin1FromUTF16
    : public qd::unicode::internal::sbcs::Latin1Encoder<BlockConverter_16_to_8, unsigned short> {};
class Latin1FromUTF32
    : public qd::unicode::internal::sbcs::Latin1Encoder<BlockConverter_32_to_8, unsigned int> {};

#endif
