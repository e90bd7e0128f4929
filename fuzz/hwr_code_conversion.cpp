// The Korean engine's code conversions over arbitrary bytes: the copying and
// the in-place forward conversion agree on the length rules, the way back
// never changes the length, and nothing runs past the terminating NUL (the
// buffers are exactly as large as promised, so ASan sees any overrun).
#include <cstring>
#include <vector>

#include "engine/code_conversion.h"
#include "engine/hanja_reading.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> source(data, data + size);
  source.push_back(0);
  const size_t length = std::strlen(source.data());

  std::vector<char> copied(length + 2);
  qd::hwr::engine::EucKrToCombination(source.data(), copied.data());
  const size_t copiedLength = std::strlen(copied.data());
  QD_FUZZ_CHECK(copiedLength >= length && copiedLength <= length + 1);

  std::vector<char> inPlace(source.begin(), source.begin() + static_cast<long>(length) + 1);
  qd::hwr::engine::EucKrToCombinationInPlace(inPlace.data());
  QD_FUZZ_CHECK(std::strlen(inPlace.data()) == length);
  if (copiedLength == length) {
    QD_FUZZ_CHECK(std::memcmp(copied.data(), inPlace.data(), length) == 0);
  }

  qd::hwr::engine::CombinationToEucKrInPlace(copied.data());
  QD_FUZZ_CHECK(std::strlen(copied.data()) == copiedLength);

  std::vector<char> hanja(source.begin(), source.begin() + static_cast<long>(length) + 1);
  qd::hwr::engine::HanjaToReadingInPlace(hanja.data());
  QD_FUZZ_CHECK(std::strlen(hanja.data()) == length);
  return 0;
}
