// The particle and ending decomposition tables, built into the library by
// tools/gen_korean_decompositions.py from the key lists and the inventory
// of base particles and endings in hwr/data/.
//
// Each entry pairs a run of particles or endings (까지라고는, 아야겠다) with
// its decomposition: a digit 0 or 1 (1 for the common single forms), then
// the components separated by single spaces, each a class character, for
// an ending's head component an asterisk, and the component's canonical
// text ("03까지 2이라고 3은"). Ending components have the classes A
// (sentence-final), B (connective), C (adnominal), D (nominal) and E (겠);
// particle components 1, 2 and 3, which endings may hold as well.
//
// Both texts are EUC-KR, the keys unique and sorted as unsigned bytes.
#ifndef QD_HWR_ENGINE_MORPHEME_DECOMPOSITION_TABLES_H
#define QD_HWR_ENGINE_MORPHEME_DECOMPOSITION_TABLES_H

namespace qd::hwr::engine {

struct DecompositionEntry {
  const char* key;
  const char* decomposition;
};

constexpr int kEomiDecompositionCount = 1358;
constexpr int kJosaDecompositionCount = 2406;
// Keys of at most 14 and 22 bytes; decompositions of at most 25 and 32.
constexpr int kEomiDecompositionKeyBytes = 14;
constexpr int kJosaDecompositionKeyBytes = 22;
constexpr int kEomiDecompositionBytes = 25;
constexpr int kJosaDecompositionBytes = 32;

extern const DecompositionEntry EomiDecompositionTable[kEomiDecompositionCount];
extern const DecompositionEntry JosaDecompositionTable[kJosaDecompositionCount];

} // namespace qd::hwr::engine

#endif
