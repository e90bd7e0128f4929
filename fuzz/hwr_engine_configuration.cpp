// The Korean engine's configuration reader on arbitrary files: every field
// stays within its bounds and every text field keeps its NUL.
#include <cstring>

#include "engine/engine_options.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qdfuzz::MemFile file;
  file.Write(data, size);
  qd::hwr::engine::EngineOptions options{};
  qd::hwr::engine::EngineOptionsDefaults(&options);
  QD_FUZZ_CHECK(qd::hwr::engine::ReadEngineConfiguration(file.Path(), &options) == 0);
  // memchr stops at the array's size, so a field that lost its NUL fails the check instead of
  // being read past its end.
  QD_FUZZ_CHECK(std::memchr(options.Delimiters, 0, sizeof options.Delimiters) != nullptr);
  QD_FUZZ_CHECK(std::memchr(options.VerbEnding, 0, sizeof options.VerbEnding) != nullptr);
  QD_FUZZ_CHECK(std::memchr(options.AIDending, 0, sizeof options.AIDending) != nullptr);
  for (const char* name :
       {options.DicDirPath, options.UserDicName, options.CnnDicName, options.StopDicName}) {
    QD_FUZZ_CHECK(name == nullptr || std::strlen(name) < 256);
  }
  // An empty path has no last character: its length minus 1 would wrap around to the largest
  // size_t.
  if (options.DicDirPath != nullptr && options.DicDirPath[0] != 0) {
    const char last = options.DicDirPath[std::strlen(options.DicDirPath) - 1];
    QD_FUZZ_CHECK(last == '/' || last == '\\');
  }
  // The strings are released only now, since the checks above still read them through options.
  qd::hwr::engine::FreeEngineStrings(&options);
  return 0;
}
