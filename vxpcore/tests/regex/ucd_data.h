// The Unicode Character Database files, read with the test support's reader
// independently of the table generator, for comparing the compiler's classes
// with the data.
#ifndef QD_VXPCORE_TESTS_REGEX_UCD_DATA_H
#define QD_VXPCORE_TESTS_REGEX_UCD_DATA_H

#include <map>
#include <string>
#include <vector>

namespace regex_test {

struct UcdData {
  std::vector<int> age;                         // major * 10 + minor; -1 unassigned
  std::vector<std::string> gc;                  // general category ("Cn" by default)
  std::vector<std::string> script;              // empty when not listed
  std::vector<unsigned> upper, lower;           // simple mappings, 0 for none
  std::vector<std::string> name;                // UnicodeData name field
  std::multimap<unsigned, std::string> aliases; // NameAliases.txt
  std::vector<bool> white_space, ascii_hex;     // PropList.txt

  bool existed(unsigned cp, int version) const { return age[cp] >= 0 && age[cp] <= version; }
};

// The BMP part of the data under QD_UNICODE_DATA_DIR, read once; throws,
// naming the package to install, when a file is missing.
const UcdData& ucd();

} // namespace regex_test

#endif
