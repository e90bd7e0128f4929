// The interfaces through which analyzers give readings of tokens: a reading
// environment (one per coordinator, it opens the reading dictionary) hands
// out contexts, through which each request runs, and the caller's block that
// receives the readings; and the same pair for normalised spellings.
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

// The normalised spelling of a text: the caller's UTF-16 buffer and its
// length, the capacity in units on entry and the units written on return
// (no terminator is written).
struct QD_Normalize_Result {
  unsigned short* buffer;
  uint32_t length;
};

class QD_Normalize_Context;

// Normalisation goes the same way as readings: one environment per
// coordinator opens the normalisation dictionaries and hands out contexts,
// through which each request runs.
class QD_WSM_EXPORT QD_Normalize_Environment {
 public:
  virtual ~QD_Normalize_Environment();
  // Returns a result code.
  virtual int OpenDictionary(const char* path) = 0;
  // A new context that the caller deletes; null on failure.
  virtual QD_Normalize_Context* GetContext() = 0;
};

class QD_WSM_EXPORT QD_Normalize_Context {
 public:
  virtual ~QD_Normalize_Context();
  virtual int GetNormalizedResult(const unsigned short* text, unsigned length,
                                  QD_Normalize_Result* result) = 0;
  // The same on the token's text and length.
  virtual int GetNormalizedResult(const QD_XMA_Result* token, QD_Normalize_Result* result) = 0;
};

#endif
