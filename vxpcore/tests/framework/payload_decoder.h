// A reader of the payload layouts written from their documented byte
// tables, independent of the library's own readers. It checks every
// pointer, offset and count against the bytes of the payload and reports a
// layout fault through GoogleTest.
#ifndef QD_VXPCORE_TESTS_FRAMEWORK_PAYLOAD_DECODER_H
#define QD_VXPCORE_TESTS_FRAMEWORK_PAYLOAD_DECODER_H

#include "qd_vxp_notice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace payload {

template <typename T>
T Read(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// One string as its bytes (without the terminating 0 unit).
using Bytes = std::string;

// A zero-terminated string of `unit` bytes per unit that must end inside
// [begin, end).
inline Bytes TerminatedAt(const unsigned char* s, const unsigned char* begin,
                          const unsigned char* end, unsigned unit) {
  EXPECT_GE(s, begin);
  Bytes out;
  for (const unsigned char* p = s;; p += unit) {
    if (p + unit > end) {
      ADD_FAILURE() << "string runs past its area";
      return out;
    }
    bool zero = true;
    for (unsigned i = 0; i < unit; ++i) zero = zero && p[i] == 0;
    if (zero) return out;
    out.append(reinterpret_cast<const char*>(p), unit);
  }
}

struct Dense {
  uint32_t count = 0, element_size = 0;
  bool elements_at_16 = false;
  std::vector<Bytes> strings;
};

// A dense string vector: header, slots of addresses, the character area.
inline Dense DecodeDense(const QD_Notice& n, unsigned unit) {
  Dense d;
  const auto* p = static_cast<const unsigned char*>(n.GetData());
  const uint64_t size = n.GetSize();
  EXPECT_GE(size, 16u);
  d.count = Read<uint32_t>(p);
  d.element_size = Read<uint32_t>(p + 4);
  const auto* slots = Read<const unsigned char*>(p + 8);
  d.elements_at_16 = slots == p + 16;
  EXPECT_LE(16 + 8 * uint64_t(d.count), size);
  for (uint32_t i = 0; i < d.count; ++i) {
    const auto* s = Read<const unsigned char*>(slots + 8 * i);
    d.strings.push_back(TerminatedAt(s, p + 16 + 8 * uint64_t(d.count), p + size, unit));
  }
  return d;
}

struct SparseEntry {
  uint32_t token_index;
  std::vector<Bytes> strings;
  uint32_t area_bytes, padding;
};

// A sparse payload: header, entry pointers, token indices, packed lists;
// the lists must follow one another and fill the block exactly.
inline std::vector<SparseEntry> DecodeSparse(const QD_Notice& n, unsigned unit) {
  std::vector<SparseEntry> out;
  const auto* p = static_cast<const unsigned char*>(n.GetData());
  const uint64_t size = n.GetSize();
  const uint32_t count = Read<uint32_t>(p);
  EXPECT_EQ(Read<uint32_t>(p + 4), 8u);
  EXPECT_EQ(Read<const unsigned char*>(p + 8), p + 16);
  const unsigned char* expected_list = p + 16 + 12 * uint64_t(count);
  for (uint32_t i = 0; i < count; ++i) {
    const auto* list = Read<const unsigned char*>(p + 16 + 8 * uint64_t(i));
    EXPECT_EQ(list, expected_list) << "entry " << i;
    SparseEntry e;
    e.token_index = Read<uint32_t>(p + 16 + 8 * uint64_t(count) + 4 * uint64_t(i));
    const uint32_t m = Read<uint32_t>(list);
    const unsigned char* area = list + 4 + 4 * uint64_t(m);
    uint64_t expected_offset = 0;
    for (uint32_t j = 0; j < m; ++j) {
      const uint32_t offset = Read<uint32_t>(list + 4 + 4 * j);
      EXPECT_EQ(offset, expected_offset) << "entry " << i << " string " << j;
      e.strings.push_back(TerminatedAt(area + uint64_t(offset) * unit, area, p + size, unit));
      expected_offset += e.strings.back().size() / unit + 1;
    }
    e.area_bytes = static_cast<uint32_t>(expected_offset * unit);
    e.padding = 4 - e.area_bytes % 4;
    for (uint32_t k = 0; k < e.padding; ++k) EXPECT_EQ(area[e.area_bytes + k], 0);
    expected_list = area + e.area_bytes + e.padding;
    out.push_back(e);
  }
  EXPECT_EQ(expected_list, p + size) << "the lists must fill the block exactly";
  return out;
}

// The elements of an integer or double vector, as bytes each.
inline std::vector<Bytes> DecodeFixed(const QD_Notice& n, unsigned header_room) {
  const auto* p = static_cast<const unsigned char*>(n.GetData());
  const uint32_t count = Read<uint32_t>(p);
  const uint32_t element_size = Read<uint32_t>(p + 4);
  const auto* elements = Read<const unsigned char*>(p + 8);
  EXPECT_EQ(elements, p + header_room);
  EXPECT_LE(header_room + uint64_t(count) * element_size, n.GetSize());
  std::vector<Bytes> out;
  for (uint32_t i = 0; i < count; ++i)
    out.emplace_back(reinterpret_cast<const char*>(elements) + uint64_t(i) * element_size,
                     element_size);
  return out;
}

inline Bytes U16(std::u16string_view s) {
  return Bytes(reinterpret_cast<const char*>(s.data()), s.size() * 2);
}

} // namespace payload

#endif
