/*
 * Turns a compiled regex into text, so that two compiles can be compared as strings. The compile's
 * result code and properties come first, then the colour descriptors, the search automaton, the
 * tree in preorder and the lookaheads. Both tree nodes and the search automaton go through the
 * same arc-list printer. Nothing here changes the output order, so a difference in state numbering
 * or arc order shows up as a difference in text.
 */
#include "regex/program_text.h"

#include <cstdio>

#include "qd_regex_program.h"

namespace regex_test {

namespace {

void render_cnfa(std::string& out, const RegCompactNfa& c) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "cnfa %d %d %d %d %d %d %d %d %d\n", c.nstates, c.ncolors, c.flags,
                c.pre, c.post, c.bos[0], c.bos[1], c.eos[0], c.eos[1]);
  out += buf;
  for (int s = 0; s < c.nstates; s++) {
    out += "s" + std::to_string(s) + ":";
    // The first entry is exempt from the end test because its colour may itself be -1. Entries
    // with colours -1, 2, -1 print all three, the closing one included.
    for (const RegCompactArc* a = c.states[s];; a++) {
      out += " " + std::to_string(a->co) + ">" + std::to_string(a->to);
      if (a != c.states[s] && a->co == -1) break;
    }
    out += "\n";
  }
}

// Each node's automaton as the matcher gets it (built now when it waits).
void render_tree(std::string& out, const RegProgram* g, const subre* t) {
  if (t == nullptr) return;
  char buf[160];
  std::snprintf(buf, sizeof buf, "node %c %d %d %d %d %d\n", t->op, t->flags, t->retry, t->subno,
                t->min, t->max);
  out += buf;
  // With a null `g` the node's own automaton is read directly, without asking reg_nodecnfa.
  const RegCompactNfa* c = g != nullptr ? reg_nodecnfa(g, t) : &t->cnfa;
  if (c != nullptr)
    render_cnfa(out, *c);
  else
    out += "no automaton\n";
  // The marker is written for an absent child too, so a lone left child and a lone right child
  // render differently.
  out += t->left != nullptr ? "L\n" : "-\n";
  render_tree(out, g, t->left);
  out += t->right != nullptr ? "R\n" : "-\n";
  render_tree(out, g, t->right);
}

} // namespace

std::string program_text(const regex_t& re, int rc, bool hash_map) {
  std::string out = "rc " + std::to_string(rc) + " props " + std::to_string(re.re_props) + "\n";
  // A failed compile stops here, before re_prog is dereferenced.
  if (rc != 0) return out;
  const RegProgram* g = re.re_prog;
  out += "nsub " + std::to_string(re.re_nsub) + " cflags " + std::to_string(g->cflags) + " info " +
         std::to_string(g->info) + " ntree " + std::to_string(g->ntree) + " nla " +
         std::to_string(g->nlookaheads) + "\n";
  const RegColorMap& cm = g->cmap;
  for (size_t c = 0; c <= cm.max; c++) {
    // Only the presence of a block is printed, since its address would differ between two equal
    // programs.
    out += "cd " + std::to_string(cm.cd[c].nchrs) + " " + std::to_string(cm.cd[c].sub) + " " +
           std::to_string(cm.cd[c].flags) + " " + std::to_string(cm.cd[c].block != nullptr) + "\n";
  }
  if (hash_map) {
    unsigned long long h = 1469598103934665603ULL;
    for (unsigned c = 0; c < 65536; c++) {
      // Xor before multiply makes the hash depend on which character has which colour, not just on
      // the set of colours.
      h ^= static_cast<unsigned short>(reg_getcolor(&cm, static_cast<unsigned short>(c)));
      h *= 1099511628211ULL;
    }
    out += "map " + std::to_string(h) + "\n";
  }
  out += "search ";
  render_cnfa(out, g->search);
  render_tree(out, g, g->tree);
  // Numbering starts at 1, so entry 0 is never rendered.
  for (int l = 1; l < g->nlookaheads; l++) {
    out += "lookahead " + std::to_string(l) + "\n";
    render_tree(out, nullptr, &g->lookaheads[l]);
  }
  return out;
}

std::string compiled_text(const std::u16string& pattern, int flags, bool hash_map) {
  regex_t re{};
  int rc = qd_regcomp(&re, reinterpret_cast<const unsigned short*>(pattern.data()), pattern.size(),
                      flags);
  // The text must be built before qd_regfree, as it is read from the program `re` holds.
  std::string out = program_text(re, rc, hash_map);
  if (rc == 0) qd_regfree(&re);
  return out;
}

} // namespace regex_test
