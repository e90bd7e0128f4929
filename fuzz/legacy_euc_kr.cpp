// The EUC-KR decoder and encoder on arbitrary input.
#include "legacy_charset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::RunCharset({"EUC-KR", 3, 0}, data, size);
  return 0;
}
