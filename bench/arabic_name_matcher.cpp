// Latin-against-Arabic matches per second of the Arabic matcher (Arabic,
// with both strategies, and Persian, spellings only) on parsed names and
// from the strings (both names parsed in the timed loop), beside the
// alternative one would build from public tools, in the same run: ICU's
// Arabic-Latin transliterator romanises the reference and the romanisation
// is compared with the query. The names are a first and a family name of
// python3-fake-factory's Arabic lists; each pair is a reference with its
// own ICU romanisation or with another name's.
//
// Before timing, the two sides' answers are compared pair by pair: ICU's
// is "the same name" where the romanisation equals the query, ours where
// both scores reach one half. A scorer and an exact comparison differ by
// their rules, and the counters count each kind: "both_same",
// "both_other", "ours_only" (ours reaches one half where the strings
// differ: a query that shares words with the reference, such as "jlal
// aldyn twfyq" against a "jlal aldyn" name, scores by the words it shares)
// and "icu_only" (the query is ICU's own romanisation but ours scores
// below one half: ICU writes unvowelled Arabic as bare consonants, ta
// marbuta as t and drops hamza and ain, and ours reads such skeletons as
// weak evidence). A few pairs of each disagreeing kind are printed.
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
  std::vector<std::u16string> references; // the Arabic texts
  std::vector<std::u16string> queries;    // the Latin texts of the pairs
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
                            QD_LanguageID_enum language, std::vector<std::u16string>* queries) {
  std::unique_ptr<QDNM::ArabicNameParser> arabic(QDNM::ArabicNameParser::Create(language));
  std::unique_ptr<QDNM::NameParserImpl> latin(QDNM::AfghaniLatinNameParser::Create(language));
  std::mt19937 rng(49);
  std::vector<Pair> pairs;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::size_t q = i % 2 == 0 ? i : rng() % names.size();
    if (queries != nullptr) queries->push_back(romanised[q]);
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
    c->arabic = MakePairs(c->references, romanised, QD_LANGUAGE_ARABIC, &c->queries);
    c->persian = MakePairs(c->references, romanised, QD_LANGUAGE_PERSIAN, nullptr);
    return c;
  }();
  return *corpus;
}

std::string Utf8(const std::u16string& s) {
  std::string out;
  icu::UnicodeString(s.data(), static_cast<int32_t>(s.size())).toUTF8String(out);
  return out;
}

struct Agreement {
  int bothSame = 0, bothOther = 0, oursOnly = 0, icuOnly = 0;
};

// The Arabic matcher's answers against ICU's on every pair, once.
const Agreement& Compared() {
  static const Agreement agreement = [] {
    const Corpus& c = GetCorpus();
    auto romaniser = Romaniser();
    QDNM::ArabicNameMatcher matcher(QD_LANGUAGE_ARABIC);
    Agreement a;
    int shown[2] = {0, 0};
    for (std::size_t i = 0; i < c.arabic.size(); ++i) {
      double q = 0, r = 0;
      matcher.Match(*c.arabic[i].query, *c.arabic[i].reference, q, r);
      const bool ours = q >= 0.5 && r >= 0.5;
      const bool icu = Apply(*romaniser, c.references[i]) == c.queries[i];
      if (ours == icu) {
        ++(ours ? a.bothSame : a.bothOther);
        continue;
      }
      ++(ours ? a.oursOnly : a.icuOnly);
      if (shown[ours]++ < 4)
        std::fprintf(stderr, "%s: %s against %s scores %.2f and %.2f\n",
                     ours ? "ours only" : "ICU only", Utf8(c.queries[i]).c_str(),
                     Utf8(c.references[i]).c_str(), q, r);
    }
    return a;
  }();
  return agreement;
}

void Count(benchmark::State& state, std::size_t pairs) {
  const Agreement& a = Compared();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pairs));
  state.counters["both_same"] = a.bothSame;
  state.counters["both_other"] = a.bothOther;
  state.counters["ours_only"] = a.oursOnly;
  state.counters["icu_only"] = a.icuOnly;
}

void Run(benchmark::State& state, const std::vector<Pair>& pairs, QD_LanguageID_enum language) {
  Compared();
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
  Count(state, pairs.size());
}

void BM_ArabicMatcherArabic(benchmark::State& state) {
  Run(state, GetCorpus().arabic, QD_LANGUAGE_ARABIC);
}
BENCHMARK(BM_ArabicMatcherArabic)->Unit(benchmark::kMillisecond);

void BM_ArabicMatcherPersian(benchmark::State& state) {
  Run(state, GetCorpus().persian, QD_LANGUAGE_PERSIAN);
}
BENCHMARK(BM_ArabicMatcherPersian)->Unit(benchmark::kMillisecond);

// The Arabic matcher from the strings, as ICU's row takes them: both
// names parsed for every pair.
void BM_ArabicMatcherArabicFromStrings(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  Compared();
  std::unique_ptr<QDNM::ArabicNameParser> arabic(
      QDNM::ArabicNameParser::Create(QD_LANGUAGE_ARABIC));
  std::unique_ptr<QDNM::NameParserImpl> latin(
      QDNM::AfghaniLatinNameParser::Create(QD_LANGUAGE_ARABIC));
  QDNM::ArabicNameMatcher matcher(QD_LANGUAGE_ARABIC);
  std::vector<qd_ustring> queries, references;
  for (std::size_t i = 0; i < c.references.size(); ++i) {
    queries.push_back(U(c.queries[i]));
    references.push_back(U(c.references[i]));
  }
  double sum = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < queries.size(); ++i) {
      std::unique_ptr<QDNM::Name> query(latin->Parse(queries[i], 0x10000));
      std::unique_ptr<QDNM::Name> reference(arabic->Parse(references[i], 0x10000));
      double q = 0, r = 0;
      matcher.Match(*query, *reference, q, r);
      sum += q + r;
    }
  }
  benchmark::DoNotOptimize(sum);
  Count(state, queries.size());
}
BENCHMARK(BM_ArabicMatcherArabicFromStrings)->Unit(benchmark::kMillisecond);

// The alternative from public tools: ICU romanises the reference and the
// romanisation is compared with the query, for every pair.
void BM_IcuArabicLatin(benchmark::State& state) {
  const Corpus& corpus = GetCorpus();
  Compared();
  auto romaniser = Romaniser();
  std::size_t same = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < corpus.references.size(); ++i) {
      const std::u16string& r = corpus.references[i];
      icu::UnicodeString u(r.data(), static_cast<int32_t>(r.size()));
      romaniser->transliterate(u);
      const std::u16string& q = corpus.queries[i];
      same += u == icu::UnicodeString(false, q.data(), static_cast<int32_t>(q.size()));
    }
  }
  benchmark::DoNotOptimize(same);
  Count(state, corpus.references.size());
}
BENCHMARK(BM_IcuArabicLatin)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
