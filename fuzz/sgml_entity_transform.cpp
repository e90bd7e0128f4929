// The SGML entity transform on arbitrary UTF-16 text, written into a buffer
// of exactly the input's length: it never writes more, and text without an
// '&' comes out unchanged.
#include <algorithm>
#include <vector>

#include "fuzz_input.h"
#include "qd_sgml_entity_transform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput input(data, size);
  const std::vector<uint16_t> text = input.RestUnits();
  std::vector<unsigned short> out(text.size());
  unsigned short* buffer = out.data();
  unsigned length = 0;
  SGML_Entity_Transform::SGMLEntityTransform(text.data(), static_cast<unsigned>(text.size()),
                                             &buffer, &length);
  QD_FUZZ_CHECK(buffer == out.data());
  QD_FUZZ_CHECK(length <= text.size());
  if (std::find(text.begin(), text.end(), '&') == text.end())
    QD_FUZZ_CHECK(length == text.size() && std::equal(text.begin(), text.end(), out.begin()));
  return 0;
}
