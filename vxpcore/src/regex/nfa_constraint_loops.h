// The loop breaker without its shortcuts, for tests that compare the two.
#ifndef QD_VXPCORE_REGEX_NFA_CONSTRAINT_LOOPS_H
#define QD_VXPCORE_REGEX_NFA_CONSTRAINT_LOOPS_H

#include "regex/nfa.h"

namespace qd::vxpcore::internal {

// breakconstraintloops as it is without the exits taken from the arc
// counts: every state is examined. The automaton must end the same.
void breakconstraintloops_unhurried(RegNfa* nfa);

} // namespace qd::vxpcore::internal

#endif
