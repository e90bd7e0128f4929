// The base of the analyzers' segmentation theories: one partial
// segmentation of a text, as a segmenter's beam keeps them. The language
// supports' tie-breaks take arrays of them; each analyzer's theories add
// their own costs.
#ifndef QD_SEGMENTATION_THEORY_H
#define QD_SEGMENTATION_THEORY_H

#include "qd_wsm_export.h"

class QD_WSM_EXPORT QD_SegmentationTheory {
 public:
  virtual ~QD_SegmentationTheory();
};

#endif
