// Single-character substitutions.
#include "substitution_transforms.h"

// Replaces single characters one for one, so the output has as many characters as the input. The
// inherited Refill hands Consume runs of 32-bit characters, even when the source is 16-bit, and
// Consume compares each with the character to replace. The backslash classes only supply a fixed
// pair to CharacterSubstitutionTransform, while the yen and overbar class carries two pairs in its
// own Consume. The 16-bit constructor can name only characters up to U+FFFF.
CharacterSubstitutionTransform::CharacterSubstitutionTransform(Char16Source& source,
                                                               unsigned short from,
                                                               unsigned short to)
    : UnicodeTransform(source, nullptr), from_(from), to_(to) {}

CharacterSubstitutionTransform::CharacterSubstitutionTransform(Char32Source& source,
                                                               unsigned int from, unsigned int to)
    : UnicodeTransform(source, nullptr), from_(from), to_(to) {}

bool CharacterSubstitutionTransform::FillBuffer() { return Refill(kBufferSize); }

const unsigned int* CharacterSubstitutionTransform::Consume(const unsigned int* p,
                                                            const unsigned int* end,
                                                            unsigned int*& out,
                                                            const unsigned int* stop) {
  // No CharacterTest is consulted: the constructors pass null, and the comparison with from_ is
  // the only condition.
  for (; p < end && out < stop; ++p) *out++ = *p == from_ ? to_ : *p;
  return p;
}

BackslashToYenTransform::BackslashToYenTransform(Char16Source& source)
    : CharacterSubstitutionTransform(source, static_cast<unsigned short>(0x5C),
                                     static_cast<unsigned short>(0xA5)) {}
BackslashToYenTransform::BackslashToYenTransform(Char32Source& source)
    : CharacterSubstitutionTransform(source, 0x5Cu, 0xA5u) {}

// 0x20A9 is the won sign; it lies above 0xFF, so the pair needs the full 16 bits.
BackslashToWonTransform::BackslashToWonTransform(Char16Source& source)
    : CharacterSubstitutionTransform(source, static_cast<unsigned short>(0x5C),
                                     static_cast<unsigned short>(0x20A9)) {}
BackslashToWonTransform::BackslashToWonTransform(Char32Source& source)
    : CharacterSubstitutionTransform(source, 0x5Cu, 0x20A9u) {}

YenToBackslashAndOverbarToTildeTransform::YenToBackslashAndOverbarToTildeTransform(
    Char16Source& source)
    : UnicodeNoTestTransform(source) {}
YenToBackslashAndOverbarToTildeTransform::YenToBackslashAndOverbarToTildeTransform(
    Char32Source& source)
    : UnicodeNoTestTransform(source) {}

bool YenToBackslashAndOverbarToTildeTransform::FillBuffer() { return Refill(kBufferSize); }

const unsigned int* YenToBackslashAndOverbarToTildeTransform::Consume(const unsigned int* p,
                                                                      const unsigned int* end,
                                                                      unsigned int*& out,
                                                                      const unsigned int* stop) {
  // Both comparisons look at the input character, so 0xA5 gives 0x5C, 0x203E gives 0x7E and the
  // rest pass unchanged. This does not exactly undo BackslashToYenTransform: a yen sign that was
  // in the text from the start becomes a backslash too.
  for (; p < end && out < stop; ++p) *out++ = *p == 0xA5 ? 0x5C : *p == 0x203E ? 0x7E : *p;
  return p;
}
