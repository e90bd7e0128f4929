// Building the keyword dictionary from a large word list (a million random
// words of 3 to 8 Latin letters, about 6.5 MB as a UTF-8 list): time per
// build and the heap bytes each word takes, as the allocator counts them
// (counter bytes_per_word). Beside it, std::set<std::u16string> of the same
// words, the plain way to hold such a list.
#include "qd_error_string.h"
#include "qd_keyword_dictionary.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

const std::vector<std::u16string>& Words() {
  static const std::vector<std::u16string> words = [] {
    std::mt19937 rng(11);
    std::vector<std::u16string> v;
    for (int i = 0; i < 1000000; ++i) {
      std::u16string w;
      for (int k = 0, n = 3 + static_cast<int>(rng() % 6); k < n; ++k)
        w += static_cast<char16_t>(u'a' + rng() % 26);
      v.push_back(w);
    }
    return v;
  }();
  return words;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_KeywordDictionaryBuild(benchmark::State& state) {
  const auto& words = Words();
  size_t bytes = 0;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    auto d = std::make_unique<QD_KeywordDictionary>();
    for (const std::u16string& w : words) {
      std::u16string copy = w;
      QD_Char16Buf buf(reinterpret_cast<unsigned short*>(copy.data()),
                       static_cast<unsigned>(copy.size()));
      if (d->AddLexeme(buf) != QD_RESULT_OK) state.SkipWithError("AddLexeme failed");
    }
    bytes = HeapInUse() - before;
    benchmark::DoNotOptimize(d.get());
  }
  state.counters["bytes_per_word"] = static_cast<double>(bytes) / words.size();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * words.size()));
}
BENCHMARK(BM_KeywordDictionaryBuild)->Unit(benchmark::kMillisecond);

void BM_StdSetBuild(benchmark::State& state) {
  const auto& words = Words();
  size_t bytes = 0;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    auto s = std::make_unique<std::set<std::u16string>>(words.begin(), words.end());
    bytes = HeapInUse() - before;
    benchmark::DoNotOptimize(s.get());
  }
  state.counters["bytes_per_word"] = static_cast<double>(bytes) / words.size();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * words.size()));
}
BENCHMARK(BM_StdSetBuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
