// The generated normalization tables, compiled once.
#include "normalization/normalization_data.h"

namespace normalization_data {

#include "unicode_normalization_tables.h"

// Constant-initialised, so usable from any static initialiser.
extern const CompositionTable composition_table(0, composition_entries,
                                                sizeof composition_entries /
                                                    sizeof composition_entries[0]);

} // namespace normalization_data
