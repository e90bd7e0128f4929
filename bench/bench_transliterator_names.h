// Pieces the name-transliteration benchmarks share: the deterministic
// choice that generates their names, the NUL-terminated UTF-16 copies the
// library's interfaces take, the run of an ICU transliterator over the
// same names that each one is measured against, and the comparison of the
// two sides' outputs, made before timing, that lists every difference by
// the rule that explains it.
#ifndef QD_BENCH_TRANSLITERATOR_NAMES_H
#define QD_BENCH_TRANSLITERATOR_NAMES_H

#include <benchmark/benchmark.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace bench_names {

// A linear congruential sequence from a fixed seed: every run generates
// the same names.
class NameDice {
 public:
  // A number below `bound` (which is above zero).
  std::size_t Below(std::size_t bound) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>((state_ >> 33) % bound);
  }

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// NUL-terminated UTF-16 copies of the names.
inline std::vector<std::vector<unsigned short>> NulTerminated(
    const std::vector<icu::UnicodeString>& names) {
  std::vector<std::vector<unsigned short>> texts;
  for (const icu::UnicodeString& name : names) {
    texts.emplace_back(name.getBuffer(), name.getBuffer() + name.length());
    texts.back().push_back(0);
  }
  return texts;
}

// Names per second through the ICU transliterator `id`; the benchmark is
// skipped with an error where ICU has no such transliterator.
inline void RunIcuTransliterator(benchmark::State& state, const char* id,
                                 const std::vector<icu::UnicodeString>& names) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> icu(
      icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
  if (U_FAILURE(status)) {
    state.SkipWithError((std::string("ICU has no ") + id).c_str());
    return;
  }
  for (auto _ : state) {
    std::size_t units = 0;
    for (const icu::UnicodeString& name : names) {
      icu::UnicodeString text = name;
      icu->transliterate(text);
      units += static_cast<std::size_t>(text.length());
    }
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(names.size()));
}

// ICU's transliteration of every name by `id`; empty where ICU has no
// such transliterator.
inline std::vector<std::u16string> IcuOutputs(const char* id,
                                              const std::vector<icu::UnicodeString>& names) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> icu(
      icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
  std::vector<std::u16string> out;
  if (U_FAILURE(status)) return out;
  for (const icu::UnicodeString& name : names) {
    icu::UnicodeString text = name;
    icu->transliterate(text);
    out.emplace_back(text.getBuffer(), static_cast<std::size_t>(text.length()));
  }
  return out;
}

// A difference between the two sides known by its rule: `align` rewrites
// both outputs so that what the rule makes differ is the same on both.
struct KnownDifference {
  const char* rule;
  void (*align)(std::u16string& ours, std::u16string& peer);
};

inline std::string Utf8(const std::u16string& s) {
  icu::UnicodeString u(s.data(), static_cast<int32_t>(s.size()));
  std::string out;
  u.toUTF8String(out);
  return out;
}

// The outputs compared name by name. Where they differ, the rules are
// applied in turn (each on the result of the ones before) until both
// agree, and the name is counted under every rule that changed either
// side; a difference the rules do not explain is listed on the error
// stream (the first ten). The rules and their counts are printed.
struct OutputComparison {
  std::size_t same = 0, unexplained = 0;
  bool complete = true; // both sides answered for every name
  std::vector<std::size_t> byRule;
};

inline OutputComparison CompareOutputs(const std::vector<icu::UnicodeString>& names,
                                       const std::vector<std::u16string>& ours,
                                       const std::vector<std::u16string>& peer,
                                       const std::vector<KnownDifference>& rules) {
  OutputComparison c;
  c.byRule.resize(rules.size());
  if (ours.size() != names.size() || peer.size() != names.size()) {
    c.complete = false;
    return c;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::u16string a = ours[i], b = peer[i];
    if (a == b) {
      ++c.same;
      continue;
    }
    std::vector<bool> used(rules.size());
    for (std::size_t r = 0; r < rules.size() && a != b; ++r) {
      const std::u16string a0 = a, b0 = b;
      rules[r].align(a, b);
      used[r] = a != a0 || b != b0;
    }
    if (a == b) {
      for (std::size_t r = 0; r < rules.size(); ++r)
        if (used[r]) ++c.byRule[r];
    } else if (++c.unexplained <= 10) {
      std::u16string name(names[i].getBuffer(), static_cast<std::size_t>(names[i].length()));
      std::fprintf(stderr, "unexplained: %s -> ours \"%s\", peer \"%s\"\n", Utf8(name).c_str(),
                   Utf8(ours[i]).c_str(), Utf8(peer[i]).c_str());
    }
  }
  std::fprintf(stderr, "outputs of %zu names: %zu the same\n", names.size(), c.same);
  for (std::size_t r = 0; r < rules.size(); ++r)
    std::fprintf(stderr, "  rule %zu, %zu names: %s\n", r + 1, c.byRule[r], rules[r].rule);
  std::fprintf(stderr, "  unexplained: %zu\n", c.unexplained);
  return c;
}

// The comparison's counters ("same", "rule 1", ..., "unexplained") on the
// row; false, with the row ended by an error, when a difference is
// unexplained or a side did not answer for every name.
inline bool Report(benchmark::State& state, const OutputComparison& c) {
  if (!c.complete) {
    state.SkipWithError("the two sides did not answer for every name");
    return false;
  }
  state.counters["same"] = static_cast<double>(c.same);
  for (std::size_t r = 0; r < c.byRule.size(); ++r)
    state.counters["rule " + std::to_string(r + 1)] = static_cast<double>(c.byRule[r]);
  state.counters["unexplained"] = static_cast<double>(c.unexplained);
  if (c.unexplained != 0) {
    state.SkipWithError("outputs differ where no known rule explains it");
    return false;
  }
  return true;
}

} // namespace bench_names

#endif
