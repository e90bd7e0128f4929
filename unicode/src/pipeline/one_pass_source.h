// One pass between UTF-16 and UTF-8.
//
// The converters between exactly these two encodings still build their two
// stages (into code points, then out of them) but read them only once the
// text stops being clean. As long as every sequence is whole and well
// formed, neither stage would raise a problem or keep any state between
// windows, so this source converts the caller's units straight into the
// output. A sequence cut by the end of a window is held back here and
// completed from the next one. At the first sequence that needs the stages'
// care it hands over to them for good: they read the units held back, then
// the caller's source from exactly where this source stopped, as if they had
// read everything before themselves, so output and problems are theirs
// (only the window a problem points into may begin later in the caller's
// window than it would have).
//
// A Codec names the two unit types and sources and says what a clean
// sequence is:
//   Run(in, inEnd, out, outEnd)  converts whole clean sequences while at
//                                least kRoom units of output are left, and
//                                stops in front of anything else;
//   Length(first)                the units of the sequence that first
//                                starts, 0 when first is never clean;
//   Fits(first, k, unit)         whether unit may stand at place k of it;
//   Put(sequence, length, out)   writes a whole clean sequence.
#ifndef QD_UNICODE_PIPELINE_ONE_PASS_SOURCE_H
#define QD_UNICODE_PIPELINE_ONE_PASS_SOURCE_H

#include "char_source.h"

namespace qd::unicode::internal {

template <class Codec>
class OnePassSource : public Codec::OutSource {
  using In = typename Codec::In;
  using Out = typename Codec::Out;
  using InSource = typename Codec::InSource;
  using OutSource = typename Codec::OutSource;

 public:
  explicit OnePassSource(InSource& units)
      : OutSource(static_cast<const UnicodeLibActor&>(units)),
        units_(&units),
        held_then_callers_(*this) {}
  ~OnePassSource() override { delete stages_; }
  OnePassSource(const OnePassSource&) = delete;
  OnePassSource& operator=(const OnePassSource&) = delete;

  // What the stages read: the units held back here, then the caller's.
  InSource& StagesInput() { return held_then_callers_; }
  // Takes over the outermost stage.
  void TakeStages(OutSource* stages) {
    stages_ = stages;
    UnicodeLibActor::SetBehavior(stages->GetBehavior());
  }

  bool FillBuffer() override {
    Out* const limit = buffer_ + kBufferUnits;
    while (!handedOver_) {
      Out* out = buffer_;
      const In* begin;
      const In* end;
      if (!units_->GetBuffer(begin, end)) {
        if (held_ == 0) return false; // as the stages end after clean text
        break;                        // a sequence cut by the end of the data
      }
      const In* in = begin;
      if (held_ > 0 && !Complete(in, end, out)) {
        units_->DoneWith(in);
        if (in == end) continue; // still cut: on to the next window
        break;
      }
      Codec::Run(in, end, out, limit);
      bool unclean = false;
      if (in < end && limit - out >= Codec::kRoom) {
        if (Cut(in, end)) {
          while (in < end) held_units_[held_++] = *in++;
        } else {
          unclean = out == buffer_; // else the next call stops here first
        }
      }
      units_->DoneWith(in);
      if (unclean) break;
      if (out != buffer_) {
        this->SetWindow(buffer_, out);
        return true;
      }
      // Nothing to show yet: a sequence held back, or a dropped signature.
    }
    handedOver_ = true;
    return FillFromStages();
  }

  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override {
    if (stages_ != nullptr) stages_->SetBehavior(behavior);
    return UnicodeLibActor::SetBehavior(behavior);
  }

 private:
  static constexpr unsigned kBufferUnits = 8192 / sizeof(Out);
  static constexpr int kHeldUnits = 4; // the longest sequence

  // The units held back first, then the caller's windows forwarded.
  class HeldThenCallers : public InSource {
   public:
    explicit HeldThenCallers(OnePassSource& owner)
        : InSource(static_cast<const UnicodeLibActor&>(*owner.units_)), owner_(owner) {}
    bool FillBuffer() override {
      if (!heldGiven_ && owner_.held_ > 0) {
        heldGiven_ = true;
        this->SetWindow(owner_.held_units_, owner_.held_units_ + owner_.held_);
        return true;
      }
      heldGiven_ = true;
      const In* begin;
      const In* end;
      if (forwarding_) owner_.units_->DoneWith(this->WindowBegin());
      if (!owner_.units_->GetBuffer(begin, end)) return false;
      forwarding_ = true;
      this->SetWindow(begin, end);
      return true;
    }

   private:
    OnePassSource& owner_;
    bool heldGiven_ = false;
    bool forwarding_ = false;
  };

  // Whether [in, end) is the beginning of a clean sequence that end cuts.
  static bool Cut(const In* in, const In* end) {
    int length = Codec::Length(*in);
    if (length <= end - in || length > kHeldUnits) return false;
    for (int k = 1; k < end - in; ++k)
      if (!Codec::Fits(*in, k, in[k])) return false;
    return true;
  }

  // Completes the sequence held back from the units at in. False when the
  // window ends first (all of it taken, the sequence still held) or when a
  // unit does not continue the sequence: then nothing of this window is
  // taken, so that the stages, reading the units held from earlier windows
  // and then this whole window, see the window the caller handed out.
  bool Complete(const In*& in, const In* end, Out*& out) {
    int length = Codec::Length(held_units_[0]);
    if (length > kHeldUnits) return false; // never held: Cut refuses it
    const In* const start = in;
    const int heldBefore = held_;
    for (int held = held_; held < length; held_ = ++held) {
      if (in == end) return false;
      if (!Codec::Fits(held_units_[0], held, *in)) {
        held_ = heldBefore;
        in = start;
        return false;
      }
      held_units_[held] = *in++;
    }
    Codec::Put(held_units_, length, out);
    held_ = 0;
    return true;
  }

  // Forwards the stages' windows, telling them how far the reader got in
  // the last one (the first time, the window was this source's own).
  bool FillFromStages() {
    if (servingStages_) stages_->DoneWith(this->WindowBegin());
    const Out* begin;
    const Out* end;
    if (!stages_->GetBuffer(begin, end)) return false;
    servingStages_ = true;
    this->SetWindow(begin, end);
    return true;
  }

  InSource* units_;
  OutSource* stages_ = nullptr;
  bool handedOver_ = false;
  bool servingStages_ = false;
  In held_units_[2 * kHeldUnits]; // twice the room, which quiets a false alarm of GCC 12
  int held_ = 0;
  HeldThenCallers held_then_callers_;
  Out buffer_[kBufferUnits];
};

} // namespace qd::unicode::internal

#endif
