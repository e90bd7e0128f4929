// Multi-byte code pages (Shift_JIS, EUC-KR, GBK, Big5) decoded to UTF-16
// and encoded back over 16 MiB of text, the library's state-table
// converters beside iconv and ICU's ucnv in the same run. The text is made
// of the translations of the message catalogues that Debian installs for
// ja, ko, zh_CN and zh_TW, converted with iconv. The tables are built from
// iconv's answers for every one- and two-byte code and installed directly,
// so no table library is needed; the three are checked to agree on the text
// before measuring.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_peers.h"
#include "bench_unicode.h"
#include "bench_text.h"
#include "mbcs_encoding.h"
#include "pipeline/encoding_factories.h"

namespace {

constexpr size_t kTextBytes = 16u << 20;

struct Page {
  const char* iconvName;
  const char* icuName;
  const char* locale;
  CharEncoding& (*entry)();
};
const Page kPages[] = {{"WINDOWS-31J", "windows-31j", "ja", &CharEncoding::ShiftJISMS},
                       {"EUC-KR", "EUC-KR", "ko", &CharEncoding::EUCKR},
                       {"GBK", "GBK", "zh_CN", &CharEncoding::CP936},
                       {"BIG5", "Big5", "zh_TW", &CharEncoding::Big5}};
constexpr int kCount = 4;

// The 16-bit tables of one code page, from iconv, installed into its entry.
struct Tables {
  std::vector<MBCSStateEntry<unsigned short>> cells;
  MBCStoUnicodeTable<unsigned short> states{};
  std::vector<std::vector<unsigned short>> pages;
  const unsigned short* rows[256];
  PlaneTable<unsigned short, unsigned short> plane{};

  explicit Tables(const Page& page) : pages(256, std::vector<unsigned short>(256, 0xFFFF)) {
    iconv_t cd = iconv_open("UTF-16LE", page.iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
    auto decode = [&](const char* code, size_t n) -> long {
      char* ip = const_cast<char*>(code);
      unsigned char out[8];
      char* op = reinterpret_cast<char*>(out);
      size_t il = n, ol = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || ol != sizeof out - 2)
        return -1;
      return out[0] | out[1] << 8;
    };
    std::vector<int> leadState(256, 0);
    int states_ = 1;
    std::vector<long> single(256);
    for (int b = 0; b < 256; ++b) {
      char c = static_cast<char>(b);
      single[b] = decode(&c, 1);
      if (single[b] < 0 && b >= 0x80) leadState[b] = states_++;
    }
    cells.assign(static_cast<size_t>(states_) * 256, {0xFFFD, 0});
    for (int b = 0; b < 256; ++b) {
      if (single[b] >= 0) {
        cells[b] = {static_cast<unsigned short>(single[b]), 0};
        Set(static_cast<unsigned>(single[b]), static_cast<unsigned short>(b));
      } else if (leadState[b] != 0) {
        cells[b] = {0xFFFF, static_cast<unsigned short>(leadState[b])};
        for (int t = 0; t < 256; ++t) {
          char code[2] = {static_cast<char>(b), static_cast<char>(t)};
          long cp = decode(code, 2);
          if (cp < 0 || cp == 0xFFFD || (cp >= 0xD800 && cp < 0xE000)) continue;
          cells[static_cast<size_t>(leadState[b]) * 256 + t] = {static_cast<unsigned short>(cp), 0};
          Set(static_cast<unsigned>(cp), static_cast<unsigned short>(b << 8 | t));
        }
      }
    }
    iconv_close(cd);
    states.rowWidth = 256;
    states.entries = cells.data();
    for (int r = 0; r < 256; ++r) rows[r] = pages[r].data();
    plane.none = 0xFFFF;
    plane.rows = rows;
    static_cast<MBCSEncoding&>(page.entry()).InstallTables(&states, &plane);
  }
  // The first code of a character is the one it encodes to.
  void Set(unsigned cp, unsigned short value) {
    if (pages[cp >> 8][cp & 0xFF] == 0xFFFF) pages[cp >> 8][cp & 0xFF] = value;
  }
};

Tables& TablesOf(int index) {
  static std::unique_ptr<Tables> tables[kCount];
  if (!tables[index]) tables[index] = std::make_unique<Tables>(kPages[index]);
  return *tables[index];
}

// The locale's translations in the code page, repeated to 16 MiB; strings
// that the code page cannot hold are left out.
const std::string& Text(int index) {
  static std::string texts[kCount];
  std::string& text = texts[index];
  if (!text.empty()) return text;
  std::string sample = bench_text::Convertible(bench_text::CatalogueStrings(kPages[index].locale),
                                               kPages[index].iconvName);
  if (sample.size() < 4096) std::abort(); // no catalogues of that language installed
  while (text.size() + sample.size() <= kTextBytes) text += sample;
  return text;
}

using bench_unicode::Allocator;

size_t OursDecode(int index, std::vector<unsigned short>& out) {
  Allocator allocator;
  std::unique_ptr<Transcoder<char, unsigned short>> decoder(
      pipeline::EncodingFactories::ToUTF16(kPages[index].entry(), allocator));
  const std::string& text = Text(index);
  const char* in = text.data();
  unsigned short* o = out.data();
  if (decoder->Convert(in, text.data() + text.size(), o, out.data() + out.size(), -1) != 1)
    std::abort();
  return static_cast<size_t>(o - out.data());
}

size_t OursEncode(int index, const std::vector<unsigned short>& units, size_t count,
                  std::string& out) {
  Allocator allocator;
  std::unique_ptr<Transcoder<unsigned short, char>> encoder(
      pipeline::EncodingFactories::FromUTF16(kPages[index].entry(), allocator));
  const unsigned short* in = units.data();
  char* o = &out[0];
  if (encoder->Convert(in, units.data() + count, o, &out[0] + out.size(), -1) != 1) std::abort();
  return static_cast<size_t>(o - out.data());
}

// The library and iconv agree on the text, ICU on its length, and the text
// encodes back to the same characters.
void Check(int index) {
  static bool checked[kCount];
  if (checked[index]) return;
  checked[index] = true;
  TablesOf(index);
  const std::string& text = Text(index);
  std::vector<unsigned short> ours(text.size());
  size_t n = OursDecode(index, ours);
  std::vector<unsigned short> theirs(text.size() + 1);
  iconv_t cd = iconv_open("UTF-16LE", kPages[index].iconvName);
  size_t bytes = bench_text::Iconv(cd, text.data(), text.size(),
                                   reinterpret_cast<char*>(theirs.data()), theirs.size() * 2);
  iconv_close(cd);
  UErrorCode status = U_ZERO_ERROR;
  std::vector<UChar> icu(text.size() + 1);
  int32_t m = ucnv_convert("UTF-16LE", kPages[index].icuName, reinterpret_cast<char*>(icu.data()),
                           static_cast<int32_t>(icu.size() * 2), text.data(),
                           static_cast<int32_t>(text.size()), &status);
  if (bytes != 2 * n || U_FAILURE(status) || m != static_cast<int32_t>(2 * n) ||
      !std::equal(ours.begin(), ours.begin() + n, theirs.begin()))
    std::abort();
  // A character with two codes encodes to one of them: the text comes back
  // as the same characters.
  std::string back(text.size(), '\0');
  back.resize(OursEncode(index, ours, n, back));
  std::vector<unsigned short> again(text.size() + 1);
  cd = iconv_open("UTF-16LE", kPages[index].iconvName);
  size_t againBytes = bench_text::Iconv(cd, back.data(), back.size(),
                                        reinterpret_cast<char*>(again.data()), again.size() * 2);
  iconv_close(cd);
  if (againBytes != 2 * n || !std::equal(ours.begin(), ours.begin() + n, again.begin()))
    std::abort();
}

void BM_DecodeOurs(benchmark::State& state) {
  int index = static_cast<int>(state.range(0));
  Check(index);
  std::vector<unsigned short> out(Text(index).size());
  for (auto _ : state) benchmark::DoNotOptimize(OursDecode(index, out));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text(index).size()));
  state.SetLabel(kPages[index].iconvName);
}

void BM_DecodeIconv(benchmark::State& state) {
  int index = static_cast<int>(state.range(0));
  Check(index);
  bench_peers::DecodeIconv(state, Text(index), kPages[index].iconvName);
  state.SetLabel(kPages[index].iconvName);
}

void BM_DecodeIcu(benchmark::State& state) {
  int index = static_cast<int>(state.range(0));
  Check(index);
  bench_peers::DecodeIcu(state, Text(index), kPages[index].icuName);
  state.SetLabel(kPages[index].iconvName);
}

void BM_EncodeOurs(benchmark::State& state) {
  int index = static_cast<int>(state.range(0));
  Check(index);
  const std::string& text = Text(index);
  std::vector<unsigned short> units(text.size());
  size_t n = OursDecode(index, units);
  std::string out(text.size(), '\0');
  for (auto _ : state) benchmark::DoNotOptimize(OursEncode(index, units, n, out));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetLabel(kPages[index].iconvName);
}

void BM_EncodeIconv(benchmark::State& state) {
  int index = static_cast<int>(state.range(0));
  Check(index);
  const std::string& text = Text(index);
  std::vector<unsigned short> units(text.size());
  size_t n = OursDecode(index, units);
  bench_peers::EncodeIconv(state, units, n, text.size(), kPages[index].iconvName);
  state.SetLabel(kPages[index].iconvName);
}

void BM_EncodeIcu(benchmark::State& state) {
  int index = static_cast<int>(state.range(0));
  Check(index);
  const std::string& text = Text(index);
  std::vector<unsigned short> units(text.size());
  size_t n = OursDecode(index, units);
  bench_peers::EncodeIcu(state, units, n, text.size(), kPages[index].icuName);
  state.SetLabel(kPages[index].iconvName);
}

BENCHMARK(BM_DecodeOurs)->DenseRange(0, kCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIconv)->DenseRange(0, kCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIcu)->DenseRange(0, kCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeOurs)->DenseRange(0, kCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeIconv)->DenseRange(0, kCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeIcu)->DenseRange(0, kCount - 1)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
