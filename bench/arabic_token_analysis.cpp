// Tokens per second of the extended Arabic analysis as the name code runs
// it: AnalyzeToken and SortAndFilterForProperNames on 100,000 words of
// Debian's hunspell-ar word list, over the bulk fixture lexicon of the
// analyzer's tests (words of hunspell-ar and FreeDict with the common
// affixes). The peers, on the same words in the same run: libhunspell's
// spell and analyze with hunspell-ar's own dictionary. Goal: at least
// twice hunspell's rate.
#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include <memory>
#include <string>
#include <vector>

#include "arabic_morph/ext_morph_analyzer.h"
#include "arabic_morph_fixtures.h"
#include "bulk_lexicon.h"
#include "hunspell_words.h"
#include "temp_dir.h"

namespace {

constexpr size_t kWords = 100000;

struct Setup {
  Setup() {
    for (const std::string& w : qdtest::ReadHunspellWords("ar", "hunspell-ar")) {
      if (utf8.size() == kWords) break;
      utf8.push_back(w);
      const std::u16string u = arabic_morph_test::Utf16(w);
      tokens.emplace_back(u.begin(), u.end());
    }
    const arabic_morph_test::BulkLexicon bulk = arabic_morph_test::MakeBulkLexicon(2024, 20000, 10);
    qdtest::ArabicDictionaryWriter(bulk.lexicon).WriteDirectory(dir.path());
    analyzer.SetDictionaryPathname(dir.path().c_str());
    analyzer.OpenDictionaries();
    hunspell =
        std::make_unique<Hunspell>("/usr/share/hunspell/ar.aff", "/usr/share/hunspell/ar.dic");
  }
  std::vector<std::string> utf8;
  std::vector<qd_ustring> tokens;
  qdtest::TempDir dir;
  ext_tarn::ExtMorphAnalyzer analyzer;
  std::unique_ptr<Hunspell> hunspell;
};

Setup& Get() {
  static Setup setup;
  return setup;
}

void BM_AnalyzeAndFilterForProperNames(benchmark::State& state) {
  Setup& s = Get();
  std::vector<arab::analysis_result> analyses;
  size_t kept = 0;
  for (auto _ : state)
    for (const qd_ustring& t : s.tokens) {
      s.analyzer.AnalyzeToken(t, analyses, 0);
      kept += s.analyzer.SortAndFilterForProperNames(analyses);
    }
  benchmark::DoNotOptimize(kept);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.tokens.size()));
}
BENCHMARK(BM_AnalyzeAndFilterForProperNames)->Unit(benchmark::kMillisecond);

void BM_HunspellSpell(benchmark::State& state) {
  Setup& s = Get();
  size_t correct = 0;
  for (auto _ : state)
    for (const std::string& w : s.utf8) correct += s.hunspell->spell(w);
  benchmark::DoNotOptimize(correct);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.utf8.size()));
}
BENCHMARK(BM_HunspellSpell)->Unit(benchmark::kMillisecond);

void BM_HunspellAnalyze(benchmark::State& state) {
  Setup& s = Get();
  size_t readings = 0;
  for (auto _ : state)
    for (const std::string& w : s.utf8) readings += s.hunspell->analyze(w).size();
  benchmark::DoNotOptimize(readings);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.utf8.size()));
}
BENCHMARK(BM_HunspellAnalyze)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
