/*
 * Compares two option sets field by field, stopping at the first difference.
 */
#include "qd_yzt_instance_options.h"

// A switch added to the options has to be added here too, or two sets that differ only in it
// compare equal. LimitParseLength and FreeMemoryInterval are compared as values like the switches.
bool QD_YZT_InstanceOptions::operator==(const QD_YZT_InstanceOptions& o) const {
  return IgnoreStopwords == o.IgnoreStopwords &&
         SeparateNumbersFromCounters == o.SeparateNumbersFromCounters &&
         DeepCompoundDecomposition == o.DeepCompoundDecomposition &&
         FavorUserDictionary == o.FavorUserDictionary &&
         NormalizeResultToken == o.NormalizeResultToken &&
         SeparatePlaceNameFromSuffix == o.SeparatePlaceNameFromSuffix &&
         LimitParseLength == o.LimitParseLength && FreeMemoryInterval == o.FreeMemoryInterval &&
         IgnoreSeparators == o.IgnoreSeparators && SegmentNonJapanese == o.SegmentNonJapanese &&
         ConsistentLatinSegmentation == o.ConsistentLatinSegmentation &&
         WhitespaceTokenization == o.WhitespaceTokenization &&
         ForeignWhitespaceTokenization == o.ForeignWhitespaceTokenization;
}
