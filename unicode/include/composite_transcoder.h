// A transcoder made of two: the first stage turns In into Mid, the second
// Mid into Out, through a buffer of 2048 Mid units inside the object (so a
// chain allocates nothing per call). An encoding defined on top of another
// one builds its converters this way from its parent's.
//
// Result codes: a problem of the first stage (3 to 7) is held back until
// the second stage has converted everything produced before it and is then
// reported as 3; a problem of the second stage (3 to 6) is reported at once,
// also as 3. The first stage never gets a limit; the caller's limit is the
// second stage's.
#ifndef QD_UNICODE_COMPOSITE_TRANSCODER_H
#define QD_UNICODE_COMPOSITE_TRANSCODER_H

#include "qd_unicode_export.h"
#include "transcoder.h"

// Base is the transcoder of In and Out to derive from (Transcoder<In, Out>
// or one of the block-converter bases), First transcodes In to Mid, Second
// Mid to Out. Both stages are owned and deleted, first then second.
template <class Base, class First, class Second, class In, class Mid, class Out>
class QD_UNICODE_EXPORT CompositeTranscoder : public Base {
 public:
  static const int kBufferUnits = 2048;

  CompositeTranscoder(First* first, Second* second)
      : first_(first), second_(second), read_(buffer_), end_(buffer_) {}

  ~CompositeTranscoder() override {
    delete first_;
    delete second_;
  }

  CompositeTranscoder(const CompositeTranscoder&) = delete;
  CompositeTranscoder& operator=(const CompositeTranscoder&) = delete;

  int Convert(const In*& in, const In* inEnd, Out*& out, const Out* outEnd, long limit) override {
    bool hasData = read_ < end_;
    for (;;) {
      int a = 2;
      if (!hasData && !pendingProblem_) {
        read_ = buffer_;
        Mid* w = buffer_;
        a = first_->Convert(in, inEnd, w, buffer_ + kBufferUnits, -1);
        end_ = w;
        if (a >= 3 && a <= 7) pendingProblem_ = true;
        if (a == 2 && w == buffer_)
          return 2; // a step larger than the whole buffer: no progress possible
      }
      const Mid* r = read_;
      int d = second_->Convert(r, end_, out, outEnd, limit);
      read_ = const_cast<Mid*>(r);
      hasData = read_ < end_;
      switch (d) {
      case 0:
      case 1:
        if (pendingProblem_) {
          pendingProblem_ = false;
          return 3;
        }
        if (a <= 1) return 1;
        break;          // the buffer was full, or buffered units were waiting
      case 2: return 2; // the buffered rest waits for the next call
      case 3:
      case 4:
      case 5:
      case 6: return 3;
      case 7: return 7;
      default: return 0;
      }
    }
  }

  // True when no units of the second stage's input wait in the buffer and
  // no problem of the first stage is held back: the next Convert begins
  // with a call of the first stage into the empty buffer.
  bool Idle() const { return read_ >= end_ && !pendingProblem_; }

  // Flushes both stages. When the caller's output is full (2), the state
  // is kept and the next Finish goes on where this one stopped; a problem
  // of the second stage (3 to 6) likewise leaves the rest for the next
  // call. Otherwise the composite is reset.
  int Finish(Out*& out, const Out* outEnd, long limit) override {
    if (pendingProblem_) {
      Reset();
      return 3;
    }
    for (;;) {
      if (!firstFinished_) {
        if (read_ >= end_) read_ = end_ = buffer_;
        Mid* w = end_;
        int b = first_->Finish(w, buffer_ + kBufferUnits, limit);
        bool stuck = b == 2 && w == end_ && read_ >= end_; // even an empty buffer is too small
        end_ = w;
        if (b != 2 || stuck) {
          firstFinished_ = true;
          firstResult_ = b;
        }
      }
      if (read_ < end_) {
        const Mid* r = read_;
        int c = second_->Convert(r, end_, out, outEnd, limit);
        read_ = const_cast<Mid*>(r);
        if (c == 2 || (c >= 3 && c <= 6)) return c;
        if (c >= 7) {
          Reset();
          return c;
        }
      }
      if (firstFinished_) break;
      // The first stage had more to flush than the buffer held.
    }
    int e = second_->Finish(out, outEnd, limit);
    if (e == 2) return 2;
    int b = firstResult_;
    Reset();
    if (b >= 2) return b;
    return e == 1 ? 0 : e;
  }

  void Reset() override {
    first_->Reset();
    second_->Reset();
    read_ = end_ = buffer_;
    pendingProblem_ = false;
    firstFinished_ = false;
    firstResult_ = 0;
  }

 private:
  First* first_;
  Second* second_;
  Mid buffer_[kBufferUnits];
  Mid* read_;
  Mid* end_;
  bool pendingProblem_ = false;
  // Set while a Finish that could not complete is waiting to go on.
  bool firstFinished_ = false;
  int firstResult_ = 0;
};

// The chains over the plain transcoder interfaces.
template <class In, class Mid, class Out>
using CompositeOf = CompositeTranscoder<Transcoder<In, Out>, Transcoder<In, Mid>,
                                        Transcoder<Mid, Out>, In, Mid, Out>;

#define QD_COMPOSITE_INSTANCE(In, Mid, Out) \
  CompositeTranscoder<Transcoder<In, Out>, Transcoder<In, Mid>, Transcoder<Mid, Out>, In, Mid, Out>
#define QD_COMPOSITE_INSTANCES(Mid)                                                 \
  extern template class QD_COMPOSITE_INSTANCE(char, Mid, char);                     \
  extern template class QD_COMPOSITE_INSTANCE(char, Mid, unsigned short);           \
  extern template class QD_COMPOSITE_INSTANCE(char, Mid, unsigned int);             \
  extern template class QD_COMPOSITE_INSTANCE(unsigned short, Mid, char);           \
  extern template class QD_COMPOSITE_INSTANCE(unsigned short, Mid, unsigned short); \
  extern template class QD_COMPOSITE_INSTANCE(unsigned short, Mid, unsigned int);   \
  extern template class QD_COMPOSITE_INSTANCE(unsigned int, Mid, char);             \
  extern template class QD_COMPOSITE_INSTANCE(unsigned int, Mid, unsigned short);   \
  extern template class QD_COMPOSITE_INSTANCE(unsigned int, Mid, unsigned int);
QD_COMPOSITE_INSTANCES(unsigned short)
QD_COMPOSITE_INSTANCES(unsigned int)
#undef QD_COMPOSITE_INSTANCES
// QD_COMPOSITE_INSTANCE stays defined for the explicit instantiations.

#endif
