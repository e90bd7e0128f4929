// The converting stages of the pipeline: a source that reads an inner source
// through a converter, and a sink that converts what is put into it and
// writes the result into a target sink. Both raise conversion problems to
// their behaviour and apply its repair: inserted output is emitted as it
// stands, inserted input is converted in place of the offending units (a
// problem inside inserted input is not reported again).
#ifndef QD_UNICODE_CONVERTING_STAGE_H
#define QD_UNICODE_CONVERTING_STAGE_H

#include <vector>

#include "char_sink.h"
#include "char_source.h"
#include "problem_solver.h"
#include "qd_zero_terminated.h"
#include "transcoder.h"
#include "unicode_lib_behavior.h"

namespace converting_stage {
using zero_terminated::end_of;
} // namespace converting_stage

// SourceBase is the source of the output width; the converter is owned.
template <class SourceBase, class InSource, class Converter, class InEncoding, class OutEncoding,
          unsigned BufferUnits>
class ConvertingSource : public SourceBase,
                         public ProblemSolver<typename InSource::Unit, typename SourceBase::Unit> {
 public:
  using In = typename InSource::Unit;
  using Out = typename SourceBase::Unit;

  ~ConvertingSource() override { delete converter_; }

  bool FillBuffer() override {
    Out* const start = buffer_;
    Out* const limit = buffer_ + BufferUnits;
    Out* out = start;
    for (;;) {
      // 1. Replacement output waiting from an earlier problem.
      while (pendingOutputPos_ < pendingOutput_.size()) {
        if (out == limit) return Publish(out);
        *out++ = pendingOutput_[pendingOutputPos_++];
      }
      pendingOutput_.clear();
      pendingOutputPos_ = 0;
      // 2. Replacement input: converted, its own problems dropped.
      while (pendingInputPos_ < pendingInput_.size()) {
        const In* cursor = pendingInput_.data() + pendingInputPos_;
        const In* end = pendingInput_.data() + pendingInput_.size();
        const In* before = cursor;
        Out* outBefore = out;
        int r = converter_->Convert(cursor, end, out, limit, -1);
        pendingInputPos_ = static_cast<std::size_t>(cursor - pendingInput_.data());
        if (r == 2) return Publish(out);
        if (r != 1 && cursor == before && out == outBefore && ++stalls_ > 1)
          break; // the converter cannot make progress on it
      }
      stalls_ = 0;
      pendingInput_.clear();
      pendingInputPos_ = 0;
      // 3. and 4. Pull from the inner source until something stops us.
      for (;;) {
        const In* begin = nullptr;
        const In* end = nullptr;
        const In* cursor = nullptr;
        int r;
        if (inner_->GetBuffer(begin, end)) {
          cursor = begin;
          r = converter_->Convert(cursor, end, out, limit, -1);
          inner_->DoneWith(cursor);
        } else {
          begin = end = nullptr;
          r = converter_->Finish(out, limit, -1);
        }
        if (r == 0 || r == 2) return Publish(out);
        if (RaiseProblem(r, begin, cursor, end, start, out)) break; // back to step 1 for the repair
      }
    }
  }

  void InsertInput(const In* begin, const In* end) override {
    end = converting_stage::end_of(begin, end);
    pendingInput_.assign(begin, end);
    pendingInputPos_ = 0;
  }

  void InsertOutput(const Out* begin, const Out* end) override {
    end = converting_stage::end_of(begin, end);
    pendingOutput_.assign(begin, end);
    pendingOutputPos_ = 0;
  }

  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override {
    converter_->SetBehavior(behavior);
    return UnicodeLibActor::SetBehavior(behavior);
  }

 protected:
  ConvertingSource(InSource& inner, const InEncoding& inputEncoding, Converter* converter,
                   const OutEncoding& outputEncoding)
      : SourceBase(static_cast<const UnicodeLibActor&>(inner)),
        inner_(&inner),
        inputEncoding_(&inputEncoding),
        converter_(converter),
        outputEncoding_(&outputEncoding) {
    converter_->SetBehavior(this->GetBehavior());
  }

  // Reports the result code as a problem to the behaviour; false when this
  // stage does not report that code and simply converts on.
  virtual bool RaiseProblem(int code, const In* begin, const In* position, const In* end,
                            const Out* outBegin, const Out* outPosition) = 0;

  const InEncoding& InputEncoding() const { return *inputEncoding_; }
  const OutEncoding& OutputEncoding() const { return *outputEncoding_; }
  Converter& GetConverter() const { return *converter_; }

 private:
  bool Publish(Out* out) {
    this->SetWindow(buffer_, out);
    return out > buffer_;
  }

  InSource* inner_;
  const InEncoding* inputEncoding_;
  Converter* converter_;
  const OutEncoding* outputEncoding_;
  std::vector<In> pendingInput_;
  std::size_t pendingInputPos_ = 0;
  std::vector<Out> pendingOutput_;
  std::size_t pendingOutputPos_ = 0;
  int stalls_ = 0;
  Out buffer_[BufferUnits];
};

// SinkBase is the sink of the input width; the target is not owned, the
// converter is. Each put converts through a local buffer.
template <class SinkBase, class TargetSink, class Converter, class InEncoding, class OutEncoding,
          unsigned BufferUnits>
class ConvertingSink : public SinkBase,
                       public ProblemSolver<typename SinkBase::Unit, typename TargetSink::Unit> {
 public:
  using In = typename SinkBase::Unit;
  using Out = typename TargetSink::Unit;

  void PutBuffer(const In* begin, const In* end) override { InternalPut(begin, end, true); }
  // During a handler call the repair is held until the handler returns, so
  // that a second insertion of the same kind replaces the first; outside
  // one it is applied at once.
  void InsertInput(const In* begin, const In* end) override {
    if (!inHandler_) return InternalPut(begin, end, false);
    end = converting_stage::end_of(begin, end);
    repairInput_.assign(begin, end);
    hasRepairInput_ = true;
  }
  void InsertOutput(const Out* begin, const Out* end) override {
    if (!inHandler_) return target_->Put(begin, end);
    end = converting_stage::end_of(begin, end);
    repairOutput_.assign(begin, end);
    hasRepairOutput_ = true;
  }

  void Flush() override {
    InternalFlush();
    target_->Flush();
  }

  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override {
    if (converter_ != nullptr) converter_->SetBehavior(behavior);
    return UnicodeLibActor::SetBehavior(behavior);
  }

 protected:
  ConvertingSink(const InEncoding& inputEncoding, Converter* converter,
                 const OutEncoding& outputEncoding, TargetSink& target)
      : SinkBase(static_cast<const UnicodeLibActor&>(target)),
        inputEncoding_(&inputEncoding),
        converter_(converter),
        outputEncoding_(&outputEncoding),
        target_(&target) {
    if (converter_ != nullptr) converter_->SetBehavior(this->GetBehavior());
  }

  // The concrete stage's destructor finishes the conversion first. A
  // behaviour may throw from the problem that finishing raises; a
  // destructor must not let that out (it would end the process), so it is
  // dropped here: callers that need to see it Flush before destroying.
  void Close() noexcept {
    if (converter_ == nullptr) return;
    try {
      InternalFlush();
    } catch (...) {}
    delete converter_;
    converter_ = nullptr;
  }

  // The output limit given to the converter.
  virtual long OutputLimit() const { return -1; }
  // Reports a put's result code as a problem; false when not reported.
  virtual bool RaiseProblem(int code, const In* begin, const In* position, const In* end,
                            const Out* outBegin, const Out* outPosition) = 0;
  // Reports a result code of Finish as a problem (no input range).
  virtual void RaiseFinishProblem(int, const Out*, const Out*) {}
  // Called when a put stopped at the output limit.
  virtual void LimitReached() {}
  Converter* GetConverter() const { return converter_; }
  TargetSink& Target() const { return *target_; }

  void InternalPut(const In* begin, const In* end, bool raise) {
    if (converter_ == nullptr || begin == nullptr) return;
    end = converting_stage::end_of(begin, end);
    const In* cursor = begin;
    Out buffer[BufferUnits];
    for (;;) {
      Out* out = buffer;
      int r = converter_->Convert(cursor, end, out, buffer + BufferUnits, OutputLimit());
      if (out != buffer) target_->Put(buffer, out);
      if (r == 7) LimitReached();
      if (r == 0 || r == 1 || r == 7) return;
      if (raise) Repair([&] { RaiseProblem(r, begin, cursor, end, buffer, buffer); });
    }
  }

  void InternalFlush() {
    if (converter_ == nullptr) return;
    Out buffer[BufferUnits];
    for (;;) {
      Out* out = buffer;
      int r = converter_->Finish(out, buffer + BufferUnits, OutputLimit());
      // Deliver what Finish produced before the repair of its problem.
      if (out != buffer) target_->Put(buffer, out);
      if (r == 0 || r == 1 || r == 7) return;
      Repair([&] { RaiseFinishProblem(r, buffer, buffer); });
    }
  }

  const InEncoding& InputEncoding() const { return *inputEncoding_; }
  const OutEncoding& OutputEncoding() const { return *outputEncoding_; }

 private:
  // Runs the handler, then applies what it inserted: output first as it
  // stands, then input converted without raising problems again.
  template <class Handler>
  void Repair(Handler handler) {
    inHandler_ = true;
    hasRepairInput_ = hasRepairOutput_ = false;
    try {
      handler();
    } catch (...) {
      inHandler_ = false;
      throw;
    }
    inHandler_ = false;
    if (hasRepairOutput_ && !repairOutput_.empty()) {
      std::vector<Out> output;
      output.swap(repairOutput_);
      target_->Put(output.data(), output.data() + output.size());
    }
    if (hasRepairInput_ && !repairInput_.empty()) {
      std::vector<In> input;
      input.swap(repairInput_);
      InternalPut(input.data(), input.data() + input.size(), false);
    }
  }

  const InEncoding* inputEncoding_;
  Converter* converter_;
  const OutEncoding* outputEncoding_;
  TargetSink* target_;
  bool inHandler_ = false;
  bool hasRepairInput_ = false;
  bool hasRepairOutput_ = false;
  std::vector<In> repairInput_;
  std::vector<Out> repairOutput_;
};

class CharEncoding;
class Char16Encoding;
class Char32Encoding;

// UTF-16 units (or any 16-bit encoding) decoded into code points.
class QD_UNICODE_EXPORT CharSource_16_to_32
    : public ConvertingSource<ToUnicodeSource, Char16Source, BlockConverter_16_to_32,
                              Char16Encoding, Char32Encoding, 1024> {
 public:
  CharSource_16_to_32(Char16Source& source, const Char16Encoding& inputEncoding,
                      BlockConverter_16_to_32* converter, const Char32Encoding& outputEncoding);
  const TextEncoding* ActualInputEncoding() const override;
  int ActualRating() const override { return INT_MIN; }

 protected:
  bool RaiseProblem(int code, const unsigned short* begin, const unsigned short* position,
                    const unsigned short* end, const unsigned int* outBegin,
                    const unsigned int* outPosition) override;
};

// Code points encoded into 16-bit units.
class QD_UNICODE_EXPORT CharSource_32_to_16
    : public ConvertingSource<Char16Source, Char32Source, BlockConverter_32_to_16, Char32Encoding,
                              Char16Encoding, 1024> {
 public:
  CharSource_32_to_16(Char32Source& source, const Char32Encoding& inputEncoding,
                      BlockConverter_32_to_16* converter, const Char16Encoding& outputEncoding);

 protected:
  bool RaiseProblem(int code, const unsigned int* begin, const unsigned int* position,
                    const unsigned int* end, const unsigned short* outBegin,
                    const unsigned short* outPosition) override;
};

class QD_UNICODE_EXPORT CharSink_16_to_32
    : public ConvertingSink<Char16Sink, Char32Sink, BlockConverter_16_to_32, Char16Encoding,
                            Char32Encoding, 1024> {
 public:
  CharSink_16_to_32(const Char16Encoding& inputEncoding, BlockConverter_16_to_32* converter,
                    const Char32Encoding& outputEncoding, Char32Sink& target);
  ~CharSink_16_to_32() override;

 protected:
  bool RaiseProblem(int code, const unsigned short* begin, const unsigned short* position,
                    const unsigned short* end, const unsigned int* outBegin,
                    const unsigned int* outPosition) override;
  void RaiseFinishProblem(int code, const unsigned int* outBegin,
                          const unsigned int* outPosition) override;
};

class QD_UNICODE_EXPORT CharSink_32_to_16
    : public ConvertingSink<Char32Sink, Char16Sink, BlockConverter_32_to_16, Char32Encoding,
                            Char16Encoding, 1024> {
 public:
  CharSink_32_to_16(const Char32Encoding& inputEncoding, BlockConverter_32_to_16* converter,
                    const Char16Encoding& outputEncoding, Char16Sink& target);
  ~CharSink_32_to_16() override;

 protected:
  long OutputLimit() const override;
  bool RaiseProblem(int code, const unsigned int* begin, const unsigned int* position,
                    const unsigned int* end, const unsigned short* outBegin,
                    const unsigned short* outPosition) override;
};

// Bytes of a byte encoding decoded into code points.
class QD_UNICODE_EXPORT CharSink_8_to_32
    : public ConvertingSink<CharSink, Char32Sink, Transcoder<char, unsigned int>, CharEncoding,
                            Char32Encoding, 1024> {
 public:
  CharSink_8_to_32(const CharEncoding& inputEncoding, Transcoder<char, unsigned int>* converter,
                   const Char32Encoding& outputEncoding, Char32Sink& target);
  ~CharSink_8_to_32() override;

 protected:
  bool RaiseProblem(int code, const char* begin, const char* position, const char* end,
                    const unsigned int* outBegin, const unsigned int* outPosition) override;
  void RaiseFinishProblem(int code, const unsigned int* outBegin,
                          const unsigned int* outPosition) override;
};

// Code points encoded into the bytes of a byte encoding; a bounded target
// that fills up is marked truncated. A character the encoding cannot hold, a
// value above U+10FFFF and an unpaired surrogate are all reported as not in
// the repertoire, also when the converter finds one only at the end.
class QD_UNICODE_EXPORT CharSink_32_to_8
    : public ConvertingSink<Char32Sink, CharSink, Transcoder<unsigned int, char>, Char32Encoding,
                            CharEncoding, 1024> {
 public:
  CharSink_32_to_8(const Char32Encoding& inputEncoding, Transcoder<unsigned int, char>* converter,
                   const CharEncoding& outputEncoding, CharSink& target);
  ~CharSink_32_to_8() override;

 protected:
  long OutputLimit() const override;
  void LimitReached() override;
  bool RaiseProblem(int code, const unsigned int* begin, const unsigned int* position,
                    const unsigned int* end, const char* outBegin,
                    const char* outPosition) override;
  void RaiseFinishProblem(int code, const char* outBegin, const char* outPosition) override;
};

// Bytes of a byte encoding decoded into code points, read from a byte
// source.
class QD_UNICODE_EXPORT CharSource_8_to_32
    : public ConvertingSource<ToUnicodeSource, CharSource, Transcoder<char, unsigned int>,
                              CharEncoding, Char32Encoding, 1024> {
 public:
  CharSource_8_to_32(CharSource& source, const CharEncoding& inputEncoding,
                     Transcoder<char, unsigned int>* converter,
                     const Char32Encoding& outputEncoding);
  const TextEncoding* ActualInputEncoding() const override;
  int ActualRating() const override { return INT_MIN; }

 protected:
  bool RaiseProblem(int code, const char* begin, const char* position, const char* end,
                    const unsigned int* outBegin, const unsigned int* outPosition) override;
};

// Code points read from a source and encoded into the bytes of a byte
// encoding, reporting as CharSink_32_to_8 does.
class QD_UNICODE_EXPORT CharSource_32_to_8
    : public ConvertingSource<CharSource, Char32Source, Transcoder<unsigned int, char>,
                              Char32Encoding, CharEncoding, 1024> {
 public:
  CharSource_32_to_8(Char32Source& source, const Char32Encoding& inputEncoding,
                     Transcoder<unsigned int, char>* converter, const CharEncoding& outputEncoding);

 protected:
  bool RaiseProblem(int code, const unsigned int* begin, const unsigned int* position,
                    const unsigned int* end, const char* outBegin,
                    const char* outPosition) override;
};

// Bytes of a byte encoding decoded into 16-bit units (a byte form of UTF-16
// read as UTF-16).
class QD_UNICODE_EXPORT CharSource_8_to_16
    : public ConvertingSource<Char16Source, CharSource, BlockConverter_8_to_16, CharEncoding,
                              Char16Encoding, 512> {
 public:
  CharSource_8_to_16(CharSource& source, const CharEncoding& inputEncoding,
                     BlockConverter_8_to_16* converter, const Char16Encoding& outputEncoding);
  const CharEncoding* ActualInputEncoding() const { return &InputEncoding(); }
  int ActualRating() const { return INT_MIN; }

 protected:
  bool RaiseProblem(int code, const char* begin, const char* position, const char* end,
                    const unsigned short* outBegin, const unsigned short* outPosition) override;
};

// 16-bit units encoded into bytes. Besides characters the byte encoding
// cannot hold (5), malformed input (3) and a high surrogate without its low
// half (6) are reported too, so that they are substituted rather than lost.
class QD_UNICODE_EXPORT CharSource_16_to_8
    : public ConvertingSource<CharSource, Char16Source, BlockConverter_16_to_8, Char16Encoding,
                              CharEncoding, 1024> {
 public:
  CharSource_16_to_8(Char16Source& source, const Char16Encoding& inputEncoding,
                     BlockConverter_16_to_8* converter, const CharEncoding& outputEncoding);

 protected:
  bool RaiseProblem(int code, const unsigned short* begin, const unsigned short* position,
                    const unsigned short* end, const char* outBegin,
                    const char* outPosition) override;
};

// 16-bit units rewritten as 16-bit units (a byte-order mark added or
// removed, for example); nothing is reported.
class QD_UNICODE_EXPORT CharSource_16_to_16
    : public ConvertingSource<Char16Source, Char16Source, BlockConverter_16_to_16, Char16Encoding,
                              Char16Encoding, 512> {
 public:
  CharSource_16_to_16(Char16Source& source, const Char16Encoding& inputEncoding,
                      BlockConverter_16_to_16* converter, const Char16Encoding& outputEncoding);
  const Char16Encoding* ActualInputEncoding() const { return &InputEncoding(); }
  int ActualRating() const { return INT_MIN; }

 protected:
  bool RaiseProblem(int code, const unsigned short* begin, const unsigned short* position,
                    const unsigned short* end, const unsigned short* outBegin,
                    const unsigned short* outPosition) override;
};

// Code points rewritten as code points; nothing is reported.
class QD_UNICODE_EXPORT CharSource_32_to_32
    : public ConvertingSource<ToUnicodeSource, Char32Source, BlockConverter_32_to_32,
                              Char32Encoding, Char32Encoding, 1024> {
 public:
  CharSource_32_to_32(Char32Source& source, const Char32Encoding& inputEncoding,
                      BlockConverter_32_to_32* converter, const Char32Encoding& outputEncoding);
  const TextEncoding* ActualInputEncoding() const override;
  int ActualRating() const override { return INT_MIN; }

 protected:
  bool RaiseProblem(int code, const unsigned int* begin, const unsigned int* position,
                    const unsigned int* end, const unsigned int* outBegin,
                    const unsigned int* outPosition) override;
};

// Bytes of a byte encoding decoded into 16-bit units. A sequence left open
// at the end is reported when the sink is flushed or destroyed.
class QD_UNICODE_EXPORT CharSink_8_to_16
    : public ConvertingSink<CharSink, Char16Sink, BlockConverter_8_to_16, CharEncoding,
                            Char16Encoding, 512> {
 public:
  CharSink_8_to_16(const CharEncoding& inputEncoding, BlockConverter_8_to_16* converter,
                   const Char16Encoding& outputEncoding, Char16Sink& target);
  ~CharSink_8_to_16() override;

 protected:
  bool RaiseProblem(int code, const char* begin, const char* position, const char* end,
                    const unsigned short* outBegin, const unsigned short* outPosition) override;
  void RaiseFinishProblem(int code, const unsigned short* outBegin,
                          const unsigned short* outPosition) override;
};

// 16-bit units encoded into bytes, reporting as CharSource_16_to_8 does; a
// bounded target that fills up is marked truncated. A high surrogate still
// waiting for its low half at the end is reported too (with no input).
class QD_UNICODE_EXPORT CharSink_16_to_8
    : public ConvertingSink<Char16Sink, CharSink, BlockConverter_16_to_8, Char16Encoding,
                            CharEncoding, 1024> {
 public:
  CharSink_16_to_8(const Char16Encoding& inputEncoding, BlockConverter_16_to_8* converter,
                   const CharEncoding& outputEncoding, CharSink& target);
  ~CharSink_16_to_8() override;

 protected:
  long OutputLimit() const override;
  void LimitReached() override;
  bool RaiseProblem(int code, const unsigned short* begin, const unsigned short* position,
                    const unsigned short* end, const char* outBegin,
                    const char* outPosition) override;
  void RaiseFinishProblem(int code, const char* outBegin, const char* outPosition) override;
};

class QD_UNICODE_EXPORT CharSink_16_to_16
    : public ConvertingSink<Char16Sink, Char16Sink, BlockConverter_16_to_16, Char16Encoding,
                            Char16Encoding, 512> {
 public:
  CharSink_16_to_16(const Char16Encoding& inputEncoding, BlockConverter_16_to_16* converter,
                    const Char16Encoding& outputEncoding, Char16Sink& target);
  ~CharSink_16_to_16() override;

 protected:
  bool RaiseProblem(int code, const unsigned short* begin, const unsigned short* position,
                    const unsigned short* end, const unsigned short* outBegin,
                    const unsigned short* outPosition) override;
};

class QD_UNICODE_EXPORT CharSink_32_to_32
    : public ConvertingSink<Char32Sink, Char32Sink, BlockConverter_32_to_32, Char32Encoding,
                            Char32Encoding, 1024> {
 public:
  CharSink_32_to_32(const Char32Encoding& inputEncoding, BlockConverter_32_to_32* converter,
                    const Char32Encoding& outputEncoding, Char32Sink& target);
  ~CharSink_32_to_32() override;

 protected:
  bool RaiseProblem(int code, const unsigned int* begin, const unsigned int* position,
                    const unsigned int* end, const unsigned int* outBegin,
                    const unsigned int* outPosition) override;
};

#endif
