// Character-database lookups over a mixed-script text, beside ICU's
// u_charType and uscript_getScript on the same code points.
#include "qd_xunicode_character.h"

#include <benchmark/benchmark.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Code points drawn from blocks of several scripts, with some punctuation
// and supplementary-plane ideographs, in a fixed pseudo-random order.
const std::vector<std::uint32_t>& MixedText() {
  static const std::vector<std::uint32_t> text = [] {
    // Each pair is the first and last code point of a range, both included.
    const std::uint32_t blocks[][2] = {
        {0x0041, 0x007A}, {0x00C0, 0x017F}, {0x0410, 0x044F},   {0x0621, 0x064A}, {0x05D0, 0x05EA},
        {0x0905, 0x0939}, {0x3041, 0x3093}, {0x30A1, 0x30F6},   {0x4E00, 0x9FA5}, {0xAC00, 0xD7A3},
        {0x0020, 0x002F}, {0x3000, 0x3003}, {0x20000, 0x2A6D6},
    };
    // The standard fixes the sequence of mt19937 for a given seed, so each run looks up the same
    // 65,536 code points.
    std::mt19937 random(12345);
    std::vector<std::uint32_t> t;
    for (int i = 0; i < 1 << 16; ++i) {
      // The block is chosen first, with nearly equal chances whatever its size: the 16 code points
      // from U+0020 come up about as often as the 42,711 from U+20000.
      const auto& b = blocks[random() % (sizeof blocks / sizeof blocks[0])];
      // The + 1 makes the last code point reachable: for 0x3000 to 0x3003 the remainder is taken
      // by 4 and gives 0 to 3.
      t.push_back(b[0] + random() % (b[1] - b[0] + 1));
    }
    return t;
  }();
  return text;
}

template <class Lookup>
void Run(benchmark::State& state, Lookup lookup) {
  const auto& text = MixedText();
  for (auto _ : state) {
    // Summing uses each result, so the compiler can't drop the lookups. An unsigned sum may wrap
    // without harm.
    unsigned sum = 0;
    for (std::uint32_t cp : text) sum += static_cast<unsigned>(lookup(cp));
    benchmark::DoNotOptimize(sum);
  }
  // An item is one code point, so the rate reads as lookups per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_QdCategory(benchmark::State& state) {
  Run(state, [](std::uint32_t cp) { return qd_xunicode_character::GetCharacterCategory(cp); });
}
void BM_IcuCharType(benchmark::State& state) {
  Run(state, [](std::uint32_t cp) { return u_charType(static_cast<UChar32>(cp)); });
}
void BM_QdScript(benchmark::State& state) {
  Run(state, [](std::uint32_t cp) { return qd_xunicode_character::GetScriptSystem(cp); });
}
void BM_IcuScript(benchmark::State& state) {
  Run(state, [](std::uint32_t cp) {
    // The status is fresh for each code point, because ICU does nothing when handed an earlier
    // failure.
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(static_cast<UChar32>(cp), &status);
  });
}
void BM_QdLineBreak(benchmark::State& state) {
  Run(state, [](std::uint32_t cp) { return qd_xunicode_character::GetLineBreak(cp); });
}
void BM_IcuLineBreak(benchmark::State& state) {
  Run(state, [](std::uint32_t cp) {
    return u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_LINE_BREAK);
  });
}
void BM_QdNumericValue(benchmark::State& state) {
  Run(state, [](std::uint32_t cp) { return qd_xunicode_character::NumericValue(cp) > 0; });
}
void BM_IcuNumericValue(benchmark::State& state) {
  // ICU returns a double, and a negative marker for a character without a number. Converting that
  // to unsigned in Run would be undefined, so the comparison reduces it to 0 or 1; the row above
  // does the same to match.
  Run(state, [](std::uint32_t cp) { return u_getNumericValue(static_cast<UChar32>(cp)) > 0; });
}

BENCHMARK(BM_QdCategory);
BENCHMARK(BM_IcuCharType);
BENCHMARK(BM_QdScript);
BENCHMARK(BM_IcuScript);
BENCHMARK(BM_QdLineBreak);
BENCHMARK(BM_IcuLineBreak);
BENCHMARK(BM_QdNumericValue);
BENCHMARK(BM_IcuNumericValue);

} // namespace

BENCHMARK_MAIN();
