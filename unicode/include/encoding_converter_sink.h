// Converter sinks: sinks that accept text in one encoding and write it,
// converted through code points, into a sink of another encoding. Each
// builds its chain of two stages inside an arena it carries, owned by a
// director; destroying the converter sink, or Flush, completes the output.
#ifndef ENCODING_CONVERTER_SINK_H
#define ENCODING_CONVERTER_SINK_H

#include "char_sink.h"
#include "qd_strings.h"
#include "qd_unicode_export.h"
#include "unicode_lib_actor.h"

class TextEncoding;
class CharEncoding;
class Char16Encoding;
class Char32Encoding;

// Thrown when the output encoding cannot be written.
class QD_UNICODE_EXPORT InvalidOutputEncoding : public UnicodeLibraryException {
 public:
  explicit InvalidOutputEncoding(const TextEncoding& encoding);
  const char* what() const override;
  const TextEncoding* GetEncoding() const { return encoding_; }

 private:
  const TextEncoding* encoding_;
  qd_string message_;
};

class QD_UNICODE_EXPORT CharEncodingConverterSink : public CharProxySink {
 public:
  CharEncodingConverterSink(const CharEncoding& in, const Char16Encoding& out, Char16Sink& target);
  CharEncodingConverterSink(const CharEncoding& in, const Char32Encoding& out, Char32Sink& target);
  ~CharEncodingConverterSink() override;
  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;

 private:
  alignas(8) char arena_[8416];
  LinearAllocator allocator_;
  UnicodeLibDirector director_;
};

class QD_UNICODE_EXPORT Char16EncodingConverterSink : public Char16ProxySink {
 public:
  Char16EncodingConverterSink(const Char16Encoding& in, const CharEncoding& out, CharSink& target);
  Char16EncodingConverterSink(const Char16Encoding& in, const Char32Encoding& out,
                              Char32Sink& target);
  ~Char16EncodingConverterSink() override;
  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;

 private:
  alignas(8) char arena_[4248];
  LinearAllocator allocator_;
  UnicodeLibDirector director_;
};

#endif
