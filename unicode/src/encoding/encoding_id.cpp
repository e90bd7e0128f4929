/*
 * Packs an encoding and the variations applied to it into one integer and refuses values that
 * break the layout. A variation list is a chain of 5-bit groups with the first variation lowest;
 * an encoding identifier keeps its base number in the low 12 bits and such a list above them. The
 * constructors check the layout, and the operators and accessors build their results through them.
 * Addition measures the bits in use, tests the limit and then places the new groups above the old
 * ones.
 */
#include "encoding_id.h"

#include <cstdio>

namespace {

const unsigned long kBaseMask = 0xFFF;
const unsigned long kMaxBase = 190;
const unsigned long kMaxVariation = 9;

// The smallest multiple of 5 bits that holds value.
int variation_bits(unsigned long value) {
  // Zero needs no bits. For 37 the probe goes 1, 32, 1024 and the answer is 10. A value that fills
  // the type shifts the probe out to 0, which ends the loop.
  int bits = 0;
  unsigned long probe = 1;
  while (probe != 0 && probe <= value) {
    probe <<= 5;
    bits += 5;
  }
  return bits;
}

// Every 5-bit group, read from the low end until nothing is left, is a
// variation number; returns the bits consumed, or -1 for a group above 9.
int read_groups(unsigned long value) {
  int bits = 0;
  while (value != 0) {
    // For 67, which is 3 | 2 << 5, the groups read are 3 and then 2, giving 10 bits; a group of 10
    // is refused.
    if ((value & 31) > kMaxVariation) return -1;
    value >>= 5;
    bits += 5;
  }
  return bits;
}

} // namespace

// --- EncodingVariationID ---------------------------------------------------

EncodingVariationID::Malformed::Malformed(unsigned long id) : id_(id) {
  std::snprintf(message_, sizeof message_, "malformed EncodingVariationID 0x%08lx", id);
}
const char* EncodingVariationID::Malformed::what() const { return message_; }

EncodingVariationID::TooManyVariations::TooManyVariations(unsigned long base,
                                                          unsigned long additional)
    : base_(base), additional_(additional) {
  std::snprintf(message_, sizeof message_,
                "adding EncodingVariationIDs 0x%08lx and 0x%08lx would exceed the maximum number "
                "of variations",
                base, additional);
}
const char* EncodingVariationID::TooManyVariations::what() const { return message_; }

EncodingVariationID::EncodingVariationID(unsigned long value) : value_(value) {
  if (!IsWellFormed()) throw Malformed(value);
}

bool EncodingVariationID::IsWellFormed() const {
  int bits = read_groups(value_);
  // Twenty bits make room for four variations. An empty list uses none and is valid.
  return bits >= 0 && bits <= 20;
}

int EncodingVariationID::BitsUsed() const { return variation_bits(value_); }

EncodingVariationID EncodingVariationID::GetFirstVariationID() const {
  return EncodingVariationID(value_ & 31);
}

EncodingVariationID EncodingVariationID::GetRemainingVariationIDs() const {
  return EncodingVariationID(value_ >> 5);
}

EncodingVariationID EncodingVariationID::operator+(EncodingVariationID other) const {
  int used = BitsUsed();
  // The limit is tested before the shift. Adding 2 to 3 finds 5 bits in use and gives 3 | 2 << 5 =
  // 67, so the order of addition stays readable in the value.
  if (used + other.BitsUsed() > 20) throw TooManyVariations(value_, other.value_);
  return EncodingVariationID(value_ | (other.value_ << used));
}

EncodingVariationID& EncodingVariationID::operator+=(EncodingVariationID other) {
  *this = *this + other;
  return *this;
}

// --- TextEncodingID --------------------------------------------------------

TextEncodingID::Malformed::Malformed(unsigned long id) : id_(id) {
  std::snprintf(message_, sizeof message_, "malformed EncodingVariationID 0x%08lx", id);
}
const char* TextEncodingID::Malformed::what() const { return message_; }

TextEncodingID::TooManyVariations::TooManyVariations(unsigned long textEncodingID,
                                                     unsigned long encodingVariationID)
    : textEncodingID_(textEncodingID), encodingVariationID_(encodingVariationID) {
  std::snprintf(message_, sizeof message_,
                "adding TextEncodingID 0x%08lx and EncodingVariationID 0x%08lx would exceed the "
                "maximum number of "
                "variations",
                textEncodingID, encodingVariationID);
}
const char* TextEncodingID::TooManyVariations::what() const { return message_; }

TextEncodingID::TextEncodingID(unsigned long value) : value_(value) {
  if (!IsWellFormed()) throw Malformed(value);
}

bool TextEncodingID::IsWellFormed() const {
  if ((value_ & kBaseMask) > kMaxBase) return false;
  int bits = read_groups(value_ >> 12);
  // Three variations end at bit 27 and pass, while a fourth would end at 32, so an encoding
  // carries one variation fewer than a lone list may hold.
  return bits >= 0 && 12 + bits < 29;
}

int TextEncodingID::BitsUsed() const { return 12 + variation_bits(value_ >> 12); }

TextEncodingID TextEncodingID::GetBaseEncodingID() const {
  return TextEncodingID(value_ & kBaseMask);
}

EncodingVariationID TextEncodingID::GetVariationIDs() const {
  return EncodingVariationID(value_ >> 12);
}

TextEncodingID TextEncodingID::operator+(EncodingVariationID variations) const {
  int used = BitsUsed();
  unsigned long add = variations;
  // The base counts as 12 bits even when its number is small, so the first variation lands
  // directly above it: base 5 plus variation 3 gives 0x3005.
  if (used + variation_bits(add) >= 29) throw TooManyVariations(value_, add);
  return TextEncodingID(value_ | (add << used));
}

TextEncodingID& TextEncodingID::operator+=(EncodingVariationID variations) {
  *this = *this + variations;
  return *this;
}
