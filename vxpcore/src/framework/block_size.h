// Payload layouts record sizes and counts in 32 bits, so no payload block
// may exceed 4 GiB - 1 bytes: a larger request is refused before any byte
// is copied instead of wrapping into a block that is too small.
#ifndef QD_VXPCORE_FRAMEWORK_BLOCK_SIZE_H
#define QD_VXPCORE_FRAMEWORK_BLOCK_SIZE_H

#include "qd_notice_allocator.h"

#include <cstdint>

namespace qd::vxpcore::internal {

constexpr uint64_t kMaxPayloadBlock = 0xFFFFFFFFu;

// count * unit + extra, or QD_bad_alloc when it passes kMaxPayloadBlock.
inline uint64_t PayloadBlockSize(uint64_t count, uint64_t unit, uint64_t extra) {
  if (extra > kMaxPayloadBlock) throw QD_bad_alloc();
  if (unit != 0 && count > (kMaxPayloadBlock - extra) / unit) throw QD_bad_alloc();
  return count * unit + extra;
}

} // namespace qd::vxpcore::internal

#endif
