#include "pipeline/utf16_to_utf8_source.h"

#include "utf/utf16_to_utf8_run.h"

namespace pipeline {

Utf16ToUtf8Source::Utf16ToUtf8Source(Char16Source& units, CharSource* stages)
    : CharSource(static_cast<const UnicodeLibActor*>(stages)), units_(&units), stages_(stages) {}

Utf16ToUtf8Source::~Utf16ToUtf8Source() { delete stages_; }

bool Utf16ToUtf8Source::FillBuffer() {
  if (handedOver_) return FillFromStages();
  const unsigned short* begin;
  const unsigned short* end;
  if (!units_->GetBuffer(begin, end)) return false; // as the stages end on clean text
  const unsigned short* in = begin;
  char* out = buffer_;
  qd::unicode::internal::EncodeCleanUTF16(in, end, out, buffer_ + sizeof buffer_);
  units_->DoneWith(in);
  if (out == buffer_) {
    handedOver_ = true;
    return FillFromStages();
  }
  SetWindow(buffer_, out);
  return true;
}

// Forwards the stages' windows, telling them how far the reader got in the
// last one (the first time, the window was this source's own).
bool Utf16ToUtf8Source::FillFromStages() {
  if (servingStages_) stages_->DoneWith(WindowBegin());
  const char* begin;
  const char* end;
  if (!stages_->GetBuffer(begin, end)) return false;
  servingStages_ = true;
  SetWindow(begin, end);
  return true;
}

UnicodeLibBehavior* Utf16ToUtf8Source::SetBehavior(UnicodeLibBehavior* behavior) {
  stages_->SetBehavior(behavior);
  return UnicodeLibActor::SetBehavior(behavior);
}

} // namespace pipeline
