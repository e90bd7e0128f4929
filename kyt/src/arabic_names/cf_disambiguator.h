// The stored probability of a pair of texts, whatever their context: a
// compact binary dictionary keyed "a,b" with one double per pair.
#ifndef KYT_ARABIC_NAMES_CF_DISAMBIGUATOR_H
#define KYT_ARABIC_NAMES_CF_DISAMBIGUATOR_H

#include "qd_ustring.h"

class QD_Rook7Dictionary;

namespace qd {
namespace kyt {
namespace internal {

class CFDisambiguator {
 public:
  // Opens path + "_LE.bin"; QD_KYT_FileNotFoundException with that file
  // name when it cannot be opened.
  explicit CFDisambiguator(const char* path);
  ~CFDisambiguator();
  CFDisambiguator(const CFDisambiguator&) = delete;
  CFDisambiguator& operator=(const CFDisambiguator&) = delete;

  // The probability of (a, b); false and probability untouched when the
  // pair is not stored. (a, b) and (b, a) are different pairs.
  bool getProbability(const qd_ustring& a, const qd_ustring& b, double& probability) const;

 private:
  QD_Rook7Dictionary* dictionary = nullptr;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
