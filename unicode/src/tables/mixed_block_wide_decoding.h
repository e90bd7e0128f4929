// Blocks of 32 bytes for the mixed block-range decoders' UTF-16 loop, on
// processors with the 512-bit byte and word instructions (chosen at run
// time). A block's character starts come from a carry trick over its bytes
// from 0x80 (each begins two bytes, so a four-byte code is two such
// starts); the units of its two-byte characters are gathered from the
// table of the first two bytes, those of its four-byte codes computed from
// their free blocks or stripes, bytes below 0x80 kept as they are, and the
// units of the starts packed and stored under a mask, so that nothing is
// written past them. The first character a block cannot take (a four-byte
// code outside a free block and a stripe, a code without a character, any
// doubt) stops it there, for the one-character loop.
#ifndef QD_UNICODE_TABLES_MIXED_BLOCK_WIDE_DECODING_H
#define QD_UNICODE_TABLES_MIXED_BLOCK_WIDE_DECODING_H

#include <cstddef>

#include "tables/range_lookup.h"

namespace qd::unicode::internal {

// Whether decoders created from now on take the blocks: the processor has
// the instructions and they are allowed (the tests turn them off to check
// the one-character loop on the same processor).
void SetMixedBlockWideDecoding(bool allowed);
bool MixedBlockWideDecoding();

// What the blocks read. `twoBytes` holds 65537 values (the last one past
// the 64K is never a character but lets a four-byte read end in bounds);
// single bytes below 0x80 are themselves. `blocks` are the free blocks of
// the four-byte codes, whole where every code of the block lies in one map
// and the table has none. For the others, `stripeOf` tells where their
// stripes begin in `stripes` (-1 for none), and a stripe, one for each
// third byte, holds the first code point of its codes or 0xFFFFFFFF.
struct WideTables {
  const unsigned short* twoBytes;
  const range_lookup::Block* blocks;
  const int* stripeOf;
  const unsigned int* stripes;
  unsigned int low[4];
  unsigned int width[4];
};

// Takes whole blocks from p while at least 33 bytes are left before
// `limit`, writing units at `out` (moved on) and counting the characters in
// `values`. Answers where it stopped: at the first character of a block it
// cannot take, or with fewer than 33 bytes left. When it took a character,
// `inRun` tells whether the last one was a four-byte code.
const unsigned char* WideBlocks(const unsigned char* p, const unsigned char* limit,
                                const WideTables& tables, unsigned short*& out, std::size_t& values,
                                bool& inRun);

} // namespace qd::unicode::internal

#endif
