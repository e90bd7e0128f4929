// Every decoder of a mixed block-range encoding reads the one index of the
// ranges its encoding builds at first use; the tests check that two
// decoders share it.
#ifndef QD_UNICODE_TABLES_MIXED_BLOCK_RANGE_INDEX_H
#define QD_UNICODE_TABLES_MIXED_BLOCK_RANGE_INDEX_H

#include "transcoder.h"

namespace qd::unicode::internal {

// The address of the index the decoder reads, or null for a decoder of
// another kind.
const void* MixedBlockRangeIndexOf(const Transcoder<char, unsigned int>& decoder);

} // namespace qd::unicode::internal

#endif
