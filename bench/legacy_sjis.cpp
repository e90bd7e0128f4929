// Shift_JIS to UTF-16 and back: the legacy decoder and encoder against
// glibc's iconv and ICU's converter (both plain Shift_JIS, the JIS X 0208
// repertoire our transcoders read) on the same text of about 5 MB, in the
// same run. Before timing, both peers must decode the text to exactly our
// units and encode it to exactly our bytes.
#include "qd_charset.h"

#include "bench_agreed_codes.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The two tables are raw pointers filled by the loaders and kept until the process ends. sjis and
// utf16 hold the same text, so each is the input of one direction and the expected result of the
// other.
struct Fixture {
  unsigned short* decoder_table = nullptr;
  unsigned char* encoder_table = nullptr;
  std::string sjis;                  // the input
  std::vector<unsigned short> utf16; // sjis decoded
};

// A Japanese-like text: mostly kanji and kana, some ASCII words and line
// breaks, drawn by a fixed pseudo-random sequence from the characters that
// our transcoders, iconv and ICU map alike both ways.
const Fixture& GetFixture() {
  // Built once, on the first call, and shared by the later ones. The benchmarks call GetFixture
  // before their timed loops, so the cost of building stays out of the results.
  static const Fixture f = [] {
    Fixture x;
    const char* dir = QD_CHARSET_TABLE_DIR;
    if (QD_LoadJISX0208_UTF16(dir, &x.decoder_table) != 0 ||
        QD_LoadUTF16_JISX0208(dir, &x.encoder_table) != 0) {
      std::fprintf(stderr, "cannot load the charset tables from %s\n", dir);
      std::exit(1);
    }
    // Encodes a single unit. A result of zero or less becomes an empty string, and the callback
    // returns true even then, so the empty string is the only sign of a failure.
    auto ours_encode = [&x](unsigned short u, std::string* out) {
      unsigned char buffer[16];
      const int n = QD_UTF16ToShiftJIS(x.encoder_table, &u, 1, buffer);
      out->assign(reinterpret_cast<char*>(buffer), size_t(n > 0 ? n : 0));
      return true;
    };
    auto ours_decode = [&x](const std::string& bytes) {
      // The extra element keeps the vector non-empty for empty input; the resize below cuts it to
      // the n units written, or to none when n is negative.
      std::vector<unsigned short> units(bytes.size() + 1);
      int consumed = 0;
      const int n =
          QD_ShiftJISToUTF16(x.decoder_table, reinterpret_cast<const unsigned char*>(bytes.data()),
                             int(bytes.size()), units.data(), &consumed);
      units.resize(size_t(n > 0 ? n : 0));
      return units;
    };
    const std::vector<bench_agreed::Code> codes =
        bench_agreed::AgreedCodes("SHIFT_JIS", "Shift_JIS", ours_encode, ours_decode);
    // The lists hold pointers into codes, so codes must stay alive and unchanged while they are in
    // use.
    std::vector<const bench_agreed::Code*> kanji, hiragana, katakana;
    for (const bench_agreed::Code& c : codes) {
      if (c.unit >= 0x4E00 && c.unit <= 0x9FFF) kanji.push_back(&c);
      if (c.unit >= 0x3041 && c.unit <= 0x3093) hiragana.push_back(&c);
      if (c.unit >= 0x30A1 && c.unit <= 0x30F6) katakana.push_back(&c);
    }
    // pick takes a remainder by the size of a list, so an empty list would mean a division by
    // zero.
    if (kanji.empty() || hiragana.empty() || katakana.empty()) {
      std::fprintf(stderr, "too few Shift_JIS codes agreed on\n");
      std::exit(1);
    }
    unsigned seed = 12345;
    // The unsigned product wraps modulo 2^32, and bits 16 to 30 are returned, a value from 0 to
    // 32767. From seed 12345 the first draw is 21468, so r is 68 and the text begins with a
    // hiragana.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    // Appending a unit and its bytes together keeps the two forms of the text in step.
    auto add = [&x](const bench_agreed::Code& c) {
      x.utf16.push_back(c.unit);
      x.sjis += c.bytes;
    };
    auto pick = [&next](const std::vector<const bench_agreed::Code*>& from) {
      return *from[next() % from.size()];
    };
    // The limit counts units, 3,145,728 of them. About 85 in 100 are two-byte characters and the
    // rest take one byte, so the Shift_JIS form comes to some 5.8 million bytes.
    while (x.utf16.size() < 3u * 1024 * 1024) {
      const unsigned r = next() % 100;
      if (r < 45) {
        add(pick(kanji));
      } else if (r < 75) {
        add(pick(hiragana));
      } else if (r < 85) {
        add(pick(katakana));
      } else {
        // r from 85 to 97 gives a letter from a to z, 98 and 99 a line break. Both kinds have the
        // same value as a unit and as a single byte.
        const unsigned short ascii = r < 98 ? static_cast<unsigned short>('a' + next() % 26) : '\n';
        add({ascii, std::string(1, static_cast<char>(ascii))});
      }
    }
    // Two bytes are the most that one unit takes in Shift_JIS.
    std::vector<unsigned char> out(x.utf16.size() * 2);
    const int n =
        QD_UTF16ToShiftJIS(x.encoder_table, x.utf16.data(), int(x.utf16.size()), out.data());
    // Comparing whole containers catches a wrong length as well as a wrong value.
    if (ours_decode(x.sjis) != x.utf16 ||
        std::string(reinterpret_cast<char*>(out.data()), size_t(n)) != x.sjis) {
      std::fprintf(stderr, "our Shift_JIS transcoders do not give the text back\n");
      std::exit(1);
    }
    bench_agreed::CheckPeersAgree("Shift_JIS", "SHIFT_JIS", "Shift_JIS", x.sjis, x.utf16, true);
    return x;
  }();
  return f;
}

void BM_LegacyShiftJisToUtf16(benchmark::State& state) {
  const Fixture& f = GetFixture();
  // No character takes less than one byte, so one unit for each input byte is enough room.
  std::vector<unsigned short> out(f.sjis.size());
  for (auto _ : state) {
    int consumed = 0;
    int n =
        QD_ShiftJISToUTF16(f.decoder_table, reinterpret_cast<const unsigned char*>(f.sjis.data()),
                           int(f.sjis.size()), out.data(), &consumed);
    // These two calls make the compiler treat the count and the written memory as used; otherwise
    // it could drop work whose result is not read.
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.sjis.size()));
}
BENCHMARK(BM_LegacyShiftJisToUtf16)->Unit(benchmark::kMillisecond);

void BM_IconvShiftJisToUtf16(benchmark::State& state) {
  const Fixture& f = GetFixture();
  // Naming the byte order keeps iconv from writing a byte order mark, which glibc puts in front of
  // plain UTF-16.
  iconv_t cd = iconv_open("UTF-16LE", "SHIFT_JIS");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("iconv has no SHIFT_JIS");
    return;
  }
  std::vector<char> out(f.sjis.size() * 2);
  for (auto _ : state) {
    // The null arguments return the descriptor to its initial state, so no pass depends on the one
    // before.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // iconv advances the pointers and lowers the counts as it goes, so all four are set afresh in
    // each pass.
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
BENCHMARK(BM_IconvShiftJisToUtf16)->Unit(benchmark::kMillisecond);

void BM_IcuShiftJisToUtf16(benchmark::State& state) {
  const Fixture& f = GetFixture();
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open("Shift_JIS", &status);
  // One unit more than the text can need leaves room for the terminating zero that ICU adds.
  std::vector<UChar> out(f.sjis.size() + 1);
  for (auto _ : state) {
    // ICU functions return at once when entered with a failure code, so the status is cleared
    // first. The converter needs no reset here, because ucnv_toUChars does that itself.
    status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(cnv, out.data(), int32_t(out.size()), f.sjis.data(),
                              int32_t(f.sjis.size()), &status);
    if (U_FAILURE(status)) {
      state.SkipWithError("ICU failed on the sample");
      break;
    }
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  ucnv_close(cnv);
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

void BM_IconvUtf16ToShiftJis(benchmark::State& state) {
  const Fixture& f = GetFixture();
  iconv_t cd = iconv_open("SHIFT_JIS", "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("iconv has no SHIFT_JIS");
    return;
  }
  std::vector<char> out(f.utf16.size() * 2);
  for (auto _ : state) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // iconv works on bytes, so the units are passed as raw memory and their count is doubled. The
    // name UTF-16LE fits that memory on a little-endian machine.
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
BENCHMARK(BM_IconvUtf16ToShiftJis)->Unit(benchmark::kMillisecond);

void BM_IcuUtf16ToShiftJis(benchmark::State& state) {
  const Fixture& f = GetFixture();
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open("Shift_JIS", &status);
  std::vector<char> out(f.utf16.size() * 2 + 2);
  // UChar is a different type from unsigned short, so the units are copied, once and outside the
  // timed loop.
  const std::vector<UChar> in(f.utf16.begin(), f.utf16.end());
  for (auto _ : state) {
    status = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(cnv, out.data(), int32_t(out.size()), in.data(), int32_t(in.size()),
                                &status);
    if (U_FAILURE(status)) {
      state.SkipWithError("ICU failed on the sample");
      break;
    }
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  ucnv_close(cnv);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.sjis.size()));
}
BENCHMARK(BM_IcuUtf16ToShiftJis)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
