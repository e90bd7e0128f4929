// Lookups per second through a lexicon network: ours (a lookup set over the
// network written from foma's output) against foma's own apply-up on the
// same network, in the same run, over the same words (every surface form of
// the lexicon and as many non-words).
//
// The lexicon is generated: a few thousand stems of random letters, each a
// noun (+N+Sg, +N+Pl with s) or a verb (+V, +V+Past with ed, +V+Prog with
// ing), compiled with foma at start-up (Debian package foma).
#include <benchmark/benchmark.h>
#include <fomalib.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "process_runner.h"
#include "qd_fst_lookup.h"
#include "sbn_writer.h"

namespace {

struct Fixture {
  std::string dir;
  std::vector<std::string> inputs;
  std::vector<qd_ustring> units;
  qd::fst::FstLookupSet set;
  struct fsm* foma = nullptr;

  Fixture() {
    char templ[] = "/tmp/qd-fst-bench-XXXXXX";
    dir = mkdtemp(templ);
    std::mt19937 rng(7);
    const std::string letters = "abcdefghiklmnoprstuvwy";
    std::set<std::string> stems;
    while (stems.size() < 3000) {
      std::string s;
      for (unsigned n = 3 + rng() % 6; n > 0; --n) s += letters[rng() % letters.size()];
      stems.insert(s);
    }
    std::string lexc = "Multichar_Symbols +N +V +Sg +Pl +Past +Prog\nLEXICON Root\n";
    std::size_t i = 0;
    for (const std::string& s : stems) {
      bool noun = i++ % 2 == 0;
      lexc += s + (noun ? " N ;\n" : " V ;\n");
      if (noun) {
        inputs.push_back(s);
        inputs.push_back(s + "s");
      } else {
        inputs.push_back(s + "ed");
        inputs.push_back(s + "ing");
      }
      inputs.push_back(s + "x"); // a non-word
    }
    lexc +=
        "LEXICON N\n+N+Sg:0 # ;\n+N+Pl:s # ;\nLEXICON V\n+V:0 # ;\n+V+Past:ed # ;\n+V+Prog:ing # "
        ";\n";
    write(dir + "/lex.lexc", lexc);
    qdtest::ProcessOptions options;
    options.package = "foma";
    qdtest::ProcessResult r = qdtest::RunProcess(
        {"foma", "-q", "-e", "read lexc " + dir + "/lex.lexc", "-e", "print sigma", "-e",
         "write att > " + dir + "/lex.att", "-e", "save stack " + dir + "/lex.foma", "-e", "quit"},
        {}, options);
    if (!r.ok()) {
      std::fprintf(stderr, "%s\n", r.failure.c_str());
      std::exit(1);
    }
    std::vector<std::string> sigma;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("Sigma:", 0) != 0) continue;
      std::istringstream symbols(line.substr(6));
      for (std::string s; symbols >> s;) sigma.push_back(s);
    }
    std::string att = read(dir + "/lex.att");
    write(dir + "/lex.sbn", qdtest::SbnBytes(qdtest::SbnFromAtt(att, sigma)));
    if (set.loadFromString(dir, "lex\n\nlex\n") != 1) std::exit(1);
    std::string path = dir + "/lex.foma";
    foma = fsm_read_binary_file(&path[0]);
    if (foma == nullptr) std::exit(1);
    for (const std::string& in : inputs) units.emplace_back(in.begin(), in.end());
  }

  static void write(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  static std::string read(const std::string& path) {
    std::string out;
    FILE* f = std::fopen(path.c_str(), "rb");
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
    std::fclose(f);
    return out;
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_FstLookup_Ours(benchmark::State& state) {
  Fixture& f = fixture();
  qd::fst::Lookup lookup(f.set.stacks, f.set.sharedData);
  qd::fst::LookupApplyResult result;
  std::size_t outputs = 0;
  for (auto _ : state) {
    for (const qd_ustring& in : f.units) {
      lookup.lookup(in, result);
      outputs += result.Count();
    }
  }
  benchmark::DoNotOptimize(outputs);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(f.units.size()));
}

void BM_FstLookup_Foma(benchmark::State& state) {
  Fixture& f = fixture();
  struct apply_handle* h = apply_init(f.foma);
  std::size_t outputs = 0;
  for (auto _ : state) {
    for (std::string& in : f.inputs) {
      for (char* r = apply_up(h, &in[0]); r != nullptr; r = apply_up(h, nullptr)) ++outputs;
    }
  }
  apply_clear(h);
  benchmark::DoNotOptimize(outputs);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(f.inputs.size()));
}

} // namespace

BENCHMARK(BM_FstLookup_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FstLookup_Foma)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
