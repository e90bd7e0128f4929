// A switch for tests that compare the constraint passes' two ways of
// walking the states.
#ifndef QD_VXPCORE_REGEX_NFA_CONSTRAINT_PASSES_H
#define QD_VXPCORE_REGEX_NFA_CONSTRAINT_PASSES_H

namespace qd::vxpcore::internal {

// When set (in this thread), every constraint pass lists its states before
// it visits them instead of walking the chain of states. The compiled
// program must be the same either way.
bool& constraint_passes_listed();

} // namespace qd::vxpcore::internal

#endif
