// The detecting source. Choosing reads the caller's input window by window
// into the chooser, consuming each window whole, until the chooser decides
// or the input ends; then the chosen encoding's decoder reads a replay of
// the examined bytes followed by the rest of the input, and this source
// hands out the decoder's windows.
#include <climits>

#include "auto_detect_encoding.h"
#include "detection/detection_messages.h"
#include "pipeline/encoding_factories.h"

AutoDetectSource::AutoDetectSource(CharSource& input, const CharEncoding* const* encodings,
                                   int count, UnicodeLibAllocator& allocator,
                                   LanguageDetector* languageDetector)
    : ToUnicodeSource(static_cast<const UnicodeLibActor&>(input)),
      proxy_(nullptr),
      ended_(false),
      chooser_(input, encodings, count, allocator, languageDetector),
      input_(input),
      chosenEncoding_(nullptr),
      rating_(INT_MIN),
      allocator_(allocator) {}

AutoDetectSource::~AutoDetectSource() {
  proxy_ = nullptr;
  decodingSource_.reset();
  replaySource_.reset();
  examinedSource_.reset();
}

UnicodeLibBehavior* AutoDetectSource::SetBehavior(UnicodeLibBehavior* behavior) {
  if (proxy_ != nullptr) proxy_->SetBehavior(behavior);
  return ToUnicodeSource::SetBehavior(behavior);
}

void AutoDetectSource::SetProxy(Char32Source* source) {
  proxy_ = source;
  if (proxy_ != nullptr) SetBehavior(proxy_->GetBehavior());
}

void AutoDetectSource::ChooseEncodingNow() {
  if (chosenEncoding_ == nullptr) {
    const CharEncoding* chosen = nullptr;
    const char* begin;
    const char* end;
    while (chosen == nullptr) {
      if (!input_.GetBuffer(begin, end)) {
        chosen = chooser_.Guess(rating_);
        break;
      }
      chosen = chooser_.Scan(begin, end, rating_);
      input_.DoneWith(end);
    }
    chosenEncoding_ = chosen;
  }
  // Built once; a failure (tables that cannot be loaded) is retried by the
  // next request, the examined bytes being kept.
  if (!examinedSource_)
    examinedSource_.reset(new (allocator_)
                              BufferCharSource(chooser_.ExaminedBegin(), chooser_.ExaminedEnd()));
  if (!replaySource_) {
    replaySource_.reset(new (allocator_) DualCharSource(*examinedSource_, input_));
    // Decoding problems go to the caller's policy, as without detection.
    replaySource_->SetBehavior(input_.GetBehavior());
  }
  if (!decodingSource_) {
    decodingSource_.reset(
        pipeline::EncodingFactories::SourceToUnicode(*chosenEncoding_, *replaySource_, allocator_));
    if (!decodingSource_) {
      throw EncodingDetectionError(
          qd::unicode::internal::detection::NoDecoderMessage(*chosenEncoding_));
    }
    SetProxy(decodingSource_.get());
  }
}

bool AutoDetectSource::FillBuffer() {
  if (!decodingSource_) ChooseEncodingNow();
  if (proxy_ == nullptr || ended_) return false;
  proxy_->DoneWith(WindowBegin());
  const unsigned int* begin;
  const unsigned int* end;
  if (!proxy_->GetBuffer(begin, end)) {
    ended_ = true;
    return false;
  }
  SetWindow(begin, end);
  return true;
}

// Choosing changes what the source reports, not what it is: the state it
// sets up is the source's own, built on first need.
const TextEncoding* AutoDetectSource::ActualInputEncoding() const {
  if (chosenEncoding_ == nullptr) const_cast<AutoDetectSource*>(this)->ChooseEncodingNow();
  return chosenEncoding_;
}

int AutoDetectSource::ActualRating() const {
  if (chosenEncoding_ == nullptr) const_cast<AutoDetectSource*>(this)->ChooseEncodingNow();
  return rating_;
}
