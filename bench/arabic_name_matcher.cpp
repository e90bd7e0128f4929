// Latin-against-Arabic matches per second of the Arabic matcher (Arabic,
// with both strategies, and Persian, spellings only) on parsed names,
// beside ICU's Arabic-Latin transliterator romanising the same Arabic
// references, the first step of the alternative one would build from
// public tools, in the same run. The names are a first and a family name
// of python3-fake-factory's Arabic lists; each pair is a reference with its
// own ICU romanisation or with another name's.
#include "names/matchers/arabic_name_matcher.h"
#include "names/parsers/afghani_latin_name_parser.h"
#include "names/parsers/arabic_name_parser.h"

#include "bench_faker_names.h"

#include <benchmark/benchmark.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kPairs = 20000;

struct Pair {
  std::unique_ptr<QDNM::Name> query, reference;
};

struct Corpus {
  std::vector<std::u16string> references; // the Arabic texts, for ICU
  std::vector<Pair> arabic, persian;
};

std::unique_ptr<icu::Transliterator> Romaniser() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
      icu::UnicodeString::fromUTF8(
          "Arabic-Latin; NFD; [:Nonspacing Mark:] Remove; [:Modifier_Letter:] Remove; NFC"),
      UTRANS_FORWARD, status));
  if (U_FAILURE(status)) {
    std::fprintf(stderr, "ICU has no Arabic-Latin transliterator: %s\n", u_errorName(status));
    std::exit(1);
  }
  return t;
}

qd_ustring U(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }

std::u16string Apply(icu::Transliterator& t, const std::u16string& s) {
  icu::UnicodeString u(s.data(), static_cast<int32_t>(s.size()));
  t.transliterate(u);
  return std::u16string(u.getBuffer(), static_cast<std::size_t>(u.length()));
}

std::vector<std::u16string> Entries() {
  return bench_names::FakerProgramNames(qdtest::FakerNamesProgram({"ar_AA", "ar_SA", "ar_PS"}));
}

std::vector<Pair> MakePairs(const std::vector<std::u16string>& names,
                            const std::vector<std::u16string>& romanised,
                            QD_LanguageID_enum language) {
  std::unique_ptr<QDNM::ArabicNameParser> arabic(QDNM::ArabicNameParser::Create(language));
  std::unique_ptr<QDNM::NameParserImpl> latin(QDNM::AfghaniLatinNameParser::Create(language));
  std::mt19937 rng(49);
  std::vector<Pair> pairs;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::size_t q = i % 2 == 0 ? i : rng() % names.size();
    pairs.push_back({std::unique_ptr<QDNM::Name>(latin->Parse(U(romanised[q]), 0x10000)),
                     std::unique_ptr<QDNM::Name>(arabic->Parse(U(names[i]), 0x10000))});
  }
  return pairs;
}

const Corpus& GetCorpus() {
  static Corpus* corpus = [] {
    auto c = new Corpus();
    const std::vector<std::u16string> entries = Entries();
    if (entries.size() < 2) {
      std::fprintf(stderr, "too few faker Arabic names\n");
      std::exit(1);
    }
    std::mt19937 rng(1);
    for (int i = 0; i < kPairs; ++i) {
      c->references.push_back(entries[rng() % entries.size()] + u" " +
                              entries[rng() % entries.size()]);
    }
    auto romaniser = Romaniser();
    std::vector<std::u16string> romanised;
    for (const auto& r : c->references) romanised.push_back(Apply(*romaniser, r));
    c->arabic = MakePairs(c->references, romanised, QD_LANGUAGE_ARABIC);
    c->persian = MakePairs(c->references, romanised, QD_LANGUAGE_PERSIAN);
    return c;
  }();
  return *corpus;
}

void Run(benchmark::State& state, const std::vector<Pair>& pairs, QD_LanguageID_enum language) {
  QDNM::ArabicNameMatcher matcher(language);
  double sum = 0;
  for (auto _ : state) {
    for (const Pair& p : pairs) {
      double q = 0, r = 0;
      matcher.Match(*p.query, *p.reference, q, r);
      sum += q + r;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pairs.size()));
}

void BM_ArabicMatcherArabic(benchmark::State& state) {
  Run(state, GetCorpus().arabic, QD_LANGUAGE_ARABIC);
}
BENCHMARK(BM_ArabicMatcherArabic)->Unit(benchmark::kMillisecond);

void BM_ArabicMatcherPersian(benchmark::State& state) {
  Run(state, GetCorpus().persian, QD_LANGUAGE_PERSIAN);
}
BENCHMARK(BM_ArabicMatcherPersian)->Unit(benchmark::kMillisecond);

// ICU romanising each reference once per pair.
void BM_IcuArabicLatin(benchmark::State& state) {
  const Corpus& corpus = GetCorpus();
  auto romaniser = Romaniser();
  std::size_t units = 0;
  for (auto _ : state) {
    for (const auto& r : corpus.references) {
      icu::UnicodeString u(r.data(), static_cast<int32_t>(r.size()));
      romaniser->transliterate(u);
      units += static_cast<std::size_t>(u.length());
    }
  }
  benchmark::DoNotOptimize(units);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * corpus.references.size()));
}
BENCHMARK(BM_IcuArabicLatin)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
