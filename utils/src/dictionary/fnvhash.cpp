#include "rook7.h"

// FNV-1a over whole 16-bit units (one XOR per unit). The seed varies the
// starting value so that one function gives the perfect hash both levels;
// seed 0 starts from the standard 32-bit offset basis. The top bit is
// folded into bit 0 and cleared, leaving 31 bits.
uint32_t fnvhash(uint32_t seed, const unsigned short* units, uint32_t count) {
  uint32_t h = (seed + 1) * 0x811C9DC5u;
  for (uint32_t i = 0; i < count; ++i) {
    h ^= units[i];
    h *= 0x01000193u;
  }
  return (h ^ (h >> 31)) & 0x7FFFFFFFu;
}
