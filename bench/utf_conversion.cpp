// UTF-8 -> UTF-16 and back over a 20 MB mixed-script text and over a CJK, a
// Cyrillic and an ASCII text of the same size, measured for the
// suite's buffer conversions and, in the same run, for ICU's
// u_strFromUTF8/u_strToUTF8 and the C library's iconv.
//
// The text is generated deterministically: sentences of words in Latin (with
// some accented letters), Cyrillic, Arabic, CJK ideographs, Hangul syllables
// and kana, each sentence in one script, separated by spaces, punctuation and
// line ends. All converters are checked to agree on it before measuring.
// The short-name rows convert 4,096 names of up to 24 units one per call
// (ours and ICU's, both writing into a buffer of 128 bytes).
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_text.h"
#include "qd_xwchar.h"
#include "strings/utf16_blocks.h"
#include "strings/utf8_blocks.h"

namespace {

using bench_text::AppendUtf8;
using bench_text::Iconv;

constexpr size_t kTextBytes = 20u << 20;

struct Script {
  unsigned first, count;
};

const std::string& MixedText() {
  static const std::string text = [] {
    const Script kScripts[] = {
        {'a', 26},       // Latin
        {0x0410, 64},    // Cyrillic
        {0x0621, 42},    // Arabic
        {0x4E00, 20902}, // CJK ideographs
        {0xAC00, 11172}, // Hangul syllables
        {0x3041, 86},    // hiragana
        {0x30A1, 90},    // katakana
    };
    const unsigned kAccented[] = {0xE9, 0xE8, 0xFC, 0xF6, 0xE7, 0xF1};
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state](unsigned bound) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<unsigned>((state >> 33) % bound);
    };
    std::string out;
    out.reserve(kTextBytes + 64);
    while (out.size() < kTextBytes) {
      const Script& script = kScripts[next(7)];
      // CJK ideographs and kana run on; the other scripts space their words.
      const bool spaced = script.first < 0x3000 || script.first == 0xAC00;
      for (unsigned w = 3 + next(10); w > 0; --w) {
        for (unsigned n = 2 + next(8); n > 0; --n) {
          if (script.first == 'a' && next(12) == 0) {
            AppendUtf8(out, kAccented[next(6)]);
          } else {
            AppendUtf8(out, script.first + next(script.count));
          }
        }
        if (spaced || next(4) == 0) out += ' ';
      }
      out += next(3) == 0 ? ".\n" : ", ";
    }
    out.resize(kTextBytes);
    while ((static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
    if (static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
    return out;
  }();
  return text;
}

// Three one-script texts of the same size for UTF-8 -> UTF-16: Japanese-like
// (ideographs and kana, no spaces, some ASCII punctuation), Russian words
// between spaces and English-like words between spaces.
enum class OneScript { kCjk, kCyrillic, kAscii };

const std::string& OneScriptText(OneScript script) {
  static std::string texts[3];
  std::string& text = texts[static_cast<int>(script)];
  if (!text.empty()) return text;
  const bool cjk = script == OneScript::kCjk;
  uint64_t state = cjk                              ? 0x853C49E6748FEA9Bull
                   : script == OneScript::kCyrillic ? 0xDA3E39CB94B95BDBull
                                                    : 0x2545F4914F6CDD1Dull;
  auto next = [&state](unsigned bound) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>((state >> 33) % bound);
  };
  while (text.size() < kTextBytes) {
    for (unsigned n = 2 + next(9); n > 0; --n) {
      if (cjk)
        AppendUtf8(text, next(3) ? 0x4E00 + next(20902) : 0x3041 + next(86));
      else if (script == OneScript::kCyrillic)
        AppendUtf8(text, 0x0430 + next(32));
      else
        text += static_cast<char>('a' + next(26));
    }
    text += cjk ? (next(8) == 0 ? "\n" : "") : (next(8) == 0 ? ", " : " ");
  }
  return text;
}

// The text of row `which`: 0 mixed, 1 CJK, 2 Cyrillic,
// 3 ASCII.
const std::string& RowText(int64_t which) {
  switch (which) {
  case 0: return MixedText();
  case 1: return OneScriptText(OneScript::kCjk);
  case 2: return OneScriptText(OneScript::kCyrillic);
  default: return OneScriptText(OneScript::kAscii);
  }
}

void Label(benchmark::State& state) {
  static const char* const kLabels[] = {"mixed", "cjk", "cyrillic", "ascii"};
  state.SetLabel(kLabels[state.range(0)]);
}

// The UTF-16 form of a text, as ICU gives it.
std::vector<unsigned short> IcuUnits(const std::string& text) {
  std::vector<UChar> buf(text.size() + 1);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(buf.data(), static_cast<int32_t>(buf.size()), &length, text.data(),
                static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) std::abort();
  return std::vector<unsigned short>(buf.begin(), buf.begin() + length);
}

const std::vector<unsigned short>& MixedUnits() {
  static const std::vector<unsigned short> units = IcuUnits(MixedText());
  return units;
}

// The UTF-16 form of the text of row `which`, as for RowText.
const std::vector<unsigned short>& RowUnits(int64_t which) {
  static std::vector<unsigned short> units[4];
  std::vector<unsigned short>& u = units[which];
  if (u.empty()) u = which == 0 ? MixedUnits() : IcuUnits(RowText(which));
  return u;
}

// Every converter agrees on the text, in both directions.
void CheckAgreement() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::string& text = MixedText();
  const std::vector<unsigned short>& units = MixedUnits();
  std::vector<unsigned short> ours(units.size() + 1);
  qd_xutf8toutf16n(ours.data(), ours.size(), text.data(), text.size());
  if (std::memcmp(ours.data(), units.data(), units.size() * 2) != 0 || ours[units.size()] != 0) {
    std::fprintf(stderr, "qd_xutf8toutf16n disagrees with ICU\n");
    std::abort();
  }
  std::string back(text.size(), '\0');
  bool truncated = true;
  const size_t n =
      qd_xutf16toutf8_lengths(&back[0], back.size(), units.data(), units.size(), &truncated);
  if (n != text.size() || truncated || back != text) {
    std::fprintf(stderr, "qd_xutf16toutf8_lengths does not restore the text\n");
    std::abort();
  }
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  std::vector<unsigned short> viaIconv(units.size());
  if (Iconv(cd, text.data(), text.size(), reinterpret_cast<char*>(viaIconv.data()),
            viaIconv.size() * 2) != units.size() * 2 ||
      viaIconv != units) {
    std::fprintf(stderr, "iconv disagrees with ICU\n");
    std::abort();
  }
  iconv_close(cd);
}

void Report(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_Utf8ToUtf16_Qd(benchmark::State& state) {
  CheckAgreement();
  Label(state);
  const std::string& text = RowText(state.range(0));
  std::vector<unsigned short> out(text.size() + 1);
  for (auto _ : state) {
    qd_xutf8toutf16n(out.data(), out.size(), text.data(), text.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  Report(state, text.size());
}

// The same without the decoder's block steps for two- and three-byte runs:
// one character at a time, as before they existed.
void BM_Utf8ToUtf16_QdNoBlocks(benchmark::State& state) {
  qd_utf::SetUtf8BlocksAllowed(false);
  BM_Utf8ToUtf16_Qd(state);
  qd_utf::SetUtf8BlocksAllowed(true);
}

// The same without the AVX2 form of the mixed step (the SSSE3 form, as on a
// processor without AVX2).
void BM_Utf8ToUtf16_QdNoAvx2(benchmark::State& state) {
  qd_utf::SetAvx2BlocksAllowed(false);
  BM_Utf8ToUtf16_Qd(state);
  qd_utf::SetAvx2BlocksAllowed(true);
}

void BM_Utf8ToUtf16_Icu(benchmark::State& state) {
  CheckAgreement();
  Label(state);
  const std::string& text = RowText(state.range(0));
  std::vector<UChar> out(text.size() + 1);
  for (auto _ : state) {
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                  static_cast<int32_t>(text.size()), &status);
    benchmark::DoNotOptimize(length);
    benchmark::ClobberMemory();
  }
  Report(state, text.size());
}

void BM_Utf8ToUtf16_Iconv(benchmark::State& state) {
  CheckAgreement();
  Label(state);
  const std::string& text = RowText(state.range(0));
  std::vector<char> out(2 * text.size() + 2);
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  for (auto _ : state) {
    benchmark::DoNotOptimize(Iconv(cd, text.data(), text.size(), out.data(), out.size()));
    benchmark::ClobberMemory();
  }
  iconv_close(cd);
  Report(state, text.size());
}

void BM_Utf16ToUtf8_Qd(benchmark::State& state) {
  CheckAgreement();
  Label(state);
  const std::vector<unsigned short>& units = RowUnits(state.range(0));
  std::vector<char> out(3 * units.size() + 4);
  for (auto _ : state) {
    bool truncated = false;
    benchmark::DoNotOptimize(
        qd_xutf16toutf8_lengths(out.data(), out.size(), units.data(), units.size(), &truncated));
    benchmark::ClobberMemory();
  }
  Report(state, RowText(state.range(0)).size());
}

// The same without the encoder's block step (its fast loop alone, as on a
// processor without SSSE3).
void BM_Utf16ToUtf8_QdNoBlocks(benchmark::State& state) {
  qd_utf::SetUtf16BlocksAllowed(false);
  BM_Utf16ToUtf8_Qd(state);
  qd_utf::SetUtf16BlocksAllowed(true);
}

void BM_Utf16ToUtf8_Icu(benchmark::State& state) {
  CheckAgreement();
  Label(state);
  const std::vector<unsigned short>& units = RowUnits(state.range(0));
  const std::vector<UChar> icuUnits(units.begin(), units.end());
  std::vector<char> out(3 * units.size() + 4);
  for (auto _ : state) {
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length, icuUnits.data(),
                static_cast<int32_t>(icuUnits.size()), &status);
    benchmark::DoNotOptimize(length);
    benchmark::ClobberMemory();
  }
  Report(state, RowText(state.range(0)).size());
}

void BM_Utf16ToUtf8_Iconv(benchmark::State& state) {
  CheckAgreement();
  Label(state);
  const std::vector<unsigned short>& units = RowUnits(state.range(0));
  std::vector<char> out(3 * units.size() + 4);
  iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
  for (auto _ : state) {
    benchmark::DoNotOptimize(Iconv(cd, reinterpret_cast<const char*>(units.data()),
                                   units.size() * 2, out.data(), out.size()));
    benchmark::ClobberMemory();
  }
  iconv_close(cd);
  Report(state, RowText(state.range(0)).size());
}

// Short names, one per call: 4,096 names of 3 to 24 units (Latin with some
// accents, Cyrillic, Arabic, CJK, Hangul, kana, one script a name, a space
// between words), where the set-up of each call counts as much as its loop.
const std::vector<std::vector<unsigned short>>& ShortNames() {
  static const std::vector<std::vector<unsigned short>> names = [] {
    const Script kScripts[] = {{'a', 26},       {0xE0, 0x1F},    {0x0430, 32}, {0x0627, 36},
                               {0x4E00, 20902}, {0xAC00, 11172}, {0x30A1, 86}};
    uint64_t state = 0xDA3E39CB94B95BDBull;
    auto next = [&state](unsigned bound) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<unsigned>((state >> 33) % bound);
    };
    std::vector<std::vector<unsigned short>> out;
    while (out.size() < 4096) {
      const unsigned pick = next(9);
      const Script& script = kScripts[pick < 7 ? pick : 0]; // Latin three times as often
      std::vector<unsigned short> name;
      for (unsigned w = 1 + next(3); w > 0; --w) {
        if (!name.empty()) name.push_back(' ');
        for (unsigned n = 2 + next(script.first >= 0x4E00 ? 2 : 7); n > 0; --n) {
          unsigned c = script.first + next(script.count);
          if (script.first == 'a' && name.empty()) c -= 0x20; // capitalised
          if (script.first == 0xE0) c = next(3) ? 'a' + next(26) : c;
          name.push_back(static_cast<unsigned short>(c));
        }
      }
      if (name.size() <= 24) out.push_back(name);
    }
    return out;
  }();
  return names;
}

// Both sides write the same bytes for every name.
void CheckShortNames() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const std::vector<unsigned short>& name : ShortNames()) {
    char ours[128], icu[128];
    bool truncated = true;
    const size_t n =
        qd_xutf16toutf8_lengths(ours, sizeof ours, name.data(), name.size(), &truncated);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    const std::vector<UChar> units(name.begin(), name.end());
    u_strToUTF8(icu, sizeof icu, &length, units.data(), static_cast<int32_t>(units.size()),
                &status);
    if (U_FAILURE(status) || truncated || n != static_cast<size_t>(length) ||
        std::memcmp(ours, icu, n) != 0) {
      std::fprintf(stderr, "qd_xutf16toutf8_lengths and ICU disagree on a short name\n");
      std::abort();
    }
  }
}

size_t ShortNameUnits() {
  size_t units = 0;
  for (const std::vector<unsigned short>& name : ShortNames()) units += name.size();
  return units;
}

void BM_Utf16ToUtf8ShortNames_Qd(benchmark::State& state) {
  CheckShortNames();
  const std::vector<std::vector<unsigned short>>& names = ShortNames();
  char out[128];
  for (auto _ : state) {
    for (const std::vector<unsigned short>& name : names) {
      bool truncated = false;
      benchmark::DoNotOptimize(
          qd_xutf16toutf8_lengths(out, sizeof out, name.data(), name.size(), &truncated));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ShortNameUnits() * 2));
}

void BM_Utf16ToUtf8ShortNames_Icu(benchmark::State& state) {
  CheckShortNames();
  std::vector<std::vector<UChar>> names;
  for (const std::vector<unsigned short>& name : ShortNames())
    names.emplace_back(name.begin(), name.end());
  char out[128];
  for (auto _ : state) {
    for (const std::vector<UChar>& name : names) {
      int32_t length = 0;
      UErrorCode status = U_ZERO_ERROR;
      u_strToUTF8(out, sizeof out, &length, name.data(), static_cast<int32_t>(name.size()),
                  &status);
      benchmark::DoNotOptimize(length);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ShortNameUnits() * 2));
}

} // namespace

// Throughput is counted in UTF-8 bytes in both directions.
BENCHMARK(BM_Utf8ToUtf16_Qd)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUtf16_QdNoBlocks)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUtf16_QdNoAvx2)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUtf16_Icu)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUtf16_Iconv)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToUtf8_Qd)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToUtf8_QdNoBlocks)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToUtf8_Icu)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToUtf8_Iconv)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToUtf8ShortNames_Qd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Utf16ToUtf8ShortNames_Icu)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
