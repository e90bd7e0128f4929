// The refill loop that every text transform shares.
#include "unicode_transform.h"

#include "encoding_converter.h"
#include "text_encoding.h"

// Turns a source into a stream of UTF-32 characters, produced one output buffer at a time. A
// 16-bit source is read through a converter that the transform holds, a 32-bit source directly;
// either must outlive the transform. A derived FillBuffer calls Refill, which takes runs from the
// source, lets Consume move characters into output_ and then publishes the filled part as the
// window.
UnicodeNoTestTransform::UnicodeNoTestTransform(Char16Source& source)
    : Char32Source(static_cast<const UnicodeLibActor&>(source)),
      converter_(
          new Char32EncodingConverter(source, Char16Encoding::UTF16(), Char32Encoding::UTF32())),
      source_(converter_.get()) {
  converter_->SetBehavior(GetBehavior());
}

UnicodeNoTestTransform::UnicodeNoTestTransform(Char32Source& source)
    : Char32Source(static_cast<const UnicodeLibActor&>(source)), source_(&source) {}

UnicodeNoTestTransform::UnicodeNoTestTransform(const UnicodeLibActor& behaviourOf, ReadsLater)
    : Char32Source(behaviourOf), source_(nullptr) {}

UnicodeNoTestTransform::~UnicodeNoTestTransform() = default;

void UnicodeNoTestTransform::AtEnd(unsigned int*&) {}

// A source that has ended is not asked again.
bool UnicodeNoTestTransform::Refill(unsigned int limit) {
  unsigned int* out = output_;
  const unsigned int* const stop = output_ + limit;
  while (out < stop && !ended_) {
    const unsigned int* begin = nullptr;
    const unsigned int* end = nullptr;
    // The ReadsLater constructor leaves the source null, which counts as ended, so a source must
    // be in place before the first refill.
    if (source_ == nullptr || !source_->GetBuffer(begin, end)) {
      ended_ = true;
      // Runs once, because ended_ is already set, and has at least one free place, because out was
      // below stop.
      AtEnd(out);
      break;
    }
    // Consume may stop inside the run when the output fills, so its result is passed on, not end.
    source_->DoneWith(Consume(begin, end, out, stop));
  }
  SetWindow(output_, out);
  // False means the source ended with nothing left to give; a run that was dropped entirely only
  // sends the loop round again.
  return out > output_;
}

UnicodeTransform::UnicodeTransform(Char16Source& source, const CharacterTest* test)
    : UnicodeNoTestTransform(source), test_(test) {}

UnicodeTransform::UnicodeTransform(Char32Source& source, const CharacterTest* test)
    : UnicodeNoTestTransform(source), test_(test) {}

UnicodeTransform::UnicodeTransform(const UnicodeLibActor& behaviourOf, ReadsLater later,
                                   const CharacterTest* test)
    : UnicodeNoTestTransform(behaviourOf, later), test_(test) {}

SimpleTransform::SimpleTransform(Char16Source& source, const CharacterTest* test)
    : UnicodeTransform(source, test) {}

SimpleTransform::SimpleTransform(Char32Source& source, const CharacterTest* test)
    : UnicodeTransform(source, test) {}

bool SimpleTransform::FillBuffer() { return Refill(kBufferSize); }

const unsigned int* SimpleTransform::Consume(const unsigned int* p, const unsigned int* end,
                                             unsigned int*& out, const unsigned int* stop) {
  for (; p < end && out < stop; ++p) {
    unsigned int c = *p;
    if (Selected(c)) TransformChar(c);
    *out++ = c;
  }
  return p;
}
