// The trie engine of compact binary dictionaries.
//
// A node at image position N starts with its 16-bit type, followed by its
// letter slots (or range entries); the 8-byte edge record of slot k lies at
// N - 8k: the child's offset from N (bit 0: the child ends a key) and the
// increment that the edge adds to the entry index. The node families trade
// size for search speed: one letter, sorted lists scanned linearly, padded
// power-of-two arrays searched by bisection, ranges of consecutive letters,
// and a list ended by a 0xFFFF sentinel.
//
// Every node is checked to lie inside the image before it is read, and a
// child must lie after its parent, so no walk can loop.
#include <new>
#include <vector>

#include "dictionary/r7bisect.h"
#include "dictionary/r7bytes.h"
#include "rook7.h"

using r7::fits;
using r7::kNotFound;
using r7::read16;
using r7::read32;
using r7::write_match;

// Callers copy iterators by value and keep them in their own records.
static_assert(sizeof(void*) != 8 || sizeof(rook7_iterator) == 32, "iterator layout");

namespace {

constexpr uint16_t kPad = 0xFFFF;

enum class Family { kLinear, kBinary, kLeaf, kRange, kSentinel, kUnsupported };

struct Shape {
  Family family;
  uint32_t slots; // letter slots, or range entries
};

constexpr Shape ComputeShape(uint16_t type) {
  if (type == 0) return {Family::kLinear, 1};
  if (type <= 16) return {Family::kBinary, 1u << type};
  if (type == 17 || type == 34) return {Family::kLeaf, 0};
  if (type <= 33) return {Family::kLinear, type - 17u};
  if (type <= 40) return {Family::kLinear, type - 34u};
  if (type <= 42) return {Family::kBinary, 8};
  if (type <= 50) return {Family::kBinary, 16};
  if (type <= 67) return {Family::kRange, 1u << (type - 51)};
  if (type == 68) return {Family::kSentinel, 0};
  return {Family::kUnsupported, 0};
}

struct ShapeTable {
  Shape shapes[70];
  constexpr ShapeTable() : shapes() {
    for (uint16_t t = 0; t < 70; ++t) shapes[t] = ComputeShape(t);
  }
};
constexpr ShapeTable kShapes;

inline Shape ShapeOf(uint16_t type) { return kShapes.shapes[type < 69 ? type : 69]; }

// A node read from the image: its position, type and shape, checked to fit.
struct Node {
  uint64_t pos;
  uint16_t type;
  Shape shape;
};

// Reads the node at pos; false when it does not fit in the image.
inline bool LoadNode(const rook7_context* c, uint64_t pos, Node* n) {
  if (!fits(c, pos, 2)) return false;
  n->pos = pos;
  n->type = read16(c->header + pos);
  n->shape = ShapeOf(n->type);
  switch (n->shape.family) {
  case Family::kLinear:
  case Family::kBinary:
    return fits(c, pos + 2, uint64_t{n->shape.slots} * 2) && pos >= uint64_t{n->shape.slots} * 8;
  case Family::kRange: return fits(c, pos + 2, uint64_t{n->shape.slots} * 6);
  default: return true; // leaves have no slots; sentinel lists are checked as they are scanned
  }
}

inline uint16_t Slot(const rook7_context* c, const Node& n, uint32_t k) {
  return read16(c->header + n.pos + 2 * uint64_t{k}); // k is 1-based
}

inline uint32_t Increment(const rook7_context* c, const Node& n, uint32_t k) {
  return read32(c->header + n.pos - 8 * uint64_t{k} + 4);
}

// Edge k's child position and ends-a-key flag; false when the record or the
// child lies outside the image or the child does not follow its parent.
bool Child(const rook7_context* c, const Node& n, uint32_t k, uint64_t* child, bool* ends) {
  if (n.pos < 8 * uint64_t{k}) return false;
  const uint32_t offset = read32(c->header + n.pos - 8 * uint64_t{k});
  const uint64_t at = n.pos + (offset & ~uint32_t{1});
  if (at <= n.pos || !fits(c, at, 2)) return false;
  *child = at;
  *ends = offset & 1;
  return true;
}

// First 1-based slot in [1, size] whose letter is not below letter, or size + 1.
uint32_t LowerBound(const rook7_context* c, const Node& n, uint32_t size, uint16_t letter) {
  return r7::lower_bound(c->header + n.pos, size, letter);
}

// Number of real edges of a letter node, or an error code in *error.
uint32_t EdgeCount(const rook7_context* c, const Node& n, uint32_t* error) {
  *error = ROOK7_OK;
  uint32_t count;
  if (n.type == 0) return 1;
  if (n.type == 1) return 2;
  if (n.type >= 17 && n.type <= 33) return n.type - 17u;
  if (n.type >= 34 && n.type <= 50) return n.type - 34u;
  if (n.shape.family == Family::kBinary) {
    // Padding sorts last: the first 0xFFFF slot, unless it is a real letter.
    count = LowerBound(c, n, n.shape.slots, kPad);
    if (count > n.shape.slots) count = n.shape.slots;
  } else if (n.shape.family == Family::kSentinel) {
    count = 0;
    for (uint32_t k = 1;; ++k) {
      const uint64_t at = n.pos + 2 * uint64_t{k};
      if (!fits(c, at, 2) || n.pos < 8 * uint64_t{k}) {
        *error = ROOK7_ERR_BAD_DATA;
        return 0;
      }
      if (read16(c->header + at) == kPad) {
        count = k;
        break;
      }
    }
  } else {
    *error = ROOK7_ERR_UNSUPPORTED_STATE_TYPE;
    return 0;
  }
  if (Increment(c, n, count) == c->padding_marker) --count;
  return count;
}

// Finds letter among the node's edges: its 1-based edge number, 0 when the
// node has no such edge; *error is set for nodes that cannot be searched.
uint32_t FindEdge(const rook7_context* c, const Node& n, uint16_t letter, uint32_t* error) {
  *error = ROOK7_OK;
  switch (n.shape.family) {
  case Family::kLeaf: return 0;
  case Family::kLinear: {
    for (uint32_t k = 1; k <= n.shape.slots; ++k) {
      const uint16_t s = Slot(c, n, k);
      if (s >= letter) return s == letter ? k : 0;
    }
    return 0;
  }
  case Family::kBinary: {
    const uint32_t k = LowerBound(c, n, n.shape.slots, letter);
    if (k > n.shape.slots || Slot(c, n, k) != letter) return 0;
    // 0xFFFF also marks padding: only a real edge may match it.
    if (letter == kPad && k > EdgeCount(c, n, error)) return 0;
    return k;
  }
  case Family::kSentinel: {
    for (uint32_t k = 1;; ++k) {
      const uint64_t at = n.pos + 2 * uint64_t{k};
      if (!fits(c, at, 2)) {
        *error = ROOK7_ERR_BAD_DATA;
        return 0;
      }
      const uint16_t s = read16(c->header + at);
      if (s < letter) continue;
      if (s != letter) return 0;
      if (letter == kPad && k > EdgeCount(c, n, error)) return 0;
      return k;
    }
  }
  case Family::kRange: {
    // Entries {last, count, base}: letter belongs to the first entry whose
    // last letter is not below it, when it lies within count of it.
    const unsigned char* entries = c->header + n.pos + 2;
    uint32_t lo = 0, hi = n.shape.slots;
    while (lo < hi) {
      const uint32_t mid = lo + (hi - lo) / 2;
      if (read16(entries + 6 * mid) < letter)
        lo = mid + 1;
      else
        hi = mid;
    }
    if (lo == n.shape.slots) return 0;
    const unsigned char* e = entries + 6 * lo;
    const int last = read16(e), count = read16(e + 2);
    if (!(last - count < letter)) return 0;
    return static_cast<uint16_t>(letter - read16(e + 4)) + 1u;
  }
  case Family::kUnsupported: break;
  }
  *error = ROOK7_ERR_UNSUPPORTED_STATE_TYPE;
  return 0;
}

inline uint64_t PosOf(const rook7_context* c, const void* tagged) {
  return r7::offset_of(c, tagged) & ~uint64_t{1};
}

inline const void* Tagged(const rook7_context* c, uint64_t pos, bool ends) {
  return c->header + pos + (ends ? 1 : 0);
}

// The search ended in an error: report nothing found.
uint32_t SearchFailed(const rook7_context* c, uint32_t code, void* records, uint32_t* count) {
  if (count)
    *count = 0;
  else if (records)
    write_match(records, kNotFound, kNotFound);
  return c->error(c, code);
}

// Walk below an iterator, in key order; depth never exceeds limit.
//
// The walk keeps its own stack of nodes whose edges are being followed (one
// per level, at most limit - start deep), so that a long key cannot exhaust
// the thread's stack. A node's key is reported before its children, which
// come in edge order.
//
// The image stores a trie, so a walk meets every node at most once and can
// make at most one visit per two bytes of the image (every node starts with
// its 16-bit type). A corrupt image whose edges share children would make
// the walk visit those children once per path, exponentially often in the
// depth: the budget stops such a walk with ROOK7_ERR_BAD_DATA instead.
struct Walker {
  const rook7_context* c;
  void* user;
  unsigned short* letters;
  uint32_t limit;
  rook7_walk_callback key, limit_key, limit_node;
  uint64_t budget; // visits left
  bool failed = false;

  // A node whose children are being visited.
  struct Level {
    Node n;
    uint32_t depth, acc;
    uint32_t edges, next; // edge count, next edge to follow (from 1)
  };
  std::vector<Level> levels;

  void Walk(uint64_t pos, bool ends, uint32_t depth, uint32_t acc) {
    Enter(pos, ends, depth, acc);
    while (!levels.empty() && !failed) {
      Level& l = levels.back();
      if (l.next > l.edges) {
        levels.pop_back();
        continue;
      }
      const uint32_t k = l.next++;
      uint64_t child;
      bool child_ends;
      if (!Child(c, l.n, k, &child, &child_ends)) {
        // The node's remaining edges are given up; its parent goes on.
        c->error(c, ROOK7_ERR_BAD_DATA);
        levels.pop_back();
        continue;
      }
      letters[l.depth] = Slot(c, l.n, k);
      const uint32_t child_depth = l.depth + 1;
      const uint32_t child_acc = l.acc + Increment(c, l.n, k);
      Enter(child, child_ends, child_depth, child_acc); // may grow levels
    }
  }

  // Visits one node: reports what it must and, when its children are to be
  // visited, pushes it.
  void Enter(uint64_t pos, bool ends, uint32_t depth, uint32_t acc) {
    if (failed) return;
    if (budget == 0) {
      failed = true;
      c->error(c, ROOK7_ERR_BAD_DATA);
      return;
    }
    --budget;
    Node n;
    if (!LoadNode(c, pos, &n)) {
      c->error(c, ROOK7_ERR_BAD_DATA);
      return;
    }
    const rook7_walk_key here{depth, acc};
    if (depth == limit) {
      if (n.type == 17) {
        if (ends && key) key(user, letters, &here, nullptr);
        return;
      }
      const rook7_iterator it{depth, c, acc, Tagged(c, pos, ends)};
      if (ends) {
        if (limit_key) limit_key(user, letters, &here, &it);
      } else if (limit_node) {
        limit_node(user, letters, nullptr, &it);
      }
      return;
    }
    if (ends && key) key(user, letters, &here, nullptr);
    if (n.shape.family == Family::kLeaf) return;
    uint32_t error;
    const uint32_t edges = EdgeCount(c, n, &error);
    if (error != ROOK7_OK) {
      c->error(c, error);
      return;
    }
    levels.push_back(Level{n, depth, acc, edges, 1});
  }
};

} // namespace

uint32_t _rook7_search_initialize(rook7_context* c, const unsigned char* header,
                                  const unsigned char* entry_point, uint32_t, uint32_t, uint32_t) {
  const uint32_t root = read32(entry_point);
  Node n;
  if (!LoadNode(c, root & ~uint32_t{1}, &n)) return ROOK7_ERR_BAD_DATA;
  c->root = header + root;
  c->root_accumulator = read32(entry_point + 4);
  c->begin = rook7_begin;
  c->search = rook7_search;
  c->next_letters = rook7_next_letters;
  c->walk = rook7_walk;
  c->reverse_lookup = rook7_reverse_lookup;
  return ROOK7_OK;
}

void rook7_begin(const rook7_context* c, rook7_iterator* it) {
  it->position = 0;
  it->context = c;
  it->accumulator = c->root_accumulator;
  it->node = c->root;
}

uint32_t rook7_search(const rook7_context* c, const unsigned short* text, uint32_t length,
                      const unsigned char* filter, rook7_iterator* it, void* records,
                      uint32_t* count, uint32_t stride) {
  const void* start = it ? it->node : c->root;
  if (!start) return SearchFailed(c, ROOK7_ERR_BAD_DATA, records, count);
  uint64_t pos = PosOf(c, start);
  bool ends = r7::offset_of(c, start) & 1;
  uint32_t acc = it ? it->accumulator : c->root_accumulator;
  if (stride == 0) stride = 8;
  const bool all_matches = records && count;
  uint32_t capacity = count ? *count : 0;
  uint32_t written = 0;
  unsigned char* out = static_cast<unsigned char*>(records);
  rook7_match last{kNotFound, kNotFound};
  bool previous_space = false;

  uint32_t i = 0;
  bool stopped = false;
  for (; i < length; ++i) {
    uint16_t unit = text[i];
    if (c->char_map) unit = c->char_map(c->char_map_user, unit);
    if (c->collapse_spaces) {
      const bool space = unit == 0x20;
      const bool skip = space && previous_space;
      previous_space = space;
      if (skip) continue;
    }
    if (filter && (filter[unit >> 3] >> (unit & 7)) & 1) continue;
    if (ends) {
      last = {i, acc};
      if (all_matches && capacity > 0) {
        write_match(out + uint64_t{written} * stride, i, acc);
        ++written;
        --capacity;
      }
    }
    Node n;
    if (!LoadNode(c, pos, &n)) return SearchFailed(c, ROOK7_ERR_BAD_DATA, records, count);
    uint32_t error;
    const uint32_t k = FindEdge(c, n, unit, &error);
    if (error != ROOK7_OK) return SearchFailed(c, error, records, count);
    if (k == 0) {
      stopped = true;
      break;
    }
    uint64_t child;
    if (!Child(c, n, k, &child, &ends)) return SearchFailed(c, ROOK7_ERR_BAD_DATA, records, count);
    acc += Increment(c, n, k);
    pos = child;
  }

  if (!stopped && ends) { // the whole input is a key
    if (all_matches) {
      if (capacity > 0) {
        write_match(out + uint64_t{written} * stride, length, acc);
        ++written;
      }
      *count = written;
    } else if (records) {
      write_match(records, length, acc);
    }
    if (it) {
      it->position += length;
      it->node = Tagged(c, pos, ends);
      it->accumulator = acc;
    }
    return acc;
  }

  if (all_matches)
    *count = written;
  else if (records)
    write_match(records, last.length, last.entry);
  if (it) {
    it->position += i;
    it->node = Tagged(c, pos, ends);
    it->accumulator = acc;
  }
  return kNotFound;
}

uint16_t rook7_edge_count(const rook7_context* c, const void* node) {
  Node n;
  if (!node || !LoadNode(c, PosOf(c, node), &n)) {
    c->error(c, ROOK7_ERR_BAD_DATA);
    return 0;
  }
  uint32_t error;
  const uint32_t edges = EdgeCount(c, n, &error);
  if (error != ROOK7_OK) {
    // A node that cannot be read has no edges a caller could follow.
    c->error(c, error);
    return 0;
  }
  return static_cast<uint16_t>(edges);
}

const unsigned short* rook7_next_letters(const rook7_iterator* it, uint16_t* count) {
  *count = 0;
  const rook7_context* c = it->context;
  if (!c || !it->node) return nullptr;
  Node n;
  if (!LoadNode(c, PosOf(c, it->node), &n)) {
    c->error(c, ROOK7_ERR_BAD_DATA);
    return nullptr;
  }
  *count = rook7_edge_count(c, it->node);
  return reinterpret_cast<const unsigned short*>(c->header + n.pos + 2);
}

void rook7_walk(const rook7_iterator* it, void* user, unsigned short* letters, uint32_t depth_limit,
                rook7_walk_callback key, rook7_walk_callback limit_key,
                rook7_walk_callback limit_node) {
  const rook7_context* c = it->context;
  if (!c || !it->node) return;
  if (it->position > depth_limit) {
    // Going on would write letters beyond the caller's buffer.
    c->error(c, ROOK7_ERR_BUFFER_TOO_SMALL);
    return;
  }
  Walker w{c,     user, letters, depth_limit, key, limit_key, limit_node, c->image_length / 2 + 1,
           false, {}};
  try {
    w.Walk(PosOf(c, it->node), r7::offset_of(c, it->node) & 1, it->position, it->accumulator);
  } catch (const std::bad_alloc&) {
    // The format has no code for memory; the levels are bounded by the
    // image, so only an image too large for this process gets here.
    c->error(c, ROOK7_ERR_BAD_DATA);
  }
}

uint32_t rook7_reverse_lookup(const rook7_context* c, uint32_t entry, unsigned short* letters,
                              uint32_t capacity) {
  if (entry >= c->entry_count) return c->error(c, ROOK7_ERR_IMPOSSIBLE_HASH);
  if (capacity < c->longest_key) return c->error(c, ROOK7_ERR_BUFFER_TOO_SMALL);
  if (c->version <= 0x501) return c->error(c, ROOK7_ERR_FILE_TOO_OLD);
  uint32_t t = entry + c->index_base - c->root_accumulator;
  if (t == 0) return 0;

  uint64_t pos = PosOf(c, c->root);
  bool ends = r7::offset_of(c, c->root) & 1;
  uint32_t written = 0;
  for (;;) {
    // Stepping back to an earlier sibling can use up t exactly: that
    // sibling is itself the key.
    if (t == 0) return ends ? written : c->error(c, ROOK7_ERR_BAD_DATA);
    Node n;
    if (!LoadNode(c, pos, &n) || n.shape.family == Family::kLeaf)
      return c->error(c, ROOK7_ERR_BAD_DATA);
    if (n.shape.family == Family::kRange || n.shape.family == Family::kUnsupported)
      return c->error(c, ROOK7_ERR_UNSUPPORTED_STATE_TYPE);
    uint32_t error;
    const uint32_t edges = EdgeCount(c, n, &error);
    if (error != ROOK7_OK) return c->error(c, error);
    // Increments grow with the edge number: bisect for the last one not above t.
    uint32_t lo = 1, hi = edges + 1;
    while (lo < hi) {
      const uint32_t mid = lo + (hi - lo) / 2;
      if (Increment(c, n, mid) <= t)
        lo = mid + 1;
      else
        hi = mid;
    }
    uint32_t k = lo - 1;
    if (k == 0) return c->error(c, ROOK7_ERR_BAD_DATA);
    uint64_t child;
    if (!Child(c, n, k, &child, &ends)) return c->error(c, ROOK7_ERR_BAD_DATA);
    if (Increment(c, n, k) == t) {
      if (ends) {
        if (written >= capacity) return c->error(c, ROOK7_ERR_BUFFER_TOO_SMALL);
        letters[written++] = Slot(c, n, k);
        return written;
      }
      // The t-th key is the last one below the previous child.
      if (--k == 0 || !Child(c, n, k, &child, &ends)) return c->error(c, ROOK7_ERR_BAD_DATA);
    }
    if (written >= capacity) return c->error(c, ROOK7_ERR_BUFFER_TOO_SMALL);
    letters[written++] = Slot(c, n, k);
    t -= Increment(c, n, k);
    pos = child;
  }
}
