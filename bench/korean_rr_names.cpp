// Korean names into Latin by Revised Romanization: names per second through
// the public TranslateName (Hangul Korean to Latin, scheme moct), against
// ICU's Hangul-Latin transliterator in the same run, on the same 200,000
// generated names (a popular surname and a two-syllable given name, written
// together as Korean names are). The library splits the surname off with
// its surname dictionary, which the run writes under a temporary root with
// the rest of the Korean data.
#include <benchmark/benchmark.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "korean_data_writer.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"
#include "qd_kyt_translator_result.h"
#include "temp_dir.h"

namespace {

constexpr std::size_t kNames = 200000;

const std::vector<icu::UnicodeString>& Names() {
  static const std::vector<icu::UnicodeString> names = [] {
    const std::vector<std::u16string> surnames = qdtest::KoreanSurnames();
    const char16_t given[] = u"서연민준지우하은도윤수아예준시우주원하준지호건우현우선영미숙정희"
                             u"영수성호상철동현경민재훈혜진은지유나태희승민";
    const size_t givenCount = sizeof given / sizeof given[0] - 1;
    std::vector<icu::UnicodeString> out;
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state](size_t bound) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<size_t>((state >> 33) % bound);
    };
    while (out.size() < kNames) {
      std::u16string name = surnames[next(surnames.size())];
      name += given[next(givenCount)];
      name += given[next(givenCount)];
      out.emplace_back(name.data(), static_cast<int32_t>(name.size()));
    }
    return out;
  }();
  return names;
}

struct Library {
  qdtest::TempDir root;
  std::unique_ptr<qd::kyt::Environment> env;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory;
  std::unique_ptr<qd::kyt::Translator> revised;

  Library() {
    try {
      qdtest::WriteKoreanData(root.path());
      env.reset(qd::kyt::Environment::Get(false, root.path().c_str()));
      factory.reset(qd::kyt::TranslatorFactory::Create());
      revised.reset(factory->CreateTranslator(
          QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(286),
                         static_cast<QD_LanguageID_enum>(26),
                         static_cast<QD_Xlit_Scheme_enum>(1999)),
          QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(215),
                         static_cast<QD_LanguageID_enum>(26),
                         static_cast<QD_Xlit_Scheme_enum>(207))));
    } catch (const qd::kyt::TranslatorException& e) {
      std::fprintf(stderr, "translator: %s\n", e.message);
      std::exit(1);
    }
  }
};

Library& TheLibrary() {
  static Library library;
  return library;
}

void BM_LibraryRevisedRomanization(benchmark::State& state) {
  const qd::kyt::Translator& revised = *TheLibrary().revised;
  const std::vector<icu::UnicodeString>& names = Names();
  // NUL-terminated copies, as the interface takes them.
  std::vector<std::vector<unsigned short>> texts;
  for (const icu::UnicodeString& name : names) {
    texts.emplace_back(name.getBuffer(), name.getBuffer() + name.length());
    texts.back().push_back(0);
  }
  for (auto _ : state) {
    std::size_t units = 0;
    for (const auto& text : texts) {
      qd::kyt::TranslatorResult* result = nullptr;
      if (revised.TranslateName(text.data(), 0, 0, 1, &result) == 1) {
        for (const unsigned short* out = result->GetTranslatedName(); *out != 0; ++out) ++units;
        delete result;
      }
    }
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
}

void BM_IcuHangulLatin(benchmark::State& state) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> icu(
      icu::Transliterator::createInstance("Hangul-Latin", UTRANS_FORWARD, status));
  if (U_FAILURE(status)) {
    state.SkipWithError("ICU has no Hangul-Latin");
    return;
  }
  const std::vector<icu::UnicodeString>& names = Names();
  for (auto _ : state) {
    std::size_t units = 0;
    for (const icu::UnicodeString& name : names) {
      icu::UnicodeString text = name;
      icu->transliterate(text);
      units += static_cast<std::size_t>(text.length());
    }
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
}

BENCHMARK(BM_LibraryRevisedRomanization)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuHangulLatin)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
