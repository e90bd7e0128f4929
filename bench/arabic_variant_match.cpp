// Match calls per second of the Arabic variant generator: vocalised names
// of one to five words, each matched (partial matching on, as the Arabic
// name matcher calls it) against Latin candidates: some of its own
// variants, the same with a typo in the last letter, and unrelated names.
// Beside the rate, the time of the slowest single candidate is reported
// (counter worst_us), since the search is exponential in the worst case.
#include "names/variants/arabic/arabic_variant_generator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

class Collect : public QDNM::ArabicVariantProducer {
 public:
  void Produce(const char* text, int length) override { current_.append(text, length); }
  void Output() override {
    all.push_back(current_);
    current_.clear();
  }
  std::vector<std::string> all;

 private:
  std::string current_;
};

std::u16string Word(std::mt19937& rng) {
  static const char16_t consonants[] = {0x0628, 0x062A, 0x062C, 0x062D, 0x062F, 0x0631,
                                        0x0633, 0x0634, 0x0639, 0x0641, 0x0642, 0x0643,
                                        0x0644, 0x0645, 0x0646, 0x0647, 0x062E, 0x0635};
  static const char16_t vowels[] = {0x064E, 0x064F, 0x0650, 0x0652};
  std::u16string w;
  for (unsigned s = 0, n = 2 + rng() % 2; s < n; ++s) {
    w += consonants[rng() % std::size(consonants)];
    if (rng() % 6 == 0) w += u'\u0651';
    const char16_t v = vowels[rng() % std::size(vowels)];
    w += v;
    if (v == 0x064E && rng() % 3 == 0) w += u'\u0627';
    if (v == 0x0650 && rng() % 3 == 0) w += u'\u064A';
  }
  return w;
}

struct Case {
  std::unique_ptr<QDNM::ArabicVariantGeneratorImplementation> generator;
  std::vector<std::string> candidates;
};

std::vector<Case> Cases(int words) {
  std::mt19937 rng(100 + words);
  std::vector<Case> cases;
  for (int n = 0; n < 20; ++n) {
    std::u16string text;
    for (int w = 0; w < words; ++w) {
      if (w > 0) text += u' ';
      text += Word(rng);
    }
    Case c;
    QDNM::ArabicVariantGeneratorImplementation enumerator;
    enumerator.Generate(reinterpret_cast<const unsigned short*>(text.c_str()), 0);
    Collect collect;
    int count = 0;
    do {
      enumerator.Report(collect);
      collect.Output();
    } while (++count < 2000 && enumerator.Next());
    for (int k = 0; k < 10; ++k) {
      std::string v = collect.all[rng() % collect.all.size()];
      c.candidates.push_back(v);
      if (!v.empty()) v.back() = 'x';
      c.candidates.push_back(v);
    }
    c.candidates.push_back("john smith");
    c.candidates.push_back("mohammed abdullah al-rashid");
    c.generator = std::make_unique<QDNM::ArabicVariantGeneratorImplementation>();
    c.generator->Generate(reinterpret_cast<const unsigned short*>(text.c_str()), 0);
    cases.push_back(std::move(c));
  }
  return cases;
}

void BM_ArabicVariantMatch(benchmark::State& state) {
  std::vector<Case> cases = Cases(static_cast<int>(state.range(0)));
  double worst = 0;
  int64_t calls = 0;
  for (auto _ : state) {
    for (Case& c : cases) {
      for (const std::string& candidate : c.candidates) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(c.generator->Match(candidate.c_str(), true));
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
        ++calls;
      }
    }
  }
  state.SetItemsProcessed(calls);
  state.counters["worst_us"] = worst;
}

BENCHMARK(BM_ArabicVariantMatch)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
