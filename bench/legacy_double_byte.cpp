// The other legacy double-byte encodings (EUC-JP, EUC-KR, Big5, EUC-CN and
// GB18030) decoded to UTF-16 and encoded back, the legacy transcoders beside
// glibc's iconv and ICU's converters on the same buffers, in the same run.
//
// Each encoding gets a text of about 4 MB drawn from its own repertoire:
// ideographs (and Hangul for EUC-KR, kana for EUC-JP) with some ASCII and
// line breaks, passed once through our encoder and decoder so that every
// character has a code. Rows count the encoded bytes in both directions.
// The peers' results are not checked here (their tables differ from ours on
// a few codes, which the tests compare); an iconv that refuses a code skips
// it.
#include "qd_charset.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Encoding {
  const char* ours;  // our loader's name
  const char* iconv;
  const char* icu;
  bool hangul, kana, encoder;
};

const Encoding kEncodings[] = {
    {"EUC-JP", "EUC-JP", "EUC-JP", false, true, true},
    {"EUC-KR", "EUC-KR", "EUC-KR", true, false, true},
    {"BIG5", "BIG5", "Big5", false, false, true},
    {"EUC-CN", "GB2312", "GB2312", false, false, true},
    {"GB18030", "GB18030", "GB18030", false, false, false},
};

struct Fixture {
  QD_CharToUTF16Transcoder decode = nullptr;
  void* decode_table = nullptr;
  QD_UTF16ToCharTranscoder encode = nullptr;
  void* encode_table = nullptr;
  std::string bytes;
  std::vector<unsigned short> units;
};

const Fixture& GetFixture(const Encoding& e) {
  static std::map<std::string, Fixture> fixtures;
  auto found = fixtures.find(e.ours);
  if (found != fixtures.end()) return found->second;
  Fixture& f = fixtures[e.ours];
  const char* dir = QD_CHARSET_TABLE_DIR;
  if (QD_LoadCharToUTF16Transcoder(e.ours, dir, &f.decode, &f.decode_table) != 0 || f.decode == nullptr) {
    std::fprintf(stderr, "cannot load the %s decoder from %s\n", e.ours, dir);
    std::exit(1);
  }
  // GB18030 has no encoder of ours: its text is the EUC-CN one.
  const char* encoder_name = e.encoder ? e.ours : "EUC-CN";
  if (QD_LoadUTF16ToCharTranscoder(encoder_name, dir, &f.encode, &f.encode_table) != 0 || f.encode == nullptr) {
    std::fprintf(stderr, "cannot load the %s encoder from %s\n", encoder_name, dir);
    std::exit(1);
  }
  unsigned seed = 4242;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  std::vector<unsigned short> text;
  while (text.size() < 2u * 1024 * 1024) {
    const unsigned r = next() % 100;
    if (r < 55)
      text.push_back(static_cast<unsigned short>(0x4E00 + next() % 0x5000));
    else if (r < 80 && e.hangul)
      text.push_back(static_cast<unsigned short>(0xAC00 + next() % 11172));
    else if (r < 80 && e.kana)
      text.push_back(static_cast<unsigned short>(0x3041 + next() % 83));
    else if (r < 98)
      text.push_back(static_cast<unsigned short>('a' + next() % 26));
    else
      text.push_back('\n');
  }
  std::vector<unsigned char> out(text.size() * 4 + 8);
  const int n = f.encode(f.encode_table, text.data(), static_cast<int>(text.size()), out.data());
  f.bytes.assign(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n));
  f.units.resize(f.bytes.size() + 1);
  int consumed = 0;
  const int units = f.decode(f.decode_table, reinterpret_cast<const unsigned char*>(f.bytes.data()),
                             static_cast<int>(f.bytes.size()), f.units.data(), &consumed);
  f.units.resize(static_cast<size_t>(units));
  if (!e.encoder) {  // from here on, the bytes are what our decoder reads
    f.encode = nullptr;
  } else {
    const int again = f.encode(f.encode_table, f.units.data(), static_cast<int>(f.units.size()), out.data());
    f.bytes.assign(reinterpret_cast<char*>(out.data()), static_cast<size_t>(again));
  }
  return f;
}

void Report(benchmark::State& state, const Fixture& f) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.bytes.size()));
}

void Iconv(benchmark::State& state, const char* to, const char* from, const char* in, size_t length,
           size_t room) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("iconv lacks the encoding");
    return;
  }
  std::vector<char> out(room);
  for (auto _ : state) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    size_t left = length;
    char* dst = out.data();
    size_t dst_left = out.size();
    // A code iconv refuses is stepped over, as //IGNORE would.
    while (left > 0 && iconv(cd, &src, &left, &dst, &dst_left) == size_t(-1) && left > 0) {
      src += 1;
      left -= 1;
    }
    benchmark::DoNotOptimize(dst);
    benchmark::ClobberMemory();
  }
  iconv_close(cd);
}

void BM_Decode(benchmark::State& state, const Encoding& e, int who) {
  const Fixture& f = GetFixture(e);
  if (who == 0) {
    std::vector<unsigned short> out(f.bytes.size() + 1);
    for (auto _ : state) {
      int consumed = 0;
      benchmark::DoNotOptimize(f.decode(f.decode_table, reinterpret_cast<const unsigned char*>(f.bytes.data()),
                                        static_cast<int>(f.bytes.size()), out.data(), &consumed));
      benchmark::ClobberMemory();
    }
  } else if (who == 1) {
    Iconv(state, "UTF-16LE", e.iconv, f.bytes.data(), f.bytes.size(), 2 * f.bytes.size() + 8);
  } else {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(e.icu, &status);
    std::vector<UChar> out(f.bytes.size() + 1);
    for (auto _ : state) {
      status = U_ZERO_ERROR;
      benchmark::DoNotOptimize(ucnv_toUChars(cnv, out.data(), static_cast<int32_t>(out.size()), f.bytes.data(),
                                             static_cast<int32_t>(f.bytes.size()), &status));
      benchmark::ClobberMemory();
    }
    ucnv_close(cnv);
  }
  Report(state, f);
}

void BM_Encode(benchmark::State& state, const Encoding& e, int who) {
  const Fixture& f = GetFixture(e);
  if (who == 0) {
    std::vector<unsigned char> out(f.units.size() * 4 + 8);
    for (auto _ : state) {
      benchmark::DoNotOptimize(f.encode(f.encode_table, f.units.data(), static_cast<int>(f.units.size()), out.data()));
      benchmark::ClobberMemory();
    }
  } else if (who == 1) {
    Iconv(state, e.iconv, "UTF-16LE", reinterpret_cast<const char*>(f.units.data()), 2 * f.units.size(),
          4 * f.units.size() + 8);
  } else {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(e.icu, &status);
    std::vector<char> out(f.units.size() * 4 + 8);
    const std::vector<UChar> in(f.units.begin(), f.units.end());
    for (auto _ : state) {
      status = U_ZERO_ERROR;
      benchmark::DoNotOptimize(ucnv_fromUChars(cnv, out.data(), static_cast<int32_t>(out.size()), in.data(),
                                               static_cast<int32_t>(in.size()), &status));
      benchmark::ClobberMemory();
    }
    ucnv_close(cnv);
  }
  Report(state, f);
}

const bool kRegistered = [] {
  const char* const who[] = {"Qd", "Iconv", "Icu"};
  for (const Encoding& e : kEncodings) {
    for (int w = 0; w < 3; ++w) {
      benchmark::RegisterBenchmark((std::string("BM_Decode/") + e.ours + "/" + who[w]).c_str(),
                                   [&e, w](benchmark::State& s) { BM_Decode(s, e, w); })
          ->Unit(benchmark::kMillisecond);
    }
    if (!e.encoder) continue;
    for (int w = 0; w < 3; ++w) {
      benchmark::RegisterBenchmark((std::string("BM_Encode/") + e.ours + "/" + who[w]).c_str(),
                                   [&e, w](benchmark::State& s) { BM_Encode(s, e, w); })
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
