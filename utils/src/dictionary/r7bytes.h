// Bounds-checked reading of image fields. Nodes are only 2-aligned, so
// every multi-byte field is read through memcpy.
#ifndef QD_R7BYTES_H
#define QD_R7BYTES_H

#include "rook7.h"

#include <cstdint>
#include <cstring>

namespace r7 {

constexpr uint32_t kNotFound = 0xFFFFFFFF;

inline uint16_t read16(const unsigned char* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

inline uint32_t read32(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

inline uint32_t read32_be(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// True when [offset, offset + size) lies inside an image of length bytes.
inline bool fits(uint64_t length, uint64_t offset, uint64_t size) {
  return offset <= length && size <= length - offset;
}

inline bool fits(const rook7_context* c, uint64_t offset, uint64_t size) {
  return fits(c->image_length, offset, size);
}

// Writes a match into a caller's record, which need not be aligned.
inline void write_match(void* record, uint32_t length, uint32_t entry) {
  const rook7_match m{length, entry};
  std::memcpy(record, &m, sizeof m);
}

inline uint64_t offset_of(const rook7_context* c, const void* p) {
  return static_cast<uint64_t>(static_cast<const unsigned char*>(p) - c->header);
}

} // namespace r7

#endif
