// Pieces the name-transliteration benchmarks share: the deterministic
// choice that generates their names, the NUL-terminated UTF-16 copies the
// library's interfaces take, and the run of an ICU transliterator over the
// same names that each one is measured against.
#ifndef QD_BENCH_TRANSLITERATOR_NAMES_H
#define QD_BENCH_TRANSLITERATOR_NAMES_H

#include <benchmark/benchmark.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench_names {

// A linear congruential sequence from a fixed seed: every run generates
// the same names.
class NameDice {
 public:
  // A number below `bound` (which is above zero).
  std::size_t Below(std::size_t bound) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>((state_ >> 33) % bound);
  }

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// NUL-terminated UTF-16 copies of the names.
inline std::vector<std::vector<unsigned short>> NulTerminated(
    const std::vector<icu::UnicodeString>& names) {
  std::vector<std::vector<unsigned short>> texts;
  for (const icu::UnicodeString& name : names) {
    texts.emplace_back(name.getBuffer(), name.getBuffer() + name.length());
    texts.back().push_back(0);
  }
  return texts;
}

// Names per second through the ICU transliterator `id`; the benchmark is
// skipped with an error where ICU has no such transliterator.
inline void RunIcuTransliterator(benchmark::State& state, const char* id,
                                 const std::vector<icu::UnicodeString>& names) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> icu(
      icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
  if (U_FAILURE(status)) {
    state.SkipWithError((std::string("ICU has no ") + id).c_str());
    return;
  }
  for (auto _ : state) {
    std::size_t units = 0;
    for (const icu::UnicodeString& name : names) {
      icu::UnicodeString text = name;
      icu->transliterate(text);
      units += static_cast<std::size_t>(text.length());
    }
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(names.size()));
}

} // namespace bench_names

#endif
