// The UTF-EBCDIC decoder and encoder, and the variation with its variants.
#include "text_encoding.h"
#include "utf/variant_generation.h"
#include "utf_ebcdic_encoding.h"

using qd::unicode::internal::CanTakeAnotherVariation;
using utf_ebcdic::etoi8;
using utf_ebcdic::i8toe;

namespace {

const char* utf8names[] = {"UTF-EBCDIC", "UTF8-EBCDIC", "UTF-8-EBCDIC", nullptr};

// The trailing bytes that an I8 lead byte announces (C0 and above).
int bytes_from_utf8(unsigned int lead) {
  // Needs a lead of C0 or above, as the first test has no lower bound. F1, for example, falls
  // below F8 and announces 3. The result also indexes firstByteMask, so it must stay within 1 to
  // 6.
  if (lead < 0xE0) return 1;
  if (lead < 0xF0) return 2;
  if (lead < 0xF8) return 3;
  if (lead < 0xFC) return 4;
  if (lead < 0xFE) return 5;
  return 6;
}

// The payload bits of the lead byte, by trailing count 1 to 6.
const unsigned char firstByteMask[7] = {0, 0x1F, 0x0F, 0x07, 0x03, 0x01, 0x01};
// The lead-byte marker, by I8 length 2 to 5.
const unsigned char firstByteMark[6] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8};

bool is_high(unsigned int u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_low(unsigned int u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A trailing byte carries five bits, and the lead has 5, 4, 3 or 2 bits left for lengths 2 to 5.
// Two bytes thus hold 10 bits (up to 3FF), three 14, four 18 and five 22. Single bytes end at 9F
// because A0 to BF are the trailing bytes.
int i8_length(unsigned int v) {
  if (v <= 0x9F) return 1;
  if (v <= 0x3FF) return 2;
  if (v <= 0x3FFF) return 3;
  if (v <= 0x3FFFF) return 4;
  return 5;
}

// Writes v (at most 0x3FFFFF) in UTF-EBCDIC, length bytes.
void put_utf_ebcdic(char* out, unsigned int v, int length) {
  if (length == 1) {
    out[0] = static_cast<char>(i8toe[v]);
    return;
  }
  // Filled from the end, so that what is left of v belongs in the lead. For FFFD in four bytes the
  // loop gives BD, BF and BF, v ends as 1 and the lead is F0 + 1 = F1. Each I8 byte goes through
  // i8toe as it is stored.
  for (int k = length - 1; k > 0; --k) {
    out[k] = static_cast<char>(i8toe[0xA0 + (v & 0x1F)]);
    v >>= 5;
  }
  out[0] = static_cast<char>(i8toe[firstByteMark[length] + v]);
}

// Builds the replacement U+FFFD through i8toe rather than spelling out its bytes. It takes four,
// as FFFD lies between 4000 and 3FFFF.
struct Replacement {
  unsigned char bytes[4];
  Replacement() { put_utf_ebcdic(reinterpret_cast<char*>(bytes), 0xFFFD, 4); }
};

} // namespace

// --- decoding ---------------------------------------------------------------

UTF8EBCDICtoWhatever::UTF8EBCDICtoWhatever(bool surrogates) : surrogates_(surrogates) {}
UTF8EBCDICtoWhatever::~UTF8EBCDICtoWhatever() = default;

// The state between calls is expected_, the trailing bytes still to come, and value_, the bits
// gathered so far, so a sequence may be split across input blocks. Returns 1 when the input is
// used up, 2 when the output is full, 3 for an ill-formed sequence and 4 for a value it cannot
// write.
int UTF8EBCDICtoWhatever::Convert(const char*& in, const char* inEnd, unsigned short*& out,
                                  const unsigned short* outEnd, long) {
  while (in < inEnd) {
    // The byte is turned into I8 first; the range tests below hold for I8, not for the EBCDIC
    // byte.
    unsigned int b = etoi8[static_cast<unsigned char>(*in)];
    if (expected_ == 0) {
      if (b < 0xA0) {
        if (out >= outEnd) return 2;
        *out++ = static_cast<unsigned short>(b);
        ++in;
        continue;
      }
      ++in;
      if (b < 0xC0) return 3; // a trailing byte cannot start a sequence
      expected_ = bytes_from_utf8(b);
      value_ = b & firstByteMask[expected_];
      continue;
    }
    if (b < 0xA0 || b > 0xBF) {
      Reset(); // the sequence is broken; the byte starts what follows
      return 3;
    }
    // Each trailing byte adds five bits. F1 BF BF BD runs 1, 63, 2047, 65533, which is FFFD.
    unsigned long long v = value_ * 32 + (b & 0x1F);
    if (expected_ > 1) {
      value_ = v;
      --expected_;
      ++in;
      continue;
    }
    // Without surrogates_ (Unicode 1.1) every value above FFFF ends in result 4.
    bool pair = v > 0xFFFF && v <= 0x10FFFF && surrogates_;
    if (v > 0xFFFF && !pair) {
      ++in;
      Reset();
      return 4; // no character for this value
    }
    // Neither in nor the state has changed yet, so the next call reads the same byte again and
    // gets the same v.
    if (outEnd - out < (pair ? 2 : 1)) return 2; // the last byte waits for room
    ++in;
    Reset();
    if (!pair) {
      *out++ = static_cast<unsigned short>(v);
      continue;
    }
    // U+1F600 leaves F600: the upper ten bits, 3D, give D83D and the lower ten, 200, give DE00.
    v -= 0x10000;
    *out++ = static_cast<unsigned short>(0xD800 + (v >> 10));
    *out++ = static_cast<unsigned short>(0xDC00 + (v & 0x3FF));
  }
  return 1;
}

// A sequence still waiting for trailing bytes is reported as 3; the state is cleared either way.
int UTF8EBCDICtoWhatever::Finish(unsigned short*&, const unsigned short*, long) {
  bool unfinished = expected_ != 0;
  Reset();
  return unfinished ? 3 : 0;
}

void UTF8EBCDICtoWhatever::Reset() {
  expected_ = 0;
  value_ = 0;
}

// --- encoding ---------------------------------------------------------------

UTF8EBCDICfromWhatever::UTF8EBCDICfromWhatever(bool pairSurrogates)
    : pairSurrogates_(pairSurrogates) {}
UTF8EBCDICfromWhatever::~UTF8EBCDICfromWhatever() = default;

int UTF8EBCDICfromWhatever::Convert(const unsigned short*& in, const unsigned short* inEnd,
                                    char*& out, const char* outEnd, long limit) {
  while (in < inEnd) {
    unsigned int unit = *in;
    unsigned int value = unit;
    // Zero can mean "none pending" because it is not a surrogate.
    if (pendingHigh_ != 0) {
      if (!is_low(unit)) {
        pendingHigh_ = 0; // the broken pair is the problem; this unit comes next
        return 6;
      }
      value = ((pendingHigh_ - 0xD800u) << 10) + (unit - 0xDC00u) + 0x10000u;
    } else if (pairSurrogates_ && is_high(unit)) {
      // The high half is consumed with nothing written, so its low half may arrive in a later
      // call.
      pendingHigh_ = static_cast<unsigned short>(unit);
      ++in;
      continue;
    } else if (pairSurrogates_ && is_low(unit)) {
      ++in;
      return 3; // a low surrogate without a high one, as UTF-16 reads it
    }
    int length = i8_length(value);
    // A negative limit means no limit. It is tested before the room, so 7 wins when both are too
    // small.
    if (limit >= 0 && length > limit) return 7;
    if (outEnd - out < length) return 2;
    put_utf_ebcdic(out, value, length);
    out += length;
    if (limit >= 0) limit -= length;
    // Cleared only after the write: the returns of 2 and 7 above leave the high half pending and
    // the low one unread, so a retry builds the same character.
    pendingHigh_ = 0;
    ++in;
  }
  return 1;
}

int UTF8EBCDICfromWhatever::Finish(char*&, const char*, long) {
  bool pending = pendingHigh_ != 0;
  Reset();
  return pending ? 3 : 0;
}

void UTF8EBCDICfromWhatever::Reset() {
  BlockConverter_16_to_8::Reset();
  pendingHigh_ = 0;
}

// --- the variation and its variants -----------------------------------------

UTF8EBCDICVariation::UTF8EBCDICVariation()
    : RealEncodingVariation(EncodingVariationID::UTF8EBCDIC(), utf8names, nullptr) {}

UTF8EBCDICVariation::~UTF8EBCDICVariation() = default;

void UTF8EBCDICVariation::GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) {
  if (AlreadyAppliedTo(encoding) || !CanTakeAnotherVariation(encoding)) return;
  TextEncodingID id = encoding.GetTextEncodingID();
  // Passed to both directions. For Unicode 1.1 the decoder then refuses values above FFFF, and the
  // encoder writes each surrogate unit as a value of its own, in four bytes.
  bool surrogates = id.GetBaseEncodingID() != TextEncodingID::Unicode11();
  const char** names = id == TextEncodingID::UTF16() ? utf8names : nullptr;
  AddVariant(new UTF8EBCDICEncodingVariant(encoding, *this, surrogates, names));
}

UTF8EBCDICEncodingVariant::UTF8EBCDICEncodingVariant(const Char16Encoding& parent,
                                                     const EncodingVariation& variation,
                                                     bool surrogates, const char** names)
    : TranscodedVariant(parent, variation, names, nullptr), surrogates_(surrogates) {}

UTF8EBCDICEncodingVariant::~UTF8EBCDICEncodingVariant() = default;

unsigned long UTF8EBCDICEncodingVariant::SubstituteChars(const unsigned char*& bytes,
                                                         unsigned long) const {
  // Built on the first call and kept until the program ends, so the pointer given to the caller
  // stays valid.
  static const Replacement replacement;
  bytes = replacement.bytes;
  return sizeof replacement.bytes;
}

bool UTF8EBCDICEncodingVariant::IsTextModeSafe() const { return true; }

BlockConverter_8_to_16* UTF8EBCDICEncodingVariant::CreateDecoder(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF8EBCDICtoWhatever(surrogates_);
}

BlockConverter_16_to_8* UTF8EBCDICEncodingVariant::CreateEncoder(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF8EBCDICfromWhatever(surrogates_);
}
