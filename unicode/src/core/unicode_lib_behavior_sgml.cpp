// The reference gives the value of the unit just before the problem's input
// position in decimal (unsigned, so that no value can come out negative).
#include "unicode_lib_behavior_sgml.h"

#include "qd_wide_printf.h"

namespace {

// The printf format "&#%u;" in both unit widths; the value 8364 comes out as &#8364;.
const unsigned short kReference16[] = {'&', '#', '%', 'u', ';', 0};
const unsigned int kReference32[] = {'&', '#', '%', 'u', ';', 0};

template <class Problem>
bool has_offending_unit(const Problem& problem) {
  // The handlers read the unit at InputPosition()[-1], which exists only once the position has
  // moved past the start of the input.
  return problem.InputPosition() != nullptr && problem.InputPosition() > problem.InputBegin();
}

} // namespace

// Builds no mutex, so locking does nothing here; the copying constructors get a mutex only if
// their source has one.
UnicodeLibBehaviorSGML::UnicodeLibBehaviorSGML() : UnicodeLibBehavior(false) {}

UnicodeLibBehaviorSGML::UnicodeLibBehaviorSGML(const UnicodeLibBehaviorSGML& other)
    : UnicodeLibBehavior(other) {}

UnicodeLibBehaviorSGML::UnicodeLibBehaviorSGML(const UnicodeLibBehavior* other)
    : UnicodeLibBehavior(other) {}

void UnicodeLibBehaviorSGML::HandleCharacterNotInRepertoire(
    Char16ToCharCharacterNotInRepertoire& problem) {
  if (!has_offending_unit(problem))
    return UnicodeLibBehavior::HandleCharacterNotInRepertoire(problem);
  // The longest reference is 3 fixed characters, 10 digits and a terminator, 14 of the 32 units.
  unsigned short text[32];
  qd_swprintf_16(text, 32, kReference16, static_cast<unsigned int>(problem.InputPosition()[-1]));
  // Goes in on the input side as 16-bit units, whereas the base handler inserts bytes on the
  // output side.
  problem.InsertInput(text, nullptr);
}

void UnicodeLibBehaviorSGML::HandleCharacterNotInRepertoire(
    Char32ToCharCharacterNotInRepertoire& problem) {
  if (!has_offending_unit(problem))
    return UnicodeLibBehavior::HandleCharacterNotInRepertoire(problem);
  unsigned int text[32];
  // A 32-bit unit holds a whole code point, so U+1F600 gives the single reference &#128512;.
  qd_swprintf_32(text, 32, kReference32, static_cast<unsigned int>(problem.InputPosition()[-1]));
  problem.InsertInput(text, nullptr);
}

void UnicodeLibBehaviorSGML::HandleCharacterNotInRepertoire(
    Char32ToChar16CharacterNotInRepertoire& problem) {
  if (!has_offending_unit(problem))
    return UnicodeLibBehavior::HandleCharacterNotInRepertoire(problem);
  unsigned int text[32];
  qd_swprintf_32(text, 32, kReference32, static_cast<unsigned int>(problem.InputPosition()[-1]));
  problem.InsertInput(text, nullptr);
}
