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

// How the two differ, by rule. ICU's Hangul-Latin writes the letters of
// each syllable, one Latin spelling per letter wherever it stands, all in
// one lower-case word; ours romanises a name as Revised Romanization does.
const std::vector<bench_names::KnownDifference>& Rules() {
  static const std::vector<bench_names::KnownDifference> rules = {
      {"ours writes the surname and the given name as two capitalised words, ICU one "
       "lower-case word",
       [](std::u16string& ours, std::u16string&) {
         std::u16string joined;
         for (char16_t c : ours)
           if (c != u' ') joined += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
         ours = joined;
       }},
      {"ICU puts a hyphen between syllables wherever the letters could be read across "
       "the boundary otherwise (seon-u, an-yeong), ours where Revised Romanization "
       "calls for one (Dong-u): hyphens left out on both sides",
       [](std::u16string& ours, std::u16string& peer) {
         for (std::u16string* s : {&ours, &peer}) {
           std::u16string joined;
           for (char16_t c : *s)
             if (c != u'-') joined += c;
           *s = joined;
         }
       }},
      {"ICU spells a final g, d, b and an initial l as the letter is (bag, lyu), ours "
       "by its sound (Bak, Ryu): k t p r read as g d b l on both sides",
       [](std::u16string& ours, std::u16string& peer) {
         for (std::u16string* s : {&ours, &peer})
           for (char16_t& c : *s)
             c = c == u'k' ? u'g' : c == u't' ? u'd' : c == u'p' ? u'b' : c == u'r' ? u'l' : c;
       }},
      {"ours writes the n that speech inserts between a final g and a following yeo, "
       "and the g then sounded ng (Sungnyeong); ICU the letters (sug-yeong): ngny read "
       "as gy",
       [](std::u16string& ours, std::u16string&) {
         for (std::size_t at; (at = ours.find(u"ngny")) != std::u16string::npos;)
           ours.replace(at, 4, u"gy");
       }},
  };
  return rules;
}

// Both sides' outputs compared once, before either is timed.
bool Compared(benchmark::State& state) {
  static const bench_names::OutputComparison comparison =
      bench_names::CompareOutputs(Names(), bench_names::TranslatedNames(TheTranslator(), Names()),
                                  bench_names::IcuOutputs("Hangul-Latin", Names()), Rules());
  return bench_names::Report(state, comparison);
}

void BM_LibraryRevisedRomanization(benchmark::State& state) {
  if (!Compared(state)) return;
  bench_names::RunTranslateName(state, TheTranslator(), Names());
}

void BM_IcuHangulLatin(benchmark::State& state) {
  if (!Compared(state)) return;
  bench_names::RunIcuTransliterator(state, "Hangul-Latin", Names());
}

BENCHMARK(BM_LibraryRevisedRomanization)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuHangulLatin)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
