// Shared pieces of the Japanese transcoders: Shift_JIS pairs to JIS
// positions (the IBM extension codes included), the JIS grid lookup, the
// encoding of one UTF-16 unit and the ISO-2022-JP escapes.
#include "legacy/qd_transcoder_J.h"

#include "legacy/qd_charset_tables.h"
#include "legacy/qd_fixed_map.h"
#include "qd_charset.h"

namespace qd_legacy {

unsigned short DecodeJis(const void* table, unsigned row, unsigned cell) {
  if (!InGrid94(row, cell)) return 0;
  return static_cast<const unsigned short*>(table)[Grid94Index(row, cell)];
}

JisForm EncodeJis(const void* table, unsigned short unit) {
  if (unit < 0x80) return {JisKind::Ascii, static_cast<unsigned char>(unit), 0};
  if (unit >= 0xFF61 && unit <= 0xFF9F)
    return {JisKind::Kana, static_cast<unsigned char>(unit - kKanaOffset), 0};
  if (unit >= 0x3041 && unit <= 0x3093) // hiragana, row 4
    return {JisKind::Jis, 0x24, static_cast<unsigned char>((unit & 0xFF) - 0x20)};
  if (unit >= 0x30A1 && unit <= 0x30F6) // katakana, row 5
    return {JisKind::Jis, 0x25, static_cast<unsigned char>((unit & 0xFF) - 0x80)};
  unsigned char row = 0, cell = 0;
  if (!LookUpEncoderTable(static_cast<const unsigned char*>(table), kJisFirst, kJisLast, unit, &row,
                          &cell))
    FindFixed(FixedMap::JisX0208, unit, &row, &cell);
  if (row == 0) return {JisKind::None, 0, 0};
  return {JisKind::Jis, row, cell};
}

unsigned char* SwitchMode(JisMode* current, JisMode mode, unsigned char* out) {
  if (*current == mode) return out;
  *current = mode;
  *out++ = kEsc;
  switch (mode) {
  case JisMode::Ascii:
    *out++ = '(';
    *out++ = 'B';
    break;
  case JisMode::Roman:
    *out++ = '(';
    *out++ = 'J';
    break;
  default:
    *out++ = '$';
    *out++ = 'B';
    break;
  }
  return out;
}

int ReadEscape(const unsigned char* input, int left, bool* two_byte) {
  if (left < 3) return 0;
  if (input[1] == '(' && (input[2] == 'B' || input[2] == 'J')) {
    *two_byte = false;
    return 3;
  }
  if (input[1] == '$' && (input[2] == '@' || input[2] == 'B')) {
    *two_byte = true;
    return 3;
  }
  return -1;
}

} // namespace qd_legacy

using namespace qd_legacy;

extern "C" void QD_ShiftJISToJIS(unsigned char lead, unsigned char trail, unsigned char* row,
                                 unsigned char* cell) {
  if (lead >= 0xFA && lead <= 0xFC) {
    // The IBM extension area. Its first codes (0xFA40-0xFA5B) repeat
    // characters of NEC row 13 and of the NEC-selected IBM rows.
    if (lead == 0xFA && trail >= 0x40 && trail <= 0x5B) {
      if (trail <= 0x49) {
        *row = 0x7C;
        *cell = static_cast<unsigned char>(trail + 0x31);
        return;
      }
      if (trail <= 0x53) {
        *row = 0x2D;
        *cell = static_cast<unsigned char>(trail - 0x15);
        return;
      }
      if (trail <= 0x57) {
        *row = 0x7C;
        *cell = static_cast<unsigned char>(trail + 0x27);
        return;
      }
      static const unsigned char kCells[4] = {0x6A, 0x62, 0x64, 0x7A};
      *row = 0x2D;
      *cell = kCells[trail - 0x58];
      return;
    }
    // The rest, taken in code order, lies on the JIS grid from 0x7921 on.
    bool low = trail >= 0x40 && trail <= 0x7E, high = trail >= 0x80 && trail <= 0xFC;
    if (low || high) {
      int per_lead = 63 + 125; // trails 0x40-0x7E and 0x80-0xFC
      int index = (lead - 0xFA) * per_lead + (low ? trail - 0x40 : 63 + trail - 0x80);
      index -= 0x5C - 0x40; // the area starts at 0xFA5C
      *row = static_cast<unsigned char>(0x79 + index / 94);
      *cell = static_cast<unsigned char>(0x21 + index % 94);
      return;
    }
  }
  unsigned char r = static_cast<unsigned char>(2 * lead - (lead < 0xA0 ? 0xE1 : 0x161));
  if (trail <= 0x9E) {
    *row = r;
    *cell = static_cast<unsigned char>(trail - (trail < 0x80 ? 0x1F : 0x20));
  } else {
    *row = static_cast<unsigned char>(r + 1);
    *cell = static_cast<unsigned char>(trail - 0x7E);
  }
}
