// Converter sinks: sinks that accept text in one encoding and write it,
// converted through code points, into a sink of another encoding. Each
// builds its chain of two stages inside an arena it carries, owned by a
// director; destroying the converter sink, or Flush, completes the output.
#ifndef QD_UNICODE_ENCODING_CONVERTER_SINK_H
#define QD_UNICODE_ENCODING_CONVERTER_SINK_H

#include "char_sink.h"
#include "qd_strings.h"
#include "qd_unicode_export.h"
#include "unicode_lib_actor.h"

class TextEncoding;
class CharEncoding;
class Char16Encoding;
class Char32Encoding;

// An encoding that a converter cannot use, named in the message.
class QD_UNICODE_EXPORT UnusableEncoding : public UnicodeLibraryException {
 public:
  const char* what() const override;
  const TextEncoding* GetEncoding() const { return encoding_; }

 protected:
  UnusableEncoding(const char* why, const TextEncoding& encoding);

 private:
  const TextEncoding* encoding_;
  qd_string message_;
};

// Thrown when the output encoding cannot be written: it offers no stage to
// encode into it.
class QD_UNICODE_EXPORT InvalidOutputEncoding : public UnusableEncoding {
 public:
  explicit InvalidOutputEncoding(const TextEncoding& encoding);
};

// Thrown when the input encoding offers no stage to decode it with.
class QD_UNICODE_EXPORT InvalidInputEncoding : public UnusableEncoding {
 public:
  explicit InvalidInputEncoding(const TextEncoding& encoding);
};

// What the three converter sinks share: the arena their two stages are
// placed in and the director that owns them (first the input stage, then
// the output stage, which is also the order of deletion).
template <class ProxySink, unsigned ArenaBytes>
class QD_UNICODE_EXPORT EncodingConverterSinkBase : public ProxySink {
 public:
  // The behaviour goes to both stages (when not null), then to the input
  // stage as the proxy's target, then to the converter sink itself.
  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override {
    if (behavior != nullptr) director_.SetBehaviors(*behavior);
    return ProxySink::SetBehavior(behavior);
  }

 protected:
  EncodingConverterSinkBase()
      : ProxySink(nullptr),
        allocator_(arena_, sizeof arena_, __FILE__, __LINE__),
        director_(nullptr, nullptr) {}
  // Builds both stages, the output stage writing into target and the input
  // stage in front of it, and forwards to the input stage.
  template <class InEncoding, class OutEncoding, class Target>
  void Build(const InEncoding& in, const OutEncoding& out, Target& target);

 private:
  alignas(8) char arena_[ArenaBytes];
  LinearAllocator allocator_;
  UnicodeLibDirector director_;
};

// Every constructor throws InvalidOutputEncoding when the output encoding
// cannot be written and InvalidInputEncoding when the input cannot be read;
// an encoding whose tables cannot be loaded throws its loading exception.
// The target must outlive the converter sink.
class QD_UNICODE_EXPORT CharEncodingConverterSink
    : public EncodingConverterSinkBase<CharProxySink, 8416> {
 public:
  CharEncodingConverterSink(const CharEncoding& in, const CharEncoding& out, CharSink& target);
  CharEncodingConverterSink(const CharEncoding& in, const Char16Encoding& out, Char16Sink& target);
  CharEncodingConverterSink(const CharEncoding& in, const Char32Encoding& out, Char32Sink& target);
  ~CharEncodingConverterSink() override;
};

class QD_UNICODE_EXPORT Char16EncodingConverterSink
    : public EncodingConverterSinkBase<Char16ProxySink, 4248> {
 public:
  Char16EncodingConverterSink(const Char16Encoding& in, const CharEncoding& out, CharSink& target);
  Char16EncodingConverterSink(const Char16Encoding& in, const Char16Encoding& out,
                              Char16Sink& target);
  Char16EncodingConverterSink(const Char16Encoding& in, const Char32Encoding& out,
                              Char32Sink& target);
  ~Char16EncodingConverterSink() override;
};

class QD_UNICODE_EXPORT Char32EncodingConverterSink
    : public EncodingConverterSinkBase<Char32ProxySink, 3248> {
 public:
  Char32EncodingConverterSink(const Char32Encoding& in, const CharEncoding& out, CharSink& target);
  Char32EncodingConverterSink(const Char32Encoding& in, const Char16Encoding& out,
                              Char16Sink& target);
  Char32EncodingConverterSink(const Char32Encoding& in, const Char32Encoding& out,
                              Char32Sink& target);
  ~Char32EncodingConverterSink() override;
};

#endif
