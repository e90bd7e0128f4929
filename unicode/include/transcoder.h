// Transcoders: the conversion steps of the library. A transcoder turns a run
// of input units into output units, may be fed in pieces, keeps the state of
// a partial sequence between calls and says why it stopped:
//   0 finished cleanly, 1 input used up, 2 output full, 3 malformed input,
//   4 no character defined for the decoded value, 5 not in the output
//   repertoire, 6 unpaired surrogate, 7 output limit reached.
// For codes 3 to 6 the offending input has been consumed. The output of one
// input step is never split across calls.
#ifndef QD_UNICODE_TRANSCODER_H
#define QD_UNICODE_TRANSCODER_H

#include "qd_unicode_export.h"
#include "unicode_lib_actor.h"

template <class In, class Out>
class QD_UNICODE_EXPORT Transcoder : public UnicodeLibActor {
 public:
  using InputUnit = In;
  using OutputUnit = Out;

  Transcoder() = default;
  ~Transcoder() override = default;

  // A negative limit means none.
  virtual int Convert(const In*& in, const In* inEnd, Out*& out, const Out* outEnd, long limit) = 0;
  // Look-ahead form: stops before a sequence without a character. The base
  // converts nothing.
  virtual int ConvertNew(const In*&, const In*, Out*&, const Out*, long) { return 1; }
  virtual int Finish(Out*& out, const Out* outEnd, long limit) = 0;
  // Drops partial characters and shift state.
  virtual void Reset() = 0;
  // Shift mode of the output side, for choosing substitution bytes.
  virtual long CurrentMode() const { return 0; }
};

#endif

// The block converters, abstract bases of the stages' converters.
#include "block_converter.h"
