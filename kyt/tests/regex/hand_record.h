// A compiled record for the pattern «a», laid out by hand as the compiler
// lays it out, so that the executor can be driven without the compiler and
// the record can be damaged on purpose.
//
// Colours: 0 every other character, 1 'a', 2 and 3 the beginning-of-text
// pseudo-colours, 4 and 5 the end-of-text ones. States: 0 pre, 1 the state
// before 'a', 2 the state after it, 3 post.
#ifndef QD_KYT_TESTS_REGEX_HAND_RECORD_H
#define QD_KYT_TESTS_REGEX_HAND_RECORD_H

#include <vector>

#include "qd_regex_program.h"

namespace regex_test {

struct HandRecord {
  regex_t re{};
  RegProgram prog{};
  subre root{};
  RegColor ablock[256] = {};
  std::vector<RegCompactArc> nodearcs, searcharcs;
  std::vector<RegCompactArc*> nodestates, searchstates;

  HandRecord() {
    // pre reads the character before the match (any colour) or a
    // beginning-of-text colour; the search automaton also loops on pre.
    nodearcs = {{1, 0}, {0, 1}, {1, 1},  {2, 1}, {3, 1}, {-1, 0}, // 0 pre
                {1, 0}, {1, 2}, {-1, 0},                          // 1
                {0, 0}, {0, 3}, {1, 3},  {4, 3}, {5, 3}, {-1, 0}, // 2
                {0, 0}, {-1, 0}};                                 // 3 post
    searcharcs = {{1, 0}, {0, 0}, {0, 1},  {1, 0}, {1, 1},  {2, 0},  {2, 1},
                  {3, 0}, {3, 1}, {-1, 0}, {1, 0}, {1, 2},  {-1, 0}, {0, 0},
                  {0, 3}, {1, 3}, {4, 3},  {5, 3}, {-1, 0}, {0, 0},  {-1, 0}};
    Compact(&root.cnfa, nodearcs, nodestates);
    Compact(&prog.search, searcharcs, searchstates);
    root.op = '=';
    root.flags = 0x40;
    root.retry = 1;
    root.min = root.max = 1;

    ablock['a'] = 1;
    prog.cmap.magic = REG_COLORMAP_MAGIC;
    prog.cmap.max = 5;
    for (int i = 0; i < 256; i++) prog.cmap.tree[i] = prog.cmap.fill;
    prog.cmap.tree[0] = ablock;

    prog.magic = REG_PROGRAM_MAGIC;
    prog.cflags = REG_ARE;
    prog.tree = &root;
    prog.ntree = 2;
    re.re_sig = REG_SIG_COMPILED;
    re.re_unitsize = 2;
    re.re_prog = &prog;
  }
  // The matcher keeps its DFAs with the program; qd_regfree would release
  // them, but this record is not the compiler's.
  ~HandRecord() {
    if (prog.exec_cache != nullptr) prog.exec_cache->release(prog.exec_cache);
  }
  HandRecord(const HandRecord&) = delete;
  HandRecord& operator=(const HandRecord&) = delete;

 private:
  static void Compact(RegCompactNfa* c, std::vector<RegCompactArc>& arcs,
                      std::vector<RegCompactArc*>& states) {
    for (size_t i = 0; i < arcs.size(); i++) {
      if (i == 0 || arcs[i - 1].co == -1) states.push_back(&arcs[i]);
    }
    c->nstates = static_cast<int>(states.size());
    c->ncolors = 6;
    c->pre = 0;
    c->post = 3;
    c->bos[0] = 2;
    c->bos[1] = 3;
    c->eos[0] = 4;
    c->eos[1] = 5;
    c->states = states.data();
    c->arcs = arcs.data();
  }
};

} // namespace regex_test

#endif
