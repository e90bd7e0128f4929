// The per-analyzer switches of the Korean analyzer, copied from the option
// set into the coordinator and from there into each analyzer.
#ifndef QD_HVQ_INSTANCE_OPTIONS_H
#define QD_HVQ_INSTANCE_OPTIONS_H

#include "qd_hwr_export.h"

struct QD_HWR_EXPORT QD_HVQ_InstanceOptions {
  // Tokens found in the stop-word lexicon are dropped from the token stream.
  bool IgnoreStopwords = true;
  // Latin letters join digits in one token.
  bool ConsistentLatinSegmentation = true;
  // Non-Korean text is cut into runs by script only, punctuation and
  // symbols included in the runs.
  bool ForeignWhitespaceTokenization = false;

  bool operator==(const QD_HVQ_InstanceOptions& other) const;
  bool operator!=(const QD_HVQ_InstanceOptions& other) const { return !(*this == other); }
};

#endif
