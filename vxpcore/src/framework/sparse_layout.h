// The sparse payload (string lists per token): a vector header, one entry
// pointer per entry, one token index per entry, then the packed lists. A
// packed list is its string count, one offset per string (in units from the
// start of its string area), the strings each with a 0 unit, and 1 to 4
// zero bytes that keep the next list on a 4-byte boundary. The layout is
// measured first and written into one block of exactly that size.
#ifndef QD_VXPCORE_FRAMEWORK_SPARSE_LAYOUT_H
#define QD_VXPCORE_FRAMEWORK_SPARSE_LAYOUT_H

#include "framework/block_size.h"
#include "qd_blackboard.h"
#include "qd_vxp_notice.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace qd::vxpcore::internal {

// A view of one string of a token.
template <typename Unit>
struct StringRef {
  const Unit* data;
  uint64_t length;
};

template <typename Unit>
struct SparseEntry {
  uint32_t token_index;
  const StringRef<Unit>* strings;
  uint64_t count;
};

template <typename Unit>
uint64_t PackedListBytes(const SparseEntry<Unit>& e) {
  uint64_t area = 0;
  for (uint64_t j = 0; j < e.count; ++j) area += (e.strings[j].length + 1) * sizeof(Unit);
  return 4 + 4 * e.count + area + (4 - area % 4);
}

// The whole block's size; QD_bad_alloc past the 32-bit limit.
template <typename Unit>
uint64_t SparseBlockSize(const std::vector<SparseEntry<Unit>>& entries) {
  uint64_t total = PayloadBlockSize(entries.size(), 12, 16);
  for (const auto& e : entries) {
    total += PackedListBytes(e);
    if (total > kMaxPayloadBlock) throw QD_bad_alloc();
  }
  return total;
}

template <typename T>
void Put(unsigned char* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

// Writes the layout into `block`, which holds SparseBlockSize bytes.
template <typename Unit>
void WriteSparse(unsigned char* block, const std::vector<SparseEntry<Unit>>& entries) {
  const uint64_t n = entries.size();
  QD_Notice_VectorHeader h{static_cast<uint32_t>(n), 8, block + 16};
  std::memcpy(block, &h, sizeof h);
  unsigned char* list = block + 16 + 12 * n;
  for (uint64_t i = 0; i < n; ++i) {
    const SparseEntry<Unit>& e = entries[i];
    Put<void*>(block + 16 + 8 * i, list);
    Put<uint32_t>(block + 16 + 8 * n + 4 * i, e.token_index);
    Put<uint32_t>(list, static_cast<uint32_t>(e.count));
    unsigned char* area = list + 4 + 4 * e.count;
    uint64_t units = 0;
    for (uint64_t j = 0; j < e.count; ++j) {
      const StringRef<Unit>& s = e.strings[j];
      Put<uint32_t>(list + 4 + 4 * j, static_cast<uint32_t>(units));
      if (s.length != 0) std::memcpy(area + units * sizeof(Unit), s.data, s.length * sizeof(Unit));
      Put<Unit>(area + (units + s.length) * sizeof(Unit), 0);
      units += s.length + 1;
    }
    const uint64_t area_bytes = units * sizeof(Unit);
    const uint64_t padding = 4 - area_bytes % 4;
    std::memset(area + area_bytes, 0, padding);
    list = area + area_bytes + padding;
  }
}

// Allocates the block from the blackboard and wraps it in a notice.
template <typename Unit>
QD_Notice* MakeSparseNotice(QD_Blackboard& blackboard, unsigned type,
                            const std::vector<SparseEntry<Unit>>& entries) {
  const QD_Notice_Metadata* metadata = QD_VXP_GetStandardNoticeMetadata(type);
  if (metadata == nullptr) return nullptr;
  const uint64_t size = SparseBlockSize(entries);
  auto* block = static_cast<unsigned char*>(blackboard.AllocateNotice(size));
  WriteSparse(block, entries);
  return new (&blackboard) QD_Notice(type, metadata, block, size, 0);
}

} // namespace qd::vxpcore::internal

#endif
