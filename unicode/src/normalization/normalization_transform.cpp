// The normalization transforms: read the source into the input buffer, cut
// it before the last code point where the text may be cut (all of it at the
// end of the text), normalize that chunk, keep what was not consumed for the
// next refill. NFC and NFKC compose the output of an inner NFD or NFKD
// transform over the same source.
#include "normalization_transform.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "encoding_converter.h"
#include "normalization/normalize.h"
#include "text_encoding.h"

namespace {

normalize* normalizer_for(int form) {
  switch (form) {
  case NormalizationTransform::NFD: return new normalize(normalize::canonical_decomposition);
  case NormalizationTransform::NFKD: return new normalize(normalize::compatibility_decomposition);
  case NormalizationTransform::NFC:
  case NormalizationTransform::NFKC: return new normalize(normalize::composition);
  default: return nullptr;
  }
}

} // namespace

normalization_detail::NormalizationState::NormalizationState(const CharacterTest* t) : test(t) {}
normalization_detail::NormalizationState::~NormalizationState() = default;

// The refill shared by both transforms; T is the transform's class.
template <class T>
struct NormalizationSteps {
  using State = normalization_detail::NormalizationState;
  static const unsigned int kSize = State::kBufferSize;

  // The inner decomposition of NFC and NFKC is left out when the source is
  // itself a decomposition that leaves nothing to decompose: NFD and NFKD
  // without a test give text that NFD leaves as it is, and NFKD text that
  // NFKD leaves as it is.
  static void Build(T& t, typename T::Form form) {
    State& s = t.state_;
    s.normalizer.reset(normalizer_for(form));
    s.form = form;
    // A transform over its own converter reads no transform.
    bool over_converter = false;
    if constexpr (std::is_same_v<T, NormalizationTransform>)
      over_converter = t.converter_ != nullptr;
    const T* source = over_converter ? nullptr : dynamic_cast<const T*>(t.source_);
    if (source != nullptr && source->state_.test == nullptr &&
        (source->state_.form == T::NFKD || (source->state_.form == T::NFD && form == T::NFC)))
      return;
    if (form == T::NFC) t.inner_.reset(new T(*t.source_, T::NFD, s.test));
    if (form == T::NFKC) t.inner_.reset(new T(*t.source_, T::NFKD, s.test));
    if (t.inner_ && s.test == nullptr) t.inner_->state_.normalizer->leave_composed();
  }

  // The source the normalizer reads: the inner decomposition, if any.
  static auto& Input(T& t) {
    using Source = std::remove_reference_t<decltype(*t.source_)>;
    return t.inner_ ? static_cast<Source&>(*t.inner_) : *t.source_;
  }

  // Reads until the input buffer is full or the source has ended; 16-bit
  // units are widened one by one.
  static void Read(T& t) {
    State& s = t.state_;
    auto& source = Input(t);
    while (s.inputFill < kSize && !s.sourceEnded) {
      const typename T::Unit* begin = nullptr;
      const typename T::Unit* end = nullptr;
      if (!source.GetBuffer(begin, end)) {
        s.sourceEnded = true;
        break;
      }
      unsigned int n = static_cast<unsigned int>(end - begin);
      if (n > kSize - s.inputFill) n = kSize - s.inputFill;
      std::copy(begin, begin + n, s.input + s.inputFill);
      s.inputFill += n;
      source.DoneWith(begin + n);
    }
  }

  static bool Refill(T& t, unsigned int* output) {
    State& s = t.state_;
    s.lastProduced = 0;
    bool force = false; // a call that made no progress is repeated as the last
    for (;;) {
      Read(t);
      if (s.inputFill == 0) return false;
      transform::args a;
      a.input = s.input;
      a.input_count = s.inputFill;
      if (!s.sourceEnded && !force) {
        for (unsigned int p = s.inputFill - 1; p >= 1; --p) {
          if (s.normalizer->safe_to_break_before(s.input[p])) {
            a.input_count = p;
            break;
          }
        }
      }
      a.output = output;
      a.output_capacity = kSize;
      a.offsets = s.offsets;
      a.input_base = s.consumedTotal;
      a.output_base = s.producedTotal;
      a.test = s.test;
      a.more_follows = !force && (!s.sourceEnded || a.input_count < s.inputFill);
      s.normalizer->do_function(a);

      s.consumedTotal += a.consumed;
      s.producedTotal += a.produced;
      s.inputFill -= a.consumed;
      std::memmove(s.input, s.input + a.consumed, s.inputFill * sizeof s.input[0]);
      if (a.produced > 0) {
        s.lastProduced = a.produced;
        return true;
      }
      force = a.consumed == 0;
    }
  }

  // Without a normalizer the text passes through as it is.
  static bool PassThrough(T& t, unsigned int* output) {
    State& s = t.state_;
    Read(t);
    const unsigned int n = s.inputFill;
    std::memcpy(output, s.input, n * sizeof output[0]);
    s.inputFill = 0;
    s.consumedTotal += n;
    s.producedTotal += n;
    s.lastProduced = n;
    return n > 0;
  }

  static bool Fill(T& t, unsigned int* output) {
    return t.state_.normalizer ? Refill(t, output) : PassThrough(t, output);
  }

  static unsigned int OffsetAt(T& t, unsigned int position) {
    const normalize* n = t.state_.normalizer.get();
    return Input(t).GetOffsetAt(n != nullptr ? n->getSrcPosAt(position) : position);
  }

  static bool OffsetMap(T& t, unsigned int*& map, unsigned int& count) {
    State& s = t.state_;
    const unsigned int first = s.producedTotal - s.lastProduced;
    for (unsigned int i = 0; i <= s.lastProduced; ++i) s.offsets[i] = OffsetAt(t, first + i);
    map = s.offsets;
    count = s.lastProduced + 1;
    return true;
  }
};

NormalizationTransform::NormalizationTransform(Char32Source& source, Form form,
                                               const CharacterTest* test)
    : Char32Source(static_cast<const UnicodeLibActor&>(source)), source_(&source), state_(test) {
  NormalizationSteps<NormalizationTransform>::Build(*this, form);
}

NormalizationTransform::NormalizationTransform(Char16Source& source, Form form,
                                               const CharacterTest* test)
    : Char32Source(static_cast<const UnicodeLibActor&>(source)),
      converter_(
          new Char32EncodingConverter(source, Char16Encoding::UTF16(), Char32Encoding::UTF32())),
      source_(converter_.get()),
      state_(test) {
  converter_->SetBehavior(GetBehavior());
  NormalizationSteps<NormalizationTransform>::Build(*this, form);
}

NormalizationTransform::~NormalizationTransform() {
  inner_.reset();
  state_.normalizer.reset();
  converter_.reset();
}

bool NormalizationTransform::FillBuffer() {
  SetWindow(output_, output_);
  if (!NormalizationSteps<NormalizationTransform>::Fill(*this, output_)) return false;
  SetWindow(output_, output_ + state_.lastProduced);
  return true;
}

unsigned int NormalizationTransform::GetOffsetAt(unsigned int position) {
  return NormalizationSteps<NormalizationTransform>::OffsetAt(*this, position);
}

bool NormalizationTransform::GetOffsetMap(unsigned int*& map, unsigned int& count) {
  return NormalizationSteps<NormalizationTransform>::OffsetMap(*this, map, count);
}

NormalizationTransform16::NormalizationTransform16(Char16Source& source, Form form,
                                                   const CharacterTest* test)
    : Char16Source(static_cast<const UnicodeLibActor&>(source)), source_(&source), state_(test) {
  NormalizationSteps<NormalizationTransform16>::Build(*this, form);
}

NormalizationTransform16::~NormalizationTransform16() {
  inner_.reset();
  state_.normalizer.reset();
}

bool NormalizationTransform16::FillBuffer() {
  SetWindow(output_, output_);
  if (!NormalizationSteps<NormalizationTransform16>::Fill(*this, work_)) return false;
  for (unsigned int i = 0; i < state_.lastProduced; ++i)
    output_[i] = static_cast<unsigned short>(work_[i]);
  SetWindow(output_, output_ + state_.lastProduced);
  return true;
}

unsigned int NormalizationTransform16::GetOffsetAt(unsigned int position) {
  return NormalizationSteps<NormalizationTransform16>::OffsetAt(*this, position);
}

bool NormalizationTransform16::GetOffsetMap(unsigned int*& map, unsigned int& count) {
  return NormalizationSteps<NormalizationTransform16>::OffsetMap(*this, map, count);
}
