// qd_regfree and the release function stored in every compiled record.
//
// The record carries its own release function so that a program compiled
// here is always released by this library, whichever library holds it.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "regex/colormap.h"
#include "regex/lazy_nodes.h"
#include "regex/nfa.h"
#include "regex/program_free.h"
#include "regex/subre_tree.h"

namespace qd::vxpcore::internal {

const RegFunctions functions = {rfree};

void rfree(regex_t* re) {
  if (re == nullptr || re->re_sig != REG_SIG_COMPILED) return;
  RegProgram* g = re->re_prog;
  re->re_sig = 0;
  re->re_prog = nullptr;
  re->re_ops = nullptr;
  if (g == nullptr) return;
  g->magic = 0;
  if (g->exec_cache != nullptr && g->exec_cache->release != nullptr)
    g->exec_cache->release(g->exec_cache);
  g->exec_cache = nullptr;
  freelazy(g); // its copy of the main automaton before the colour map
  freecm(&g->cmap);
  subre_release_tree(g->tree);
  g->tree = nullptr;
  for (int i = 1; i < g->nlookaheads; i++) freecnfa(&g->lookaheads[i].cnfa);
  std::free(g->lookaheads);
  g->lookaheads = nullptr;
  if (g->search.nstates != 0) freecnfa(&g->search);
  std::free(g);
}

int cmp(const unsigned short* a, const unsigned short* b, size_t n) {
  return std::memcmp(a, b, n * sizeof(unsigned short));
}

int casecmp(const unsigned short* a, const unsigned short* b, size_t n) {
  for (size_t i = 0; i < n; i++) {
    if (a[i] == b[i]) continue;
    if (a[i] < 128 && b[i] < 128 && std::tolower(a[i]) == std::tolower(b[i])) continue;
    return 1;
  }
  return 0;
}

} // namespace qd::vxpcore::internal

void qd_regfree(regex_t* re) {
  if (re == nullptr || re->re_sig != REG_SIG_COMPILED) return;
  if (re->re_ops != nullptr && re->re_ops->free != nullptr) re->re_ops->free(re);
}
