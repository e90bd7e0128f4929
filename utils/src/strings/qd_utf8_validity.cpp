// The two UTF-8 validity tests.
#include "qd_ConvertUTF.h"
#include "strings/utf_rules.h"

bool qd_isLegalUTF8Sequence(const unsigned char* source, const unsigned char* sourceEnd) {
  if (source >= sourceEnd) return false; // no lead byte to look at
  const unsigned length = trailingBytesForUTF8[*source] + 1u;
  if (static_cast<size_t>(sourceEnd - source) < length) return false;
  return qd_utf::IsLegalUtf8(source, length);
}

bool qd_isUTF8String(const unsigned char* text, size_t length) {
  const unsigned char* p = text;
  const unsigned char* end = text + length;
  while (p < end) {
    if (*p < 0x80) { // the common case: plain ASCII
      ++p;
      continue;
    }
    const unsigned n = trailingBytesForUTF8[*p] + 1u;
    if (static_cast<size_t>(end - p) < n || !qd_utf::IsLegalUtf8(p, n)) return false;
    p += n;
  }
  return true;
}
