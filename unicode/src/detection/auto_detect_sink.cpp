// The detecting sink. Until a choice is made the bytes put into it only go
// into the chooser, which keeps them; at the choice a decoding sink of the
// chosen encoding is made into the target and receives every kept byte,
// then everything put afterwards.
#include <climits>

#include "auto_detect_encoding.h"
#include "detection/detection_messages.h"
#include "pipeline/encoding_factories.h"

AutoDetectSink::AutoDetectSink(Char32Sink& target, const CharEncoding* const* encodings, int count,
                               UnicodeLibAllocator& allocator, LanguageDetector* languageDetector)
    : CharSink(static_cast<const UnicodeLibActor&>(target)),
      chooser_(target, encodings, count, allocator, languageDetector),
      target_(target),
      chosenEncoding_(nullptr),
      rating_(INT_MIN),
      allocator_(allocator) {}

AutoDetectSink::~AutoDetectSink() {
  // An exception must not leave a destructor; Flush reports it to callers
  // who flush themselves.
  try {
    Flush();
  } catch (...) {}
  decodingSink_.reset();
}

UnicodeLibBehavior* AutoDetectSink::SetBehavior(UnicodeLibBehavior* behavior) {
  if (decodingSink_) decodingSink_->SetBehavior(behavior);
  chooser_.SetBehavior(behavior);
  return CharSink::SetBehavior(behavior);
}

void AutoDetectSink::StartDecoding() {
  decodingSink_.reset(
      pipeline::EncodingFactories::SinkToUnicode(*chosenEncoding_, target_, allocator_));
  if (!decodingSink_)
    throw EncodingDetectionError(
        qd::unicode::internal::detection::NoDecoderMessage(*chosenEncoding_));
  decodingSink_->Put(chooser_.ExaminedBegin(), chooser_.ExaminedEnd());
}

void AutoDetectSink::PutBuffer(const char* begin, const char* end) {
  // A decoding sink that could not be made at the choice is tried again.
  if (!decodingSink_ && chosenEncoding_ != nullptr) StartDecoding();
  if (decodingSink_) {
    decodingSink_->Put(begin, end);
    return;
  }
  const CharEncoding* chosen = chooser_.Scan(begin, end, rating_);
  if (chosen == nullptr) return;
  chosenEncoding_ = chosen;
  StartDecoding();
}

void AutoDetectSink::Flush() {
  if (!decodingSink_) {
    if (chosenEncoding_ == nullptr) chosenEncoding_ = chooser_.Guess(rating_);
    StartDecoding();
  }
  decodingSink_->Flush();
}
