// The tables and small steps that the UTF-8 transcoders, the legality test
// and the detector share. The tables are those that follow from the UTF-8
// definition: the trailing-byte count each lead byte announces, the marker
// bits that summing a sequence in base 64 adds, and each length's lead-byte
// marker.
#ifndef QD_UNICODE_UTF_UTF8_TABLES_H
#define QD_UNICODE_UTF_UTF8_TABLES_H

namespace qd::unicode::internal {

// 0 for 00 to BF, 1 for C0 to DF, 2 for E0 to EF, 3 for F0 to F7, 4 for F8
// to FB, 5 for FC to FF.
constexpr signed char kBytesFromUTF8[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

// Subtracted from the base-64 sum of a sequence with this many trailing
// bytes, it leaves the value.
constexpr unsigned int kOffsetsFromUTF8[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                              0x03C82080u, 0xFA082080u, 0x82082080u};

// The marker bits of a lead byte, by sequence length 1 to 4.
constexpr unsigned char kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

inline bool IsTrailingByte(unsigned char b) { return (b & 0xC0) == 0x80; }

// Whether b may stand at position index (1 to 3) of a well-formed sequence
// that starts with lead. Only the second byte depends on the lead: it keeps
// out overlong forms (E0, F0), surrogates (ED) and values above U+10FFFF
// (F4).
inline bool FitsAt(unsigned char lead, int index, unsigned char b) {
  if (index == 1) {
    switch (lead) {
    case 0xE0: return b >= 0xA0 && b <= 0xBF;
    case 0xED: return b >= 0x80 && b <= 0x9F;
    case 0xF0: return b >= 0x90 && b <= 0xBF;
    case 0xF4: return b >= 0x80 && b <= 0x8F;
    default: break;
    }
  }
  return IsTrailingByte(b);
}

// Leads of well-formed sequences: C2 to F4 (and the ASCII bytes).
inline bool IsLeadByte(unsigned char b) { return b >= 0xC2 && b <= 0xF4; }

// The value of a sequence of trailing + 1 bytes.
inline unsigned int SequenceValue(const unsigned char* bytes, int trailing) {
  unsigned int sum = 0;
  for (int i = 0; i <= trailing; ++i) sum = (sum << 6) + bytes[i];
  return sum - kOffsetsFromUTF8[trailing];
}

inline int UTF8Length(unsigned int value) {
  return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}

// Writes value (at most U+10FFFF) in its shortest form of length bytes.
inline void PutUTF8(char*& out, unsigned int value, int length) {
  switch (length) {
  case 4:
    out[3] = static_cast<char>(0x80 | (value & 0x3F));
    value >>= 6;
    [[fallthrough]];
  case 3:
    out[2] = static_cast<char>(0x80 | (value & 0x3F));
    value >>= 6;
    [[fallthrough]];
  case 2:
    out[1] = static_cast<char>(0x80 | (value & 0x3F));
    value >>= 6;
    [[fallthrough]];
  default: out[0] = static_cast<char>(kFirstByteMark[length] | value);
  }
  out += length;
}

} // namespace qd::unicode::internal

#endif
