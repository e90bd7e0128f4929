// Search throughput of the Aho-Corasick dictionary: a gazetteer of names
// built from syllables of several scripts, searched over a mixed-script
// text of 1 MiB units that contains some of them, with case, width and
// diacritic folding on. Beside it, for the smallest gazetteer, the plain
// way without the automaton: one std::u16string_view::find pass per pattern.
#include "qd_ac_dictionary.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Half the draws give a two-unit Latin syllable, a quarter one Cyrillic letter and a quarter one
// ideograph.
std::u16string Syllable(std::mt19937& rng) {
  static const char16_t* latin[] = {u"ka", u"Ri", u"mo", u"an", u"\u00e9l", u"st", u"or",
                                    u"in", u"Ma", u"ne", u"th", u"er",      u"al", u"is"};
  std::u16string s;
  switch (rng() % 4) {
  case 0:
  // The 14 must equal the number of entries in latin: a larger bound would read past the array.
  case 1: s = latin[rng() % 14]; break;
  // 0x0430 plus 0 to 31 gives U+0430 to U+044F, the lowercase Russian letters without U+0451.
  case 2: s += static_cast<char16_t>(0x0430 + rng() % 32); break;
  default: s += static_cast<char16_t>(0x4E00 + rng() % 500); break;
  }
  return s;
}

// The seed is fixed and names are drawn one after another, so a shorter list is a prefix of a
// longer one. The names in Text() therefore all occur in the gazetteers of 10,000 and 100,000, and
// the first 100 of them form the smallest. Duplicates are kept.
std::vector<std::u16string> Names(size_t n) {
  std::mt19937 rng(5);
  std::vector<std::u16string> names;
  for (size_t i = 0; i < n; ++i) {
    std::u16string name;
    // len is drawn once, in the initialiser, so a name has two to four syllables, or 2 to 8 units.
    for (unsigned k = 0, len = 2 + rng() % 3; k < len; ++k) name += Syllable(rng);
    names.push_back(name);
  }
  return names;
}

const std::u16string& Text() {
  static const std::u16string text = [] {
    std::mt19937 rng(9);
    const auto names = Names(1000);
    std::u16string t;
    // The size is tested before a word is added, so the text may pass 1,048,576 units by up to 8.
    while (t.size() < (1u << 20)) {
      if (rng() % 4 == 0)
        t += names[rng() % names.size()];
      else
        t += Syllable(rng);
      t += rng() % 3 ? u' ' : u'\u3000';
    }
    return t;
  }();
  return text;
}

void BM_ACSearch(benchmark::State& state) {
  QD_AC_Dictionary ac(AC_Options(true, true, true, true, false));
  auto names = Names(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < names.size(); ++i)
    ac.AddLexeme(0,
                 QD_Char16Buf(reinterpret_cast<unsigned short*>(names[i].data()),
                              static_cast<unsigned>(names[i].size())),
                 static_cast<unsigned>(i));
  // Runs after the last AddLexeme and before the first search, outside the timed loop, so building
  // the automaton is not in the rate.
  ac.PrepTree();
  // A copy, because Text() is const and the buffer type takes a pointer to mutable units.
  std::u16string text = Text();
  size_t matches = 0;
  for (auto _ : state) {
    // A new state for each pass, so every iteration searches the text from its start.
    AC_State s;
    ac.SearchInit(QD_Char16Buf(reinterpret_cast<unsigned short*>(text.data()),
                               static_cast<unsigned>(text.size())),
                  s);
    unsigned length, id, file, value;
    while (ac.SearchPatterns(s, length, id, file, value)) ++matches;
  }
  benchmark::DoNotOptimize(matches);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
  // matches adds up over all iterations, so the division gives the matches of one pass.
  state.counters["matches"] =
      benchmark::Counter(static_cast<double>(matches) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ACSearch)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One find pass per pattern, without normalisation.
void BM_FindPerPattern(benchmark::State& state) {
  const auto names = Names(static_cast<size_t>(state.range(0)));
  const std::u16string_view text = Text();
  size_t matches = 0;
  for (auto _ : state) {
    // The next find starts one unit after the last hit, so overlapping hits count: "kaka" in
    // "kakaka" is found at 0 and 2.
    for (const auto& name : names)
      for (size_t at = text.find(name); at != text.npos; at = text.find(name, at + 1)) ++matches;
  }
  benchmark::DoNotOptimize(matches);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}
// Each added name costs another scan of the whole text, so only the smallest size is run.
BENCHMARK(BM_FindPerPattern)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
