// The Java escape variation, its variants and their two converters.
#include "java_escape_encoding.h"

#include <cstring>
#include <memory>

#include "composite_transcoder.h"
#include "pipeline/encoding_factories.h"
#include "text_encoding.h"
#include "utf/variant_generation.h"

using pipeline::EncodingFactories;
using qd::unicode::internal::CanTakeAnotherVariation;

namespace {

const char* javaNames[] = {"Java", nullptr};

// The six ASCII bytes of an escape for U+FFFD, which ToUTF16 reads back as that one unit. The
// array has no terminating zero, so its sizeof is exactly the length to report.
const unsigned char kReplacementInJava[] = {'\\', 'u', 'F', 'F', 'F', 'D'};

// Gives 0 to 15, or -1 for a byte that is no hex digit. Lower case is accepted here although the
// encoder writes only upper case.
int hex_value(unsigned char b) {
  if (b >= '0' && b <= '9') return b - '0';
  if (b >= 'A' && b <= 'F') return b - 'A' + 10;
  if (b >= 'a' && b <= 'f') return b - 'a' + 10;
  return -1;
}

// The unit that a letter after a backslash stands for, or -1.
int control_escape(unsigned char b) {
  switch (b) {
  case 'b': return 0x08;
  case 'f': return 0x0C;
  case 'n': return 0x0A;
  case 'r': return 0x0D;
  case 't': return 0x09;
  default: return -1;
  }
}

template <class In, class Mid, class Out>
Transcoder<In, Out>* chain(std::unique_ptr<Transcoder<In, Mid>> first,
                           std::unique_ptr<Transcoder<Mid, Out>> second,
                           UnicodeLibAllocator& allocator) {
  if (first == nullptr || second == nullptr) return nullptr;
  // Both pointers keep ownership while the composite is allocated, so a throw here still frees the
  // two halves.
  auto* both = new (allocator) CompositeOf<In, Mid, Out>(first.get(), second.get());
  first.release(); // the chain owns both now
  second.release();
  return both;
}

bool is_utf16(const TextEncoding& e) { return e.GetTextEncodingID() == TextEncodingID::UTF16(); }

} // namespace

// --- the variation ----------------------------------------------------------

JavaVariation::JavaVariation()
    : RealEncodingVariation(EncodingVariationID::Java(), javaNames, nullptr) {}

JavaVariation::~JavaVariation() = default;

void JavaVariation::GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) {
  if (AlreadyAppliedTo(encoding) || !CanTakeAnotherVariation(encoding)) return;
  // Only the variant of UTF-16 gets the name; variants of other parents are passed null, so the
  // name stands for a single parent.
  const char** names = is_utf16(encoding) ? javaNames : nullptr;
  AddVariant(new JavaEncodingVariant(encoding, *this, names));
}

// --- decoding ---------------------------------------------------------------

JavaEncodingVariant::ToUTF16::ToUTF16() = default;
JavaEncodingVariant::ToUTF16::~ToUTF16() = default;

// States: 0 text, 1 after a backslash, 2 after "\u", 3 to 5 after one to
// three digits.
int JavaEncodingVariant::ToUTF16::Convert(const char*& in, const char* inEnd, unsigned short*& out,
                                          const unsigned short* outEnd, long) {
  while (in < inEnd) {
    unsigned char b = static_cast<unsigned char>(*in);
    unsigned short units[2];
    int n = 0;
    int next = 0;
    unsigned short value = value_;
    int digit = hex_value(b);
    switch (state_) {
    case 0:
      if (b == '\\')
        next = 1;
      else
        units[n++] = b;
      break;
    case 1:
      if (b == 'u') {
        next = 2;
      } else {
        // The letter n gives 0x0A; a byte without a special meaning stands for itself, which turns
        // a doubled backslash into one.
        int control = control_escape(b);
        units[n++] = static_cast<unsigned short>(control >= 0 ? control : b);
      }
      break;
    case 2:
      if (digit >= 0) {
        value = static_cast<unsigned short>(digit);
        next = 3;
      } else {
        units[n++] = b;
      }
      break;
    case 3:
    case 4:
      if (digit >= 0) {
        // At most three digits are held here, so value stays within 0xFFF and the fourth digit
        // cannot take it past 0xFFFF.
        value = static_cast<unsigned short>(value * 16 + digit);
        next = state_ + 1;
      } else {
        units[n++] = value;
        units[n++] = b;
      }
      break;
    default: // 5
      if (digit >= 0) {
        units[n++] = static_cast<unsigned short>(value * 16 + digit);
      } else {
        units[n++] = value;
        units[n++] = b;
      }
      break;
    }
    // Nothing has been stored yet, so when the output is full the same byte is handled again from
    // the same state at the next call.
    if (outEnd - out < n) return 2;
    for (int k = 0; k < n; ++k) *out++ = units[k];
    state_ = next;
    value_ = next >= 3 ? value : 0;
    ++in;
  }
  return 1;
}

// Input that ends inside an escape gives 3, and the digits read so far are dropped, not written.
// The state has to be read before Reset clears it.
int JavaEncodingVariant::ToUTF16::Finish(unsigned short*&, const unsigned short*, long) {
  bool inEscape = state_ != 0;
  Reset();
  return inEscape ? 3 : 0;
}

void JavaEncodingVariant::ToUTF16::Reset() {
  state_ = 0;
  value_ = 0;
}

// --- encoding ---------------------------------------------------------------

const char JavaEncodingVariant::FromUTF16::mHex[17] = "0123456789ABCDEF";

JavaEncodingVariant::FromUTF16::FromUTF16() = default;
JavaEncodingVariant::FromUTF16::~FromUTF16() = default;

int JavaEncodingVariant::FromUTF16::Convert(const unsigned short*& in, const unsigned short* inEnd,
                                            char*& out, const char* outEnd, long limit) {
  while (in < inEnd) {
    unsigned int c = *in;
    char bytes[6];
    int n = 0;
    switch (c) {
    case 0x0C:
      bytes[n++] = '\\';
      bytes[n++] = 'f';
      break;
    case 0x09:
      bytes[n++] = '\\';
      bytes[n++] = 't';
      break;
    case 0x08:
      bytes[n++] = '\\';
      bytes[n++] = 'b';
      break;
    case '\\':
      bytes[n++] = '\\';
      bytes[n++] = '\\';
      break; // read back as one backslash
    default:
      // Line feed, carriage return and the other controls without a case above go out as they are;
      // 0x7F and up are escaped.
      if (c < 0x7F) {
        bytes[n++] = static_cast<char>(c);
      } else {
        bytes[n++] = '\\';
        bytes[n++] = 'u';
        // Highest digit first: 0x00E9 gives 0, 0, E, 9. Each half of a surrogate pair gets an
        // escape of its own.
        for (int shift = 12; shift >= 0; shift -= 4) bytes[n++] = mHex[c >> shift & 0xF];
      }
    }
    // limit counts bytes, and a negative one means no limit. Both checks come before the copy, so
    // an escape is never split and in stays on the unit that did not fit.
    if (limit >= 0 && n > limit) return 7;
    if (outEnd - out < n) return 2;
    std::memcpy(out, bytes, static_cast<size_t>(n));
    out += n;
    if (limit >= 0) limit -= n;
    ++in;
  }
  return 1;
}

int JavaEncodingVariant::FromUTF16::Finish(char*&, const char*, long) { return 0; }

// --- the variant ------------------------------------------------------------

JavaEncodingVariant::JavaEncodingVariant(const Char16Encoding& parent,
                                         const EncodingVariation& variation, const char** names)
    : BlockCharEncoding(parent, variation, names, nullptr, 0), base_(&parent) {}

JavaEncodingVariant::~JavaEncodingVariant() = default;

unsigned long JavaEncodingVariant::SubstituteChars(const unsigned char*& bytes,
                                                   unsigned long) const {
  bytes = kReplacementInJava;
  return sizeof kReplacementInJava;
}

bool JavaEncodingVariant::IsTextModeSafe() const { return true; }

Transcoder<char, unsigned int>* JavaEncodingVariant::CreateConverterToUTF32(
    UnicodeLibAllocator& allocator) const {
  std::unique_ptr<Transcoder<char, unsigned short>> decoder(new (allocator) ToUTF16);
  // The escapes carry the parent's units, not Unicode, so the parent's converter has to follow the
  // decoder.
  std::unique_ptr<Transcoder<unsigned short, unsigned int>> parent(
      EncodingFactories::ToUTF32(*base_, allocator));
  return chain(std::move(decoder), std::move(parent), allocator);
}

Transcoder<unsigned int, char>* JavaEncodingVariant::CreateConverterFromUTF32(
    UnicodeLibAllocator& allocator) const {
  std::unique_ptr<Transcoder<unsigned int, unsigned short>> parent(
      EncodingFactories::FromUTF32(*base_, allocator));
  std::unique_ptr<Transcoder<unsigned short, char>> encoder(new (allocator) FromUTF16);
  return chain(std::move(parent), std::move(encoder), allocator);
}

Transcoder<char, unsigned short>* JavaEncodingVariant::CreateConverterToUTF16(
    UnicodeLibAllocator& allocator) const {
  std::unique_ptr<Transcoder<char, unsigned short>> decoder(new (allocator) ToUTF16);
  // UTF-16 has no converter to itself and answers null, which chain would take for a failure; the
  // decoder's units are already the result.
  if (is_utf16(*base_)) return decoder.release();
  std::unique_ptr<Transcoder<unsigned short, unsigned short>> parent(
      EncodingFactories::ToUTF16(*base_, allocator));
  return chain(std::move(decoder), std::move(parent), allocator);
}

Transcoder<unsigned short, char>* JavaEncodingVariant::CreateConverterFromUTF16(
    UnicodeLibAllocator& allocator) const {
  std::unique_ptr<Transcoder<unsigned short, char>> encoder(new (allocator) FromUTF16);
  if (is_utf16(*base_)) return encoder.release();
  std::unique_ptr<Transcoder<unsigned short, unsigned short>> parent(
      EncodingFactories::FromUTF16(*base_, allocator));
  // Encoding runs the other way round: the parent's units are made first and then escaped.
  return chain(std::move(parent), std::move(encoder), allocator);
}
