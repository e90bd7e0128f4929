// Pairs per second of the half-and-half combination of the Latin and
// Afghani-Latin matchers on 100,000 pairs of parsed Latin names, beside
// jellyfish's Jaro-Winkler on the same strings, timed by Python in the same
// run (python3-jellyfish). The names come from the person-name lists of
// python3-fake-factory (en_US, de_DE, fr_FR, es_ES, it_IT); each pair is a
// name and either another name or the same name with one letter changed.
// Jellyfish reads the two strings; BM_LatinCombinationFromStrings does the
// same job (parsing both names inside the timed loop), BM_LatinCombination
// matches names parsed beforehand.
#include "names/matchers/afghani_latin_name_matcher.h"
#include "names/matchers/latin_name_matcher.h"
#include "names/matchers/linear_combination.h"
#include "names/parsers/afghani_latin_name_parser.h"

#include "process_runner.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* kPython = R"(
import importlib, random, sys, time
import jellyfish
names = set()
for loc in ('en_US', 'de_DE', 'fr_FR', 'es_ES', 'it_IT'):
    p = importlib.import_module('faker.providers.person.' + loc).Provider
    firsts = [n for n in p.first_names if n]
    lasts = [n for n in p.last_names if n]
    for i in range(2000):
        names.add(firsts[i % len(firsts)] + ' ' + lasts[(i * 7) % len(lasts)])
names = sorted(n for n in names if all(ord(c) < 256 for c in n))
rng = random.Random(1)
pairs = []
for i in range(100000):
    a = rng.choice(names)
    if rng.random() < 0.5:
        b = rng.choice(names)
    else:
        k = rng.randrange(len(a))
        b = a[:k] + rng.choice('aeioukhs') + a[k + 1:]
    pairs.append((a, b))
jw = getattr(jellyfish, 'jaro_winkler_similarity', None) or jellyfish.jaro_winkler
start = time.perf_counter()
for a, b in pairs:
    jw(a, b)
elapsed = time.perf_counter() - start
out = sys.stdout.buffer
out.write(('%f\n' % (len(pairs) / elapsed)).encode())
for a, b in pairs:
    out.write((a + '\t' + b + '\n').encode('latin-1'))
)";

struct Corpus {
  double jellyfishPairsPerSecond = 0;
  std::vector<std::pair<std::unique_ptr<QDNM::Name>, std::unique_ptr<QDNM::Name>>> pairs;
  std::vector<std::pair<std::string, std::string>> texts; // the same pairs, unparsed
};

std::unique_ptr<QDNM::Name> Parse(QDNM::NameParserImpl& parser, const std::string& latin1) {
  qd_ustring text;
  for (unsigned char c : latin1) text += c;
  return std::unique_ptr<QDNM::Name>(parser.Parse(text, 0x10000));
}

const Corpus& GetCorpus() {
  static Corpus* corpus = [] {
    auto c = new Corpus();
    qdtest::ProcessOptions options;
    options.package = "python3-jellyfish' and 'python3-fake-factory";
    const qdtest::ProcessResult r =
        qdtest::RunProcess({"/usr/bin/python3", "-c", kPython}, {}, options);
    if (!r.ok()) {
      std::fprintf(stderr, "%s\n%s\n", r.failure.c_str(), r.errors.c_str());
      std::exit(1);
    }
    std::unique_ptr<QDNM::NameParserImpl> parser(
        QDNM::AfghaniLatinNameParser::Create(QD_LANGUAGE_ENGLISH));
    std::istringstream lines(r.output);
    std::string line;
    std::getline(lines, line);
    c->jellyfishPairsPerSecond = std::strtod(line.c_str(), nullptr);
    while (std::getline(lines, line)) {
      const std::size_t tab = line.find('\t');
      if (tab == std::string::npos) continue;
      c->texts.emplace_back(line.substr(0, tab), line.substr(tab + 1));
      c->pairs.emplace_back(Parse(*parser, c->texts.back().first),
                            Parse(*parser, c->texts.back().second));
    }
    return c;
  }();
  return *corpus;
}

void BM_LatinCombination(benchmark::State& state) {
  const Corpus& corpus = GetCorpus();
  QDNM::LinearCombinationOfNameMatchers matcher(
      {new QDNM::LatinNameMatcher(), QDNM::AfghaniLatinNameMatcher::Create()}, {0.5f, 0.5f});
  double sum = 0;
  for (auto _ : state) {
    for (const auto& pair : corpus.pairs) {
      double q = 0, r = 0;
      matcher.Match(*pair.first, *pair.second, q, r);
      sum += q + r;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * corpus.pairs.size()));
  state.counters["jellyfish_jw_pairs_per_s"] = corpus.jellyfishPairsPerSecond;
}
BENCHMARK(BM_LatinCombination)->Unit(benchmark::kMillisecond);

// The same job as jellyfish's: from the two strings, so each pair's two
// names are parsed inside the timed loop.
void BM_LatinCombinationFromStrings(benchmark::State& state) {
  const Corpus& corpus = GetCorpus();
  QDNM::LinearCombinationOfNameMatchers matcher(
      {new QDNM::LatinNameMatcher(), QDNM::AfghaniLatinNameMatcher::Create()}, {0.5f, 0.5f});
  std::unique_ptr<QDNM::NameParserImpl> parser(
      QDNM::AfghaniLatinNameParser::Create(QD_LANGUAGE_ENGLISH));
  double sum = 0;
  for (auto _ : state) {
    for (const auto& pair : corpus.texts) {
      const std::unique_ptr<QDNM::Name> a = Parse(*parser, pair.first);
      const std::unique_ptr<QDNM::Name> b = Parse(*parser, pair.second);
      double q = 0, r = 0;
      matcher.Match(*a, *b, q, r);
      sum += q + r;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * corpus.texts.size()));
  state.counters["jellyfish_jw_pairs_per_s"] = corpus.jellyfishPairsPerSecond;
}
BENCHMARK(BM_LatinCombinationFromStrings)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
