// Picks the byte-to-byte converter between two charsets.
#include "qd_charset.h"

#include <cstring>

// Copies bytes unchanged when both charset names have the same id, and otherwise selects a
// converter among the three Japanese encodings. The copy allows input and output to overlap, and
// treats a negative length as 0.
extern "C" int QD_same_charset(const void*, const unsigned char* input, int length,
                               unsigned char* output, int* consumed) {
  int n = length > 0 ? length : 0;
  if (n > 0) std::memmove(output, input, size_t(n));
  if (consumed) *consumed = n;
  return n;
}

extern "C" int QD_LoadCharToCharTranscoder(const char* from, const char* to, const char*,
                                           QD_CharToCharTranscoder* converter) {
  int a = QD_getCharsetID(from), b = QD_getCharsetID(to);
  QD_CharToCharTranscoder c = nullptr;
  // Ids are compared rather than names, so "SJIS" to "Shift_JIS" is also a plain copy.
  if (a == b) {
    c = QD_same_charset;
  } else if (a == QD_CHARSET_SHIFT_JIS) {
    if (b == QD_CHARSET_EUC_JP) c = QD_ShiftJISToEUCJP;
    if (b == QD_CHARSET_ISO_2022_JP) c = QD_ShiftJISToISO2022JP;
  } else if (a == QD_CHARSET_EUC_JP) {
    if (b == QD_CHARSET_SHIFT_JIS) c = QD_EUCJPToShiftJIS;
    if (b == QD_CHARSET_ISO_2022_JP) c = QD_EUCJPToISO2022JP;
  } else if (a == QD_CHARSET_ISO_2022_JP) {
    if (b == QD_CHARSET_SHIFT_JIS) c = QD_ISO2022JPToShiftJIS;
    if (b == QD_CHARSET_EUC_JP) c = QD_ISO2022JPToEUCJP;
  }
  *converter = c;
  // A pair without a converter also returns OK, with *converter null, so callers must test the
  // pointer.
  return QD_CHARSET_LOAD_OK;
}

// The converters are plain functions and loading allocates nothing, so there is nothing to free.
extern "C" void QD_UnLoadCharToCharTranscoder(QD_CharToCharTranscoder, void*) {}
