// Japanese names into Hepburn by the Japanese name translator (Han
// Japanese to Japanese Latin, scheme hebon): names per second through the
// public TranslateName, against kakasi (Debian's kakasi: -Ja -Ha -Ka
// -rhepburn) over the same names as one input in the same run, process
// start included, both timed by the wall clock. The names are 5,000 pairs of an IPADIC surname and given
// name in kanji with a space between them; the translator's data is written
// by the bench from IPADIC and Unihan (tests/support/ja_name_translator_root.h).
#include <benchmark/benchmark.h>
#include <unicode/unistr.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_kyt_translator.h"
#include "ja_name_translator_root.h"
#include "process_runner.h"

namespace {

constexpr std::size_t kNames = 5000;

bool AllKanji(const std::u16string& s) {
  for (char16_t c : s)
    if (!((c >= 0x4E00 && c <= 0x9FFF) || c == 0x3005)) return false;
  return !s.empty();
}

const std::vector<icu::UnicodeString>& Names() {
  static const std::vector<icu::UnicodeString> names = [] {
    std::vector<const qdtest::JaPersonName*> surnames, givens;
    for (const auto& n : qdtest::IpadicJaSurnames())
      if (AllKanji(n.surface)) surnames.push_back(&n);
    for (const auto& n : qdtest::IpadicJaGivenNames())
      if (AllKanji(n.surface)) givens.push_back(&n);
    if (surnames.empty() || givens.empty()) {
      std::fprintf(stderr, "IPADIC's person names are missing (mecab-ipadic-utf8)\n");
      std::exit(1);
    }
    std::vector<icu::UnicodeString> out;
    for (std::size_t i = 0; out.size() < kNames; ++i) {
      const std::u16string name = surnames[(i * 7919) % surnames.size()]->surface + u" " +
                                  givens[(i * 104729 + 13) % givens.size()]->surface;
      out.emplace_back(name.data(), static_cast<int32_t>(name.size()));
    }
    return out;
  }();
  return names;
}

const qd::kyt::Translator& TheTranslator() {
  static const bench_names::TranslatorRig rig(
      QD_Text_Domain(QD_ISO15924_Hani, QD_LANGUAGE_JAPANESE, QD_XLIT_SCHEME_NATIVE),
      QD_Text_Domain(QD_ISO15924_Latn, QD_LANGUAGE_JAPANESE, static_cast<QD_Xlit_Scheme_enum>(400)),
      [](const std::string& root) { qdtest::WriteJaNameTranslatorRoot(root); });
  return rig.translator();
}

const std::string& KakasiInput() {
  static const std::string input = [] {
    std::string text;
    for (const auto& name : Names()) {
      std::string line;
      name.toUTF8String(line);
      text += line + "\n";
    }
    return text;
  }();
  return input;
}

void BM_LibraryJapaneseNameTranslator(benchmark::State& state) {
  bench_names::RunTranslateName(state, TheTranslator(), Names());
}

void BM_KakasiHepburn(benchmark::State& state) {
  const std::vector<std::string> command = {"kakasi", "-iutf8", "-outf8",   "-Ja",
                                            "-Ha",    "-Ka",    "-rhepburn"};
  for (auto _ : state) {
    const qdtest::ProcessResult run =
        qdtest::RunProcess(command, KakasiInput(), qdtest::ProcessOptions{"kakasi", 0});
    if (!run.ok()) {
      state.SkipWithError(run.failure.c_str());
      return;
    }
    benchmark::DoNotOptimize(run.output.size());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Names().size()));
}

// Wall-clock time on both sides: kakasi's work is done in its own process.
BENCHMARK(BM_LibraryJapaneseNameTranslator)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KakasiHepburn)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
