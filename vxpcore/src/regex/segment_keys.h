// Which segments of the main automaton are equivalent, so that tree nodes
// over equivalent segments can share one compiled automaton.
#ifndef QD_VXPCORE_REGEX_SEGMENT_KEYS_H
#define QD_VXPCORE_REGEX_SEGMENT_KEYS_H

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "regex/nfa.h"

namespace qd::vxpcore::internal {

// A segment's key: the states its ends reach through chains of empty arcs
// (first, second), {post, post} for every segment that comes down to the
// empty string, or {null, null} when the segment gets no key.
using SegmentKey = std::pair<const RegState*, const RegState*>;

class SegmentKeys {
 public:
  // Keys of segments of the main automaton, which must not change while
  // keys are asked for.
  explicit SegmentKeys(const RegNfa* nfa);

  // Two segments with one key accept the same strings in the same contexts.
  SegmentKey key(const RegState* begin, const RegState* end);
  // The key of the whole main automaton, init..final between pre and post;
  // {null, null} unless pre and post touch nothing but init and final.
  SegmentKey main_key();

 private:
  // A state's place on its chain of steps: the chain's number (from 1; 0
  // while unknown, so that the tables start zero-filled), the position on it
  // and the chain's last state.
  struct Place {
    int chain;
    int index;
    const RegState* last;
  };
  const Place& place(const RegState* s, bool ahead);
  // Entry i of the table, its page zeroed on first use.
  Place& entry(size_t i);

  const RegNfa* nfa_;
  // By state number: chains of forward steps, then of backward steps, in
  // one block (a table entry per state of a long pattern).
  size_t nplaces_ = 0;
  std::unique_ptr<Place[]> places_;
  static constexpr size_t kPage = 64;
  std::vector<uint64_t> ready_; // a bit per page of the table: zeroed
  std::vector<const RegState*> walk_;
  int chains_ = 1;
};

} // namespace qd::vxpcore::internal

#endif
