// Writing one code point as UTF-16, for the loops that turn values into
// units as they go.
#ifndef QD_UNICODE_UTF_UTF16_UNITS_H
#define QD_UNICODE_UTF_UTF16_UNITS_H

namespace qd::unicode::internal {

// One value up to U+10FFFF as one unit or a pair, without a branch on
// which: the second store rewrites the first unit when there is no pair.
inline unsigned short* WriteUnits(unsigned int v, unsigned short* o) {
  const unsigned int pair = v > 0xFFFF;
  const unsigned short high =
      static_cast<unsigned short>(pair ? 0xD800 + ((v - 0x10000) >> 10) : v);
  const unsigned short low = static_cast<unsigned short>(0xDC00 + (v & 0x3FF));
  o[0] = high;
  o[pair] = pair ? low : high;
  return o + 1 + pair;
}

} // namespace qd::unicode::internal

#endif
