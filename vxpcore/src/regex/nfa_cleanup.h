// The cleanup by two marking walks (forwards from pre, then backwards from
// post), for tests that compare it with the one-walk cleanup.
#ifndef QD_VXPCORE_REGEX_NFA_CLEANUP_H
#define QD_VXPCORE_REGEX_NFA_CLEANUP_H

#include "regex/nfa.h"

namespace qd::vxpcore::internal {

// What cleanup does, by marking the states reached from pre and then those
// of them that reach post. The automaton must end the same.
void cleanup_two_walks(RegNfa* nfa);

} // namespace qd::vxpcore::internal

#endif
