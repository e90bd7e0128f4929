#include "properties/character_mapping.h"

namespace {

#include "unicode_mapping_tables.h"

unsigned int lookup(const unsigned char* index, const unsigned short* blocks, unsigned int c) {
  if (c > 0xFFFF) return c;
  unsigned int v = blocks[static_cast<unsigned int>(index[c >> 8]) * 256u + (c & 0xFFu)];
  return v != 0 ? v : c;
}

} // namespace

namespace character_mapping {

unsigned int ToUppercase(unsigned int c) { return lookup(to_upper_index, to_upper_blocks, c); }
unsigned int ToLowercase(unsigned int c) { return lookup(to_lower_index, to_lower_blocks, c); }
unsigned int ToFullwidth(unsigned int c) {
  return lookup(to_fullwidth_index, to_fullwidth_blocks, c);
}
unsigned int ToHalfwidth(unsigned int c) {
  return lookup(to_halfwidth_index, to_halfwidth_blocks, c);
}

unsigned int ToKatakana(unsigned int c) {
  if ((c >= 0x3041 && c <= 0x3094) || (c >= 0x309D && c <= 0x309E)) return c + 0x60;
  return c;
}

unsigned int ToHiragana(unsigned int c) {
  if (c >= 0xFF66 && c <= 0xFF9D) c = ToFullwidth(c);
  if ((c >= 0x30A1 && c <= 0x30F4) || (c >= 0x30FD && c <= 0x30FE)) return c - 0x60;
  if (c == 0x30F5) return 0x304B;
  if (c == 0x30F6) return 0x3051;
  return c;
}

} // namespace character_mapping
