// Compile time of regular expressions like the translators': character
// classes over Arabic and CJK ranges, and alternations of a few hundred
// words, with ICU's regular-expression compiler on the same patterns as the
// public peer. Long chains and deep nestings of groups, each at two sizes,
// show how compile time grows with the pattern (it should grow linearly:
// most tree nodes' automata are built on their first use, not here).
#include <benchmark/benchmark.h>
#include <unicode/uregex.h>
#include <unicode/utypes.h>

#include <random>
#include <string>
#include <vector>

#include "qd_regex.h"

namespace {

struct Pattern {
  const char* name;
  std::u16string ours;
  std::u16string icu; // the same pattern in ICU's syntax
};

// Deterministic pseudo-words of 4 to 9 letters from `first`..`last`.
std::vector<std::u16string> words(int count, char16_t first, char16_t last, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> length(4, 9);
  std::uniform_int_distribution<int> letter(first, last);
  std::vector<std::u16string> out;
  for (int i = 0; i < count; i++) {
    std::u16string w;
    for (int n = length(rng); n > 0; n--) w += static_cast<char16_t>(letter(rng));
    out.push_back(w);
  }
  return out;
}

std::u16string alternation(const std::vector<std::u16string>& list) {
  std::u16string p = u"^(?:";
  for (size_t i = 0; i < list.size(); i++) {
    if (i != 0) p += u'|';
    p += list[i];
  }
  return p + u")$";
}

std::u16string repeated(const std::u16string& unit, int count) {
  std::u16string p;
  for (int i = 0; i < count; i++) p += unit;
  return p;
}

// `depth` groups opened by `open`, each holding the next, around one letter.
std::u16string nested(const std::u16string& open, int depth) {
  return repeated(open, depth) + u"a" + repeated(u")", depth);
}

const std::vector<Pattern>& patterns() {
  static const std::vector<Pattern> list = [] {
    std::vector<Pattern> p;
    p.push_back({"arabic_class", u"^[\u0621-\u063a\u0641-\u064a\u064b-\u0652]+$",
                 u"^[\u0621-\u063a\u0641-\u064a\u064b-\u0652]+$"});
    p.push_back({"arabic_blocks",
                 u"[\u0600-\u06ff\u0750-\u077f\ufb50-\ufdff\ufe70-\ufeff]+(\\s[\u0600-\u06ff]+)*",
                 u"[\u0600-\u06ff\u0750-\u077f\ufb50-\ufdff\ufe70-\ufeff]+(\\s[\u0600-\u06ff]+)*"});
    p.push_back({"cjk_class", u"^[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]{1,4}$",
                 u"^[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]{1,4}$"});
    p.push_back({"han_property", u"^[[:Han:]]+$", u"^\\p{Han}+$"});
    std::u16string latin = alternation(words(300, u'a', u'z', 1));
    p.push_back({"latin_words_300", latin, latin});
    std::u16string arabic = alternation(words(300, u'\u0621', u'\u064a', 2));
    p.push_back({"arabic_words_300", arabic, arabic});
    std::u16string prefixes = u"(?i)^(abd|abu|al|el|ul|bin|ibn|ben|bint)[-\\s]?(\\w+)$";
    p.push_back({"name_prefixes", prefixes, prefixes});
    for (int n : {500, 2000}) {
      std::u16string chain = repeated(u"(a)", n);
      p.push_back({n == 500 ? "capture_chain_500" : "capture_chain_2000", chain, chain});
    }
    for (int n : {1000, 2000}) {
      std::u16string pairs = repeated(u"(a)\\1", n);
      p.push_back({n == 1000 ? "backref_chain_1000" : "backref_chain_2000", pairs, pairs});
    }
    for (int n : {250, 1000}) {
      std::u16string captures = nested(u"(", n);
      p.push_back({n == 250 ? "nested_captures_250" : "nested_captures_1000", captures, captures});
      std::u16string groups = nested(u"(?:", n);
      p.push_back({n == 250 ? "nested_groups_250" : "nested_groups_1000", groups, groups});
    }
    return p;
  }();
  return list;
}

void BM_qd_regcomp(benchmark::State& state) {
  const Pattern& p = patterns()[size_t(state.range(0))];
  state.SetLabel(p.name);
  std::vector<unsigned short> units(p.ours.begin(), p.ours.end());
  for (auto _ : state) {
    regex_t re{};
    int err = qd_regcomp(&re, units.data(), units.size(), REG_ARE);
    if (err != 0) {
      state.SkipWithError("qd_regcomp failed");
      break;
    }
    benchmark::DoNotOptimize(re.re_prog);
    qd_regfree(&re);
  }
}

void BM_icu_uregex_open(benchmark::State& state) {
  const Pattern& p = patterns()[size_t(state.range(0))];
  state.SetLabel(p.name);
  for (auto _ : state) {
    UErrorCode status = U_ZERO_ERROR;
    URegularExpression* re = uregex_open(reinterpret_cast<const UChar*>(p.icu.data()),
                                         int32_t(p.icu.size()), 0, nullptr, &status);
    if (U_FAILURE(status)) {
      state.SkipWithError(u_errorName(status)); // ICU fails on the deep nestings
      break;
    }
    benchmark::DoNotOptimize(re);
    uregex_close(re);
  }
}

void all_patterns(benchmark::internal::Benchmark* b) {
  for (size_t i = 0; i < patterns().size(); i++) b->Arg(int64_t(i));
}

BENCHMARK(BM_qd_regcomp)->Apply(all_patterns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_icu_uregex_open)->Apply(all_patterns)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
