// Arabic names into Latin by BGN: names per second through the plain
// functions (ARTRANS_PrecomputeLength, then ARTRANS_Transliterate with the
// caller's buffer, as the Arabic name translator calls them, name style on)
// against ICU's Arabic-Latin/BGN transliterator in the same run, on the same
// 100,000 generated names of two to four words.
#include <benchmark/benchmark.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qd_kyt_arabic_schemes.h"

namespace {

constexpr std::size_t kNames = 100000;

// Built on the first call and kept for the whole run, so both rows read the same list.
const std::vector<icu::UnicodeString>& Names() {
  static const std::vector<icu::UnicodeString> names = [] {
    // Given names, particles and family names, unvocalised as in most
    // records, a few with marks.
    const char* const given[] = {"محمد",     "أحمد",       "علي",        "حسن",     "حسين",
                                 "عمر",      "خالد",       "يوسف",       "إبراهيم", "سعيد",
                                 "فاطمة",    "عائشة",      "مريم",       "زينب",    "نور",
                                 "عبد الله", "عبد الرحمن", "صلاح الدين", "مُحَمَّد",    "سَلْمَى"};
    const char* const particles[] = {"بن", "ابن", "أبو", "بنت", "آل"};
    const char* const family[] = {
        "الرشيد", "العلي", "الحسيني", "المصري", "القحطاني", "الشمري",  "التميمي",    "الزهراني",
        "حداد",   "نجار",  "خوري",    "السعدي", "البغدادي", "الدمشقي", "عبد العزيز", "الأنصاري"};
    std::vector<icu::UnicodeString> out;
    // The start value is fixed, so every run generates the same names in the same order.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state](unsigned bound) {
      // Unsigned arithmetic wraps modulo 2^64, which this generator relies on. The low bits of
      // such a sequence repeat after short periods, so the result is taken from the top 31 bits.
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<unsigned>((state >> 33) % bound);
    };
    while (out.size() < kNames) {
      // The bounds passed to next (20, 5 and 16) are the lengths of the three arrays and must
      // change with them.
      std::string name = given[next(20)];
      // One name in three gets a particle and a second given name before the family name, as in
      // "حسن بن علي المصري".
      if (next(3) == 0) {
        name += ' ';
        name += particles[next(5)];
        name += ' ';
        name += given[next(20)];
      }
      name += ' ';
      name += family[next(16)];
      out.push_back(icu::UnicodeString::fromUTF8(name));
    }
    return out;
  }();
  return names;
}

void BM_ArtransBgn(benchmark::State& state) {
  // The units are copied out before timing. No terminator is added, since the length goes with
  // each call.
  std::vector<std::vector<uint16_t>> texts;
  for (const icu::UnicodeString& name : Names()) {
    texts.emplace_back(name.getBuffer(), name.getBuffer() + name.length());
  }
  // Options are set on the scheme and not passed with each call, so this must come before the
  // length is computed: both calls have to work under the same options. They are set back to 0
  // after the loop, so that nothing run later in the process inherits them.
  ARTRANS_SetSchemeOptions(ARTRANS_SCHEME_BGN, 0x04000000);
  std::vector<uint16_t> buffer;
  for (auto _ : state) {
    std::size_t units = 0;
    for (const auto& text : texts) {
      const long n = static_cast<long>(text.size());
      const long length = ARTRANS_PrecomputeLength(ARTRANS_SCHEME_BGN, text.data(), n);
      // The buffer holds one unit more than the capacity given to the call, length + 1. It is
      // shared by all names, and since resize never gives memory back, allocation stops once the
      // longest result has been seen.
      buffer.resize(static_cast<std::size_t>(length) + 2);
      units += static_cast<std::size_t>(
          ARTRANS_Transliterate(ARTRANS_SCHEME_BGN, text.data(), n, buffer.data(), length + 1));
    }
    // Using the sum of the returned lengths keeps the compiler from dropping the work.
    benchmark::DoNotOptimize(units);
  }
  ARTRANS_SetSchemeOptions(ARTRANS_SCHEME_BGN, 0);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
}

void BM_IcuArabicLatinBgn(benchmark::State& state) {
  UErrorCode status = U_ZERO_ERROR;
  // Created once outside the loop, so setting up the transliterator is not timed.
  std::unique_ptr<icu::Transliterator> icu(
      icu::Transliterator::createInstance("Arabic-Latin/BGN", UTRANS_FORWARD, status));
  // Has to be tested before the loop, since a failed creation leaves no object to call.
  if (U_FAILURE(status)) {
    state.SkipWithError("ICU has no Arabic-Latin/BGN");
    return;
  }
  for (auto _ : state) {
    std::size_t units = 0;
    for (const icu::UnicodeString& name : Names()) {
      // transliterate rewrites its argument in place, so each name is copied first and the shared
      // list stays Arabic. The copy is part of the measured time.
      icu::UnicodeString text = name;
      icu->transliterate(text);
      units += static_cast<std::size_t>(text.length());
    }
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
}

BENCHMARK(BM_ArtransBgn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuArabicLatinBgn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
