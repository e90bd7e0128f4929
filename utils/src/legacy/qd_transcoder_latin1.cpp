// ISO-8859-1 to and from UTF-16: bytes and units of equal value. Units
// above U+00FF have no byte and are dropped.
#include "legacy/qd_transcoder_latin1.h"

#include "qd_charset.h"

extern "C" int ISO88591ToUTF16(const void*, const unsigned char* input, int length,
                               unsigned short* output, int* consumed) {
  int n = length > 0 ? length : 0;
  for (int i = 0; i < n; ++i) output[i] = input[i];
  if (consumed) *consumed = n;
  return n;
}

extern "C" int QD_UTF16ToISO88591(const void*, const unsigned short* input, int count,
                                  unsigned char* output) {
  int n = 0;
  for (int i = 0; i < count; ++i)
    if (input[i] <= 0xFF) output[n++] = static_cast<unsigned char>(input[i]);
  return n;
}
