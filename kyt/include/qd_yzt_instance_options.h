// The Japanese analyzer's switches and limits. The record is copied by value
// from the option set into the coordinator and from there into every
// analyzer, and every dictionary lookup receives the analyzer's copy as its
// user data, so the algorithmic dictionary reads the switches directly.
#ifndef QD_YZT_INSTANCE_OPTIONS_H
#define QD_YZT_INSTANCE_OPTIONS_H

#include "qd_kyt_export.h"

#include <cstdint>

struct QD_KYT_EXPORT QD_YZT_InstanceOptions {
  // Tokens found in the stop-word list are dropped from the output.
  bool IgnoreStopwords = false;
  bool SeparateNumbersFromCounters = false;
  // Compound decomposition also splits components that are compounds.
  bool DeepCompoundDecomposition = false;
  bool FavorUserDictionary = false;
  bool NormalizeResultToken = false;
  bool SeparatePlaceNameFromSuffix = false;
  // Not 0: pending text is segmented once it holds this many UTF-16 units.
  uint32_t LimitParseLength = 0;
  // Not 0: the morpheme allocator is made anew after this many segmenter runs.
  uint32_t FreeMemoryInterval = 0;
  // White-space separators are skipped by lookups and stay inside
  // segmentable text. WhitespaceTokenization turns it off when options are
  // read from a file or replaced on an analyzer.
  bool IgnoreSeparators = true;
  // Shapes the numeric and Latin finds of the algorithmic dictionary.
  bool SegmentNonJapanese = true;
  // Selects the consistent numeric and Latin finds.
  bool ConsistentLatinSegmentation = true;
  // The lattice also offers white-space-delimited words.
  bool WhitespaceTokenization = false;
  // Runs of Latin letters, punctuation and symbols are found as one word.
  bool ForeignWhitespaceTokenization = false;

  bool operator==(const QD_YZT_InstanceOptions& other) const;
  bool operator!=(const QD_YZT_InstanceOptions& other) const { return !(*this == other); }
};

#endif
