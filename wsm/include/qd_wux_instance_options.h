// The Chinese analyzer's switches, copied from the option set into the
// coordinator and from there into each analyzer; every dictionary lookup
// receives the whole record as its user data.
#ifndef QD_WUX_INSTANCE_OPTIONS_H
#define QD_WUX_INSTANCE_OPTIONS_H

#include <cstdint>

struct QD_WUX_InstanceOptions {
  uint32_t LimitParseLength = 0; // 0: no limit
  bool IgnoreStopwords = false;
  bool DeepCompoundDecomposition = false;
  bool NormalizeResultToken = false;
  bool WhitespaceIsNumberSeparator = true;
  bool BreakAtIntraWordPunctuation = false;
  bool SpecialCaseSingleHanzi = false;
  bool FavorUserDictionary = false;
  bool ConsistentLatinSegmentation = true;
  bool ForeignWhitespaceTokenization = false;
};

#endif
