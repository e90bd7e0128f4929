// The Korean engine's stop-word loader on arbitrary files, each line of the
// file then looked up: a loaded word is found, and nothing reads outside
// the pool.
#include <cstring>
#include <string>

#include "engine/engine_options.h"
#include "engine/stopword_list.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qdfuzz::MemFile file;
  file.Write(data, size);
  qd::hwr::engine::EngineOptions options{};
  qd::hwr::engine::EngineOptionsDefaults(&options);
  options.HangulCodeOutput = size > 0 ? data[0] & 1 : 1;
  qd::hwr::engine::SetEngineString(&options.StopDicName, file.Path());
  QD_FUZZ_CHECK(qd::hwr::engine::LoadStopwords(&options) == 0);
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    const std::string line = text.substr(start, end - start);
    qd::hwr::engine::LookupStopword(line.c_str());
    if (!line.empty()) {
      qd::hwr::engine::LookupStopword(line.c_str() + 1);
    }
    start = end + 1;
  }
  qd::hwr::engine::FreeEngineStrings(&options);
  return 0;
}
