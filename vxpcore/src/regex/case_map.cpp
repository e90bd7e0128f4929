// Case mapping. Characters below 128 follow the C library (so REG_ICASE on
// ASCII agrees with the rest of the process); the others use the generated
// two-level tables of simple mappings, where 0 means "no mapping". Only one
// step is taken in each direction: the Kelvin sign lower-cases to 'k', but
// 'k' does not upper-case to the Kelvin sign.
#include "regex/case_map.h"

#include <cctype>

#include "regex/unicode_tables.h"

namespace qd::vxpcore::internal {

unsigned short lowercase(unsigned short c) {
  if (c < 128) return static_cast<unsigned short>(std::tolower(c));
  unsigned short mapped = to_lowercase_table_table[c >> 8][c & 0xFF];
  return mapped != 0 ? mapped : c;
}

unsigned short uppercase(unsigned short c) {
  if (c < 128) return static_cast<unsigned short>(std::toupper(c));
  unsigned short mapped = to_uppercase_table_table[c >> 8][c & 0xFF];
  return mapped != 0 ? mapped : c;
}

RegCharVec* allcases(RegCompiler* v, unsigned short c) {
  RegCharVec* cv = getcvec(v, 3, 0);
  if (cv == nullptr) return nullptr;
  unsigned short lc = lowercase(c);
  unsigned short uc = uppercase(c);
  addchr(v, cv, c);
  if (lc != c) addchr(v, cv, lc);
  if (uc != c && uc != lc) addchr(v, cv, uc);
  return cv;
}

} // namespace qd::vxpcore::internal
