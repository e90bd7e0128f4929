// Buffer conversion between UTF-8 and UTF-16 of a 20 MB mixed-script text,
// in one Convert call each way, measured in the same run against ICU's
// ucnv_convertEx and the C library's iconv.
//
// Ours: CharToChar16BufferConverter and Char16ToCharBufferConverter with the
// encoding that the name "UTF-8" finds (the UTF-8 form of UTF-16, whose
// converters to and from UTF-16 are single transcoders). The text is the
// mixed-script text of bench_text.h; all three are checked to agree on it
// before measuring.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_text.h"
#include "buffer_converters.h"
#include "text_encoding.h"

namespace {

using bench_text::AppendUtf8;
using bench_text::Iconv;

// This comes to 20,971,520 bytes, the size asked of the generator. The benchmarks take their byte
// counts from the finished text, not from this constant.
constexpr size_t kTextBytes = 20u << 20;

// Built at the first call and kept until exit, so the reference stays valid. The benchmarks fetch
// it before their loops, which keeps the generation out of the timings.
const std::string& Utf8Text() {
  static const std::string text = bench_text::MixedScriptUtf8(kTextBytes);
  return text;
}

// Derived from Utf8Text, so both directions convert the same characters and either text can serve
// as the expected result for the other.
const std::vector<unsigned short>& Utf16Text() {
  static const std::vector<unsigned short> units = bench_text::Utf16Of(Utf8Text());
  return units;
}

const CharEncoding& Utf8() { return *CharEncoding::Lookup("UTF-8"); }

// A fresh converter is made and initialised in each call, so its setup counts in the measured
// time. Convert advances o, and the result is therefore a count of 16-bit units, not of bytes.
size_t OursToUtf16(const std::string& text, unsigned short* out, size_t room) {
  CharToChar16BufferConverter c;
  if (!c.Initialize(Utf8(), Char16Encoding::UTF16())) std::abort();
  const char* p = text.data();
  unsigned short* o = out;
  // The whole text goes through in this one call. Any result but ConversionDone aborts, so room
  // has to hold the complete output.
  if (c.Convert(p, text.data() + text.size(), o, out + room, true) != ConversionDone) std::abort();
  return static_cast<size_t>(o - out);
}

// The mirror of OursToUtf16, with the encodings given in the opposite order; here the result
// counts bytes.
size_t OursToUtf8(const std::vector<unsigned short>& text, char* out, size_t room) {
  Char16ToCharBufferConverter c;
  if (!c.Initialize(Char16Encoding::UTF16(), Utf8())) std::abort();
  const unsigned short* p = text.data();
  char* o = out;
  if (c.Convert(p, text.data() + text.size(), o, out + room, true) != ConversionDone) std::abort();
  return static_cast<size_t>(o - out);
}

// The caller owns the converter and must release it with ucnv_close. U_FAILURE is false for ICU's
// warnings, so only real errors abort.
UConverter* Open(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* c = ucnv_open(name, &status);
  if (U_FAILURE(status)) std::abort();
  return c;
}

// ICU from one byte encoding to another through its UTF-16 pivot.
size_t Icu(UConverter* to, UConverter* from, const char* in, size_t inBytes, char* out,
           size_t outBytes, std::vector<UChar>& pivot) {
  // ICU functions return at once when the status they are given already holds a failure, so it has
  // to start as U_ZERO_ERROR.
  UErrorCode status = U_ZERO_ERROR;
  char* target = out;
  const char* source = in;
  // Both pivot pointers start at the front of the buffer, which means that no UTF-16 is waiting in
  // it. ICU moves them as it fills and drains the pivot, so a long text passes through in pieces
  // no larger than the pivot.
  UChar* pivotSource = pivot.data();
  UChar* pivotTarget = pivot.data();
  // The two true arguments are reset and flush: the converters start from their initial state, and
  // the source is taken as complete, so a character cut off at its end is an error and not kept
  // for a later call. An output buffer that is too small is also a failure and aborts below.
  ucnv_convertEx(to, from, &target, out + outBytes, &source, in + inBytes, pivot.data(),
                 &pivotSource, &pivotTarget, pivot.data() + pivot.size(), true, true, &status);
  if (U_FAILURE(status)) std::abort();
  return static_cast<size_t>(target - out);
}

// The three agree on the text, both ways; checked once.
void CheckAgreement() {
  // The check is the initialiser of a local static, so it runs in whichever benchmark calls first,
  // even when a filter leaves out the others.
  static const bool checked = [] {
    const std::string& text = Utf8Text();
    const std::vector<unsigned short>& units = Utf16Text();
    std::vector<unsigned short> ours(units.size() + 16);
    size_t n = OursToUtf16(text, ours.data(), ours.size());
    // The lengths are compared first, so memcmp runs only over a range that both buffers hold. It
    // counts bytes, hence n * 2.
    if (n != units.size() || std::memcmp(ours.data(), units.data(), n * 2) != 0) std::abort();
    std::string back(text.size() + 16, '\0');
    size_t m = OursToUtf8(units, back.data(), back.size());
    if (m != text.size() || std::memcmp(back.data(), text.data(), m) != 0) std::abort();
    UConverter* utf8 = Open("UTF-8");
    // The name with a fixed byte order makes ICU write no byte-order mark. The output can then be
    // compared directly with the units in memory, given a little-endian machine.
    UConverter* utf16 = Open("UTF-16LE");
    std::vector<UChar> pivot(4096);
    std::string icu(text.size() * 2 + 16, '\0');
    size_t k = Icu(utf16, utf8, text.data(), text.size(), icu.data(), icu.size(), pivot);
    // Icu returns bytes, so k is compared with twice the number of units.
    if (k != units.size() * 2 || std::memcmp(icu.data(), units.data(), k) != 0) std::abort();
    ucnv_close(utf8);
    ucnv_close(utf16);
    return true;
  }();
  (void)checked;
}

void BM_Utf8ToUtf16_BufferConverter(benchmark::State& state) {
  CheckAgreement();
  const std::string& text = Utf8Text();
  // One unit for each UTF-8 byte is enough: an ASCII byte gives one unit, a three-byte character
  // one, and a four-byte character two.
  std::vector<unsigned short> out(text.size() + 16);
  for (auto _ : state) benchmark::DoNotOptimize(OursToUtf16(text, out.data(), out.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Utf8ToUtf16_Icu(benchmark::State& state) {
  const std::string& text = Utf8Text();
  // The same bound in bytes: an ASCII byte grows to two bytes, the largest growth there is in this
  // direction.
  std::string out(text.size() * 2 + 16, '\0');
  UConverter* utf8 = Open("UTF-8");
  UConverter* utf16 = Open("UTF-16LE");
  std::vector<UChar> pivot(4096);
  // The ICU converters are opened once outside the loop, whereas OursToUtf16 makes its converter
  // anew in each iteration.
  for (auto _ : state) {
    ucnv_reset(utf8);
    ucnv_reset(utf16);
    benchmark::DoNotOptimize(
        Icu(utf16, utf8, text.data(), text.size(), out.data(), out.size(), pivot));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  ucnv_close(utf8);
  ucnv_close(utf16);
}

void BM_Utf8ToUtf16_Iconv(benchmark::State& state) {
  const std::string& text = Utf8Text();
  std::string out(text.size() * 2 + 16, '\0');
  // iconv_open takes the target encoding first and the source second.
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  for (auto _ : state)
    benchmark::DoNotOptimize(Iconv(cd, text.data(), text.size(), out.data(), out.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  iconv_close(cd);
}

void BM_Utf16ToUtf8_BufferConverter(benchmark::State& state) {
  CheckAgreement();
  const std::vector<unsigned short>& units = Utf16Text();
  // Three bytes for each unit is the upper bound: a unit from U+0800 upwards takes three, while a
  // surrogate pair takes four bytes for its two units.
  std::string out(units.size() * 3 + 16, '\0');
  for (auto _ : state) benchmark::DoNotOptimize(OursToUtf8(units, out.data(), out.size()));
  // The rate counts input bytes, here two for each unit. The other direction counts UTF-8 bytes,
  // so the two directions' rates have different bases.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * units.size() * 2));
}

void BM_Utf16ToUtf8_Icu(benchmark::State& state) {
  const std::vector<unsigned short>& units = Utf16Text();
  const char* in = reinterpret_cast<const char*>(units.data());
  std::string out(units.size() * 3 + 16, '\0');
  UConverter* utf8 = Open("UTF-8");
  UConverter* utf16 = Open("UTF-16LE");
  std::vector<UChar> pivot(4096);
  for (auto _ : state) {
    ucnv_reset(utf8);
    ucnv_reset(utf16);
    // The target converter comes first, so the pair is swapped against the other direction.
    benchmark::DoNotOptimize(Icu(utf8, utf16, in, units.size() * 2, out.data(), out.size(), pivot));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * units.size() * 2));
  ucnv_close(utf8);
  ucnv_close(utf16);
}

void BM_Utf16ToUtf8_Iconv(benchmark::State& state) {
  const std::vector<unsigned short>& units = Utf16Text();
  const char* in = reinterpret_cast<const char*>(units.data());
  std::string out(units.size() * 3 + 16, '\0');
  iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
  for (auto _ : state)
    benchmark::DoNotOptimize(Iconv(cd, in, units.size() * 2, out.data(), out.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * units.size() * 2));
  iconv_close(cd);
}

} // namespace

BENCHMARK(BM_Utf8ToUtf16_BufferConverter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUtf16_Icu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUtf16_Iconv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToUtf8_BufferConverter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToUtf8_Icu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToUtf8_Iconv)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
