// The SHIFT_JIS decoder and encoder on arbitrary input, and the converters from
// it to the other Japanese charsets.
#include "legacy_charset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::RunCharset({"SHIFT_JIS", 2, 0}, data, size);
  qdfuzz::RunJapaneseConversions("SHIFT_JIS", data, size);
  return 0;
}
