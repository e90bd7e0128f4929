// The generated normalization tables, compiled once.
#include "normalization/normalization_data.h"

namespace qd::unicode::internal::normalization_data {

#include "unicode_normalization_tables.h"

extern const unsigned int kCompositionStartBlocks =
    sizeof composition_starts / sizeof composition_starts[0];

// Constant-initialised, so usable from any static initialiser.
extern const CompositionTable composition_table(0, composition_entries,
                                                sizeof composition_entries /
                                                    sizeof composition_entries[0]);

} // namespace qd::unicode::internal::normalization_data
