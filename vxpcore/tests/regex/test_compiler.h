// A compiler state for driving one stage of the regular-expression compiler
// in isolation, released with the test.
#ifndef QD_VXPCORE_TESTS_REGEX_TEST_COMPILER_H
#define QD_VXPCORE_TESTS_REGEX_TEST_COMPILER_H

#include <string>
#include <vector>

#include "regex/charvec.h"
#include "regex/compiler.h"

namespace regex_test {

using Units = std::vector<unsigned short>;

inline Units units(const std::u16string& s) { return Units(s.begin(), s.end()); }

struct TestCompiler {
  regex_t re{};
  RegCompiler v;
  TestCompiler() { v.re = &re; }
  ~TestCompiler() { qd_regex::freecvec(v.cv); }
  TestCompiler(const TestCompiler&) = delete;
  TestCompiler& operator=(const TestCompiler&) = delete;
};

// The members of a character vector as a 65,536-entry set.
inline std::vector<bool> members(const RegCharVec* cv) {
  std::vector<bool> set(0x10000, false);
  if (cv == nullptr) return set;
  for (int i = 0; i < cv->nchrs; i++) set[cv->chrs[i]] = true;
  for (int i = 0; i < cv->nranges; i++) {
    for (unsigned c = cv->ranges[2 * i]; c <= cv->ranges[2 * i + 1]; c++) set[c] = true;
  }
  return set;
}

} // namespace regex_test

#endif
