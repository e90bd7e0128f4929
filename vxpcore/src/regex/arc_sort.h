// Sorting the arc lists of a compact automaton by colour, then by target.
#ifndef QD_VXPCORE_REGEX_ARC_SORT_H
#define QD_VXPCORE_REGEX_ARC_SORT_H

#include <cstddef>
#include <vector>

#include "qd_regex_program.h"

namespace qd::vxpcore::internal {

// Sorts each state's arcs. Most states have one or two; a few, such as the
// first state of a long alternation, have hundreds over a few dozen
// colours: those are spread by colour first and then sorted within each
// colour. No two arcs of a state agree in colour and target (and two that
// did would be the same value), so every correct sort leaves the same list.
// One sorter serves a whole automaton, reusing its scratch space.
class ArcSorter {
 public:
  void sort(RegCompactArc* first, RegCompactArc* last);

 private:
  std::vector<size_t> ends_;
  std::vector<RegCompactArc> spread_;
};

} // namespace qd::vxpcore::internal

#endif
