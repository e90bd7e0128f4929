// The peers' rows that the code-page benchmarks share: a byte text decoded
// into UTF-16, or UTF-16 units encoded into bytes, by iconv and by ICU,
// once per iteration, with the byte text's size as the bytes processed.
#ifndef QD_BENCH_PEERS_H
#define QD_BENCH_PEERS_H

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_text.h"

namespace bench_peers {

inline void DecodeIconv(benchmark::State& state, const std::string& text, const char* name) {
  std::vector<char> out(text.size() * 2 + 2);
  iconv_t cd = iconv_open("UTF-16LE", name);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        bench_text::Iconv(cd, text.data(), text.size(), out.data(), out.size()));
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

inline void DecodeIcu(benchmark::State& state, const std::string& text, const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(name, &status);
  std::vector<UChar> out(text.size() + 1);
  for (auto _ : state) {
    status = U_ZERO_ERROR;
    benchmark::DoNotOptimize(ucnv_toUChars(cnv, out.data(), static_cast<int32_t>(out.size()),
                                           text.data(), static_cast<int32_t>(text.size()),
                                           &status));
  }
  ucnv_close(cnv);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The first n units; textBytes is the size of the byte text they came from.
inline void EncodeIconv(benchmark::State& state, const std::vector<unsigned short>& units, size_t n,
                        size_t textBytes, const char* name) {
  std::vector<char> out(textBytes + 1);
  iconv_t cd = iconv_open(name, "UTF-16LE");
  for (auto _ : state)
    benchmark::DoNotOptimize(bench_text::Iconv(cd, reinterpret_cast<const char*>(units.data()),
                                               n * 2, out.data(), out.size()));
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * textBytes));
}

inline void EncodeIcu(benchmark::State& state, const std::vector<unsigned short>& units, size_t n,
                      size_t textBytes, const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(name, &status);
  std::vector<char> out(textBytes + 1);
  for (auto _ : state) {
    status = U_ZERO_ERROR;
    benchmark::DoNotOptimize(ucnv_fromUChars(cnv, out.data(), static_cast<int32_t>(out.size()),
                                             reinterpret_cast<const UChar*>(units.data()),
                                             static_cast<int32_t>(n), &status));
  }
  ucnv_close(cnv);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * textBytes));
}

} // namespace bench_peers

#endif
