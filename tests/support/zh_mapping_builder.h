// Builds the Chinese script converter's word-mapping dictionaries for tests:
// compact binary ("R00K") images with the entry point "main" whose values
// are runs of 16-bit units (indirect values, unit size 2): the orthographic
// count, the lexemic count, the orthographic variant, the lexemic variant.
//
// OpenccMappings fills both dictionaries from a word list through Debian's
// opencc:
//   simplified:  key the word, orthographic `opencc -c s2t`, lexemic
//                `opencc -c s2twp` where it differs (else empty);
//   traditional: key the s2t form, orthographic `opencc -c t2s` of it,
//                lexemic `opencc -c tw2sp` where it differs.
#ifndef QD_TEST_SUPPORT_ZH_MAPPING_BUILDER_H
#define QD_TEST_SUPPORT_ZH_MAPPING_BUILDER_H

#include <string>
#include <vector>

namespace qdtest {

struct ZhMapping {
  std::u16string key;
  std::u16string orthographic;
  std::u16string lexemic;
};

// The value bytes of one entry.
std::string ZhMappingValue(const std::u16string& orthographic, const std::u16string& lexemic);
// The image; a key given twice keeps its first entry.
std::string BuildZhMappingDictionary(const std::vector<ZhMapping>& entries);

// Each line of `lines` converted by `opencc -c <config>`, in order. Throws
// std::runtime_error (naming the package) when opencc cannot be run or
// answers a different number of lines.
std::vector<std::u16string> Opencc(const std::string& config,
                                   const std::vector<std::u16string>& lines);

struct ZhMappingSet {
  std::vector<ZhMapping> simplified;
  std::vector<ZhMapping> traditional;
  // The s2t form of every word, in the order of the words.
  std::vector<std::u16string> traditionalWords;
};

// Both dictionaries' entries for the words (which hold no line break).
ZhMappingSet OpenccMappings(const std::vector<std::u16string>& words);

} // namespace qdtest

#endif
