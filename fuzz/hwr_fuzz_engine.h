// Set-up shared by the Korean engine's fuzz targets that look words up: a
// temporary directory for the user dictionary the input describes, and the
// engine options over the generated main dictionary, made once per process.
#ifndef QD_FUZZ_HWR_FUZZ_ENGINE_H
#define QD_FUZZ_HWR_FUZZ_ENGINE_H

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/engine_options.h"
#include "engine/main_dictionary.h"

namespace qdfuzz {

// A directory of this process's own, ending in '/'.
inline const std::string& HwrFuzzDirectory() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/qdfuzz-hwr-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    return std::string(made) + "/";
  }();
  return dir;
}

// Options over the test dictionary directory, with the main dictionary
// loaded and the user dictionary named "user.dic" in HwrFuzzDirectory().
inline qd::hwr::engine::EngineOptions& HwrFuzzOptions() {
  using namespace qd::hwr::engine;
  static EngineOptions options = [] {
    EngineOptions o{};
    EngineOptionsDefaults(&o);
    SetEngineString(&o.DicDirPath, QD_HWR_TEST_DIC_DIR "/");
    LoadMainDictionary(&o);
    SetEngineString(&o.UserDicName, (HwrFuzzDirectory() + "user.dic").c_str());
    return o;
  }();
  return options;
}

// A pattern byte: a digit most of the time, any byte now and then.
inline uint8_t HwrPatternByte(uint8_t b) {
  return b < 0xD0 ? static_cast<uint8_t>('0' + b % 10) : b;
}

} // namespace qdfuzz

#endif
