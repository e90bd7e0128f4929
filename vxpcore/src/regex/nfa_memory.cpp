// Memory of the working automata.
//
// A compilation builds one automaton per subexpression-tree node besides
// the main one, fills it, compacts it and frees it at once. Allocating each
// state and arc from the heap (and zeroing it) made that churn the largest
// cost of compiling long patterns, so an automaton carves its states and
// arcs from chunks instead, reuses its own freed ones first (the recycled
// lists in RegNfa), and hands the chunks back whole when it is freed. The
// chunks then wait in the compilation's cache, so the next node's automaton
// allocates nothing once the cache holds enough.
//
// When the compilation ends, up to a megabyte of its chunks stays with the
// thread for the next compilation. Handing them all back let the allocator
// return the pages to the system each time (they border the top of the
// heap), and the next compilation then spent as long faulting fresh pages
// in as building its automata.
#include "regex/nfa_memory.h"

#include <cstdlib>

#include "regex/compiler.h"

struct RegNfaChunk {
  RegNfaChunk* next;
  alignas(std::max_align_t) unsigned char bytes[16384 - sizeof(std::max_align_t)];
};

namespace qd::vxpcore::internal {

namespace {

// States and arcs hold pointers and ints only: pointer alignment packs them
// closer than the chunk's own (every automaton sweep walks them all).
constexpr size_t kAlign = alignof(void*);

static_assert(alignof(RegState) <= kAlign && alignof(RegArc) <= kAlign,
              "chunk room is aligned for states and arcs");
static_assert(sizeof(RegState) % kAlign == 0 && sizeof(RegArc) % kAlign == 0,
              "states and arcs keep the room aligned");

void free_chunks(RegNfaChunk* chunk) {
  while (chunk != nullptr) {
    RegNfaChunk* next = chunk->next;
    std::free(chunk);
    chunk = next;
  }
}

// The chunks a thread keeps between compilations.
struct KeptChunks {
  static constexpr size_t kMost = 64;
  RegNfaChunk* head = nullptr;
  size_t count = 0;
  KeptChunks() = default;
  KeptChunks(const KeptChunks&) = delete;
  KeptChunks& operator=(const KeptChunks&) = delete;
  ~KeptChunks() {
    free_chunks(head);
    head = nullptr;
    count = kMost; // a compilation after the thread's teardown keeps nothing
  }

  RegNfaChunk* take() {
    RegNfaChunk* chunk = head;
    if (chunk != nullptr) {
      head = chunk->next;
      count--;
    }
    return chunk;
  }
  // Keeps what fits and frees the rest.
  void give(RegNfaChunk* chunk) {
    while (chunk != nullptr) {
      RegNfaChunk* next = chunk->next;
      if (count < kMost) {
        chunk->next = head;
        head = chunk;
        count++;
      } else {
        std::free(chunk);
      }
      chunk = next;
    }
  }
};

thread_local KeptChunks kept;

} // namespace

void* nfa_carve_chunk(RegNfa* nfa, size_t size) {
  RegCompiler* v = nfa->v;
  RegNfaChunk* chunk = v->spare_chunks;
  if (chunk != nullptr) {
    v->spare_chunks = chunk->next;
  } else if ((chunk = kept.take()) == nullptr) {
    chunk = static_cast<RegNfaChunk*>(std::malloc(sizeof(RegNfaChunk)));
    if (chunk == nullptr) {
      seterr(v, REG_ESPACE);
      return nullptr;
    }
  }
  chunk->next = nfa->chunks;
  nfa->chunks = chunk;
  nfa->room = chunk->bytes + size;
  nfa->roomleft = sizeof(chunk->bytes) - size;
  return chunk->bytes;
}

void nfa_release(RegNfa* nfa) {
  RegCompiler* v = nfa->v;
  RegNfaChunk* chunk = nfa->chunks;
  nfa->chunks = nullptr;
  nfa->room = nullptr;
  nfa->roomleft = 0;
  nfa->free = nullptr;
  nfa->freearcs = nullptr;
  if (nfa->parent == nullptr) {
    kept.give(chunk);
    kept.give(v->spare_chunks);
    v->spare_chunks = nullptr;
    return;
  }
  while (chunk != nullptr) {
    RegNfaChunk* next = chunk->next;
    chunk->next = v->spare_chunks;
    v->spare_chunks = chunk;
    chunk = next;
  }
}

void nfa_release_spares(RegCompiler* v) {
  kept.give(v->spare_chunks);
  v->spare_chunks = nullptr;
}

} // namespace qd::vxpcore::internal
