// FindLongest throughput of the compact binary dictionary: a 200,000-word
// mixed-script dictionary segments a text made of its words, unknown words,
// spaces and punctuation, the way an analyzer scans its input (longest match
// at each position, else one unit on). A hash set probed at every length is
// measured beside it as a plain reference.
#include "qd_dictionary.h"
#include "qd_rook7_dictionary.h"

// The image is made by the test-only writer; nothing shipped links it.
#include "rook7_writer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Words built from syllables of a few scripts, so that prefixes are shared
// the way they are in real lexicons.
std::u16string Syllable(std::mt19937& rng, int script) {
  static const char16_t* latin[] = {u"ka", u"ri", u"mo", u"an", u"el", u"st", u"or",
                                    u"in", u"ma", u"ne", u"th", u"er", u"al", u"is",
                                    u"on", u"de", u"sa", u"lu", u"ve", u"ch"};
  std::u16string s;
  switch (script) {
  case 0: s = latin[rng() % 20]; break;
  case 1:
    s += static_cast<char16_t>(0x0430 + rng() % 32);
    s += static_cast<char16_t>(0x0430 + rng() % 6);
    break;
  case 2: s += static_cast<char16_t>(0x0627 + rng() % 26); break;
  case 3: s += static_cast<char16_t>(0x4E00 + rng() % 3000); break;
  case 4: s += static_cast<char16_t>(0x30A1 + rng() % 86); break;
  default: s += static_cast<char16_t>(0xAC00 + rng() % 2000); break;
  }
  return s;
}

std::u16string Word(std::mt19937& rng) {
  const int script = static_cast<int>(rng() % 6);
  const int n = 1 + static_cast<int>(rng() % (script == 3 ? 3 : 5));
  std::u16string w;
  for (int i = 0; i < n; ++i) w += Syllable(rng, script);
  return w;
}

struct Setup {
  std::vector<std::u16string> words;
  std::string image;
  std::u16string text;
  QD_Rook7Dictionary* dict = nullptr;
  std::unordered_set<std::u16string> set;
  size_t longest = 0;

  Setup() {
    std::mt19937 rng(2026);
    std::set<std::u16string> unique;
    while (unique.size() < 200000) unique.insert(Word(rng));
    words.assign(unique.begin(), unique.end());
    std::vector<qdtest::Rook7Entry> entries;
    for (size_t i = 0; i < words.size(); ++i) {
      entries.push_back({words[i], qdtest::Rook7Value32(static_cast<uint32_t>(i))});
      longest = std::max(longest, words[i].size());
    }
    qdtest::Rook7Writer writer;
    writer.AddEntryPoint("main", entries);
    image = writer.Build();
    // 1 MB of text: mostly known words, some unknown, separators between.
    while (text.size() < 500000) {
      text += rng() % 8 ? words[rng() % words.size()] : Word(rng);
      text += rng() % 5 ? u" " : u", ";
    }
    if (QD_Rook7Dictionary::Create(image.data(), image.size(), 40, 4, dict, "main") != 1)
      dict = nullptr;
    set.insert(words.begin(), words.end());
  }
  ~Setup() {
    if (dict) QD_Rook7Dictionary::Destroy(dict);
  }
};

const Setup& Data() {
  static const Setup setup;
  return setup;
}

void BM_Rook7FindLongest(benchmark::State& state) {
  const Setup& d = Data();
  if (!d.dict) {
    state.SkipWithError("dictionary did not open");
    return;
  }
  const auto* text = reinterpret_cast<const unsigned short*>(d.text.data());
  const unsigned n = static_cast<unsigned>(d.text.size());
  size_t found = 0, lookups = 0;
  for (auto _ : state) {
    for (unsigned i = 0; i < n;) {
      QD_Dictionary::WordInfo info;
      unsigned count = 0;
      ++lookups;
      if (d.dict->FindLongest(text + i, n - i, nullptr, &info, count, nullptr) && info.length) {
        i += info.length;
        ++found;
      } else {
        ++i;
      }
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * 2);
  state.counters["units/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate);
  state.counters["lookups/s"] =
      benchmark::Counter(static_cast<double>(lookups), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Rook7FindLongest)->Unit(benchmark::kMillisecond);

void BM_HashSetProbeEveryLength(benchmark::State& state) {
  const Setup& d = Data();
  const size_t n = d.text.size();
  size_t found = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < n;) {
      size_t best = 0;
      for (size_t len = 1; len <= d.longest && i + len <= n; ++len) {
        if (d.set.count(d.text.substr(i, len))) best = len;
      }
      if (best) {
        i += best;
        ++found;
      } else {
        ++i;
      }
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * 2);
  state.counters["units/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HashSetProbeEveryLength)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
