// Lookups in the particle and ending decomposition tables, and their
// attachment to the selected candidates of a word, which the ambiguity
// rules read (for instance whether an ending's head is of class A or C).
//
// The keys are EUC-KR, so a candidate's particle or ending finds its
// decomposition only once the candidates were converted to EUC-KR output.
// Engine text is not looked up at all: some of its syllables are, byte for
// byte, EUC-KR syllables of other sounds, and would find the wrong entry.
#ifndef QD_HWR_ENGINE_MORPHEME_DECOMPOSITIONS_H
#define QD_HWR_ENGINE_MORPHEME_DECOMPOSITIONS_H

#include "engine/sentence_record.h"

namespace qd::hwr::engine {

// The decomposition of an exact ending key, or nullptr (also for nullptr).
const char* LookupEomiDecomposition(const char* text);

// The decomposition of an exact particle key, or nullptr (also for nullptr).
const char* LookupJosaDecomposition(const char* text);

// For each selected candidate (the first `selectedCount` entries of
// `order`): `josaDecomposition` from its particle and `eomiDecomposition`
// from its ending, nullptr when the lookup fails; an empty particle or
// ending leaves its field as it was. Order entries that name no candidate
// are passed over. When the active options keep the output in engine text
// (HangulCodeOutput other than 1) nothing is attached.
void AttachDecompositions(WordRecord* word);

} // namespace qd::hwr::engine

#endif
