// The ISO-2022-JP decoder and encoder on arbitrary input, and the converters from
// it to the other Japanese charsets.
#include "legacy_charset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::RunCharset({"ISO-2022-JP", 5, 3}, data, size);
  qdfuzz::RunJapaneseConversions("ISO-2022-JP", data, size);
  return 0;
}
