// What the Japanese transcoders share: the JIS X 0208 grid, its Shift_JIS
// and EUC-JP byte forms, the ISO-2022-JP escapes and the mapping of one
// UTF-16 unit to its Japanese form.
#ifndef QD_LEGACY_TRANSCODER_J_H
#define QD_LEGACY_TRANSCODER_J_H

namespace qd_legacy {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kSingleShift2 = 0x8E; // EUC-JP: halfwidth katakana follows
constexpr unsigned char kSingleShift3 = 0x8F; // EUC-JP: JIS X 0212, not supported

// Halfwidth katakana: U+FF61-U+FF9F are the bytes 0xA1-0xDF.
constexpr unsigned short kKanaOffset = 0xFEC0;
inline bool IsKanaByte(unsigned b) { return b >= 0xA1 && b <= 0xDF; }

// Shift_JIS pair of a JIS position (8-bit arithmetic, no range check).
inline void JisToShiftJis(unsigned char row, unsigned char cell, unsigned char* lead,
                          unsigned char* trail) {
  *lead = static_cast<unsigned char>(((row + 1) >> 1) + (row < 0x5F ? 0x70 : 0xB0));
  if (row & 1)
    *trail = static_cast<unsigned char>(cell + (cell < 0x60 ? 0x1F : 0x20));
  else
    *trail = static_cast<unsigned char>(cell + 0x7E);
}

// The same two bytes as JisToShiftJis, as lead << 8 | trail, by arithmetic
// without branches (for encoders whose rows alternate in parity from one
// character to the next).
inline unsigned JisToShiftJisCode(unsigned char row, unsigned char cell) {
  const unsigned odd = row & 1u;
  const unsigned lead = (((row + 1u) >> 1) + 0x70u + 0x40u * (row >= 0x5F)) & 0xFFu;
  const unsigned trail = (cell + 0x7Eu - odd * 0x5Fu + (odd & (cell >= 0x60))) & 0xFFu;
  return lead << 8 | trail;
}

// The unit of a JIS position from the decoder table, or 0 when the
// position is off the grid or empty.
unsigned short DecodeJis(const void* table, unsigned row, unsigned cell);

// How a UTF-16 unit is written in the Japanese encodings.
enum class JisKind { None, Ascii, Kana, Jis };
struct JisForm {
  JisKind kind;
  unsigned char first;  // ASCII or kana byte, or the JIS row
  unsigned char second; // the JIS cell
};
JisForm EncodeJis(const void* table, unsigned short unit);

// The ISO-2022-JP modes and their escapes (ESC ( B, ESC ( J, ESC $ B).
enum class JisMode { Unset, Ascii, Roman, Kanji };
// Writes the escape for `mode` unless it is already current; returns the
// new output position.
unsigned char* SwitchMode(JisMode* current, JisMode mode, unsigned char* out);

// Reads an ISO-2022-JP escape at input[0] (an ESC). Returns the bytes it
// takes (3), 0 when the input cuts it short, -1 when it is not recognised;
// sets *two_byte on success.
int ReadEscape(const unsigned char* input, int left, bool* two_byte);

} // namespace qd_legacy

#endif
