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

// When compilations leave node automata waiting: never, when that pays
// (the default: see makelazy), or always (for the tests, which compare
// every program built both ways).
enum class LazyNodes { Never, WhenItPays, Always };
LazyNodes lazynodes();
void lazynodes(LazyNodes mode);

// Hands the nodes in `waiting` (subre::pending set) to a record of g that
// builds them on first use, with a copy of the main automaton as it stands
// now (it must not have been optimised yet). False, with every node still
// waiting, when the copy cannot be made or, unless lazynodes() is Always,
// when it would not pay: the builds cost little in all (the copy takes
// memory for as long as the program lives) or less than the copy itself.
// The caller then builds them.
bool makelazy(RegCompiler* v, RegProgram* g, const std::vector<WaitingNode>& waiting);

// Releases g's record, if any, with the copy of the main automaton.
void freelazy(RegProgram* g);

} // namespace qd::vxpcore::internal

#endif
