// Sort keys for, and comparisons of, 100,000 names in Latin with
// diacritics, Cyrillic, Greek and kana, and the sorting of 20,000 of them
// by direct comparison: the library's collation over the data built from
// DUCET and, in the same run, ICU's root collator at the same settings
// (three levels, non-ignorable, normalization on). Keys are written into a
// caller's buffer on both sides (the library's owning keys in a row of
// their own); before timing, both sides must order the sorted names alike,
// and the rows report the mean key length of each side.
#include <benchmark/benchmark.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "collation.h"

namespace {

constexpr std::size_t kNames = 100000;

// The list is built on the first call and kept in a function-local static, so later calls return
// the same strings and every row works on one data set.
const std::vector<std::u32string>& Names() {
  static const std::vector<std::u32string> names = [] {
    const std::u32string alphabet =
        U"abcdefghijklmnoprstuvyzABCDEMNOPRS\u00E9\u00E8\u00F4\u00F6\u00FC\u00F1\u00E7\u0142"
        U"\u0430\u0431\u0432\u0436\u0451\u0438\u043A\u043D\u043E\u044F\u041C"
        U"\u03B1\u03B2\u03B3\u03B5\u03BA\u03BF\u03C3\u03C2\u03AC"
        U"\u3042\u304B\u3055\u305F\u30A2\u30AB\u30B5\u30BF\u30FC -'";
    // A fixed seed, with plain remainders instead of a library distribution, gives the same names
    // in each run, so timings can be compared between runs.
    std::mt19937 random(7);
    std::vector<std::u32string> out(kNames);
    for (auto& n : out) {
      // The remainder is 0 to 11, so a name has 4 to 15 characters; a remainder of 5, for example,
      // gives 9.
      int length = 4 + static_cast<int>(random() % 12);
      for (int i = 0; i < length; ++i) n += alphabet[random() % alphabet.size()];
    }
    return out;
  }();
  return names;
}

const std::vector<std::u16string>& Names16() {
  static const std::vector<std::u16string> names = [] {
    std::vector<std::u16string> out;
    // Each code point is narrowed to a single 16-bit unit. A character above U+FFFF added to the
    // alphabet would be cut short here, as it needs a surrogate pair.
    for (const auto& n : Names()) out.emplace_back(n.begin(), n.end()); // all in the BMP
    return out;
  }();
  return names;
}

const CollationSequence& Sequence() {
  static const CollationSequence sequence(QD_COLLATION_DIR "/ducet_le.vmt");
  return sequence;
}

// One collator, opened on first use and kept until the process ends, serves both the agreement
// check and the timed ICU rows, so what is checked is what is measured.
UCollator* Icu() {
  static UCollator* collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("", &status);
    ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(c, UCOL_STRENGTH, UCOL_TERTIARY, &status);
    return c;
  }();
  return collator;
}

// Must not exceed kNames, because the sorts copy this many names from the start of the list by
// iterator arithmetic.
constexpr std::size_t kSorted = 20000;

// Views the string as the library's unit type without copying. The pointer holds only while the
// string lives unchanged; c_str() supplies the closing zero, which matters because Compare is
// given no length.
const unsigned short* Ours(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.c_str());
}

// Only a negative result counts as less, so equal names are not less either way round, as the
// standard sorts require.
bool OursLess(const std::u16string& a, const std::u16string& b) {
  return CollationAlgorithm::Compare(Sequence(), Ours(a), Ours(b)) < 0;
}

bool IcuLess(const std::u16string& a, const std::u16string& b) {
  return ucol_strcoll(Icu(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                      static_cast<int32_t>(b.size())) == UCOL_LESS;
}

// Both sides sort the first names; their orders must agree (names that
// compare equal on one side may stand in either order).
void CheckAgreement() {
  std::vector<std::u16string> ours(Names16().begin(), Names16().begin() + kSorted);
  std::vector<std::u16string> theirs = ours;
  // Both copies start in the same order and the sorts are stable, so names that a comparator finds
  // equal keep their input order.
  std::stable_sort(ours.begin(), ours.end(), OursLess);
  std::stable_sort(theirs.begin(), theirs.end(), IcuLess);
  std::size_t differ = 0;
  // A position counts only if the two strings differ and ICU ranks one before the other. If ours
  // has A, B where theirs has B, A and ICU finds them equal, neither position adds to the count;
  // if ICU puts B first, both do.
  for (std::size_t i = 0; i < kSorted; ++i)
    differ += ours[i] != theirs[i] && (IcuLess(ours[i], theirs[i]) || IcuLess(theirs[i], ours[i]));
  if (differ != 0) {
    std::fprintf(stderr, "the library and ICU sort %zu names differently\n", differ);
    std::exit(1);
  }
}

void BM_Sort(benchmark::State& state) {
  const std::vector<std::u16string> names(Names16().begin(), Names16().begin() + kSorted);
  std::vector<const std::u16string*> order(kSorted);
  for (auto _ : state) {
    // The pointers are put back in input order on each pass; otherwise every pass after the first
    // would sort an already sorted array. This refill is part of the measured time.
    for (std::size_t i = 0; i < kSorted; ++i) order[i] = &names[i];
    // Sorting pointers keeps the swaps cheap, so the time goes mostly to comparisons.
    std::sort(order.begin(), order.end(),
              [](const std::u16string* a, const std::u16string* b) { return OursLess(*a, *b); });
    benchmark::DoNotOptimize(order.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSorted));
}

// Mirrors BM_Sort step for step with only the comparator changed, so the two rows differ by the
// cost of comparing.
void BM_IcuSort(benchmark::State& state) {
  const std::vector<std::u16string> names(Names16().begin(), Names16().begin() + kSorted);
  std::vector<const std::u16string*> order(kSorted);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kSorted; ++i) order[i] = &names[i];
    std::sort(order.begin(), order.end(),
              [](const std::u16string* a, const std::u16string* b) { return IcuLess(*a, *b); });
    benchmark::DoNotOptimize(order.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSorted));
}

void BM_MakeKeyIntoBuffer(benchmark::State& state) {
  const auto& names = Names16();
  unsigned char buffer[512];
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Reset on each pass so that the total covers one pass over the names. A total of 4,000,000
    // bytes over 100,000 names would report 40 per key, however many passes ran.
    bytes = 0;
    for (const auto& n : names) {
      CollationKey key(buffer, sizeof buffer, nullptr, 0);
      CollationAlgorithm::MakeKey(key, Sequence(), Ours(n), -1);
      bytes += static_cast<std::size_t>(key.Length());
      benchmark::DoNotOptimize(buffer);
    }
  }
  state.counters["key_bytes"] = static_cast<double>(bytes) / static_cast<double>(names.size());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

void BM_MakeKey(benchmark::State& state) {
  const auto& names = Names16();
  for (auto _ : state) {
    for (const auto& n : names) {
      // A fresh key for each name puts its construction and destruction inside the measured time.
      CollationKey key;
      CollationAlgorithm::MakeKey(key, Sequence(),
                                  reinterpret_cast<const unsigned short*>(n.c_str()), -1);
      benchmark::DoNotOptimize(key.Data());
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

void BM_IcuGetSortKey(benchmark::State& state) {
  const auto& names = Names16();
  uint8_t buffer[512];
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const auto& n : names) {
      // ICU returns the full key size with its terminating zero byte counted, so that byte is part
      // of the reported mean.
      int32_t length =
          ucol_getSortKey(Icu(), n.data(), static_cast<int32_t>(n.size()), buffer, sizeof buffer);
      bytes += static_cast<std::size_t>(length);
      benchmark::DoNotOptimize(buffer);
    }
  }
  state.counters["key_bytes"] = static_cast<double>(bytes) / static_cast<double>(names.size());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

void BM_Compare(benchmark::State& state) {
  const auto& names = Names16();
  for (auto _ : state) {
    // Neighbours in the unsorted list are compared, giving 99,999 pairs for 100,000 names; the
    // item count below therefore subtracts one.
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
      int r = CollationAlgorithm::Compare(
          Sequence(), reinterpret_cast<const unsigned short*>(names[i].c_str()),
          reinterpret_cast<const unsigned short*>(names[i + 1].c_str()));
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (names.size() - 1)));
}

void BM_IcuStrcoll(benchmark::State& state) {
  const auto& names = Names16();
  for (auto _ : state) {
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
      UCollationResult r =
          ucol_strcoll(Icu(), names[i].data(), static_cast<int32_t>(names[i].size()),
                       names[i + 1].data(), static_cast<int32_t>(names[i + 1].size()));
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (names.size() - 1)));
}

BENCHMARK(BM_MakeKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeKeyIntoBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuGetSortKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuStrcoll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuSort)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  // Runs before the arguments are parsed, so a disagreement ends the program with status 1 before
  // any row is timed. It also builds the names, the library's sequence and the ICU collator,
  // keeping that set-up out of the measurements.
  CheckAgreement();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
