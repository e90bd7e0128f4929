// Single-byte code pages (CP1252, CP1251, CP437) decoded to UTF-16 and
// encoded back over 16 MiB of text, the library's table converters beside
// iconv and ICU's ucnv in the same run. The tables are built from iconv's
// own answers and installed directly, so no table library is needed; the
// library and iconv are checked to agree on the text before measuring.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_peers.h"
#include "bench_unicode.h"
#include "bench_text.h"
#include "pipeline/encoding_factories.h"
#include "sbcs_encoding.h"
#include "tables/sbcs_block_decode.h"

namespace {

// This comes to 16,777,216 bytes, and as many UTF-16 units, since each byte of these pages decodes
// to one unit.
constexpr size_t kTextBytes = 16u << 20;

// iconv and ICU know the pages by different names, so both are kept. The entry is a function,
// called when tables are installed or a converter is made.
struct Page {
  const char* iconvName;
  const char* icuName;
  CharEncoding& (*entry)();
};
// The position in this array is the benchmarks' argument. The count of three is repeated in the
// static arrays of TablesOf, Text and Check and in DenseRange(0, 2), so a new page has to be added
// to all of them.
const Page kPages[] = {{"CP1252", "windows-1252", &CharEncoding::CP1252},
                       {"CP1251", "windows-1251", &CharEncoding::CP1251},
                       {"IBM437", "ibm-437", &CharEncoding::PC8CodePage437}};

// The tables of one code page, from iconv, installed into its entry.
struct Tables {
  unsigned short toUnicode[256];
  // The reverse table has a row for each high byte of a UTF-16 unit and a column for each low
  // byte.
  unsigned char pages[256][256];
  // These point into pages of the same object, so a copied Tables would still refer to the rows of
  // the first one.
  const unsigned char* rows[256];
  PlaneTable<unsigned short, unsigned char> fromUnicode;
  std::string defined; // the printable bytes with a character

  explicit Tables(const Page& page) {
    iconv_t cd = iconv_open("UTF-16LE", page.iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
    for (int b = 0; b < 256; ++b) {
      char in = static_cast<char>(b);
      unsigned char out[4];
      char* ip = &in;
      char* op = reinterpret_cast<char*>(out);
      size_t il = 1, ol = sizeof out;
      // A call with null buffers puts iconv back in its initial state, so a byte that failed can't
      // affect the next one.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      // A byte counts as defined only if it gives exactly one unit: out has four bytes, and one
      // unit leaves two of them free.
      bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && ol == 2;
      // The unit is put together from its little-endian bytes: 0xAC, 0x20 becomes 0x20AC. 0xFFFD
      // marks an undefined byte in the steps below.
      toUnicode[b] = ok ? static_cast<unsigned short>(out[0] | out[1] << 8) : 0xFFFD;
      // Controls stay out of the text: ICU's IBM437 exchanges some of them.
      if (ok && b >= 0x20 && b != 0x7F) defined += in;
    }
    iconv_close(cd);
    // The loop runs downwards, so none ends as the lowest undefined byte; it stays 0xFF when all
    // 256 bytes are defined.
    unsigned char none = 0xFF;
    for (int b = 255; b >= 0; --b)
      if (toUnicode[b] == 0xFFFD) none = static_cast<unsigned char>(b);
    // All cells start as none and all 256 rows exist, so a lookup of any 16-bit unit finds a row.
    for (int r = 0; r < 256; ++r) {
      for (int i = 0; i < 256; ++i) pages[r][i] = none;
      rows[r] = pages[r];
    }
    // Going downwards lets the lowest byte win when several decode to the same character. If byte
    // 0x80 decodes to 0x20AC, row 0x20, column 0xAC receives 0x80.
    for (int b = 255; b >= 0; --b)
      if (toUnicode[b] != 0xFFFD)
        pages[toUnicode[b] >> 8][toUnicode[b] & 0xFF] = static_cast<unsigned char>(b);
    fromUnicode = {none, rows};
    // The cast is unchecked, so each entry in kPages must really be an SBCSEncoding. The
    // installation changes the shared encoding object, which the converters are later made from.
    static_cast<SBCSEncoding&>(page.entry()).InstallTables(toUnicode, &fromUnicode);
  }
};

// Building the tables also installs them, so this must have run for a page before a converter for
// it is used. The heap object stays at one address until exit.
Tables& TablesOf(int index) {
  static std::unique_ptr<Tables> tables[3];
  if (!tables[index]) tables[index] = std::make_unique<Tables>(kPages[index]);
  return *tables[index];
}

// Defined bytes of the page, mostly letters and spaces as in running text.
const std::string& Text(int index) {
  static std::string texts[3];
  std::string& text = texts[index];
  // An empty string means not built yet. Later calls return the same text, so decoding, encoding
  // and the peers all work on equal input.
  if (text.empty()) {
    const std::string& defined = TablesOf(index).defined;
    // The start value is fixed but differs by page, so runs repeat exactly. The arithmetic below
    // relies on unsigned 64-bit wrap-around.
    uint64_t state = 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(index);
    text.reserve(kTextBytes);
    while (text.size() < kTextBytes) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      // Only the upper 31 bits are used, because the low bits of such a generator repeat after
      // short periods. About one value in seven gives a space, and the others pick from the
      // defined bytes.
      unsigned r = static_cast<unsigned>(state >> 33);
      if (r % 7 == 0)
        text += ' ';
      else
        text += defined[r % defined.size()];
    }
  }
  return text;
}

using bench_unicode::Allocator;

// The decoder is made before Text is called here, so a caller must have built the text, and with
// it the tables, beforehand. The benchmarks ensure this by calling Check first. Making the decoder
// is part of the measured time.
size_t OursDecode(int index, std::vector<unsigned short>& out) {
  // Declared before the decoder, so that it is destroyed after it.
  Allocator allocator;
  std::unique_ptr<Transcoder<char, unsigned short>> decoder(
      pipeline::EncodingFactories::ToUTF16(kPages[index].entry(), allocator));
  const std::string& text = Text(index);
  const char* in = text.data();
  unsigned short* o = out.data();
  // Any result but 1 aborts, so out needs a unit for each byte of the text.
  if (decoder->Convert(in, text.data() + text.size(), o, out.data() + out.size(), -1) != 1)
    std::abort();
  return static_cast<size_t>(o - out.data());
}

// The count is passed separately, so only the first count units are read, even if the vector is
// longer.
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

// All three agree on the text.
void Check(int index) {
  static bool checked[3];
  if (checked[index]) return;
  // The flag can be set before the work because a failed check aborts the process.
  checked[index] = true;
  const std::string& text = Text(index);
  std::vector<unsigned short> ours(text.size());
  size_t n = OursDecode(index, ours);
  // No byte-order mark is written for UTF-16LE, so unit i here belongs to byte i of the text, as
  // it does in ours.
  std::vector<unsigned short> theirs(text.size() + 1);
  iconv_t cd = iconv_open("UTF-16LE", kPages[index].iconvName);
  size_t bytes = bench_text::Iconv(cd, text.data(), text.size(),
                                   reinterpret_cast<char*>(theirs.data()), theirs.size() * 2);
  iconv_close(cd);
  UErrorCode status = U_ZERO_ERROR;
  // The spare unit leaves room for the terminating NUL that ICU adds. The returned length is in
  // bytes and leaves the NUL out, hence the comparison with 2 * n.
  std::vector<UChar> icu(text.size() + 1);
  int32_t m = ucnv_convert("UTF-16LE", kPages[index].icuName, reinterpret_cast<char*>(icu.data()),
                           static_cast<int32_t>(icu.size() * 2), text.data(),
                           static_cast<int32_t>(text.size()), &status);
  // ICU's IBM437 has U+03BC where the others have the micro sign U+00B5, so
  // only its length is compared.
  if (n != text.size() || bytes != 2 * n || U_FAILURE(status) || m != static_cast<int32_t>(2 * n) ||
      !std::equal(ours.begin(), ours.begin() + n, theirs.begin()))
    std::abort();
  // The round trip must give back the same bytes. That holds only while no two bytes in the text
  // share a character, since the reverse table keeps just one byte for each.
  std::string back(text.size(), '\0');
  if (OursEncode(index, ours, n, back) != text.size() || back != text) std::abort();
}

void BM_DecodeOurs(benchmark::State& state) {
  int index = static_cast<int>(state.range(0));
  Check(index);
  std::vector<unsigned short> out(Text(index).size());
  for (auto _ : state) benchmark::DoNotOptimize(OursDecode(index, out));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text(index).size()));
  state.SetLabel(kPages[index].iconvName);
}

// The decoding loop's scalar form alone, as processors without the vector
// form run it (the converter picks the vector form where there is one).
void BM_DecodeOursScalar(benchmark::State& state) {
  int index = static_cast<int>(state.range(0));
  Check(index);
  // The text and table are fetched before the loop and the function is called directly, so unlike
  // BM_DecodeOurs this row includes no converter setup.
  const std::string& text = Text(index);
  const unsigned short* table = TablesOf(index).toUnicode;
  std::vector<unsigned short> out(text.size());
  for (auto _ : state)
    benchmark::DoNotOptimize(qd::unicode::internal::sbcs::DecodeBytesScalar(
        reinterpret_cast<const unsigned char*>(text.data()), text.size(), table, true, out.data()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetLabel(kPages[index].iconvName);
}

void BM_DecodeIconv(benchmark::State& state) {
  int index = static_cast<int>(state.range(0));
  Check(index);
  bench_peers::DecodeIconv(state, Text(index), kPages[index].iconvName);
  // The label is iconv's name in the ICU rows too, so the rows of one page can be matched across
  // the libraries.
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
  // The units are decoded once outside the loop, so only encoding is measured. Check has already
  // shown that n equals the text's length.
  size_t n = OursDecode(index, units);
  std::string out(text.size(), '\0');
  for (auto _ : state) benchmark::DoNotOptimize(OursEncode(index, units, n, out));
  // The rate counts the single-byte text, not the UTF-16 input of twice that size, so it compares
  // directly with the decoding rate.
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

// DenseRange includes both ends, so each benchmark runs for the indexes 0, 1 and 2 of kPages.
BENCHMARK(BM_DecodeOurs)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOursScalar)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIconv)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIcu)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeOurs)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeIconv)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeIcu)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
