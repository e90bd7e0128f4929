// Russian names into Latin by the Russian name translator (Cyrillic Russian
// to English Latin, scheme bgn): names per second through the public
// TranslateName with an open language of origin (each token classified,
// both candidates made, ranked), against ICU's Russian-Latin/BGN in the
// same run, on 20,000 first and last names of python3-fake-factory's ru_RU
// lists. The outputs of both are compared first, once.
//
// The translator's data is written by the bench: a spelling model that
// knows one English name, and a classifier whose flat models put every
// token in the Russian class, so that each name goes through the
// classifier and the BGN scheme as a Russian name does.
#include <benchmark/benchmark.h>
#include <unicode/unistr.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_kyt_translator.h"
#include "faker_program.h"
#include "folk_model_writer.h"

namespace {

constexpr std::size_t kNames = 20000;

const std::vector<icu::UnicodeString>& Names() {
  static const std::vector<icu::UnicodeString> names = [] {
    const qdtest::ProcessResult run =
        qdtest::RunFakerProgram(qdtest::FakerNamePartsProgram("ru_RU"));
    if (!run.ok()) {
      std::fprintf(stderr, "%s\n%s\n", run.failure.c_str(), run.errors.c_str());
      std::exit(1);
    }
    std::vector<std::u16string> last, first;
    qdtest::FakerOutputNameParts(run.output, last, first);
    if (last.empty() || first.empty()) {
      std::fprintf(stderr, "the ru_RU name lists are empty\n");
      std::exit(1);
    }
    std::vector<icu::UnicodeString> out;
    for (std::size_t i = 0; out.size() < kNames; ++i) {
      std::u16string name = first[i % first.size()] + u" " + last[(i * 7 + i / 11) % last.size()];
      out.emplace_back(name.data(), static_cast<int32_t>(name.size()));
    }
    return out;
  }();
  return names;
}

void WriteRoot(const std::string& root) {
  qdtest::WriteFolkModel(root, "rus_eng",
                         qdtest::FolkSpellingModel({{"j", "й"}, {"o", "о"}, {"h", "х"}, {"n", "н"}},
                                                   {{"j", "o", "h", "n"}}));
  const std::string directory = root + "/vxpnc/data/kyt/ref/rus_eng/classification/";
  std::filesystem::create_directories(directory);
  std::ofstream(directory + "foreign.lm") << "0,0,0\t0.001\n";
  std::ofstream(directory + "russian.lm") << "0,0,0\t0.01\n";
  std::ofstream(directory + "qd_rus_model_conf") << "foreign.lm\t1\t3\nrussian.lm\t1\t3\n";
}

const qd::kyt::Translator& TheTranslator() {
  static const bench_names::TranslatorRig rig(
      QD_Text_Domain(QD_ISO15924_Cyrl, QD_LANGUAGE_RUSSIAN, QD_XLIT_SCHEME_NATIVE),
      QD_Text_Domain(QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH, QD_XLIT_SCHEME_BGN), WriteRoot);
  return rig.translator();
}

const std::vector<bench_names::KnownDifference>& Rules() {
  static const std::vector<bench_names::KnownDifference> rules = {
      {"ours writes the soft and hard signs ' and \" as the BGN tables do, ICU the primes "
       "U+02B9 and U+02BA",
       [](std::u16string& ours, std::u16string&) {
         for (char16_t& c : ours) c = c == u'\'' ? u'\u02B9' : c == u'"' ? u'\u02BA' : c;
       }},
      {"ICU separates letter pairs that could be read as one sound with a middle dot",
       [](std::u16string&, std::u16string& peer) {
         for (std::size_t at; (at = peer.find(u'\u00B7')) != std::u16string::npos;)
           peer.erase(at, 1);
       }},
  };
  return rules;
}

// Both sides' outputs compared once, before either is timed.
bool Compared(benchmark::State& state) {
  static const bench_names::OutputComparison comparison =
      bench_names::CompareOutputs(Names(), bench_names::TranslatedNames(TheTranslator(), Names()),
                                  bench_names::IcuOutputs("Russian-Latin/BGN", Names()), Rules());
  return bench_names::Report(state, comparison);
}

void BM_LibraryRussianNameTranslator(benchmark::State& state) {
  if (!Compared(state)) return;
  bench_names::RunTranslateName(state, TheTranslator(), Names());
}

void BM_IcuRussianLatinBgn(benchmark::State& state) {
  if (!Compared(state)) return;
  bench_names::RunIcuTransliterator(state, "Russian-Latin/BGN", Names());
}

BENCHMARK(BM_LibraryRussianNameTranslator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuRussianLatinBgn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
