// Dropping characters by a test.
#include "selection_transforms.h"

// Passes on only some characters of a stream, in their original order, according to a
// CharacterTest: FilterTransform drops those the test accepts, and SelectTransform keeps those
// that Selected accepts.
FilterTransform::FilterTransform(Char16Source& source, const CharacterTest* test)
    : UnicodeTransform(source, test) {}
FilterTransform::FilterTransform(Char32Source& source, const CharacterTest* test)
    : UnicodeTransform(source, test) {}

bool FilterTransform::FillBuffer() { return Refill(kBufferSize); }

// Without a test nothing is rejected, so nothing passes.
const unsigned int* FilterTransform::Consume(const unsigned int* p, const unsigned int* end,
                                             unsigned int*& out, const unsigned int* stop) {
  // A dropped character advances p but not out, so a whole run may yield nothing; Refill then
  // fetches the next run instead of reporting the end.
  for (; p < end && out < stop; ++p)
    if (Test() != nullptr && !Test()->Test(*p)) *out++ = *p;
  return p;
}

SelectTransform::SelectTransform(Char16Source& source, const CharacterTest* test)
    : UnicodeTransform(source, test) {}
SelectTransform::SelectTransform(Char32Source& source, const CharacterTest* test)
    : UnicodeTransform(source, test) {}

bool SelectTransform::FillBuffer() { return Refill(kBufferSize); }

const unsigned int* SelectTransform::Consume(const unsigned int* p, const unsigned int* end,
                                             unsigned int*& out, const unsigned int* stop) {
  for (; p < end && out < stop; ++p)
    if (Selected(*p)) *out++ = *p;
  // Short of end when the output filled first, so Refill can tell the source where reading
  // stopped.
  return p;
}
