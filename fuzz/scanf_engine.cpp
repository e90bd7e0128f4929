// The scanf engine on an arbitrary format and input (both widths): the
// format is the units before the first zero unit, cut behind its eighth
// '%' so that it takes at most the eight destinations given, each large
// enough for any field of the input; the input is the rest.
#include <algorithm>
#include <cstdarg>
#include <vector>

#include "fuzz_input.h"
#include "scanf_engine.h"

namespace {

template <class Reader, class T>
int scan(const T* text, const T* format, ...) {
  va_list args;
  va_start(args, format);
  ScanfEngine engine;
  Reader reader(text);
  int result = engine(reader, format, args);
  va_end(args);
  return result;
}

template <class Reader, class T>
void run(const std::vector<T>& units) {
  std::vector<T> format, text;
  int percents = 0;
  size_t i = 0;
  for (; i < units.size() && units[i] != 0; ++i) {
    if (units[i] == '%' && ++percents > 8) break;
    format.push_back(units[i]);
  }
  while (i < units.size() && units[i] != 0) ++i; // the cut rest of the format
  for (++i; i < units.size() && units[i] != 0; ++i) text.push_back(units[i]);
  format.push_back(0);
  text.push_back(0);
  // Room for the whole input as 32-bit units, and for a long double.
  std::vector<std::vector<long double>> slots(8, std::vector<long double>(text.size() + 2));
  int result = scan<Reader>(text.data(), format.data(), slots[0].data(), slots[1].data(),
                            slots[2].data(), slots[3].data(), slots[4].data(), slots[5].data(),
                            slots[6].data(), slots[7].data());
  QD_FUZZ_CHECK(result >= -1 && result <= 8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput input(data, size);
  bool wide = (input.Byte() & 1) != 0;
  if (wide) {
    std::vector<uint32_t> words = input.RestWords();
    run<ScanfEngine::String32Reader>(std::vector<unsigned int>(words.begin(), words.end()));
  } else {
    std::vector<uint16_t> units = input.RestUnits();
    run<ScanfEngine::StringReader>(std::vector<unsigned short>(units.begin(), units.end()));
  }
  return 0;
}
