// Tokenising the Simplified Chinese manual pages: the Chinese analyzer over
// the lexicon built from jieba's dictionary, against jieba itself (without
// and with its HMM for unknown words) on the same text in the same run.
// Throughput is reported as characters (UTF-16 units) per second; jieba's
// time is measured inside its own process, without start-up and dictionary
// loading, and handed over as manual time.
#include "process_runner.h"
#include "qd_chinese_dictionary.h"
#include "qd_chinese_morphological_analyzer.h"
#include "qd_wux_coordinator.h"
#include "qd_wux_option_set.h"
#include "temp_dir.h"
#include "zh_lexicon_builder.h"
#include "zh_manpage_text.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

const std::u16string& Text() {
  static const std::u16string text = [] {
    std::u16string all;
    for (const std::u16string& page : qdtest::ZhManPageTexts()) all += page;
    return all;
  }();
  return text;
}

const std::string& LexiconPath() {
  static qdtest::TempDir dir;
  static const std::string path = [] {
    std::u16string copyright;
    for (const unsigned short* p = QD_ZhR7Dictionary::kSystemCopyright; *p; ++p) copyright += *p;
    return dir.write(
        "zh_lex_jieba.bin",
        qdtest::BuildZhLexicon(qdtest::JiebaWords(qdtest::ReadJiebaDict()), copyright));
  }();
  return path;
}

void BM_ZhAnalyzer(benchmark::State& state) {
  const std::u16string& text = Text();
  if (text.empty()) {
    state.SkipWithError("no pages under /usr/share/man/zh_CN: install manpages-zh");
    return;
  }
  QD_WUX_OptionSet options;
  options.SetDictionaryPath(LexiconPath().c_str());
  QD_WUX_Coordinator coordinator(options);
  QD_ChineseMorphologicalAnalyzer analyzer(coordinator);
  unsigned short out[4096];
  size_t tokens = 0;
  for (auto _ : state) {
    for (size_t at = 0; at < text.size(); at += 4096) {
      const size_t n = std::min<size_t>(4096, text.size() - at);
      analyzer.SetBuffer(QD_Char16Buf(
          const_cast<unsigned short*>(reinterpret_cast<const unsigned short*>(text.data()) + at),
          static_cast<unsigned>(n)));
      QD_XMA_Result r;
      for (;;) {
        r.token.buffer = out;
        r.token.length = 4096;
        const int rc = analyzer.NextToken(r);
        if (rc == 2 || rc == 3) break;
        ++tokens;
      }
    }
    analyzer.NoMoreData();
  }
  benchmark::DoNotOptimize(tokens);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["chars/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * text.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ZhAnalyzer)->Unit(benchmark::kMillisecond);

// jieba's seconds for one pass over the text, after a warm-up pass.
const char* kJieba = R"(
import sys, time, jieba
jieba.setLogLevel(60)
hmm = sys.argv[1] == '1'
text = sys.stdin.buffer.read().decode('utf-8')
n = sum(1 for _ in jieba.cut(text, HMM=hmm))
t = time.perf_counter()
for _ in range(3):
    n = sum(1 for _ in jieba.cut(text, HMM=hmm))
print((time.perf_counter() - t) / 3)
)";

void BM_Jieba(benchmark::State& state) {
  const std::u16string& text = Text();
  if (text.empty()) {
    state.SkipWithError("no pages under /usr/share/man/zh_CN: install manpages-zh");
    return;
  }
  const std::string utf8 = qdtest::Utf8Of(text);
  for (auto _ : state) {
    qdtest::ProcessOptions options;
    options.package = "python3-jieba";
    const qdtest::ProcessResult r = qdtest::RunProcess(
        {"/usr/bin/python3", "-c", kJieba, state.range(0) ? "1" : "0"}, utf8, options);
    if (!r.ok()) {
      state.SkipWithError(r.failure.c_str());
      return;
    }
    state.SetIterationTime(std::atof(r.output.c_str()));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["chars/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * text.size()), benchmark::Counter::kIsRate);
  state.SetLabel(state.range(0) ? "HMM on" : "HMM off");
}
BENCHMARK(BM_Jieba)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
