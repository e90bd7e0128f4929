// Particle and ending searches over a word's syllable codes: is the run from
// syllable `start` to the end a particle (or particles run together), or an
// ending? A one-syllable run is answered by its class bit alone; a longer
// one needs its first two syllables to be able to begin such a sequence and
// is then looked up by binary search.
#ifndef QD_HWR_ENGINE_MORPHEME_LOOKUP_H
#define QD_HWR_ENGINE_MORPHEME_LOOKUP_H

#include <cstdint>

#include "engine/combination_code.h"

namespace qd::hwr::engine {

// The SyllableClassTable byte of a syllable, 0 when the code is no KS X 1001
// syllable.
std::uint8_t SyllableClass(CombinationCode code);

// For the `count - start` syllables from `start`: 1 or -1 when one syllable
// remains, else the EndingTable index or -1.
int LookupEnding(const CombinationCode* codes, int count, int start);

// As LookupEnding over ParticleTable. The rest is first normalised:
// 로... is searched as 으로... (code 0); 게... after a first syllable 내, 네
// or 제 as 에게... (1); 께... as 에게... (2); 한테... as 에게... (3).
// *normalisation receives that code (0 for a one-syllable rest).
int LookupParticle(const CombinationCode* codes, int count, int start, int* normalisation);

} // namespace qd::hwr::engine

#endif
