/*
 * Attaches extra-information dictionaries to a bundle after comparing time stamps, and deletes the
 * whole set on request. The stamps are read from prefixes, stems and suffixes as they stand at the
 * call, so those must be set first.
 */
#include "arabic_morph/arab_dict_bundle.h"

#include "arabic_morph/arab_dictionary.h"
#include "arabic_morph/arab_extinfo_dict.h"
#include "qd_error_string.h"

namespace arab_dictionary {

namespace {

uint32_t StampOf(const Dictionary* dictionary) {
  return dictionary && dictionary->has_vocalizations ? dictionary->time_stamp : 0;
}

} // namespace

DictBundle::DictBundle(const Dictionary* prefixes_, const Dictionary* stems_,
                       const Dictionary* suffixes_)
    : prefixes(prefixes_), stems(stems_), suffixes(suffixes_) {}

int DictBundle::SetExtDict(ExtinfoDict* dict, ExtDictType type) {
  if (static_cast<int>(type) < 0 || static_cast<int>(type) >= kExtDictCount)
    return QD_RESULT_INVALID_ARGUMENT;
  // Null empties the slot, yet the call still returns -51.
  ext_dicts[type] = dict;
  if (!dict) return QD_RESULT_INVALID_ARGUMENT;
  const bool same = StampOf(prefixes) == dict->GetTimeStamp(0) &&
                    StampOf(stems) == dict->GetTimeStamp(1) &&
                    StampOf(suffixes) == dict->GetTimeStamp(2);
  return same ? 1 : QD_RESULT_DATA_GENERATION_INCOMPATIBLE;
}

void DictBundle::DeleteAllDictionaries() {
  // No pointer may stand in two slots, or it would be deleted twice.
  delete prefixes;
  delete stems;
  delete suffixes;
  prefixes = stems = suffixes = nullptr;
  for (ExtinfoDict*& dict : ext_dicts) {
    delete dict;
    dict = nullptr;
  }
}

} // namespace arab_dictionary
