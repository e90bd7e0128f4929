// The one implementation of the nine buffer converters, over the unit and
// encoding types of each side.
//
// The transcoder and everything under it live in an arena inside the
// object. A character that the transcoder cannot convert (3 to 6) costs one
// substitute on the output side and one count; a substitute that does not
// fit stays pending and is written first by the next call, so a full
// output never loses it. The converter is finished only by a final call
// that completes, so a final call that ran out of room can be repeated.
//
// Into UTF-7 the substitute is U+FFFD passed through the last stage, the
// encoder, instead of the substitution bytes "+//0-": the encoder may be
// inside a shift sequence with bits pending, which bytes written past it
// would break.
#ifndef QD_UNICODE_PIPELINE_BUFFER_CONVERTER_IMPL_H
#define QD_UNICODE_PIPELINE_BUFFER_CONVERTER_IMPL_H

#include <cstring>
#include <memory>
#include <type_traits>

#include "buffer_converters.h"
#include "composite_transcoder.h"
#include "pipeline/encoding_factories.h"
#include "text_encoding.h"
#include "unicode_lib_placeable.h"

namespace buffer_converter {

template <class InUnit, class InEncoding, class OutUnit, class OutEncoding>
class BufferConverterImpl {
 public:
  static const unsigned long kArenaBytes = 20792;

  BufferConverterImpl() : allocator_(arena_, sizeof arena_, __FILE__, __LINE__) {}
  ~BufferConverterImpl() { delete transcoder_; }
  BufferConverterImpl(const BufferConverterImpl&) = delete;
  BufferConverterImpl& operator=(const BufferConverterImpl&) = delete;

  bool Initialize(const InEncoding& input, const OutEncoding& output) {
    if (transcoder_ != nullptr) return false;
    output_ = &output;
    bool wide = input.TokenSize() == 4 || output.TokenSize() == 4 || input.IsUTF32InUnicode() ||
                output.IsUTF32InUnicode();
    transcoder_ = wide ? Build<unsigned int>(input, output) : Build<unsigned short>(input, output);
    if (transcoder_ == nullptr || !IsUTF7(output)) {
      last16_ = nullptr;
      last32_ = nullptr;
    }
    return transcoder_ != nullptr;
  }

  BufferConverterResult Convert(const InUnit*& in, const InUnit* inEnd, OutUnit*& out,
                                const OutUnit* outEnd, bool final) {
    if (transcoder_ == nullptr) return ConverterNotInitialized;
    if (finished_) return ConversionAlreadyFinished;
    if (!WritePending(out, outEnd)) return OutputBufferFull;
    for (;;) {
      int r = transcoder_->Convert(in, inEnd, out, outEnd, -1);
      if (r == 0 || r == 1) break;
      if (r == 2 || r == 7) return OutputBufferFull;
      if (r >= 3 && r <= 6 && !Substitute(out, outEnd)) return OutputBufferFull;
    }
    if (!final) return NeedMoreInput;
    for (;;) {
      int r = transcoder_->Finish(out, outEnd, -1);
      if (r == 2 || r == 7) return OutputBufferFull;
      if (r >= 3 && r <= 6) {
        if (!Substitute(out, outEnd)) return OutputBufferFull;
        continue; // the transcoder may hold more behind the problem
      }
      break;
    }
    finished_ = true;
    return substitutions_ != 0 ? ConversionDoneWithSubstitutions : ConversionDone;
  }

  bool Reset() {
    finished_ = false;
    substitutions_ = 0;
    pending_ = false;
    if (transcoder_ == nullptr) return false;
    transcoder_->Reset();
    return true;
  }

  unsigned int Substitutions() const { return substitutions_; }

 private:
  using Pipeline = pipeline::EncodingFactories;
  template <class Pivot>
  using PivotEncoding =
      std::conditional_t<std::is_same_v<Pivot, unsigned int>, Char32Encoding, Char16Encoding>;

  template <class Pivot>
  static const PivotEncoding<Pivot>& PivotOf() {
    if constexpr (std::is_same_v<Pivot, unsigned int>)
      return Char32Encoding::UTF32();
    else
      return Char16Encoding::UTF16();
  }
  template <class Pivot, class E>
  static auto* ToPivot(const E& e, UnicodeLibAllocator& a) {
    if constexpr (std::is_same_v<Pivot, unsigned int>)
      return Pipeline::ToUTF32(e, a);
    else
      return Pipeline::ToUTF16(e, a);
  }
  template <class Pivot, class E>
  static auto* FromPivot(const E& e, UnicodeLibAllocator& a) {
    if constexpr (std::is_same_v<Pivot, unsigned int>)
      return Pipeline::FromUTF32(e, a);
    else
      return Pipeline::FromUTF16(e, a);
  }

  // Whether the output is a UTF-7 form (the variation applied last).
  static bool IsUTF7(const OutEncoding& output) {
    unsigned long list = output.GetTextEncodingID().GetVariationIDs();
    while (list > 0x1F) list >>= 5;
    return list == EncodingVariationID::UTF7();
  }

  // Remembers the stage from the pivot to the output.
  void SetLast(Transcoder<unsigned short, OutUnit>* last) { last16_ = last; }
  void SetLast(Transcoder<unsigned int, OutUnit>* last) { last32_ = last; }

  // The transcoder through the given pivot, or null.
  template <class Pivot>
  Transcoder<InUnit, OutUnit>* Build(const InEncoding& input, const OutEncoding& output) {
    const PivotEncoding<Pivot>& pivot = PivotOf<Pivot>();
    if constexpr (std::is_same_v<InUnit, Pivot>) {
      if (input == pivot) {
        Transcoder<InUnit, OutUnit>* alone = FromPivot<Pivot>(output, allocator_);
        SetLast(alone);
        return alone;
      }
    }
    std::unique_ptr<Transcoder<InUnit, Pivot>> first(ToPivot<Pivot>(input, allocator_));
    if constexpr (std::is_same_v<OutUnit, Pivot>)
      if (output == pivot) return first.release();
    if (first == nullptr) return nullptr;
    std::unique_ptr<Transcoder<Pivot, OutUnit>> second(FromPivot<Pivot>(output, allocator_));
    if (second == nullptr) return nullptr;
    auto* chain = new (allocator_) CompositeOf<InUnit, Pivot, OutUnit>(first.get(), second.get());
    first.release(); // the chain owns both now
    SetLast(second.release());
    return chain;
  }

  // Writes the pending substitute, if any; false when it does not fit.
  bool WritePending(OutUnit*& out, const OutUnit* outEnd) {
    if (!pending_) return true;
    if (last16_ != nullptr || last32_ != nullptr) {
      bool taken = false;
      int r = last16_ != nullptr ? Feed(*last16_, out, outEnd, taken)
                                 : Feed(*last32_, out, outEnd, taken);
      if (!taken) return false; // no room: it stays pending
      if (r < 3 || r > 6) {
        pending_ = false;
        return r != 2 && r != 7; // taken, and written unless the output is full
      }
      // The last stage cannot write U+FFFD: the substitution bytes instead.
    }
    if (outEnd - out < static_cast<long>(pendingLength_)) return false;
    if constexpr (std::is_same_v<OutUnit, char>) {
      std::memcpy(out, pendingBytes_, pendingLength_);
      out += pendingLength_;
    } else {
      *out++ = 0xFFFD;
    }
    pending_ = false;
    return true;
  }

  // Passes U+FFFD through the last stage; its result code, and whether the
  // stage took it.
  template <class Pivot>
  static int Feed(Transcoder<Pivot, OutUnit>& last, OutUnit*& out, const OutUnit* outEnd,
                  bool& taken) {
    const Pivot replacement[1] = {0xFFFD};
    const Pivot* p = replacement;
    int r = last.Convert(p, replacement + 1, out, outEnd, -1);
    taken = p != replacement;
    return r;
  }

  // Counts one substitute and writes it, or keeps it pending when it does
  // not fit (false).
  bool Substitute(OutUnit*& out, const OutUnit* outEnd) {
    ++substitutions_;
    pending_ = true;
    pendingLength_ = 1;
    if constexpr (std::is_same_v<OutUnit, char>) {
      const unsigned char* bytes = nullptr;
      // A byte string with its length: zero bytes belong to it (the printer
      // form of EUC-KR pads its substitute, UTF-32 substitutes hold zeros).
      unsigned long n = output_->SubstituteChars(bytes, transcoder_->CurrentMode());
      pendingBytes_ = bytes;
      pendingLength_ = n;
      bool fed = last16_ != nullptr || last32_ != nullptr;
      if (!fed && outEnd - out < static_cast<long>(n)) return false;
    }
    return WritePending(out, outEnd);
  }

  bool finished_ = false;
  unsigned int substitutions_ = 0;
  alignas(16) unsigned char arena_[kArenaBytes];
  LinearAllocator allocator_;
  Transcoder<InUnit, OutUnit>* transcoder_ = nullptr;
  const OutEncoding* output_ = nullptr;
  // The stage from the pivot into a UTF-7 output, which writes its
  // substitutes; null for other outputs.
  Transcoder<unsigned short, OutUnit>* last16_ = nullptr;
  Transcoder<unsigned int, OutUnit>* last32_ = nullptr;
  // A substitute that is due and not yet written.
  bool pending_ = false;
  const unsigned char* pendingBytes_ = nullptr;
  unsigned long pendingLength_ = 0;
};

} // namespace buffer_converter

#endif
