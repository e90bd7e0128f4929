// The two renderings of particles and endings that the sentence level may
// apply before output: every particle and ending in one canonical
// allomorph, or the morphemes as they stand on the surface with
// placeholders for what the stem swallowed. Both work on engine text.
//
// A canonical form can be longer than the surface one (으, 이 or 에 put in
// front, 께 becoming 에게); when it does not fit its field the candidate
// keeps its surface form, so no field is ever written past its capacity.
#ifndef QD_HWR_ENGINE_JOSA_EOMI_VARIANTS_H
#define QD_HWR_ENGINE_JOSA_EOMI_VARIANTS_H

#include <cstdint>

#include "engine/sentence_record.h"
#include "engine/word_candidate.h"

namespace qd::hwr::engine {

// The particle in its canonical form, by `josaVariant` then `josaNormal`;
// 께서는 also sets `josaVariant` to 1. False, changing nothing, when the
// canonical form does not fit the field.
bool NormaliseJosa(WordCandidate* candidate);

// The ending in its canonical form, by `eomiForm`. False, changing nothing,
// when the canonical form does not fit the field.
bool NormaliseEomi(WordCandidate* candidate);

// The ConnectiveTable row that shows a `contraction` on the surface.
std::uint8_t SurfaceConnectiveIndex(std::uint8_t contraction);

// The PrefinalTable row that shows a pre-final on the surface, from the
// stem's `restoreType` and the current `prefinal` row; unlisted pairs keep
// `prefinal`.
std::uint8_t SurfacePrefinalIndex(std::uint8_t restoreType, std::uint8_t prefinal);

// Rewrites the start of the candidate's ending by its `eomiForm`: the
// swallowed 어 removed ("NULL" when nothing remains), the fused vowel alone.
void SurfaceEomiStart(WordCandidate* candidate);

// Every candidate of every word: NormaliseJosa on a particle and
// NormaliseEomi on an ending.
void NormaliseJosaEomiForms(SentenceRecord* sentence);

// Every candidate of every word: the omitted copula as the placeholder row,
// the connective, the pre-final and the ending's start as on the surface.
void SurfaceJosaEomiForms(SentenceRecord* sentence);

} // namespace qd::hwr::engine

#endif
