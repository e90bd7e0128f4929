// Translation pairs, ordered by their two domains.
#include "qd_kyt_translation_pair.h"

namespace qd {
namespace kyt {

// Builds pairs of a source and a target domain and compares them by those domains alone. The
// languages copied from the caller take no part, so pairs that differ only in languages are the
// same map key.
TranslationPair::TranslationPair()
    : source_(QD_ISO15924_Zyyy, QD_LANGUAGE_UNKNOWN, QD_XLIT_SCHEME_NATIVE),
      target_(QD_ISO15924_Zyyy, QD_LANGUAGE_UNKNOWN, QD_XLIT_SCHEME_NATIVE) {}

TranslationPair::TranslationPair(const QD_Text_Domain& source, const QD_Text_Domain& target,
                                 const unsigned* languages, unsigned count)
    : source_(source), target_(target) {
  // A null array leaves the list empty, whatever the count.
  if (count != 0 && languages != nullptr) languages_.assign(languages, languages + count);
}

bool TranslationPair::operator<(const TranslationPair& other) const {
  if (source_ < other.source_) return true;
  if (other.source_ < source_) return false;
  // The target decides only when neither source is below the other.
  return target_ < other.target_;
}

bool TranslationPair::SameDomains(const TranslationPair& other) const {
  return source_ == other.source_ && target_ == other.target_;
}

} // namespace kyt
} // namespace qd
