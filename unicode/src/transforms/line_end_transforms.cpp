// Line ends: CR, LF, U+0085, U+2028 and U+2029 become the chosen line end;
// a LF directly after a CR is dropped, so CR LF counts once.
#include "line_end_transforms.h"

namespace {

bool is_line_end(unsigned int c) {
  return c == 0x0D || c == 0x0A || c == 0x85 || c == 0x2028 || c == 0x2029;
}

} // namespace

LineEndTransform::LineEndTransform(Char16Source& source, const CharacterTest* test,
                                   unsigned int first, unsigned int second)
    : UnicodeTransform(source, test), first_(first), second_(second) {}

LineEndTransform::LineEndTransform(Char32Source& source, const CharacterTest* test,
                                   unsigned int first, unsigned int second)
    : UnicodeTransform(source, test), first_(first), second_(second) {}

// Room for two code points is left when the line end has two.
bool LineEndTransform::FillBuffer() { return Refill(second_ != 0 ? kBufferSize - 1 : kBufferSize); }

const unsigned int* LineEndTransform::Consume(const unsigned int* p, const unsigned int* end,
                                              unsigned int*& out, const unsigned int* stop) {
  for (; p < end && out < stop; ++p) {
    const unsigned int c = *p;
    if (c == 0x0A && previous_ == 0x0D) {
      // The second half of a CR LF.
    } else if (is_line_end(c)) {
      *out++ = first_;
      if (second_ != 0) *out++ = second_;
    } else {
      *out++ = c;
    }
    previous_ = c;
  }
  return p;
}

#define QD_LINE_END_TRANSFORM(Class, first, second)             \
  Class::Class(Char16Source& source, const CharacterTest* test) \
      : LineEndTransform(source, test, first, second) {}        \
  Class::Class(Char32Source& source, const CharacterTest* test) \
      : LineEndTransform(source, test, first, second) {}

QD_LINE_END_TRANSFORM(ToEBCDICNewLineTransform, 0x85, 0)
QD_LINE_END_TRANSFORM(ToLineSeparatorTransform, 0x2028, 0)
QD_LINE_END_TRANSFORM(ToParagraphSeparatorTransform, 0x2029, 0)
QD_LINE_END_TRANSFORM(ToLFTransform, 0x0A, 0)
QD_LINE_END_TRANSFORM(ToCRTransform, 0x0D, 0)
QD_LINE_END_TRANSFORM(ToCRLFTransform, 0x0D, 0x0A)

#undef QD_LINE_END_TRANSFORM
