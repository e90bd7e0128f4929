// Tokenising the Simplified Chinese manual pages: the Chinese analyzer over
// the lexicon built from jieba's dictionary, against jieba itself (without
// and with its HMM for unknown words) on the same text in the same run.
// Throughput is reported as characters (UTF-16 units) per second; jieba's
// time is measured inside its own process, without start-up and dictionary
// loading, and handed over as manual time. cppjieba (the C++ segmenter of the
// npm package nodejieba, headers only) runs in this process on the same
// chunks when its headers were found at configure time (QD_CPPJIEBA_DIR);
// its row reports how many cuts between two ideographs differ from ours.
#include "process_runner.h"
#include "qd_chinese_dictionary.h"
#include "qd_chinese_morphological_analyzer.h"
#include "qd_wux_coordinator.h"
#include "qd_wux_option_set.h"
#include "temp_dir.h"
#include "zh_lexicon_builder.h"
#include "zh_manpage_text.h"

#include <benchmark/benchmark.h>

#ifdef QD_HAVE_CPPJIEBA
#include <cppjieba/MPSegment.hpp>
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

#ifdef QD_HAVE_CPPJIEBA
// The text in the chunks both segmenters are given, 4,096 units each.
constexpr size_t kChunk = 4096;

// Our token boundaries: the text is one document fed in chunks, so the
// offsets run over the whole text.
std::set<size_t> OurBoundaries() {
  const std::u16string& text = Text();
  QD_WUX_OptionSet options;
  options.SetDictionaryPath(LexiconPath().c_str());
  QD_WUX_Coordinator coordinator(options);
  QD_ChineseMorphologicalAnalyzer analyzer(coordinator);
  unsigned short out[4096];
  std::set<size_t> cuts;
  auto drain = [&] {
    QD_XMA_Result r;
    for (;;) {
      r.token.buffer = out;
      r.token.length = 4096;
      const int rc = analyzer.NextToken(r);
      if (rc == 2 || rc == 3) break;
      cuts.insert(r.GetTokenStart());
      cuts.insert(r.GetTokenEnd());
    }
  };
  for (size_t at = 0; at < text.size(); at += kChunk) {
    const size_t n = std::min(kChunk, text.size() - at);
    analyzer.SetBuffer(QD_Char16Buf(
        const_cast<unsigned short*>(reinterpret_cast<const unsigned short*>(text.data()) + at),
        static_cast<unsigned>(n)));
    drain();
  }
  analyzer.NoMoreData();
  drain();
  return cuts;
}

bool IsHan(char16_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

// Where the two segmenters' rules agree: between two Han ideographs both cut
// by the same dictionary and frequencies. Elsewhere they differ by rule
// (cppjieba cuts ASCII words and digits into single characters, for one),
// so only the Han-Han positions are compared; those beside a chunk's edge
// are left out as well (ours reads the chunks as one document). Sets the
// counters han_positions, han_cuts_differ (positions cut by one side only)
// and han_cuts_ours_only (of those, cut by ours); with QD_ZH_SHOW_CUTS set
// in the environment the first forty such positions are printed in their
// context.
void CompareHanCuts(benchmark::State& state, const std::set<size_t>& theirs) {
  const std::u16string& text = Text();
  const std::set<size_t> ours = OurBoundaries();
  size_t positions = 0, differ = 0, oursOnly = 0;
  int shown = 0;
  for (size_t p = 1; p < text.size(); ++p) {
    if (p % kChunk == 0 || !IsHan(text[p - 1]) || !IsHan(text[p])) continue;
    ++positions;
    const bool a = ours.count(p) != 0, b = theirs.count(p) != 0;
    if (a == b) continue;
    ++differ;
    oursOnly += a;
    if (std::getenv("QD_ZH_SHOW_CUTS") != nullptr && shown++ < 40) {
      const size_t from = p >= 6 ? p - 6 : 0;
      std::fprintf(stderr, "%s cuts: %s|%s\n", a ? "ours only" : "cppjieba only",
                   qdtest::Utf8Of(text.substr(from, p - from)).c_str(),
                   qdtest::Utf8Of(text.substr(p, 6)).c_str());
    }
  }
  state.counters["han_positions"] = static_cast<double>(positions);
  state.counters["han_cuts_differ"] = static_cast<double>(differ);
  state.counters["han_cuts_ours_only"] = static_cast<double>(oursOnly);
}

// cppjieba's dictionary segmenter (no HMM, as BM_ZhAnalyzer and
// BM_Jieba/0) over jieba's own dictionary, in the same process, on the same
// chunks in UTF-8.
void BM_Cppjieba(benchmark::State& state) {
  const std::u16string& text = Text();
  if (text.empty()) {
    state.SkipWithError("no pages under /usr/share/man/zh_CN: install manpages-zh");
    return;
  }
  const cppjieba::MPSegment segment(qdtest::JiebaDictPath());
  std::vector<std::string> chunks;
  for (size_t at = 0; at < text.size(); at += kChunk)
    chunks.push_back(qdtest::Utf8Of(text.substr(at, std::min(kChunk, text.size() - at))));
  std::vector<cppjieba::Word> words;
  std::set<size_t> cuts;
  for (size_t i = 0; i < chunks.size(); ++i) {
    segment.Cut(chunks[i], words);
    for (const cppjieba::Word& w : words) {
      cuts.insert(i * kChunk + w.unicode_offset);
      cuts.insert(i * kChunk + w.unicode_offset + w.unicode_length);
    }
  }
  CompareHanCuts(state, cuts);
  size_t tokens = 0;
  for (auto _ : state) {
    for (const std::string& chunk : chunks) {
      segment.Cut(chunk, words);
      tokens += words.size();
    }
  }
  benchmark::DoNotOptimize(tokens);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["chars/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * text.size()), benchmark::Counter::kIsRate);
}
#else
void BM_Cppjieba(benchmark::State& state) {
  state.SkipWithError(
      "cppjieba's headers were not found at configure time: in <build>/peers, "
      "npm pack nodejieba@3.5.8 and untar it, or set QD_CPPJIEBA_DIR to its "
      "submodules/cppjieba");
}
#endif
BENCHMARK(BM_Cppjieba)->Unit(benchmark::kMillisecond);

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
