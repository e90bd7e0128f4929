// Sizes of the legacy charset tables: how many entries (decoders) or bytes
// (encoders) the conversion functions index, and so how many a table file
// must hold at least.
#ifndef QD_LEGACY_CHARSET_TABLES_H
#define QD_LEGACY_CHARSET_TABLES_H

namespace qd_legacy {

// 94 x 94 grids (JIS X 0208, GB 2312, KS X 1001) indexed by row and cell.
constexpr int kGrid94Entries = 94 * 94;
// Big5: 157 trails for each lead 0xA1-0xF9.
constexpr int kBig5Entries = 89 * 157;
// GB18030 two-byte part: 191 trails for each lead 0x81-0xFE.
constexpr int kGb18030Entries = 126 * 191;

// Encoder tables: two bytes per code point of a range.
constexpr unsigned kJisFirst = 0x4E00, kJisLast = 0x9FA0;
constexpr unsigned kGbFirst = 0x4E00, kGbLast = 0x9F9C;
constexpr unsigned kBig5First = 0x4E00, kBig5Last = 0x9FA4;
constexpr unsigned kKsHangulFirst = 0xAC00, kKsHangulLast = 0xD79D;
constexpr unsigned kKsUnifiedFirst = 0x4E00, kKsUnifiedLast = 0x9F9C;
constexpr unsigned kKsCompatFirst = 0xF900, kKsCompatLast = 0xFA0B;

constexpr int EncoderBytes(unsigned first, unsigned last) { return int(2 * (last - first + 1)); }

// True when the unit lies in the encoder table's range first..last, with
// the two bytes the table holds for it (both 0 for a unit without a code).
inline bool LookUpEncoderTable(const unsigned char* table, unsigned first, unsigned last,
                               unsigned short unit, unsigned char* byte1, unsigned char* byte2) {
  if (unit < first || unit > last) return false;
  *byte1 = table[2 * (unit - first)];
  *byte2 = table[2 * (unit - first) + 1];
  return true;
}

// Index of a 94 x 94 grid position; row and cell must lie in 0x21-0x7E.
inline bool InGrid94(unsigned row, unsigned cell) {
  return row >= 0x21 && row <= 0x7E && cell >= 0x21 && cell <= 0x7E;
}
inline int Grid94Index(unsigned row, unsigned cell) {
  return int((row - 0x21) * 94 + (cell - 0x21));
}

// Reads one table file: "directory/file" (the file alone for a null
// directory). Decoder files hold 16-bit units, encoder files bytes; a count
// below `required` is a bad file. Returns a load code; on success *block is
// a malloc'ed block that the caller frees.
int LoadTableFile(const char* directory, const char* file, bool units, int required, void** block);

} // namespace qd_legacy

#endif
