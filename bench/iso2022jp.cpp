// ISO-2022-JP decoded to UTF-16 and encoded back over 16 MiB of Japanese
// text, the library's shift-encoding converters (tables from the generated
// table library) beside iconv and ICU's ucnv in the same run. The text is
// the translations of the ja message catalogues, each line converted by
// iconv (so each ends back in ASCII). Before measuring, the library and
// iconv are checked to agree on the text, ICU on its length, and the
// library's own encoding to decode back to the same characters.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_peers.h"
#include "bench_unicode.h"
#include "bench_text.h"
#include "pipeline/encoding_factories.h"
#include "unicode_lib_loader.h"

namespace {

constexpr size_t kTextBytes = 16u << 20;

using bench_unicode::Allocator;

CharEncoding& Iso2022Jp() {
  static bool directory = (UnicodeLibLoader::SetLoadDirectory(QD_CODE_PAGE_TABLES_DIR), true);
  (void)directory;
  return CharEncoding::ISO2022JP();
}

size_t OursDecode(const std::string& text, std::vector<unsigned short>& out) {
  return bench_unicode::DecodeAll(Iso2022Jp(), text, out);
}

size_t OursEncode(const std::vector<unsigned short>& units, std::string& out) {
  return bench_unicode::EncodeAll(Iso2022Jp(), units, units.size(), out);
}

const std::string& Text() {
  static std::string text;
  if (!text.empty()) return text;
  std::string sample = bench_text::Convertible(bench_text::CatalogueStrings("ja"), "ISO-2022-JP");
  if (sample.size() < 4096) std::abort(); // no ja catalogues installed
  while (text.size() + sample.size() <= kTextBytes) text += sample;
  return text;
}

// The text as UTF-16, through iconv.
const std::vector<unsigned short>& Units() {
  static std::vector<unsigned short> units;
  if (units.empty()) {
    const std::string& text = Text();
    units.resize(text.size() + 1);
    iconv_t cd = iconv_open("UTF-16LE", "ISO-2022-JP");
    size_t bytes = bench_text::Iconv(cd, text.data(), text.size(),
                                     reinterpret_cast<char*>(units.data()), units.size() * 2);
    iconv_close(cd);
    units.resize(bytes / 2);
  }
  return units;
}

void Check() {
  static bool checked;
  if (checked) return;
  checked = true;
  const std::string& text = Text();
  const std::vector<unsigned short>& theirs = Units();
  std::vector<unsigned short> ours(text.size() + 1);
  size_t n = OursDecode(text, ours);
  UErrorCode status = U_ZERO_ERROR;
  std::vector<UChar> icu(text.size() + 1);
  int32_t m = ucnv_convert("UTF-16LE", "ISO-2022-JP", reinterpret_cast<char*>(icu.data()),
                           static_cast<int32_t>(icu.size() * 2), text.data(),
                           static_cast<int32_t>(text.size()), &status);
  if (n != theirs.size() || !std::equal(theirs.begin(), theirs.end(), ours.begin()) ||
      U_FAILURE(status) || m != static_cast<int32_t>(2 * n))
    std::abort();
  // Our encoding of the characters decodes back to them.
  std::string back(text.size() * 2, '\0');
  back.resize(OursEncode(theirs, back));
  std::vector<unsigned short> again(back.size() + 1);
  iconv_t cd = iconv_open("UTF-16LE", "ISO-2022-JP");
  size_t againBytes = bench_text::Iconv(cd, back.data(), back.size(),
                                        reinterpret_cast<char*>(again.data()), again.size() * 2);
  iconv_close(cd);
  if (againBytes != 2 * n || !std::equal(theirs.begin(), theirs.end(), again.begin())) std::abort();
}

void BM_DecodeOurs(benchmark::State& state) {
  Check();
  std::vector<unsigned short> out(Text().size() + 1);
  for (auto _ : state) benchmark::DoNotOptimize(OursDecode(Text(), out));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

void BM_DecodeIconv(benchmark::State& state) {
  Check();
  bench_peers::DecodeIconv(state, Text(), "ISO-2022-JP");
}

void BM_DecodeIcu(benchmark::State& state) {
  Check();
  bench_peers::DecodeIcu(state, Text(), "ISO-2022-JP");
}

void BM_EncodeOurs(benchmark::State& state) {
  Check();
  std::string out(Text().size() * 2, '\0');
  for (auto _ : state) benchmark::DoNotOptimize(OursEncode(Units(), out));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

void BM_EncodeIconv(benchmark::State& state) {
  Check();
  bench_peers::EncodeIconv(state, Units(), Units().size(), Text().size() * 2, "ISO-2022-JP");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

void BM_EncodeIcu(benchmark::State& state) {
  Check();
  bench_peers::EncodeIcu(state, Units(), Units().size(), Text().size() * 2, "ISO-2022-JP");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

BENCHMARK(BM_DecodeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIconv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIcu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeIconv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeIcu)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
