// The search with back references and its work budget: small searches that
// backtrack (each must be answered, as Python's `re` answers them), runaway
// searches that the budget must end (REG_ESPACE) soon, and the compile time
// of long chains of capturing groups. Each search row reports its answer
// (counter rc: 0 REG_OKAY, 1 REG_NOMATCH, 12 REG_ESPACE) and the work the
// search counted against its budget, both with the record's kept automata
// (the same record called again) and from a record compiled afresh for each
// call (compile time not counted).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qd_regex.h"
#include "qd_regexec.h"
#include "regex/executor.h"

namespace {

std::u16string repeated(const std::u16string& piece, int n) {
  std::u16string out;
  for (int i = 0; i < n; i++) out += piece;
  return out;
}

struct Search {
  const char* name;
  std::u16string pattern;
  std::u16string text;
};

const std::vector<Search>& searches() {
  static const std::vector<Search> list = [] {
    std::vector<Search> s;
    const std::u16string a = u"a";
    s.push_back({"double_then_b_200", u"(a+)\\1b", repeated(a, 199) + u"b"});
    s.push_back({"double_then_b_100", u"(a+)\\1b", repeated(a, 99) + u"b"});
    s.push_back({"doubles_then_b_30", u"((a+)\\2)+b", repeated(a, 29) + u"b"});
    s.push_back({"triple_then_b_300", u"(a+)\\1\\1b", repeated(a, 299) + u"b"});
    s.push_back({"word_twice_then_c_305", u"(\\w+)\\1c", repeated(u"ab", 152) + u"c"});
    s.push_back({"word_twice_then_c_305_none", u"(\\w+)\\1c", repeated(u"ab", 152) + u"x"});
    s.push_back({"word_twice_then_c_305_a", u"(\\w+)\\1c", repeated(a, 304) + u"c"});
    s.push_back({"triple_then_b_4000", u"(a+)\\1\\1b", repeated(a, 3999) + u"b"});
    s.push_back({"pairs_2000_on_4000", repeated(u"(a)\\1", 2000), repeated(a, 4000)});
    s.push_back({"pairs_500_on_1000", repeated(u"(a)\\1", 500), repeated(a, 1000)});
    s.push_back({"doubles_then_b_400", u"((a+)\\2)+b", repeated(a, 400)});
    s.push_back({"star_then_ref_4000", u"(a*)*\\1b", repeated(a, 4000)});
    return s;
  }();
  return list;
}

struct Compiled {
  regex_t re{};
  int rc;
  explicit Compiled(const std::u16string& p)
      : rc(qd_regcomp(&re, reinterpret_cast<const unsigned short*>(p.data()), p.size(), REG_ARE)) {}
  ~Compiled() {
    if (rc == REG_OKAY) qd_regfree(&re);
  }
};

int run(const regex_t& re, const std::u16string& text) {
  std::vector<regmatch_t> slots(re.re_nsub + 1);
  return qd_regexec(&re, reinterpret_cast<const unsigned short*>(text.data()), text.size(), nullptr,
                    slots.size(), slots.data(), 0);
}

void BM_BackrefSearchKept(benchmark::State& state) {
  const Search& s = searches()[static_cast<size_t>(state.range(0))];
  state.SetLabel(s.name);
  Compiled c(s.pattern);
  if (c.rc != REG_OKAY) {
    state.SkipWithError("does not compile");
    return;
  }
  int rc = 0;
  for (auto _ : state) benchmark::DoNotOptimize(rc = run(c.re, s.text));
  state.counters["rc"] = rc;
  state.counters["work"] = static_cast<double>(qd::kyt::internal::lastsearchwork());
  state.counters["states"] = c.re.re_prog->tree->cnfa.nstates;
}

void BM_BackrefSearchFresh(benchmark::State& state) {
  const Search& s = searches()[static_cast<size_t>(state.range(0))];
  state.SetLabel(s.name);
  int rc = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* c = new Compiled(s.pattern);
    state.ResumeTiming();
    benchmark::DoNotOptimize(rc = run(c->re, s.text));
    state.PauseTiming();
    delete c;
    state.ResumeTiming();
  }
  state.counters["rc"] = rc;
  state.counters["work"] = static_cast<double>(qd::kyt::internal::lastsearchwork());
}

void all_searches(benchmark::internal::Benchmark* b) {
  for (size_t i = 0; i < searches().size(); i++) b->Arg(static_cast<int64_t>(i));
}

// Compile time of `(a)\1` written n times: it should grow linearly in n.
void BM_CompilePairs(benchmark::State& state) {
  const std::u16string p = repeated(u"(a)\\1", static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Compiled c(p);
    benchmark::DoNotOptimize(c.rc);
  }
  state.counters["groups_per_second"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_BackrefSearchKept)->Apply(all_searches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackrefSearchFresh)->Apply(all_searches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompilePairs)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
