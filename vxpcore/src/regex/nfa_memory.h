// Memory of the working automata: states and arcs are carved from chunks.
#ifndef QD_VXPCORE_REGEX_NFA_MEMORY_H
#define QD_VXPCORE_REGEX_NFA_MEMORY_H

#include <cstddef>

#include "regex/nfa.h"

namespace qd::vxpcore::internal {

// Room for `size` bytes from a fresh chunk (nfa_carve's slow path).
void* nfa_carve_chunk(RegNfa* nfa, size_t size);

// The room nfa_carve takes for `size` bytes: sizes are kept multiples of
// pointer alignment.
constexpr size_t nfa_carved_size(size_t size) {
  return (size + alignof(void*) - 1) / alignof(void*) * alignof(void*);
}

// Room for one state or arc of `size` bytes (uninitialised) in the
// automaton's chunks; null, with REG_ESPACE recorded, when out of memory.
inline void* nfa_carve(RegNfa* nfa, size_t size) {
  size = nfa_carved_size(size);
  if (nfa->roomleft < size) return nfa_carve_chunk(nfa, size);
  void* p = nfa->room;
  nfa->room += size;
  nfa->roomleft -= size;
  return p;
}

// Gives back every chunk of the automaton. A per-node automaton's chunks
// wait in the compilation's cache for the next automaton; freeing the main
// automaton, the last one of a compilation, empties the cache too: up to a
// megabyte of chunks stays with the thread for its next compilation, the
// rest is freed.
void nfa_release(RegNfa* nfa);
// Gives back the chunks waiting in a compilation's cache, as releasing a
// main automaton does (for a compiler record that holds no main one).
void nfa_release_spares(RegCompiler* v);

} // namespace qd::vxpcore::internal

#endif
