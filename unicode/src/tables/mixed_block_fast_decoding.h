// The mixed block-range decoders take the common case (the table's rows of
// 256, characters of the table and runs of range codes) in one loop of
// their own, and everything else through the general loop of table part
// then range part. The two answer alike; the tests turn the single loop
// off to compare them. Decoders created afterwards follow the setting.
#ifndef QD_UNICODE_TABLES_MIXED_BLOCK_FAST_DECODING_H
#define QD_UNICODE_TABLES_MIXED_BLOCK_FAST_DECODING_H

namespace qd::unicode::internal {

void SetMixedBlockFastDecoding(bool allowed);
bool MixedBlockFastDecoding();

} // namespace qd::unicode::internal

#endif
