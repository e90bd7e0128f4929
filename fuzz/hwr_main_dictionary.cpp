// hangul.dic images: the input as a file of its own (which the load checks
// must refuse or accept without reading outside it), and the input's bytes
// poured into a file whose sections have the sizes the built-in bucket
// index asks for, so that the lookups walk buckets of arbitrary records.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/combination_code.h"
#include "engine/engine_options.h"
#include "engine/main_dictionary.h"
#include "engine/main_dictionary_tables.h"
#include "fuzz_input.h"

namespace {

std::string Directory() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/qdfuzz-hangul-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    return std::string(made) + "/";
  }();
  return dir;
}

void WriteFile(const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen((Directory() + "hangul.dic").c_str(), "wb");
  if (file == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
    std::abort();
  std::fclose(file);
}

// A file whose sections are as large as the index needs, filled with the
// input's bytes.
std::vector<uint8_t> ShapedImage(const uint8_t* data, size_t size) {
  size_t offsets[6] = {84, 84, 0, 0, 0, 0};
  size_t at = 84;
  for (int s = 1; s <= 5; ++s) {
    offsets[s] = at;
    size_t needed = 0;
    const size_t record = s == 1 ? 3 : s == 2 ? 5 : 1;
    for (const auto& bucket : qd::hwr::engine::kMainDictionaryIndex[s - 1]) {
      const size_t end = (static_cast<size_t>(bucket[0]) + static_cast<size_t>(bucket[1])) * record;
      if (bucket[1] != 0 && end > needed) needed = end;
    }
    at += needed;
  }
  std::vector<uint8_t> image(at, 0);
  for (size_t i = 84; i < at && size > 0; ++i) image[i] = data[i % size];
  for (int s = 0; s < 6; ++s) {
    for (int b = 0; b < 4; ++b) image[60 + 4 * s + b] = static_cast<uint8_t>(offsets[s] >> (8 * b));
  }
  return image;
}

void LookUpWindows(const uint8_t* data, size_t size) {
  using namespace qd::hwr::engine;
  // Words that begin with a KS X 1001 syllable chosen by the input, so that
  // they reach a bucket, followed by the input's bytes.
  for (size_t i = 0; i + 1 < size && i < 64; i += 2) {
    const CombinationCode head =
        KsSyllableToCombination(static_cast<unsigned char>(0xB0 + data[i] % 25),
                                static_cast<unsigned char>(0xA1 + data[i + 1] % 94));
    for (size_t length = 2; length <= 16; length += 2) {
      char text[18] = {static_cast<char>(head >> 8), static_cast<char>(head & 0xFF)};
      for (size_t k = 2; k < length; ++k) {
        text[k] = static_cast<char>(data[(i + k) % size] | 0x80);
      }
      text[length] = 0;
      MainDictionaryLookupNoun(text, length);
      MainDictionaryLookupPredicate(text, length);
      MainDictionaryLookupUninflected(text);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qd::hwr::engine;
  EngineOptions options{};
  EngineOptionsDefaults(&options);
  SetEngineString(&options.DicDirPath, Directory().c_str());

  WriteFile(std::vector<uint8_t>(data, data + size));
  if (LoadMainDictionary(&options) == 0) {
    LookUpWindows(data, size);
  } else {
    QD_FUZZ_CHECK(options.statusCode == 11);
  }

  WriteFile(ShapedImage(data, size));
  QD_FUZZ_CHECK(LoadMainDictionary(&options) == 0);
  LookUpWindows(data, size);
  ReleaseMainDictionary();
  FreeEngineStrings(&options);
  return 0;
}
