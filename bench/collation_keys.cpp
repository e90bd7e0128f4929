// Sort keys for, and comparisons of, 100,000 names in Latin with
// diacritics, Cyrillic, Greek and kana: the library's collation over the
// data built from DUCET and, in the same run, ICU's root collator at the
// same settings (three levels, non-ignorable, normalization on).
#include <benchmark/benchmark.h>
#include <unicode/ucol.h>

#include <random>
#include <string>
#include <vector>

#include "collation.h"

namespace {

constexpr std::size_t kNames = 100000;

const std::vector<std::u32string>& Names() {
  static const std::vector<std::u32string> names = [] {
    const std::u32string alphabet =
        U"abcdefghijklmnoprstuvyzABCDEMNOPRS\u00E9\u00E8\u00F4\u00F6\u00FC\u00F1\u00E7\u0142"
        U"\u0430\u0431\u0432\u0436\u0451\u0438\u043A\u043D\u043E\u044F\u041C"
        U"\u03B1\u03B2\u03B3\u03B5\u03BA\u03BF\u03C3\u03C2\u03AC"
        U"\u3042\u304B\u3055\u305F\u30A2\u30AB\u30B5\u30BF\u30FC -'";
    std::mt19937 random(7);
    std::vector<std::u32string> out(kNames);
    for (auto& n : out) {
      int length = 4 + static_cast<int>(random() % 12);
      for (int i = 0; i < length; ++i) n += alphabet[random() % alphabet.size()];
    }
    return out;
  }();
  return names;
}

const std::vector<std::u16string>& Names16() {
  static const std::vector<std::u16string> names = [] {
    std::vector<std::u16string> out;
    for (const auto& n : Names()) out.emplace_back(n.begin(), n.end()); // all in the BMP
    return out;
  }();
  return names;
}

const CollationSequence& Sequence() {
  static const CollationSequence sequence(QD_COLLATION_DIR "/ducet_le.vmt");
  return sequence;
}

UCollator* Icu() {
  static UCollator* collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("", &status);
    ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(c, UCOL_STRENGTH, UCOL_TERTIARY, &status);
    return c;
  }();
  return collator;
}

void BM_MakeKey(benchmark::State& state) {
  const auto& names = Names16();
  for (auto _ : state) {
    for (const auto& n : names) {
      CollationKey key;
      CollationAlgorithm::MakeKey(key, Sequence(),
                                  reinterpret_cast<const unsigned short*>(n.c_str()), -1);
      benchmark::DoNotOptimize(key.Data());
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

void BM_IcuGetSortKey(benchmark::State& state) {
  const auto& names = Names16();
  uint8_t buffer[512];
  for (auto _ : state) {
    for (const auto& n : names) {
      int32_t length =
          ucol_getSortKey(Icu(), n.data(), static_cast<int32_t>(n.size()), buffer, sizeof buffer);
      benchmark::DoNotOptimize(length);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

void BM_Compare(benchmark::State& state) {
  const auto& names = Names16();
  for (auto _ : state) {
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
      int r = CollationAlgorithm::Compare(
          Sequence(), reinterpret_cast<const unsigned short*>(names[i].c_str()),
          reinterpret_cast<const unsigned short*>(names[i + 1].c_str()));
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (names.size() - 1)));
}

void BM_IcuStrcoll(benchmark::State& state) {
  const auto& names = Names16();
  for (auto _ : state) {
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
      UCollationResult r =
          ucol_strcoll(Icu(), names[i].data(), static_cast<int32_t>(names[i].size()),
                       names[i + 1].data(), static_cast<int32_t>(names[i + 1].size()));
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (names.size() - 1)));
}

BENCHMARK(BM_MakeKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuGetSortKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuStrcoll)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
