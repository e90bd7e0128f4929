// Between spacing diacritics and combining marks.
#include "mark_transforms.h"

#include "transforms/diacritic_forms.h"

namespace diacritic_forms = qd::unicode::internal::diacritic_forms;

namespace {
const unsigned int kSpace = 0x20;
}

ToSpacingMarkTransform::ToSpacingMarkTransform(Char16Source& source, const CharacterTest* test)
    : UnicodeTransform(source, test) {}
ToSpacingMarkTransform::ToSpacingMarkTransform(Char32Source& source, const CharacterTest* test)
    : UnicodeTransform(source, test) {}

// One pass can write two code points, the held space and the character after it, so the last slot
// is kept free.
bool ToSpacingMarkTransform::FillBuffer() { return Refill(kBufferSize - 1); }

// A space is held until the next code point shows whether it carries a
// mark.
const unsigned int* ToSpacingMarkTransform::Consume(const unsigned int* p, const unsigned int* end,
                                                    unsigned int*& out, const unsigned int* stop) {
  for (; p < end && out < stop; ++p) {
    const unsigned int c = *p;
    if (c == kSpace) {
      // With two spaces in a row the first cannot carry a mark, so it is written and the second is
      // held in its place.
      if (space_) *out++ = kSpace;
      space_ = true;
      continue;
    }
    // Zero stands for both an unselected character and one without a spacing form. When there is a
    // form, it replaces the held space as well as the mark.
    const unsigned int spacing = Selected(c) ? diacritic_forms::ToSpacing(c) : 0;
    if (spacing != 0) {
      *out++ = spacing;
    } else {
      if (space_) *out++ = kSpace;
      *out++ = c;
    }
    space_ = false;
  }
  return p;
}

// A space that ends the input is still held and would be lost without this.
void ToSpacingMarkTransform::AtEnd(unsigned int*& out) {
  if (space_) *out++ = kSpace;
  space_ = false;
}

ToCombiningMarkTransform::ToCombiningMarkTransform(Char16Source& source, const CharacterTest* test)
    : UnicodeTransform(source, test) {}
ToCombiningMarkTransform::ToCombiningMarkTransform(Char32Source& source, const CharacterTest* test)
    : UnicodeTransform(source, test) {}

// A mark after a space writes two code points in one pass.
bool ToCombiningMarkTransform::FillBuffer() { return Refill(kBufferSize - 1); }

const unsigned int* ToCombiningMarkTransform::Consume(const unsigned int* p,
                                                      const unsigned int* end, unsigned int*& out,
                                                      const unsigned int* stop) {
  for (; p < end && out < stop; ++p) {
    const unsigned int c = *p;
    if (c == kSpace) {
      *out++ = kSpace;
      // The space is already written; the flag only records that it came last, so nothing is held
      // back at the end of the input. A letter, a space and a spacing diacritic become the letter,
      // two spaces and the combining mark.
      space_ = true;
      continue;
    }
    const unsigned int mark = Selected(c) ? diacritic_forms::ToCombining(c) : 0;
    if (mark != 0) {
      // A mark after a space would combine with it: it gets its own.
      if (space_) *out++ = kSpace;
      *out++ = mark;
    } else {
      *out++ = c;
    }
    space_ = false;
  }
  return p;
}
