// The interfaces through which analyzers give readings of tokens: a reading
// environment (one per coordinator, it opens the reading dictionary) hands
// out contexts, through which each request runs, and the caller's block that
// receives the readings.
#ifndef QD_READING_INTERFACES_H
#define QD_READING_INTERFACES_H

#include "qd_wsm_export.h"
#include "qd_xma_result.h"

#include <cstdint>

// One reading inside a QD_Reading_Array: its text (inside the array's block,
// no terminator) and its length in UTF-16 units.
struct QD_Reading {
  unsigned short* text;
  uint32_t length;
};

// The caller's reading buffer: a block of `size` bytes that begins with this
// structure; `readings` is extended to `count` entries inside the block, and
// the reading texts are written into the rest of the block behind them.
struct QD_Reading_Array {
  uint32_t size;  // bytes of the whole block
  uint32_t count; // readings wanted on input, readings given on output
  QD_Reading readings[1];
};

class QD_Reading_Context;

class QD_WSM_EXPORT QD_Reading_Environment {
 public:
  virtual ~QD_Reading_Environment();
  // Returns a result code.
  virtual int OpenDictionary(const char* path) = 0;
  // A new context that the caller deletes; null on failure.
  virtual QD_Reading_Context* GetContext() = 0;
};

// The arguments after the text are the reading type, the flags, the
// separator, the mark for characters without a reading and the output.
class QD_WSM_EXPORT QD_Reading_Context {
 public:
  virtual ~QD_Reading_Context();
  virtual int GetReading(const unsigned short* text, unsigned length, unsigned type, unsigned flags,
                         unsigned short separator, unsigned short unknownMark,
                         QD_Reading_Array* readings) = 0;
  virtual int GetReading(const QD_XMA_Result* token, unsigned type, unsigned flags,
                         unsigned short separator, unsigned short unknownMark,
                         QD_Reading_Array* readings) = 0;
};

#endif
