// The Chinese script converter on the Simplified Chinese manual pages (and
// their s2t form for the other direction), line by line, at each level and
// in each direction, beside OpenCC's library in the same run on the same
// lines: level 1 against a configuration of OpenCC's character table alone,
// levels 2 and 3 against s2t and s2twp (t2s and tw2sp the other way).
// Throughput is reported as characters (UTF-16 units of the input) per
// second; the converter's word levels use the jieba lexicon and mapping
// dictionaries filled by opencc (tests/support/zh_mapping_builder.h).
#include "qd_chinese_dictionary.h"
#include "qd_chinese_script_converter.h"
#include "qd_q7q_coordinator.h"
#include "qd_q7q_option_set.h"
#include "temp_dir.h"
#include "zh_lexicon_builder.h"
#include "zh_manpage_text.h"
#include "zh_mapping_builder.h"

#include <benchmark/benchmark.h>
#include <opencc.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Cuts at each newline and drops empty lines. With "a\n\nb" the cuts fall at 1 and 2: "a" is kept,
// the empty span from 2 to 2 is skipped, and "b" runs to the end of the text.
std::vector<std::u16string> SplitLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    // Steps over the newline. After a last line without one, start becomes size + 1, which also
    // ends the loop.
    start = end + 1;
  }
  return lines;
}

// One set of lines in both encodings: utf8[i] is lines[i] in UTF-8. The units count UTF-16 even
// for OpenCC, which reads the UTF-8, so both benchmarks' rates share one measure.
struct Corpus {
  std::vector<std::u16string> lines;
  std::vector<std::string> utf8;
  size_t units = 0;
};

Corpus MakeCorpus(std::vector<std::u16string> lines) {
  Corpus c;
  c.lines = std::move(lines);
  for (const std::u16string& l : c.lines) {
    c.utf8.push_back(qdtest::Utf8Of(l));
    c.units += l.size();
  }
  return c;
}

// Built on the first call and then shared. It stays empty when no manual pages are found, which
// BM_Converter checks for.
const Corpus& SimplifiedText() {
  static const Corpus corpus = [] {
    std::vector<std::u16string> lines;
    for (const std::u16string& page : qdtest::ZhManPageTexts())
      for (std::u16string& l : SplitLines(page)) lines.push_back(std::move(l));
    return MakeCorpus(std::move(lines));
  }();
  return corpus;
}

const Corpus& TraditionalText() {
  static const Corpus corpus = MakeCorpus(qdtest::Opencc("s2t", SimplifiedText().lines));
  return corpus;
}

// The strings are paths of files written into dir, so they belong together with it. characters[0]
// is the simplified to traditional configuration, characters[1] the reverse.
struct Resources {
  qdtest::TempDir dir;
  std::string simplifiedLexicon, traditionalLexicon, simplified, traditional, characters[2];
};

// Builds the dictionaries once, on first use; both benchmarks call this before their timed loops,
// so the building is not measured.
const Resources& Data() {
  static const Resources* data = [] {
    auto* r = new Resources;
    std::u16string copyright;
    for (const unsigned short* p = QD_ZhR7Dictionary::kSystemCopyright; *p; ++p) copyright += *p;
    const std::vector<qdtest::ZhWord> jieba = qdtest::JiebaWords(qdtest::ReadJiebaDict());
    std::vector<std::u16string> words;
    for (const qdtest::ZhWord& w : jieba) words.push_back(w.text);
    const qdtest::ZhMappingSet mappings = qdtest::OpenccMappings(words);
    r->simplifiedLexicon = r->dir.write("seg_sc.bin", qdtest::BuildZhLexicon(jieba, copyright));
    // The traditional lexicon is jieba's words plus their traditional forms, traditionalWords[i]
    // belonging to jieba[i]. Since seen starts with the simplified words, a form written alike in
    // both scripts is not added again, and when two words share a traditional form the first one's
    // senses stay.
    std::vector<qdtest::ZhWord> both = jieba;
    std::set<std::u16string> seen(words.begin(), words.end());
    for (size_t i = 0; i < jieba.size(); ++i)
      if (seen.insert(mappings.traditionalWords[i]).second)
        both.push_back({mappings.traditionalWords[i], jieba[i].senses});
    r->traditionalLexicon = r->dir.write("seg_tc.bin", qdtest::BuildZhLexicon(both, copyright));
    r->simplified = r->dir.write("sc.bin", qdtest::BuildZhMappingDictionary(mappings.simplified));
    r->traditional = r->dir.write("tc.bin", qdtest::BuildZhMappingDictionary(mappings.traditional));
    // OpenCC with its character table alone: the peer of level 1.
    const char* tables[2] = {"STCharacters.ocd2", "TSCharacters.ocd2"};
    for (int i = 0; i < 2; ++i) {
      // The same JSON object goes into the configuration twice, for segmentation and for
      // conversion, so the text is cut by the very table that converts it.
      const std::string dict =
          std::string(R"({"type": "ocd2", "file": "/usr/share/opencc/)") + tables[i] + "\"}";
      r->characters[i] =
          r->dir.write(i ? "t2s_characters.json" : "s2t_characters.json",
                       R"({"name": "characters", "segmentation": {"type": "mmseg", "dict": )" +
                           dict + R"(}, "conversion_chain": [{"dict": )" + dict + "}]}");
    }
    return r;
  }();
  return *data;
}

// Call it after the timed loop, when iterations() is final. 10 passes over 1,000 units in 2
// seconds give 5,000 chars/s.
void Count(benchmark::State& state, const Corpus& corpus) {
  state.counters["chars/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * corpus.units), benchmark::Counter::kIsRate);
}

void BM_Converter(benchmark::State& state) {
  const auto level = static_cast<QD_Q7Q_Level>(state.range(0));
  const bool toTraditional = state.range(1) == 0;
  const Corpus& corpus = toTraditional ? SimplifiedText() : TraditionalText();
  // SkipWithError does not leave the function, hence the return. Checking here also avoids
  // building the dictionaries for nothing.
  if (corpus.lines.empty()) {
    state.SkipWithError("no pages under /usr/share/man/zh_CN: install manpages-zh");
    return;
  }
  const Resources& data = Data();
  QD_Q7Q_OptionSet options;
  options.SetConversionLevel(level);
  // Simplified to traditional runs on the option set's defaults; only the way back names its
  // scripts.
  if (!toTraditional)
    options.SetScriptOptions(QD_Q7Q_LOCALE_TW, QD_Q7Q_SCRIPT_TC_TW, QD_Q7Q_LOCALE_CN,
                             QD_Q7Q_SCRIPT_SC);
  // The segmentation lexicon must match the script of the input, while both mapping dictionaries
  // are set for either direction.
  options.SetSegmentationDictionary(
      (toTraditional ? data.simplifiedLexicon : data.traditionalLexicon).c_str());
  options.SetSimplifiedConversionDictionary(data.simplified.c_str());
  options.SetTraditionalConversionDictionary(data.traditional.c_str());
  QD_Q7Q_Coordinator coordinator(options);
  QD_ChineseScriptConverter converter(coordinator);
  if (!converter.IsValid()) {
    state.SkipWithError("the converter's resources did not load");
    return;
  }
  // Allocated once, outside the timing. A 40-unit line is offered 81 units of it; from 32,768
  // units on, the buffer's 65,536 are the limit.
  std::vector<unsigned short> out(1 << 16);
  size_t failed = 0;
  for (auto _ : state) {
    for (const std::u16string& line : corpus.lines) {
      QD_Char16Buf in(
          const_cast<unsigned short*>(reinterpret_cast<const unsigned short*>(line.data())),
          static_cast<unsigned>(line.size()));
      // Lexemic variants may be longer than their words.
      QD_Char16Buf output(out.data(),
                          static_cast<unsigned>(std::min(out.size(), 2 * line.size() + 1)));
      if (converter.ConvertBuffer(in, output) != 1) ++failed;
    }
  }
  benchmark::DoNotOptimize(out.data());
  // Failures add up over all passes, so they are divided back to one pass: 30 failures in 10
  // iterations report 3. The max avoids dividing by zero.
  state.counters["lines cut"] =
      static_cast<double>(failed / std::max<size_t>(1, state.iterations()));
  Count(state, corpus);
}
// Level, direction (0 simplified to traditional, 1 back).
BENCHMARK(BM_Converter)
    ->ArgNames({"level", "tc2sc"})
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Configurations: 0 character table, 1 phrases, 2 Taiwan phrases; direction as above.
void BM_Opencc(benchmark::State& state) {
  const int config = static_cast<int>(state.range(0));
  const bool toTraditional = state.range(1) == 0;
  const Corpus& corpus = toTraditional ? SimplifiedText() : TraditionalText();
  const Resources& data = Data();
  // Config 2 with direction 1, for example, opens /usr/share/opencc/tw2sp.json; config 0 opens a
  // file written by Data().
  const std::string path = config == 0 ? data.characters[toTraditional ? 0 : 1]
                                       : std::string("/usr/share/opencc/") +
                                             (toTraditional ? (config == 1 ? "s2t" : "s2twp")
                                                            : (config == 1 ? "t2s" : "tw2sp")) +
                                             ".json";
  opencc_t od = opencc_open(path.c_str());
  // opencc_open reports failure as -1 cast to the handle type, not as null.
  if (od == reinterpret_cast<opencc_t>(-1)) {
    state.SkipWithError("opencc_open failed: install libopencc-dev");
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& line : corpus.utf8) {
      // Each call returns a newly allocated string that must go back through
      // opencc_convert_utf8_free, so allocation is part of the time here, unlike in BM_Converter,
      // which reuses one buffer.
      char* converted = opencc_convert_utf8(od, line.data(), line.size());
      if (converted) bytes += std::char_traits<char>::length(converted);
      opencc_convert_utf8_free(converted);
    }
  }
  benchmark::DoNotOptimize(bytes);
  opencc_close(od);
  Count(state, corpus);
}
// Config n is the counterpart of level n + 1 in BM_Converter, with the same direction argument.
BENCHMARK(BM_Opencc)
    ->ArgNames({"config", "tc2sc"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace

// This expands to main, so it has to stay outside the unnamed namespace.
BENCHMARK_MAIN();
