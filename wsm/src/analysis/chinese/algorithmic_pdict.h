// The numeric pseudo-dictionary: slot 0 of the Chinese dictionary set. It
// knows no words; it recognises numbers, runs of other scripts, punctuation
// and symbols at the start of the text by rule, steered by the analyzer's
// switches that every lookup passes as its user data.
#ifndef QD_WSM_ALGORITHMIC_PDICT_H
#define QD_WSM_ALGORITHMIC_PDICT_H

#include "qd_dictionary.h"
#include "qd_wux_instance_options.h"

namespace qd::wsm::internal {

class x_AlgorithmicPDict : public QD_Dictionary {
 public:
  // Never a hit: the pseudo-dictionary has no whole words.
  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override;
  // Both run InternalFind and ignore the lookup options; a hit sets count 1.
  bool FindLongest(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const override;
  bool FindAllMatches(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const override;

  // The rules themselves; options null counts as every switch off. An
  // ideograph of U+4E00..U+9FFF that is no number unit is no hit at once;
  // GeneralFind takes every text through the rules, the path that the
  // comparison test holds the shortcut against.
  static bool InternalFind(const unsigned short* text, unsigned length,
                           const QD_WUX_InstanceOptions* options, WordInfo& hit);
  static bool GeneralFind(const unsigned short* text, unsigned length,
                          const QD_WUX_InstanceOptions* options, WordInfo& hit);
};

} // namespace qd::wsm::internal

#endif
