// Shift_JIS to UTF-16 and back: the legacy decoder and encoder against
// glibc's iconv (CP932) and ICU's converter (Shift_JIS) on the same text of
// about 5 MB, in the same run. The encoders take the decoded text, in which
// every character has a Shift_JIS form.
#include "qd_charset.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Fixture {
  unsigned short* decoder_table = nullptr;
  unsigned char* encoder_table = nullptr;
  std::string sjis;                  // the input
  std::vector<unsigned short> utf16; // sjis decoded
};

// A Japanese-like text: mostly kanji and kana, some ASCII words and line
// breaks, drawn by a fixed pseudo-random sequence.
std::u16string SampleText(size_t units) {
  std::u16string text;
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  while (text.size() < units) {
    unsigned r = next() % 100;
    if (r < 45)
      text += char16_t(0x4E00 + next() % 0x5000); // ideographs; unmappable ones are dropped
    else if (r < 75)
      text += char16_t(0x3041 + next() % 83); // hiragana
    else if (r < 85)
      text += char16_t(0x30A1 + next() % 86); // katakana
    else if (r < 98)
      text += char16_t('a' + next() % 26);
    else
      text += u'\n';
  }
  return text;
}

const Fixture& GetFixture() {
  static const Fixture f = [] {
    Fixture x;
    const char* dir = QD_CHARSET_TABLE_DIR;
    unsigned char*& encoder_table = x.encoder_table;
    if (QD_LoadJISX0208_UTF16(dir, &x.decoder_table) != 0 ||
        QD_LoadUTF16_JISX0208(dir, &encoder_table) != 0) {
      std::fprintf(stderr, "cannot load the charset tables from %s\n", dir);
      std::exit(1);
    }
    std::u16string text = SampleText(3 * 1024 * 1024);
    std::vector<unsigned char> out(text.size() * 2);
    int n = QD_UTF16ToShiftJIS(encoder_table, reinterpret_cast<const unsigned short*>(text.data()),
                               int(text.size()), out.data());
    x.sjis.assign(reinterpret_cast<char*>(out.data()), size_t(n));
    x.utf16.resize(x.sjis.size());
    int consumed = 0;
    const int units =
        QD_ShiftJISToUTF16(x.decoder_table, reinterpret_cast<const unsigned char*>(x.sjis.data()),
                           int(x.sjis.size()), x.utf16.data(), &consumed);
    x.utf16.resize(size_t(units));
    return x;
  }();
  return f;
}

void BM_LegacyShiftJisToUtf16(benchmark::State& state) {
  const Fixture& f = GetFixture();
  std::vector<unsigned short> out(f.sjis.size());
  for (auto _ : state) {
    int consumed = 0;
    int n =
        QD_ShiftJISToUTF16(f.decoder_table, reinterpret_cast<const unsigned char*>(f.sjis.data()),
                           int(f.sjis.size()), out.data(), &consumed);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.sjis.size()));
}
BENCHMARK(BM_LegacyShiftJisToUtf16)->Unit(benchmark::kMillisecond);

void BM_IconvCp932ToUtf16(benchmark::State& state) {
  const Fixture& f = GetFixture();
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("iconv has no CP932");
    return;
  }
  std::vector<char> out(f.sjis.size() * 2);
  for (auto _ : state) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(f.sjis.data());
    size_t in_left = f.sjis.size();
    char* dst = out.data();
    size_t dst_left = out.size();
    size_t rc = iconv(cd, &in, &in_left, &dst, &dst_left);
    if (rc == size_t(-1)) {
      state.SkipWithError("iconv failed on the sample");
      break;
    }
    benchmark::DoNotOptimize(dst);
    benchmark::ClobberMemory();
  }
  iconv_close(cd);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.sjis.size()));
}
BENCHMARK(BM_IconvCp932ToUtf16)->Unit(benchmark::kMillisecond);

void BM_IcuShiftJisToUtf16(benchmark::State& state) {
  const Fixture& f = GetFixture();
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open("Shift_JIS", &status);
  std::vector<UChar> out(f.sjis.size() + 1);
  for (auto _ : state) {
    int32_t n = ucnv_toUChars(cnv, out.data(), int32_t(out.size()), f.sjis.data(),
                              int32_t(f.sjis.size()), &status);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  ucnv_close(cnv);
  if (U_FAILURE(status)) state.SkipWithError("ICU failed on the sample");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.sjis.size()));
}
BENCHMARK(BM_IcuShiftJisToUtf16)->Unit(benchmark::kMillisecond);

// Encoding rows count the Shift_JIS bytes written, like the decoding rows.
void BM_LegacyUtf16ToShiftJis(benchmark::State& state) {
  const Fixture& f = GetFixture();
  std::vector<unsigned char> out(f.utf16.size() * 2);
  for (auto _ : state) {
    int n = QD_UTF16ToShiftJIS(f.encoder_table, f.utf16.data(), int(f.utf16.size()), out.data());
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.sjis.size()));
}
BENCHMARK(BM_LegacyUtf16ToShiftJis)->Unit(benchmark::kMillisecond);

void BM_IconvUtf16ToCp932(benchmark::State& state) {
  const Fixture& f = GetFixture();
  iconv_t cd = iconv_open("CP932", "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("iconv has no CP932");
    return;
  }
  std::vector<char> out(f.utf16.size() * 2);
  for (auto _ : state) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = reinterpret_cast<char*>(const_cast<unsigned short*>(f.utf16.data()));
    size_t in_left = f.utf16.size() * 2;
    char* dst = out.data();
    size_t dst_left = out.size();
    if (iconv(cd, &in, &in_left, &dst, &dst_left) == size_t(-1)) {
      state.SkipWithError("iconv failed on the sample");
      break;
    }
    benchmark::DoNotOptimize(dst);
    benchmark::ClobberMemory();
  }
  iconv_close(cd);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.sjis.size()));
}
BENCHMARK(BM_IconvUtf16ToCp932)->Unit(benchmark::kMillisecond);

void BM_IcuUtf16ToShiftJis(benchmark::State& state) {
  const Fixture& f = GetFixture();
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open("Shift_JIS", &status);
  std::vector<char> out(f.utf16.size() * 2 + 2);
  const std::vector<UChar> in(f.utf16.begin(), f.utf16.end());
  for (auto _ : state) {
    int32_t n = ucnv_fromUChars(cnv, out.data(), int32_t(out.size()), in.data(), int32_t(in.size()),
                                &status);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  ucnv_close(cnv);
  if (U_FAILURE(status)) state.SkipWithError("ICU failed on the sample");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.sjis.size()));
}
BENCHMARK(BM_IcuUtf16ToShiftJis)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
