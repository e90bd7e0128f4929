// Chinese names into pinyin: names per second through the public
// TranslateName (simplified Chinese to Latin, toneless pinyin, one result
// per name, origin unknown), against ICU's Han-Latin/Names transliterator
// in the same run, on the same 20,000 names built from the zh_CN lists of
// python3-fake-factory (surname and given name written together). The
// translator reads the data root of its tests (jieba's words, Unihan's
// readings).
//
// Before the runs the outputs are compared: ICU writes one syllable per
// character with tone marks, the translator the surname and the given name
// as two toneless words; both are reduced to lower-case letters without
// marks, apostrophes or spaces, and the share of names that agree is
// printed.
#include <benchmark/benchmark.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_kyt_translator.h"
#include "faker_names.h"
#include "zh_translator_fixtures.h"

namespace {

constexpr std::size_t kNames = 20000;

const std::vector<icu::UnicodeString>& Names() {
  static const std::vector<icu::UnicodeString> names = [] {
    const qdtest::FakerNameLists lists = qdtest::FakerPersonNameLists("zh_CN");
    if (lists.lastNames.empty() || lists.firstNames.empty()) {
      std::fprintf(stderr, "no zh_CN names: install the Debian package python3-fake-factory\n");
      std::exit(1);
    }
    std::vector<icu::UnicodeString> out;
    for (std::size_t i = 0; out.size() < kNames; ++i) {
      const std::u16string name = lists.lastNames[i % lists.lastNames.size()] +
                                  lists.firstNames[(i * 7919) % lists.firstNames.size()];
      out.push_back(icu::UnicodeString(name.data(), static_cast<int32_t>(name.size())));
    }
    return out;
  }();
  return names;
}

const qd::kyt::Translator& TheTranslator() {
  static const bench_names::TranslatorRig rig(
      QD_Text_Domain(QD_ISO15924_Hans, QD_LANGUAGE_CHINESE, QD_XLIT_SCHEME_NATIVE),
      QD_Text_Domain(QD_ISO15924_Latn, QD_LANGUAGE_CHINESE, static_cast<QD_Xlit_Scheme_enum>(300)),
      zhtest::WriteZhRoot);
  return rig.translator();
}

// Lower-case letters only: tone marks, apostrophes and spaces gone, ü kept.
std::u16string Letters(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  const icu::UnicodeString decomposed =
      nfd->normalize(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())), status);
  std::u16string out;
  for (int32_t i = 0; i < decomposed.length(); ++i) {
    char16_t c = decomposed[i];
    if (c == 0x0308 && !out.empty() && out.back() == u'u') {
      out.back() = u'ü';
      continue;
    }
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if ((c >= u'a' && c <= u'z') || c == u'ü') out.push_back(c);
  }
  return out;
}

void CompareOutputs() {
  const std::vector<std::u16string> ours = bench_names::TranslatedNames(TheTranslator(), Names());
  const std::vector<std::u16string> icu = bench_names::IcuOutputs("Han-Latin/Names", Names());
  if (icu.size() != ours.size()) {
    std::fprintf(stderr, "ICU has no Han-Latin/Names: no comparison\n");
    return;
  }
  std::size_t agree = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) agree += Letters(ours[i]) == Letters(icu[i]);
  std::fprintf(stderr, "pinyin of %zu names: %zu agree with Han-Latin/Names (%.3f)\n", ours.size(),
               agree, static_cast<double>(agree) / ours.size());
}

void BM_LibraryPinyin(benchmark::State& state) {
  bench_names::RunTranslateName(state, TheTranslator(), Names());
}

void BM_IcuHanLatinNames(benchmark::State& state) {
  bench_names::RunIcuTransliterator(state, "Han-Latin/Names", Names());
}

BENCHMARK(BM_LibraryPinyin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuHanLatinNames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CompareOutputs();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
