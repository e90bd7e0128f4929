// Korean names into Latin by Revised Romanization: names per second through
// the public TranslateName (Hangul Korean to Latin, scheme moct), against
// ICU's Hangul-Latin transliterator in the same run, on the same 200,000
// generated names (a popular surname and a two-syllable given name, written
// together as Korean names are). The library splits the surname off with
// its surname dictionary, which the run writes under a temporary root with
// the rest of the Korean data.
#include <benchmark/benchmark.h>
#include <unicode/unistr.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bench_kyt_translator.h"
#include "korean_data_writer.h"

namespace {

constexpr std::size_t kNames = 200000;

const std::vector<icu::UnicodeString>& Names() {
  static const std::vector<icu::UnicodeString> names = [] {
    const std::vector<std::u16string> surnames = qdtest::KoreanSurnames();
    const char16_t given[] =
        u"서연민준지우하은도윤수아예준시우주원하준지호건우현우선영미숙정희"
        u"영수성호상철동현경민재훈혜진은지유나태희승민";
    const size_t givenCount = sizeof given / sizeof given[0] - 1;
    std::vector<icu::UnicodeString> out;
    bench_names::NameDice dice;
    auto next = [&dice](std::size_t bound) { return dice.Below(bound); };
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

const qd::kyt::Translator& TheTranslator() {
  static const bench_names::TranslatorRig rig(
      QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(286), static_cast<QD_LanguageID_enum>(26),
                     static_cast<QD_Xlit_Scheme_enum>(1999)),
      QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(215), static_cast<QD_LanguageID_enum>(26),
                     static_cast<QD_Xlit_Scheme_enum>(207)),
      qdtest::WriteKoreanData);
  return rig.translator();
}

void BM_LibraryRevisedRomanization(benchmark::State& state) {
  bench_names::RunTranslateName(state, TheTranslator(), Names());
}

void BM_IcuHangulLatin(benchmark::State& state) {
  bench_names::RunIcuTransliterator(state, "Hangul-Latin", Names());
}

BENCHMARK(BM_LibraryRevisedRomanization)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuHangulLatin)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
