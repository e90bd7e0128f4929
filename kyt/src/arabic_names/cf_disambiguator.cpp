/*
 * Looks up a stored number for an ordered pair of texts. The constructor opens the dictionary or
 * throws, so a constructed object has one to search until its destructor releases it; each lookup
 * joins the texts with a comma and needs an exact match.
 */
#include "arabic_names/cf_disambiguator.h"

#include <cstring>
#include <string>

#include "qd_kyt_exceptions.h"
#include "qd_rook7_dictionary.h"

namespace qd {
namespace kyt {
namespace internal {

CFDisambiguator::CFDisambiguator(const char* path) {
  const std::string file = std::string(path ? path : "") + "_LE.bin";
  QD_Rook7Dictionary* opened = nullptr;
  if (QD_Rook7Dictionary::Create(file.c_str(), 40, 8, opened, "main") != 1 || !opened) {
    throw QD_KYT_FileNotFoundException(file.c_str());
  }
  dictionary = opened;
}

CFDisambiguator::~CFDisambiguator() {
  if (dictionary) QD_Rook7Dictionary::Destroy(dictionary);
}

bool CFDisambiguator::getProbability(const qd_ustring& a, const qd_ustring& b,
                                     double& probability) const {
  qd_ustring key = a;
  key.push_back(',');
  key += b;
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  if (!dictionary->FindExact(key.data(), static_cast<unsigned>(key.size()), nullptr, &info, count,
                             nullptr) ||
      !info.value) {
    return false;
  }
  // Copying bytes puts no alignment demand on the stored value.
  std::memcpy(&probability, info.value, sizeof probability);
  return true;
}

} // namespace internal
} // namespace kyt
} // namespace qd
