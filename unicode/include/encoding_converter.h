// Encoding converters: sources that read text of one encoding from a
// caller's source and offer it in another encoding, one class per output
// width. A converter converts nothing itself: it asks the two encodings for
// the stages that decode the input into code points and encode those into
// the output, places them in an arena it carries, and hands out the windows
// of the last stage. Between equal encodings of the same width no stage is
// built and the caller's own windows are handed out.
#ifndef QD_UNICODE_ENCODING_CONVERTER_H
#define QD_UNICODE_ENCODING_CONVERTER_H

#include <memory>

#include "char_source.h"
#include "encoding_converter_sink.h"
#include "qd_unicode_export.h"
#include "unicode_lib_actor.h"
#include "unicode_lib_placeable.h"

class TextEncoding;
class CharEncoding;
class Char16Encoding;
class Char32Encoding;

// What the three converters share: the arena their stages are placed in,
// the director that owns them (first the output stage, then the input
// stage), and what is known of the input encoding.
template <class ProxySource, class OutputStage, unsigned ArenaBytes>
class QD_UNICODE_EXPORT EncodingConverterBase : public ProxySource {
 public:
  // The behaviour goes to both stages (when not null), then down the chain
  // from the stage read from, then to the converter itself.
  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override {
    if (behavior != nullptr) director_.SetBehaviors(*behavior);
    return ProxySource::SetBehavior(behavior);
  }
  // The encoding of the input in effect and how sure that is: 0x80000000
  // when the caller fixed it, else what the decoding stage reports (the
  // choice and score of an automatic detection).
  const TextEncoding* ActualInputEncoding() const {
    if (inputEncoding_ != nullptr) return inputEncoding_;
    return detectingStage_ != nullptr ? detectingStage_->ActualInputEncoding() : nullptr;
  }
  int ActualRating() const {
    if (inputEncoding_ != nullptr || detectingStage_ == nullptr) return INT_MIN;
    return detectingStage_->ActualRating();
  }

 protected:
  EncodingConverterBase()
      : ProxySource(nullptr),
        allocator_(arena_, sizeof arena_, __FILE__, __LINE__),
        director_(nullptr, nullptr) {}

  // The caller's source, read as it is.
  template <class Source>
  void ReadDirectly(const TextEncoding& in, Source& source) {
    inputEncoding_ = &in;
    this->SetProxy(&source);
  }
  // The stage that decodes the source into code points, and the one that
  // encodes code points into the output.
  // `passLoneLow`: UTF-16 units on their way to a form that carries every
  // unit keep a low surrogate without a high one as its value.
  template <class InEncoding, class Source>
  ToUnicodeSource* Decode(const InEncoding& in, Source& source, bool passLoneLow = false);
  template <class OutEncoding>
  OutputStage* Encode(const OutEncoding& out, Char32Source& codePoints);

  // Puts a one-pass reader of the converter's own in front of the stages:
  // built first, so that the input stage reads through it, then given the
  // output stage, which it deletes.
  template <class OnePass, class InEncoding, class OutEncoding, class Source>
  OutputStage* ReadInOnePass(const InEncoding& in, const OutEncoding& out, Source& source) {
    std::unique_ptr<OnePass> reader(new (allocator_) OnePass(source));
    detectingStage_ = Decode(in, reader->StagesInput());
    reader->TakeStages(Encode(out, *detectingStage_));
    outputStage_ = reader.release();
    director_.DeleteFirst(outputStage_);
    return outputStage_;
  }

  const TextEncoding* inputEncoding_ = nullptr;
  ToUnicodeSource* detectingStage_ = nullptr;

 private:
  alignas(8) char arena_[ArenaBytes];
  LinearAllocator allocator_;
  UnicodeLibDirector director_;
  ToUnicodeSource* inputStage_ = nullptr;
  OutputStage* outputStage_ = nullptr;
};

// Every constructor throws InvalidOutputEncoding when the output encoding
// cannot be written and InvalidInputEncoding when the input cannot be read;
// an encoding whose tables cannot be loaded throws its loading exception.
// Nothing built is left behind. The caller's source must outlive the
// converter.
class QD_UNICODE_EXPORT CharEncodingConverter
    : public EncodingConverterBase<CharProxySource, CharSource, 9088> {
 public:
  CharEncodingConverter(CharSource& source, const CharEncoding& in, const CharEncoding& out);
  CharEncodingConverter(Char16Source& source, const Char16Encoding& in, const CharEncoding& out);
  CharEncodingConverter(Char32Source& source, const Char32Encoding& in, const CharEncoding& out);
  ~CharEncodingConverter() override;
};

class QD_UNICODE_EXPORT Char16EncodingConverter
    : public EncodingConverterBase<Char16ProxySource, Char16Source, 12608> {
 public:
  Char16EncodingConverter(CharSource& source, const CharEncoding& in, const Char16Encoding& out);
  Char16EncodingConverter(Char16Source& source, const Char16Encoding& in,
                          const Char16Encoding& out);
  Char16EncodingConverter(Char32Source& source, const Char32Encoding& in,
                          const Char16Encoding& out);
  ~Char16EncodingConverter() override;
};

class QD_UNICODE_EXPORT Char32EncodingConverter
    : public EncodingConverterBase<Char32ProxySource, Char32Source, 12608> {
 public:
  Char32EncodingConverter(CharSource& source, const CharEncoding& in, const Char32Encoding& out);
  Char32EncodingConverter(Char16Source& source, const Char16Encoding& in,
                          const Char32Encoding& out);
  Char32EncodingConverter(Char32Source& source, const Char32Encoding& in,
                          const Char32Encoding& out);
  ~Char32EncodingConverter() override;
};

// Makes no source: always null. Nothing in the library calls it.
QD_UNICODE_EXPORT ToUnicodeSource* create_charsource_to_unicode(const CharEncoding& encoding,
                                                                CharSource& source,
                                                                UnicodeLibAllocator& allocator);

#endif
