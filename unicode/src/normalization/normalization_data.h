// The normalization data of Unicode 4.0, generated from the Unicode
// Character Database (tools/gen_normalization_tables.py): one property word
// per code point, the pool of full decompositions and the primary
// composites. Hangul syllables are in none of them; their decomposition and
// composition are arithmetic (section 3.12 of the Unicode Standard).
#ifndef QD_UNICODE_NORMALIZATION_NORMALIZATION_DATA_H
#define QD_UNICODE_NORMALIZATION_NORMALIZATION_DATA_H

#include "normalization/lookup_tables.h"

namespace qd::unicode::internal::normalization_data {

// The property word of a code point.
const unsigned int kDecompositionMask = 0xFFFFu; // pool index, kNoDecomposition for none
const unsigned int kNoDecomposition = 0xFFFFu;
const unsigned int kClassShift = 16; // canonical combining class, 8 bits
const unsigned int kSecondOfComposite = 1u << 24;
const unsigned int kFirstOfComposite = 1u << 25;
const unsigned int kHangulSyllable = 1u << 26;
// The decomposition begins with a code point of nonzero class (U+0F73,
// U+FF9E): no chunk of text may start at such a code point.
const unsigned int kStartsWithMark = 1u << 27;
const unsigned int kCanonicalDecomposition = 1u << 28;
const unsigned int kCompatibilityDecomposition = 1u << 29;
// U+1161 to U+1175 and U+11A8 to U+11C2.
const unsigned int kJoinsJamo = 1u << 30;
const unsigned int kClassMask = 0xFFu << kClassShift;

const unsigned int kLastCodePoint = 0x10FFFF;

struct NormalizationCounts {
  unsigned int nonzero_classes;     // code points with a nonzero combining class
  unsigned int canonical;           // code points with a canonical decomposition
  unsigned int compatibility;       // ... with a compatibility decomposition
  unsigned int pool_words;          // words of decomposition_table_strings
  unsigned int first_compatibility; // pool index of the first compatibility entry
  unsigned int composites;          // entries of the composition table
};

using CompositionTable = SparseTable<QD_ULongLong, unsigned int>;
using CompositionEntry = CompositionTable::Entry;

extern const NormalizationCounts kNormalizationCounts;
extern const unsigned short normalization_index[(kLastCodePoint + 1) >> 8];
extern const unsigned int normalization_blocks[];
// At an index, a length word n (1 to 18), then the n code points.
extern const unsigned int decomposition_table_strings[];
extern const CompositionEntry composition_entries[];
// composition_starts[c] is the first entry whose first code point is at
// least c, up to one past the last first code point.
extern const unsigned short composition_starts[];
extern const unsigned int kCompositionStartBlocks;

// Values beyond U+10FFFF have no data.
inline unsigned int Properties(unsigned int c) {
  if (c > kLastCodePoint) return kNoDecomposition;
  return normalization_blocks[static_cast<unsigned int>(normalization_index[c >> 8]) * 256u +
                              (c & 0xFFu)];
}

inline unsigned int CombiningClassOf(unsigned int properties) {
  return (properties >> kClassShift) & 0xFFu;
}

inline unsigned int CombiningClass(unsigned int c) { return CombiningClassOf(Properties(c)); }

inline unsigned int DecompositionIndex(unsigned int c) {
  return Properties(c) & kDecompositionMask;
}

// {first, second} -> composite, sorted; missing value 0.
extern const CompositionTable composition_table;

// The primary composite of the pair, or 0: the table's bisection, over the
// entries of the first code point only.
inline unsigned int Compose(unsigned int first, unsigned int second) {
  if (first + 1 >= kCompositionStartBlocks) return 0;
  const unsigned int begin = composition_starts[first];
  const CompositionTable part(0, composition_entries + begin,
                              composition_starts[first + 1] - begin);
  return part.LookupWithDefault(QD_ULongLong{first, second});
}

// Hangul syllables and their jamo.
const unsigned int kHangulFirst = 0xAC00;
const unsigned int kHangulCount = 11172;
const unsigned int kLeadingFirst = 0x1100; // L
const unsigned int kLeadingCount = 19;
const unsigned int kVowelFirst = 0x1161; // V
const unsigned int kVowelCount = 21;
const unsigned int kTrailingBase = 0x11A7; // T: U+11A8 to U+11C2 (27 code points)
const unsigned int kTrailingCount = 28;    // with the base, "no trailing consonant"

} // namespace qd::unicode::internal::normalization_data

#endif
