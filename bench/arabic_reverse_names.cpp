// Latin names into Arabic script: names per second through
// ArabicRevTransliterate (scheme 0, generic Arabic), against ICU's
// Latin-Arabic transliterator in the same run, on the same 100,000
// generated two- and three-word names.
#include <benchmark/benchmark.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state](unsigned bound) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<unsigned>((state >> 33) % bound);
    };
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
  std::vector<std::vector<uint16_t>> texts;
  for (const icu::UnicodeString& name : names) {
    texts.emplace_back(name.getBuffer(), name.getBuffer() + name.length());
    texts.back().push_back(0);
  }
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
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> icu(
      icu::Transliterator::createInstance("Latin-Arabic", UTRANS_FORWARD, status));
  if (U_FAILURE(status)) {
    state.SkipWithError("ICU has no Latin-Arabic");
    return;
  }
  const std::vector<icu::UnicodeString>& names = Names();
  for (auto _ : state) {
    std::size_t units = 0;
    for (const icu::UnicodeString& name : names) {
      icu::UnicodeString text = name;
      icu->transliterate(text);
      units += static_cast<std::size_t>(text.length());
    }
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
}

BENCHMARK(BM_ArabicRevTransliterate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuLatinArabic)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
