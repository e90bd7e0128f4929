// Popular Latin spellings of Arabic-script names, listed by the name
// matcher's variant generators.
#include "popular_spelling/arabic_latin_folk.h"

#include "popular_spelling/arabic_spelling_variants.h"

namespace qd {
namespace kyt {
namespace internal {

void Transliterator_Arab_to_Latn_folk::Transliterate(const qd_ustring& name, unsigned,
                                                     std::vector<size_t>&,
                                                     std::vector<qd_ustring>& outputs, bool) const {
  ArabicSpellingVariants::GetTheSingleton()->GenerateVariants(GetSourceDomain().getLanguage(), name,
                                                              outputs);
}

void Transliterator_Arab_to_Latn_folk::process(const std::vector<KYTToken>&, unsigned,
                                               std::vector<KYTToken>&) const {}

} // namespace internal
} // namespace kyt
} // namespace qd
