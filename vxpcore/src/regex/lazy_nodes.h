// Tree-node automata built on their first use (lazy_nodes.cpp).
#ifndef QD_VXPCORE_REGEX_LAZY_NODES_H
#define QD_VXPCORE_REGEX_LAZY_NODES_H

#include <utility>
#include <vector>

#include "regex/compiler.h"

namespace qd::vxpcore::internal {

// A node left waiting, with the node whose automaton it will share (itself
// when it gets one of its own).
using WaitingNode = std::pair<subre*, subre*>;

// Whether compilations leave node automata waiting (on unless turned off;
// the tests compare both ways).
bool lazynodes();
void lazynodes(bool on);

// Hands the nodes in `waiting` (subre::pending set) to a record of g that
// builds them on first use, with a copy of the main automaton as it stands
// now (it must not have been optimised yet). False, with every node still
// waiting, when the copy would cost more than building the nodes now or
// cannot be made: the caller then builds them.
bool makelazy(RegCompiler* v, RegProgram* g, const std::vector<WaitingNode>& waiting);

// Releases g's record, if any, with the copy of the main automaton.
void freelazy(RegProgram* g);

} // namespace qd::vxpcore::internal

#endif
