/*
 * Hashes a byte string to 32 bits: whole 12-byte blocks are added to three registers and mixed in,
 * then the length and the 0 to 11 bytes left over, and a last mix gives the result. The hash table
 * compares this value with hashes stored in its mapped files, so a change to any constant, shift
 * or order here makes existing tables unfindable.
 */
#include "features/lookup2.h"

namespace qd::utils::internal {

namespace {

// clang-format off
inline void mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
  a -= b; a -= c; a ^= c >> 13;
  b -= c; b -= a; b ^= a << 8;
  c -= a; c -= b; c ^= b >> 13;
  a -= b; a -= c; a ^= c >> 12;
  b -= c; b -= a; b ^= a << 16;
  c -= a; c -= b; c ^= b >> 5;
  a -= b; a -= c; a ^= c >> 3;
  b -= c; b -= a; b ^= a << 10;
  c -= a; c -= b; c ^= b >> 15;
}
// clang-format on

// Four bytes, little-endian, from k.
inline std::uint32_t word(const unsigned char* k) {
  // Without the casts, a byte of 0x80 or more shifted by 24 would not fit a signed int.
  return k[0] | std::uint32_t(k[1]) << 8 | std::uint32_t(k[2]) << 16 | std::uint32_t(k[3]) << 24;
}

} // namespace

std::uint32_t Lookup2(const unsigned char* k, std::uint32_t length, std::uint32_t initial) {
  std::uint32_t a = 0x9e3779b9u;
  std::uint32_t b = 0x9e3779b9u;
  std::uint32_t c = initial;
  std::uint32_t left = length;
  for (; left >= 12; k += 12, left -= 12) {
    a += word(k);
    b += word(k + 4);
    c += word(k + 8);
    mix(a, b, c);
  }
  // The last bytes; the lowest byte of c is the length's.
  c += length;
  // With 5 bytes left, k[4] goes into b, then k[3] down to k[0] into a.
  switch (left) {
  case 11: c += std::uint32_t(k[10]) << 24; [[fallthrough]];
  case 10: c += std::uint32_t(k[9]) << 16; [[fallthrough]];
  case 9: c += std::uint32_t(k[8]) << 8; [[fallthrough]];
  case 8: b += std::uint32_t(k[7]) << 24; [[fallthrough]];
  case 7: b += std::uint32_t(k[6]) << 16; [[fallthrough]];
  case 6: b += std::uint32_t(k[5]) << 8; [[fallthrough]];
  case 5: b += k[4]; [[fallthrough]];
  case 4: a += std::uint32_t(k[3]) << 24; [[fallthrough]];
  case 3: a += std::uint32_t(k[2]) << 16; [[fallthrough]];
  case 2: a += std::uint32_t(k[1]) << 8; [[fallthrough]];
  case 1: a += k[0]; [[fallthrough]];
  default: break;
  }
  mix(a, b, c);
  return c;
}

} // namespace qd::utils::internal
