// The particle and ending tables and the per-syllable class table, built
// into the library from the particle and ending key lists by
// tools/gen_korean_morpheme_tables.py. Entries hold the combination codes
// of their syllables followed by 0 and are sorted by the codes' low 15 bits
// (a key that is a prefix of another sorts before it).
#ifndef QD_HWR_ENGINE_MORPHEME_TABLES_H
#define QD_HWR_ENGINE_MORPHEME_TABLES_H

#include <cstdint>

namespace qd::hwr::engine {

// Particles and particle sequences of up to 12 syllables.
extern const int kParticleTableSize;
extern const std::int32_t ParticleTable[][13];

// Endings and ending sequences of up to 7 syllables.
extern const int kEndingTableSize;
extern const std::int32_t EndingTable[][8];

// Class bits of each KS X 1001 syllable, in KS order.
enum SyllableClassBit : std::uint8_t {
  kParticleAlone = 1,  // the syllable alone is a particle
  kEndingAlone = 2,    // the syllable alone is an ending
  kParticleFirst = 4,  // it can begin a particle of two or more syllables
  kParticleSecond = 8, // it can be the second syllable of such a particle
  kEndingFirst = 16,   // it can begin an ending of two or more syllables
  kEndingSecond = 32,  // it can be the second syllable of such an ending
};
extern const std::uint8_t SyllableClassTable[2350];

} // namespace qd::hwr::engine

#endif
