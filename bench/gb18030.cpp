// GB18030 decoded to UTF-16 and encoded back over 16 MiB of Chinese text
// with four-byte codes, the library's converters (its table part from the
// generated table library, its ranges) beside iconv and ICU's ucnv in the
// same run. The text is the zh_CN message catalogues' translations with
// characters outside GB 2312 put between theirs: supplementary ideographs,
// extension A ideographs, symbols, Cyrillic, Thai and emoji, most of them
// four-byte codes. Text 0 has one after every 1 to 6 characters (a fifth of
// the characters), text 1 after every 20 to 60. The library and iconv are
// checked to agree on each text, and ICU on its length, before measuring.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_peers.h"
#include "bench_unicode.h"
#include "bench_text.h"
#include "pipeline/encoding_factories.h"
#include "range_encoding.h"
#include "unicode_lib_loader.h"

namespace {

constexpr size_t kTextBytes = 16u << 20;

using bench_unicode::Allocator;

CharEncoding& Gb18030() {
  static bool directory = (UnicodeLibLoader::SetLoadDirectory(QD_CODE_PAGE_TABLES_DIR), true);
  (void)directory;
  return CharEncoding::GB18030();
}

size_t OursDecode(const std::string& text, std::vector<unsigned short>& out) {
  return bench_unicode::DecodeAll(Gb18030(), text, out);
}

size_t OursEncode(const std::vector<unsigned short>& units, size_t count, std::string& out) {
  return bench_unicode::EncodeAll(Gb18030(), units, count, out);
}

// The characters put between the catalogue's: each decodes back from the
// code iconv gives it (the few that the table follows ICU on are left out).
std::vector<unsigned> Extras() {
  std::vector<unsigned> candidates;
  for (unsigned c = 0x20000; c < 0x20000 + 3000; ++c) candidates.push_back(c); // ideographs
  for (unsigned c = 0x3400; c < 0x3400 + 1000; ++c) candidates.push_back(c);   // extension A
  for (unsigned c = 0x2600; c < 0x2700; ++c) candidates.push_back(c);          // symbols
  for (unsigned c = 0x0400; c < 0x0460; ++c) candidates.push_back(c);          // Cyrillic
  for (unsigned c = 0x0E01; c < 0x0E3B; ++c) candidates.push_back(c);          // Thai
  for (unsigned c = 0x1F600; c < 0x1F650; ++c) candidates.push_back(c);        // emoji
  std::vector<unsigned> kept;
  iconv_t cd = iconv_open("GB18030", "UTF-8");
  for (unsigned c : candidates) {
    std::string u;
    bench_text::AppendUtf8(u, c);
    char code[8];
    size_t n = bench_text::Iconv(cd, u.data(), u.size(), code, sizeof code);
    std::vector<unsigned short> back(8);
    size_t m = OursDecode(std::string(code, n), back);
    std::vector<unsigned short> expected = bench_text::Utf16Of(u);
    if (m == expected.size() && std::equal(expected.begin(), expected.end(), back.begin()))
      kept.push_back(c);
  }
  iconv_close(cd);
  return kept;
}

constexpr int kTexts = 2;
const int kGapLow[kTexts] = {1, 20};
const int kGapSpan[kTexts] = {6, 41};

const std::string& Text(int which) {
  static std::string texts[kTexts];
  std::string& text = texts[which];
  if (!text.empty()) return text;
  static const std::vector<unsigned> extras = Extras();
  std::mt19937 random(18030);
  std::string utf8;
  for (const std::string& s : bench_text::CatalogueStrings("zh_CN")) {
    std::string mixed;
    auto gap = [&] { return kGapLow[which] + static_cast<int>(random() % kGapSpan[which]); };
    int untilExtra = gap();
    for (size_t i = 0; i < s.size(); ++i) {
      mixed += s[i];
      bool whole = i + 1 == s.size() || (static_cast<unsigned char>(s[i + 1]) & 0xC0) != 0x80;
      if (whole && --untilExtra == 0) {
        bench_text::AppendUtf8(mixed, extras[random() % extras.size()]);
        untilExtra = gap();
      }
    }
    utf8 += mixed;
    utf8 += '\n';
  }
  std::string sample = bench_text::Convertible({utf8}, "GB18030");
  if (sample.size() < 4096) std::abort(); // no zh_CN catalogues installed
  while (text.size() + sample.size() <= kTextBytes) text += sample;
  return text;
}

// The library and iconv agree on the text, ICU on its length, and the text
// encodes back to the same bytes.
void Check(int which) {
  static bool checked[kTexts];
  if (checked[which]) return;
  checked[which] = true;
  const std::string& text = Text(which);
  std::vector<unsigned short> ours(text.size());
  size_t n = OursDecode(text, ours);
  std::vector<unsigned short> theirs(text.size() + 1);
  iconv_t cd = iconv_open("UTF-16LE", "GB18030");
  size_t bytes = bench_text::Iconv(cd, text.data(), text.size(),
                                   reinterpret_cast<char*>(theirs.data()), theirs.size() * 2);
  iconv_close(cd);
  UErrorCode status = U_ZERO_ERROR;
  std::vector<UChar> icu(text.size() + 1);
  int32_t m = ucnv_convert("UTF-16LE", "gb18030", reinterpret_cast<char*>(icu.data()),
                           static_cast<int32_t>(icu.size() * 2), text.data(),
                           static_cast<int32_t>(text.size()), &status);
  if (bytes != 2 * n || U_FAILURE(status) || m != static_cast<int32_t>(2 * n) ||
      !std::equal(ours.begin(), ours.begin() + n, theirs.begin()))
    std::abort();
  std::string back(text.size(), '\0');
  back.resize(OursEncode(ours, n, back));
  if (back != text) std::abort();
}

const std::vector<unsigned short>& Units(int which) {
  static std::vector<unsigned short> units[kTexts];
  if (units[which].empty()) {
    units[which].resize(Text(which).size());
    units[which].resize(OursDecode(Text(which), units[which]));
  }
  return units[which];
}

void BM_DecodeOurs(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  Check(which);
  const std::string& text = Text(which);
  std::vector<unsigned short> out(text.size());
  for (auto _ : state) benchmark::DoNotOptimize(OursDecode(text, out));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_DecodeIconv(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  Check(which);
  bench_peers::DecodeIconv(state, Text(which), "GB18030");
}

void BM_DecodeIcu(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  Check(which);
  bench_peers::DecodeIcu(state, Text(which), "gb18030");
}

void BM_EncodeOurs(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  Check(which);
  const std::vector<unsigned short>& units = Units(which);
  std::string out(Text(which).size(), '\0');
  for (auto _ : state) benchmark::DoNotOptimize(OursEncode(units, units.size(), out));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text(which).size()));
}

void BM_EncodeIconv(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  Check(which);
  bench_peers::EncodeIconv(state, Units(which), Units(which).size(), Text(which).size(), "GB18030");
}

void BM_EncodeIcu(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  Check(which);
  bench_peers::EncodeIcu(state, Units(which), Units(which).size(), Text(which).size(), "gb18030");
}

BENCHMARK(BM_DecodeOurs)->DenseRange(0, kTexts - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIconv)->DenseRange(0, kTexts - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIcu)->DenseRange(0, kTexts - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeOurs)->DenseRange(0, kTexts - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeIconv)->DenseRange(0, kTexts - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeIcu)->DenseRange(0, kTexts - 1)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
