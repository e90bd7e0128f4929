/*
 * Maps single characters between cases, widths and kana forms. Case and width go through two-level
 * tables, small and large kana through range tables computed at compile time from one list of
 * pairs, and hiragana and katakana through a fixed distance of 0x60. A character without a mapping
 * comes back unchanged.
 */
#include "properties/character_mapping.h"

#include <array>

#include "normalization/lookup_tables.h"

namespace {

#include "unicode_mapping_tables.h"

// The high byte selects a block of 256 entries and the low byte the entry in it: U+0141 reads
// entry 0x41 of block index[1]. Zero marks a missing mapping, so unmapped characters can share one
// block of zeros.
unsigned int lookup(const unsigned char* index, const unsigned short* blocks, unsigned int c) {
  if (c > 0xFFFF) return c;
  unsigned int v = blocks[static_cast<unsigned int>(index[c >> 8]) * 256u + (c & 0xFFu)];
  return v != 0 ? v : c;
}

// The small kana and their large forms.
constexpr unsigned short kSmallAndLarge[][2] = {
    {0x3041, 0x3042}, {0x3043, 0x3044}, {0x3045, 0x3046}, {0x3047, 0x3048}, {0x3049, 0x304A},
    {0x3083, 0x3084}, {0x3085, 0x3086}, {0x3087, 0x3088}, {0x308E, 0x308F}, {0x3095, 0x304B},
    {0x3096, 0x3051}, {0x30A1, 0x30A2}, {0x30A3, 0x30A4}, {0x30A5, 0x30A6}, {0x30A7, 0x30A8},
    {0x30A9, 0x30AA}, {0x30E3, 0x30E4}, {0x30E5, 0x30E6}, {0x30E7, 0x30E8}, {0x30EE, 0x30EF},
    {0x30F5, 0x30AB}, {0x30F6, 0x30B1}};

// Every code point of the range maps to itself but those of the pairs.
template <unsigned First, unsigned Count>
constexpr std::array<unsigned short, Count> kana_range(int from) {
  std::array<unsigned short, Count> values{};
  for (unsigned i = 0; i < Count; ++i) values[i] = static_cast<unsigned short>(First + i);
  // The ranges must cover every code point on their side of the pairs. From U+3041, 182 entries
  // reach U+30F6; from U+3042, 174 reach U+30EF. A new pair outside them would index past the
  // array.
  for (const auto& pair : kSmallAndLarge) values[pair[from] - First] = pair[1 - from];
  return values;
}

constexpr std::array<unsigned short, 182> SmallToLargeKanaTransformData =
    kana_range<0x3041, 182>(0);
constexpr std::array<unsigned short, 174> LargeToSmallKanaTransformData =
    kana_range<0x3042, 174>(1);

const RangeTable<unsigned int, unsigned short> smallToLargeTransformTable(
    0, 0x3041, 182, SmallToLargeKanaTransformData.data());
const RangeTable<unsigned int, unsigned short> largeToSmallTransformTable(
    0, 0x3042, 174, LargeToSmallKanaTransformData.data());

unsigned int by_range(const RangeTable<unsigned int, unsigned short>& table, unsigned int c) {
  unsigned int v = table.LookupWithDefault(c);
  return v != 0 ? v : c;
}

} // namespace

namespace qd::unicode::internal::character_mapping {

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

unsigned int KatakanaToHiragana(unsigned int c) {
  // U+30F5 and U+30F6 go to the large U+304B and U+3051, so ToKatakana does not bring them back.
  if ((c >= 0x30A1 && c <= 0x30F4) || (c >= 0x30FD && c <= 0x30FE)) return c - 0x60;
  if (c == 0x30F5) return 0x304B;
  if (c == 0x30F6) return 0x3051;
  return c;
}

unsigned int ToHiragana(unsigned int c) {
  // Widening has to come first, because the hiragana step recognises just the fullwidth range.
  if (c >= 0xFF66 && c <= 0xFF9D) c = ToFullwidth(c);
  return KatakanaToHiragana(c);
}

unsigned int SmallToLargeKana(unsigned int c) { return by_range(smallToLargeTransformTable, c); }
unsigned int LargeToSmallKana(unsigned int c) { return by_range(largeToSmallTransformTable, c); }

} // namespace qd::unicode::internal::character_mapping
