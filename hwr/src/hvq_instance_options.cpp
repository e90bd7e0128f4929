/*
 * Compares two sets of instance options field by field; a new field needs its own term here.
 */
#include "qd_hvq_instance_options.h"

bool QD_HVQ_InstanceOptions::operator==(const QD_HVQ_InstanceOptions& other) const {
  return IgnoreStopwords == other.IgnoreStopwords &&
         ConsistentLatinSegmentation == other.ConsistentLatinSegmentation &&
         ForeignWhitespaceTokenization == other.ForeignWhitespaceTokenization;
}
