// The Unicode library's encoding converters between UTF-8 and UTF-16 over an
// 8 MB mixed-script text, measured in the same run against ICU's
// ucnv_convertEx and the C library's iconv.
//
// Ours: a Char16EncodingConverter reading the UTF-8 bytes through
// CharEncoding::UTF8() and a CharEncodingConverter reading UTF-16 units
// (both read clean text in one pass, past their two stages), each draining
// its windows into a preallocated buffer; and the converter sinks (which
// go through code points) fed the whole text. The text is the
// mixed-script text of bench_text.h; all are checked to agree on it before
// measuring.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_text.h"
#include "char_sink.h"
#include "char_source.h"
#include "encoding_converter.h"
#include "encoding_converter_sink.h"
#include "text_encoding.h"

namespace {

using bench_text::AppendUtf8;
using bench_text::Iconv;

// 8u << 20 is 8,388,608, the size asked of the text generator. The benchmarks take their buffer
// sizes from the text they get back, not from this number.
constexpr size_t kTextBytes = 8u << 20;

// Built on the first call and kept for the whole run, so references to it stay valid.
// CheckAgreement makes that first call ahead of the timed loops, which keeps the generation out of
// the measurements.
const std::string& Utf8Text() {
  static const std::string text = bench_text::MixedScriptUtf8(kTextBytes);
  return text;
}

// The caller owns the converter and must release it with ucnv_close. A name ICU cannot open ends
// the run.
UConverter* Open(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* c = ucnv_open(name, &status);
  if (U_FAILURE(status)) std::abort();
  return c;
}

// ICU from one byte encoding to another through its UTF-16 pivot.
size_t Icu(UConverter* to, UConverter* from, const char* in, size_t inBytes, char* out,
           size_t outBytes, std::vector<UChar>& pivot) {
  // Must start as success: ICU functions return at once when handed a status that already holds a
  // failure.
  UErrorCode status = U_ZERO_ERROR;
  char* target = out;
  const char* source = in;
  // Both pivot pointers start at the front of the buffer, which tells ICU that no units are left
  // over from an earlier call.
  UChar* pivotSource = pivot.data();
  UChar* pivotTarget = pivot.data();
  // The two true arguments are reset and flush: each call is one complete conversion from a fresh
  // state, so the same pair of converters can serve every iteration. ICU advances target past the
  // last byte written, and the returned length is taken from it.
  ucnv_convertEx(to, from, &target, out + outBytes, &source, in + inBytes, pivot.data(),
                 &pivotSource, &pivotTarget, pivot.data() + pivot.size(), true, true, &status);
  // An output buffer that is too small counts as a failure too, so a truncated conversion ends the
  // run and is never timed as a fast one.
  if (U_FAILURE(status)) std::abort();
  return static_cast<size_t>(target - out);
}

// Made from Utf8Text, so both directions work on the same content. The units are in memory order
// and are handed to ICU and iconv as UTF-16LE bytes, which presumes a little-endian machine.
const std::vector<unsigned short>& Utf16Text() {
  static const std::vector<unsigned short> units = bench_text::Utf16Of(Utf8Text());
  return units;
}

// Drains a converter's windows into out; the number of units.
template <class Converter, class Unit>
size_t Drain(Converter& converter, Unit* out) {
  // Nothing here checks the room in out: the caller must provide enough for the whole result. The
  // windows are laid end to end, and the loop stops when GetBuffer returns false.
  const Unit* b;
  const Unit* e;
  Unit* o = out;
  while (converter.GetBuffer(b, e)) {
    std::memcpy(o, b, static_cast<size_t>(e - b) * sizeof(Unit));
    o += e - b;
    // Passing e reports the whole window as consumed, since all of it has just been copied.
    converter.DoneWith(e);
  }
  return static_cast<size_t>(o - out);
}

size_t OursToUtf16(const std::string& text, unsigned short* out) {
  BufferCharSource source(text.data(), text.data() + text.size());
  Char16EncodingConverter converter(source, CharEncoding::UTF8(), Char16Encoding::UTF16());
  return Drain(converter, out);
}

size_t OursToUtf8(const std::vector<unsigned short>& units, char* out) {
  BufferChar16Source source(units.data(), units.data() + units.size());
  CharEncodingConverter converter(source, Char16Encoding::UTF16(), CharEncoding::UTF8());
  return Drain(converter, out);
}

size_t OursSinkToUtf16(const std::string& text, unsigned short* out, size_t room) {
  // Unlike Drain, the target is told how much room it has. The inner block ends the converter
  // sink's life before target.size() is read, so anything its destructor still passes on is
  // counted.
  BufferChar16Sink target(out, room);
  {
    CharEncodingConverterSink sink(CharEncoding::UTF8(), Char16Encoding::UTF16(), target);
    sink.PutBuffer(text.data(), text.data() + text.size());
  }
  return target.size();
}

size_t OursSinkToUtf8(const std::vector<unsigned short>& units, char* out, size_t room) {
  BufferCharSink target(out, room);
  {
    Char16EncodingConverterSink sink(Char16Encoding::UTF16(), CharEncoding::UTF8(), target);
    sink.PutBuffer(units.data(), units.data() + units.size());
  }
  return target.size();
}

void Fail(const char* what) {
  std::fprintf(stderr, "%s disagrees\n", what);
  std::abort();
}

// Every converter gives the same text, in both directions.
void CheckAgreement() {
  // The library may call a benchmark function several times while it settles on an iteration
  // count, and each benchmark here starts with this check; the flag limits the work to one pass.
  static bool done = false;
  if (done) return;
  done = true;
  const std::string& text = Utf8Text();
  const std::vector<unsigned short>& units = Utf16Text();
  const size_t room16 = units.size() + 16;
  const size_t room8 = text.size() + 16;
  std::vector<unsigned short> u(room16);
  // The count is compared first because std::equal looks only at the first units.size() elements
  // and would not notice extra output.
  if (OursToUtf16(text, u.data()) != units.size() ||
      !std::equal(units.begin(), units.end(), u.begin()))
    Fail("Char16EncodingConverter");
  // Cleared so that the correct result of the previous converter cannot pass for this one's
  // output.
  std::fill(u.begin(), u.end(), 0);
  if (OursSinkToUtf16(text, u.data(), room16) != units.size() ||
      !std::equal(units.begin(), units.end(), u.begin()))
    Fail("CharEncodingConverterSink");
  std::string b(room8, '\0');
  if (OursToUtf8(units, b.data()) != text.size() || b.compare(0, text.size(), text) != 0)
    Fail("CharEncodingConverter");
  b.assign(room8, '\0');
  if (OursSinkToUtf8(units, b.data(), room8) != text.size() || b.compare(0, text.size(), text) != 0)
    Fail("Char16EncodingConverterSink");
  UConverter* utf8 = Open("UTF-8");
  // The name with an explicit byte order matters: ICU's plain "UTF-16" would write a byte order
  // mark first, and the length would be two bytes more than units.size() * 2.
  UConverter* utf16 = Open("UTF-16LE");
  std::vector<UChar> pivot(1024);
  std::vector<char> bytes(room16 * 2);
  if (Icu(utf16, utf8, text.data(), text.size(), bytes.data(), bytes.size(), pivot) !=
          units.size() * 2 ||
      std::memcmp(bytes.data(), units.data(), units.size() * 2) != 0)
    Fail("ICU");
  ucnv_close(utf8);
  ucnv_close(utf16);
}

void Report(benchmark::State& state) {
  // Call it after the timed loop, when iterations() is final. With a text of 8,388,608 bytes, 100
  // iterations report 838,860,800 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Utf8Text().size()));
}

void BM_Utf8ToUtf16_Converter(benchmark::State& state) {
  CheckAgreement();
  const std::string& text = Utf8Text();
  // One unit per input byte is always enough: UTF-8 sequences of one, two or three bytes give one
  // unit, and four bytes give two. Drain relies on this, as it does not check the room.
  std::vector<unsigned short> out(text.size() + 16);
  for (auto _ : state) {
    benchmark::DoNotOptimize(OursToUtf16(text, out.data()));
    // Together with DoNotOptimize this makes the compiler treat the written buffer as read, so the
    // conversion cannot be dropped.
    benchmark::ClobberMemory();
  }
  Report(state);
}

void BM_Utf8ToUtf16_ConverterSink(benchmark::State& state) {
  CheckAgreement();
  const std::string& text = Utf8Text();
  std::vector<unsigned short> out(text.size() + 16);
  for (auto _ : state) {
    benchmark::DoNotOptimize(OursSinkToUtf16(text, out.data(), out.size()));
    benchmark::ClobberMemory();
  }
  Report(state);
}

void BM_Utf8ToUtf16_Icu(benchmark::State& state) {
  CheckAgreement();
  const std::string& text = Utf8Text();
  // Sized in bytes here, two for each unit: the same room as the text.size() + 16 units of the
  // converter benchmarks.
  std::vector<char> out(2 * text.size() + 32);
  // Opened once outside the loop, so only the conversion is timed; the source and converter
  // objects of OursToUtf16 are built anew in each iteration.
  UConverter* utf8 = Open("UTF-8");
  UConverter* utf16 = Open("UTF-16LE");
  std::vector<UChar> pivot(1024);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Icu(utf16, utf8, text.data(), text.size(), out.data(), out.size(), pivot));
    benchmark::ClobberMemory();
  }
  ucnv_close(utf8);
  ucnv_close(utf16);
  Report(state);
}

void BM_Utf8ToUtf16_Iconv(benchmark::State& state) {
  CheckAgreement();
  const std::string& text = Utf8Text();
  std::vector<char> out(2 * text.size() + 32);
  // iconv_open takes the target encoding first, then the source.
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  for (auto _ : state) {
    benchmark::DoNotOptimize(Iconv(cd, text.data(), text.size(), out.data(), out.size()));
    benchmark::ClobberMemory();
  }
  iconv_close(cd);
  Report(state);
}

void BM_Utf16ToUtf8_Converter(benchmark::State& state) {
  CheckAgreement();
  const std::vector<unsigned short>& units = Utf16Text();
  // The units came from Utf8Text, so converting them back needs just its size. For arbitrary
  // UTF-16 the bound would be three bytes per unit.
  std::vector<char> out(Utf8Text().size() + 16);
  for (auto _ : state) {
    benchmark::DoNotOptimize(OursToUtf8(units, out.data()));
    benchmark::ClobberMemory();
  }
  Report(state);
}

void BM_Utf16ToUtf8_ConverterSink(benchmark::State& state) {
  CheckAgreement();
  const std::vector<unsigned short>& units = Utf16Text();
  std::vector<char> out(Utf8Text().size() + 16);
  for (auto _ : state) {
    benchmark::DoNotOptimize(OursSinkToUtf8(units, out.data(), out.size()));
    benchmark::ClobberMemory();
  }
  Report(state);
}

void BM_Utf16ToUtf8_Icu(benchmark::State& state) {
  CheckAgreement();
  const std::vector<unsigned short>& units = Utf16Text();
  std::vector<char> out(Utf8Text().size() + 16);
  UConverter* utf8 = Open("UTF-8");
  UConverter* utf16 = Open("UTF-16LE");
  std::vector<UChar> pivot(1024);
  for (auto _ : state) {
    // The target converter comes first, so the pair is swapped against the other direction. The
    // input length is in bytes, hence units.size() * 2.
    benchmark::DoNotOptimize(Icu(utf8, utf16, reinterpret_cast<const char*>(units.data()),
                                 units.size() * 2, out.data(), out.size(), pivot));
    benchmark::ClobberMemory();
  }
  ucnv_close(utf8);
  ucnv_close(utf16);
  Report(state);
}

void BM_Utf16ToUtf8_Iconv(benchmark::State& state) {
  CheckAgreement();
  const std::vector<unsigned short>& units = Utf16Text();
  std::vector<char> out(Utf8Text().size() + 16);
  iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
  for (auto _ : state) {
    benchmark::DoNotOptimize(Iconv(cd, reinterpret_cast<const char*>(units.data()),
                                   units.size() * 2, out.data(), out.size()));
    benchmark::ClobberMemory();
  }
  iconv_close(cd);
  Report(state);
}

} // namespace

// Throughput is counted in UTF-8 bytes in both directions.
BENCHMARK(BM_Utf8ToUtf16_Converter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUtf16_ConverterSink)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUtf16_Icu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUtf16_Iconv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToUtf8_Converter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToUtf8_ConverterSink)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToUtf8_Icu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToUtf8_Iconv)->Unit(benchmark::kMillisecond);

// Supplies main, which runs the benchmarks registered above. A filter on the command line may pick
// any of them, which is why each calls CheckAgreement itself.
BENCHMARK_MAIN();
