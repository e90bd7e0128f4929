// N-best transliteration decoding: tokens per second and the peak memory of
// one decode, on a generated model of realistic size (60 clouds of five
// states, 26 observations, 20,000 names of up to eight clouds; every cloud
// emits), at the
// (threshold, queue limit) settings the name translators choose, with the
// garbage model. Tokens are emitted by the model itself along a name's
// clouds, so most of them decode to names. A second benchmark decodes ever
// longer tokens at the widest setting: the peak stays bounded by the
// queue limit, not by the token's length.
//
// Peak memory is what the decode allocates above what was live before it,
// counted by the replaced global allocation functions below.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "hmm/hmm_model.h"
#include "hmm/hmm_tree_decoder.h"
// The model is made by the test-only writer; nothing shipped links it.
#include "hmm_model_writer.h"
#include "temp_dir.h"

namespace {

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void Count(long long delta) {
  const long long now = g_live += delta;
  long long peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {}
}

} // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  Count(static_cast<long long>(malloc_usable_size(p)));
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  Count(-static_cast<long long>(malloc_usable_size(p)));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

struct Fixture {
  Fixture() {
    qdtest::RandomHmmOptions o;
    o.clouds = 60;
    o.states = 5;
    o.observations = 26;
    o.names = 20000;
    o.max_name_length = 8;
    o.seed = 2026;
    o.skips = false; // clouds that emit nothing are the exception in real models
    def = qdtest::RandomHmmModel(o);
    files = qdtest::WriteHmmModel(def, dir.path());
    model = std::make_unique<qd::kyt::hmm::HMM>(files.description.c_str(),
                                                files.data_directory.c_str());
    model->loadNamelists();
  }

  // A token emitted along random names of at most four clouds (as many as
  // make it `minimum` units long): each cloud walks its topology by its
  // transition probabilities, leaving out the self-loops (one unit per
  // emitting state, as names are short), emitting by its emission
  // probabilities.
  qd_ustring Emit(std::mt19937& rng, size_t minimum) const {
    const std::vector<uint16_t> symbols = def.ObservationSymbols();
    std::uniform_real_distribution<double> unit(0, 1);
    auto pick = [&](const std::vector<std::pair<size_t, double>>& choices) {
      double r = unit(rng), sum = 0;
      for (const auto& c : choices) {
        sum += c.second;
        if (r < sum) return c.first;
      }
      return choices.back().first;
    };
    qd_ustring token;
    while (token.size() < minimum) {
      const qdtest::HmmNameDef& name = def.names[rng() % def.names.size()];
      if (name.clouds.size() > 4) continue;
      for (size_t g : name.clouds) {
        const auto& block = def.topologies[0];
        const size_t exit = block.size();
        for (size_t s = 0; s != exit;) {
          std::vector<std::pair<size_t, double>> next;
          double sum = 0;
          for (size_t i = 1; i < block[s].size(); ++i) {
            if (block[s][i] == s) continue;
            next.push_back({block[s][i], def.transitions.at({g, s, block[s][i]})});
            sum += next.back().second;
          }
          for (auto& n : next) n.second /= sum;
          s = pick(next);
          if (s == exit) break;
          std::vector<std::pair<size_t, double>> out;
          for (uint16_t u : symbols) out.push_back({u, def.emissions.at({g, s, u})});
          token.push_back(static_cast<unsigned short>(pick(out)));
        }
      }
    }
    return token;
  }

  qdtest::TempDir dir;
  qdtest::HmmModelDef def;
  qdtest::HmmModelFiles files;
  std::unique_ptr<qd::kyt::hmm::HMM> model;
};

const Fixture& TheFixture() {
  static const Fixture fixture;
  return fixture;
}

void Decode(benchmark::State& state, double threshold, size_t queueLimit, size_t minimumLength) {
  const Fixture& f = TheFixture();
  std::mt19937 rng(7);
  std::vector<qd_ustring> tokens;
  size_t units = 0;
  for (int i = 0; i < 200; ++i) {
    tokens.push_back(f.Emit(rng, minimumLength));
    units += tokens.back().size();
  }
  qd::kyt::hmm::HMMTreeDecoder decoder(f.model.get(), true, true);
  decoder.threshold = threshold;
  decoder.queueLimit = queueLimit;
  size_t decoded = 0, found = 0;
  long long peak = 0;
  for (auto _ : state) {
    const qd_ustring& token = tokens[decoded % tokens.size()];
    const long long before = g_live.load();
    g_peak = before;
    const auto results = decoder.decodeN(token, 5, 0.0);
    peak = std::max(peak, g_peak.load() - before);
    found += results.size() > 1;
    benchmark::DoNotOptimize(results.data());
    ++decoded;
  }
  state.counters["tokens/s"] =
      benchmark::Counter(static_cast<double>(decoded), benchmark::Counter::kIsRate);
  state.counters["units/token"] = static_cast<double>(units) / tokens.size();
  state.counters["peak_KiB"] = static_cast<double>(peak) / 1024.0;
  state.counters["names_found"] = static_cast<double>(found) / static_cast<double>(decoded);
}

// The translators' settings: (0.001, 3000) and (0.0001, 3000) by default,
// (0.1, 1000), (0.00001, 10000) and (0.0000001, 20000).
void BM_DecodeToken(benchmark::State& state) {
  static const struct {
    double threshold;
    size_t limit;
  } settings[] = {{0.001, 3000}, {0.0001, 3000}, {0.1, 1000}, {0.00001, 10000}, {0.0000001, 20000}};
  const auto& s = settings[state.range(0)];
  state.SetLabel("threshold " + std::to_string(s.threshold) + " limit " + std::to_string(s.limit));
  Decode(state, s.threshold, s.limit, 1);
}
BENCHMARK(BM_DecodeToken)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_DecodeLongToken(benchmark::State& state) {
  state.SetLabel("minimum length " + std::to_string(state.range(0)));
  Decode(state, 0.0000001, 20000, static_cast<size_t>(state.range(0)));
}
BENCHMARK(BM_DecodeLongToken)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
