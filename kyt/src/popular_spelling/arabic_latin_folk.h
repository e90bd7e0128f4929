// Popular Latin spellings of Arabic-script names: the name's Latin variants
// (ArabicSpellingVariants) for the source language, one output each.
#ifndef KYT_POPULAR_SPELLING_ARABIC_LATIN_FOLK_H
#define KYT_POPULAR_SPELLING_ARABIC_LATIN_FOLK_H

#include <vector>

#include "arabic/arabic_latin_schemes.h"

namespace qd {
namespace kyt {
namespace internal {

class Transliterator_Arab_to_Latn_folk : public Transliterator_Arab_to_Latn_assimilating {
 public:
  using Transliterator_Arab_to_Latn_assimilating::Transliterator_Arab_to_Latn_assimilating;
  void Transliterate(const qd_ustring& name, unsigned entityType, std::vector<size_t>& spans,
                     std::vector<qd_ustring>& outputs, bool ezafe) const override;
  // Writes nothing: the spellings come whole from Transliterate.
  void process(const std::vector<KYTToken>& input, unsigned entityType,
               std::vector<KYTToken>& output) const override;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
