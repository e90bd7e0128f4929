// Lookups in the generated two-stage property tables: the block number of
// c >> 8, then the value at c & 0xFF; values beyond a table's range give its
// missing value.
#include "unicode_character.h"

#include "qd_surrogates.h"

namespace {

// For c = 0x0431 the call reads index[4]; if that entry is 3, the value is blocks[3 * 256 + 0x31],
// which is blocks[817].
template <class T>
struct PropertyTable {
  const unsigned short* index;
  const T* blocks;
  T missing;
  unsigned int limit;

  T operator()(unsigned int c) const {
    // limit is the last value covered and is still looked up itself. The test must come first,
    // since neither array carries its size and a larger c would read past index.
    if (c > limit) return missing;
    return blocks[static_cast<unsigned int>(index[c >> 8]) * 256u + (c & 0xFFu)];
  }
};

#include "unicode_property_tables.h"

} // namespace

UnicodeCharacter::UnicodeCharacter(unsigned int codepoint)
    : codepoint_(codepoint), cacheValid_(false), cachedProperties_(0) {}

UnicodeCharacter::UnicodeCharacter(unsigned short high, unsigned short low)
    : codepoint_(qd_utf16c_to_utf32c(high, low)), cacheValid_(false), cachedProperties_(0) {}

ScriptSystem UnicodeCharacter::GetScriptSystem(unsigned int c) {
  return static_cast<ScriptSystem>(script_table(c));
}

CharacterCategory UnicodeCharacter::GetCharacterCategory(unsigned int c) {
  return static_cast<CharacterCategory>(category_table(c));
}

CharacterWidth UnicodeCharacter::GetCharacterWidth(unsigned int c) {
  return static_cast<CharacterWidth>(width_table(c));
}

BidirectionalCategory UnicodeCharacter::GetBidirectionalCategory(unsigned int c) {
  return static_cast<BidirectionalCategory>(bidi_table(c));
}

LineBreak UnicodeCharacter::GetLineBreak(unsigned int c) {
  return static_cast<LineBreak>(linebreak_table(c));
}

int UnicodeCharacter::DigitValue(unsigned int c) { return digit_table(c); }

int UnicodeCharacter::DecimalDigitValue(unsigned int c) { return decimal_digit_table(c); }

// The table yields a position in numeric_values, not the number itself.
float UnicodeCharacter::NumericValue(unsigned int c) { return numeric_values[numeric_table(c)]; }

// Two lookups: property_table gives a position in property_words, and bit p of that word is the
// answer. The mask keeps the shift count at 31 or below.
bool UnicodeCharacter::HasExtendedProperty(unsigned int c, ExtendedUnicodeProperty p) {
  return (property_words[property_table(c)] >> (static_cast<unsigned int>(p) & 31u)) & 1u;
}

bool UnicodeCharacter::IsMirrored(unsigned int c) { return HasExtendedProperty(c, kBidi_Mirrored); }

// A zero entry stands for "no mirror", and c itself comes back.
unsigned int UnicodeCharacter::GetMirror(unsigned int c) {
  unsigned int m = mirror_table(c);
  return m != 0 ? m : c;
}

// Does the two lookups once per object and then answers from the cache, so it writes members
// although it is const.
unsigned int UnicodeCharacter::PropertyWord() const {
  if (!cacheValid_) {
    cachedProperties_ = property_words[property_table(codepoint_)];
    cacheValid_ = true;
  }
  return cachedProperties_;
}

bool UnicodeCharacter::HasExtendedProperty(ExtendedUnicodeProperty p) const {
  return (PropertyWord() >> (static_cast<unsigned int>(p) & 31u)) & 1u;
}

bool UnicodeCharacter::IsMirrored() const { return HasExtendedProperty(kBidi_Mirrored); }
