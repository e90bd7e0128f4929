// The main predicate before an auxiliary after the connective 아/어: the
// connective contracts with the main stem (먹어 stays, 가 is 가 + 아, 줘 is
// 주 + 어, 몰라 is 모르 + 아, 도와 is 돕 + 아), so the main stem has to be
// restored before it can be looked up.
#ifndef QD_HWR_ENGINE_AUXILIARY_RESTORE_H
#define QD_HWR_ENGINE_AUXILIARY_RESTORE_H

#include "engine/combination_code.h"
#include "engine/word_candidate.h"

namespace qd::hwr::engine {

// `main` holds the *count codes of the part before the auxiliary; they are
// rewritten (and *count changed) into the restored main stem. The
// candidate's category becomes that stem's predicate category (10 for a
// noun before 되 or 하, 0 when nothing stands, always one that allows the
// returned code) and its contraction the kind undone. Returns the
// irregular code of the restored stem.
int RestoreBeforeAuxiliary(WordCandidate* candidate, CombinationCode* main, int* count);

} // namespace qd::hwr::engine

#endif
