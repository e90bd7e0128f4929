#include "qd_segmentation_theory.h"

// The base holds nothing; its destructor anchors the class here.
QD_SegmentationTheory::~QD_SegmentationTheory() = default;
