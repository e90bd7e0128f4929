// Writes the dictionaries and models of the Arabic-script diacritisation
// service below a root, at the paths the service reads:
//   vxpnc/data/kyt/ref/voc/Arab_<code>/Arab_<code><suffix>
// with <code> the ISO 639-3 code ("pes" for Persian and Western Farsi,
// "prs", "pus", "urd") and the suffixes "_voc_LE.bin" (vocalisations),
// "_consonant_cluster_voc_LE.bin", "_extra_info_voc_LE.bin" and
// "_voc_model" (the character n-gram model).
//
//   qdtest::WriteVocDictionary(root, "urd", qdtest::kVocalisations,
//                              {{u"عمران", qdtest::VocValue({u"عِمران"})}});
//   qdtest::WriteVocModel(root, "urd", {u"عِمران", u"خَان"});
#ifndef QD_TEST_SUPPORT_ARABIC_VOC_ROOT_H
#define QD_TEST_SUPPORT_ARABIC_VOC_ROOT_H

#include <initializer_list>
#include <string>
#include <vector>

#include "rook7_writer.h"

namespace qdtest {

extern const char kVocalisations[];     // "_voc_LE.bin"
extern const char kConsonantClusters[]; // "_consonant_cluster_voc_LE.bin"
extern const char kExtraInformation[];  // "_extra_info_voc_LE.bin"

// A dictionary value: the unit count, then each string with its zero unit.
std::string VocValue(std::initializer_list<std::u16string> strings);

// The compact dictionary (record size 40, 2-byte indirect values, entry
// point "main"), creating the folders.
void WriteVocDictionary(const std::string& root, const std::string& code, const std::string& suffix,
                        std::vector<Rook7Entry> entries);
// The order-3 model trained on the vocalised words.
void WriteVocModel(const std::string& root, const std::string& code,
                   const std::vector<std::u16string>& vocalised);

} // namespace qdtest

#endif
