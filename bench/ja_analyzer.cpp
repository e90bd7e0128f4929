// Tokenising Japanese text (Debian's Japanese manual pages): the Japanese
// analyzer over a lexicon built from IPADIC, and MeCab's library over its
// own IPADIC (mecab-ipadic-utf8) in the same run. Both report characters
// (UTF-16 units of the text) per second.
#include <benchmark/benchmark.h>
#include <mecab.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ipadic_csv.h"
#include "ja_ipadic_lexicon.h"
#include "ja_lexicon_writer.h"
#include "ja_manpage_text.h"
#include "qd_japanese_morphological_analyzer.h"
#include "qd_yzt_coordinator.h"
#include "temp_dir.h"
#include "zh_manpage_text.h"

namespace {

// Times two Japanese tokenisers over the same manual-page text, which is prepared once and shared.
// The first call to Text() writes a lexicon from IPADIC into a temporary directory and keeps the
// text twice, as UTF-16 for the analyzer and as UTF-8 for MeCab. Each benchmark sets up its
// tokeniser before the timed loop and walks the whole text in each iteration. Both rates count
// UTF-16 units, so they compare although MeCab reads bytes.
struct Data {
  Data() {
    qdtest::JaLexiconWriter w;
    qdtest::AddIpadicWords(w, qdtest::ReadIpadic());
    lexicon = w.WriteFile(dir, "ipadic_LE.dic");
    for (const std::u16string& page : qdtest::JaManPageTexts(40)) text += page;
    utf8 = qdtest::Utf8Of(text);
  }
  qdtest::TempDir dir;
  std::string lexicon;
  std::u16string text;
  std::string utf8;
};

const Data& Text() {
  static const Data data;
  return data;
}

void BM_JapaneseAnalyzer(benchmark::State& state) {
  const Data& data = Text();
  QD_YZT_OptionSet set;
  set.SetDictionaryPath(data.lexicon.c_str());
  QD_YZT_Coordinator coordinator(set);
  if (!coordinator.IsValid()) {
    state.SkipWithError("the IPADIC lexicon did not open");
    return;
  }
  QD_JapaneseMorphologicalAnalyzer analyzer(coordinator);
  // The shared text is const while the buffer takes a pointer to non-const units, so the analyzer
  // gets its own copy.
  std::u16string text = data.text;
  std::vector<unsigned short> buffer(4096);
  std::size_t tokens = 0;
  for (auto _ : state) {
    analyzer.SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(text.data()),
                                    static_cast<unsigned>(text.size())));
    for (;;) {
      QD_XMA_Result token;
      token.token.buffer = buffer.data();
      token.token.length = static_cast<unsigned>(buffer.size());
      const int rc = analyzer.NextToken(token);
      // The whole text was handed over at once, so a 3 is answered with NoMoreData() and another
      // call, and counts no token. Codes 1 and -2 count as tokens; any other code ends the pass.
      if (rc == 3) {
        analyzer.NoMoreData();
        continue;
      }
      if (rc != 1 && rc != -2) break;
      ++tokens;
    }
  }
  benchmark::DoNotOptimize(tokens);
  state.counters["chars/s"] =
      benchmark::Counter(static_cast<double>(text.size()) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_JapaneseAnalyzer)->Unit(benchmark::kMillisecond);

void BM_MecabLibrary(benchmark::State& state) {
  const Data& data = Text();
  mecab_t* mecab = mecab_new2("");
  if (!mecab) {
    state.SkipWithError("mecab did not start: install libmecab-dev and mecab-ipadic-utf8");
    return;
  }
  std::size_t tokens = 0;
  for (auto _ : state) {
    // The nodes form a linked list owned by the tagger and include MeCab's begin and end nodes.
    // The total only keeps the work alive and does not enter the rate.
    for (const mecab_node_t* node = mecab_sparse_tonode2(mecab, data.utf8.data(), data.utf8.size());
         node; node = node->next)
      ++tokens;
  }
  benchmark::DoNotOptimize(tokens);
  state.counters["chars/s"] = benchmark::Counter(
      static_cast<double>(data.text.size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  mecab_destroy(mecab);
}
BENCHMARK(BM_MecabLibrary)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
