// A compiler state for driving one stage of the regular-expression compiler
// in isolation, released with the test.
#ifndef QD_VXPCORE_TESTS_REGEX_TEST_COMPILER_H
#define QD_VXPCORE_TESTS_REGEX_TEST_COMPILER_H

#include <memory>
#include <string>
#include <vector>

#include "regex/charvec.h"
#include "regex/colormap.h"
#include "regex/compiler.h"
#include "regex/nfa.h"

namespace regex_test {

using Units = std::vector<unsigned short>;

inline Units units(const std::u16string& s) { return Units(s.begin(), s.end()); }

struct TestCompiler {
  regex_t re{};
  RegCompiler v;
  TestCompiler() { v.re = &re; }
  ~TestCompiler() { qd::vxpcore::internal::freecvec(v.cv); }
  TestCompiler(const TestCompiler&) = delete;
  TestCompiler& operator=(const TestCompiler&) = delete;
};

// A main automaton over a colour map of `colors` colours, with a per-node
// automaton under it on request (`nfa`, else the main one), for tests that
// drive graph operations directly.
struct TestAutomaton {
  TestCompiler t;
  std::unique_ptr<RegColorMap> cm = std::make_unique<RegColorMap>();
  RegNfa* main = nullptr;
  RegNfa* nfa = nullptr;

  explicit TestAutomaton(int colors, bool per_node = false) {
    qd::vxpcore::internal::initcm(&t.v, cm.get());
    t.v.cm = cm.get();
    for (int i = 1; i < colors; i++) qd::vxpcore::internal::newcolor(cm.get());
    main = qd::vxpcore::internal::newnfa(&t.v, cm.get(), nullptr);
    t.v.nfa = main;
    nfa = per_node ? qd::vxpcore::internal::newnfa(&t.v, cm.get(), main) : main;
  }
  ~TestAutomaton() {
    if (nfa != main) qd::vxpcore::internal::freenfa(nfa);
    qd::vxpcore::internal::freenfa(main);
    qd::vxpcore::internal::freecm(cm.get());
  }
  TestAutomaton(const TestAutomaton&) = delete;
  TestAutomaton& operator=(const TestAutomaton&) = delete;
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
