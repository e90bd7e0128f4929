// Latin names into Arabic script: names per second through
// ArabicRevTransliterate (scheme 0, generic Arabic), against ICU's
// Latin-Arabic transliterator in the same run, on the same 100,000
// generated two- and three-word names.
#include <benchmark/benchmark.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_transliterator_names.h"
#include "qd_kyt_arabic_rev_transliterate.h"

namespace {

constexpr std::size_t kNames = 100000;

const std::vector<icu::UnicodeString>& Names() {
  static const std::vector<icu::UnicodeString> names = [] {
    const char* const given[] = {"muhammad", "ahmad",  "mahmud", "khalid", "yusuf",
                                 "ibrahim",  "umar",   "hasan",  "husayn", "salim",
                                 "fatima",   "zaynab", "aisha",  "maryam", "layla",
                                 "nur",      "karim",  "rashid", "tariq",  "jamal"};
    const char* const family[] = {"abd al-rahman", "al-hashimi", "ibn sina",  "al-masri",
                                  "haddad",        "khoury",     "al-najjar", "mansur",
                                  "qasim",         "shams",      "bakr",      "al-sharif"};
    std::vector<icu::UnicodeString> out;
    bench_names::NameDice dice;
    auto next = [&dice](std::size_t bound) { return dice.Below(bound); };
    while (out.size() < kNames) {
      std::string name = given[next(20)];
      if (next(2) == 0) {
        name += ' ';
        name += given[next(20)];
      }
      name += ' ';
      name += family[next(12)];
      out.push_back(icu::UnicodeString::fromUTF8(name));
    }
    return out;
  }();
  return names;
}

void BM_ArabicRevTransliterate(benchmark::State& state) {
  const std::vector<icu::UnicodeString>& names = Names();
  const std::vector<std::vector<unsigned short>> texts = bench_names::NulTerminated(names);
  std::vector<uint16_t> out(256);
  for (auto _ : state) {
    std::size_t units = 0;
    for (const auto& text : texts) {
      ArabicRevTransliterate(text.data(), out.data(), 255, 0, nullptr, 0);
      for (const uint16_t* p = out.data(); *p != 0; ++p) ++units;
    }
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
}

void BM_IcuLatinArabic(benchmark::State& state) {
  bench_names::RunIcuTransliterator(state, "Latin-Arabic", Names());
}

BENCHMARK(BM_ArabicRevTransliterate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuLatinArabic)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
