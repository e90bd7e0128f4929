// NFKD and then NFC, the way the translator normalises every name, over a
// 20 MB mixed-script UTF-16 text: the library's normalization transforms
// (over the 16-bit text through their converter, and over code points) and,
// in the same run, ICU's Normalizer2.
//
// The text is generated deterministically: sentences in Latin (precomposed
// and decomposed accents, ligatures), Greek with tonos, Cyrillic, Arabic
// with vowel marks and presentation forms, Devanagari, Hangul syllables and
// jamo, CJK ideographs and compatibility ideographs, kana (full and
// halfwidth) and fullwidth Latin. All sides are checked to agree on it
// before measuring, and every side writes its whole output each round: ours
// into a vector of code points, ICU into its string (both keep their room
// across rounds).
#include <benchmark/benchmark.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "char_source.h"
#include "normalization_transform.h"

namespace {

constexpr std::size_t kTextUnits = 10u << 20; // 20 MB of UTF-16

struct Script {
  unsigned first, count;
  const unsigned* marks; // combining marks that may follow a letter
  unsigned markCount;
};

const std::vector<unsigned short>& MixedText() {
  static const std::vector<unsigned short> text = [] {
    static const unsigned kLatinMarks[] = {0x301, 0x300, 0x308, 0x323, 0x327};
    static const unsigned kArabicMarks[] = {0x64E, 0x64F, 0x650, 0x651};
    static const unsigned kDevanagariMarks[] = {0x93C, 0x94D, 0x901};
    static const unsigned kKanaMarks[] = {0x3099};
    const Script kScripts[] = {
        {'a', 26, kLatinMarks, 5},   {0xC0, 0x180, nullptr, 0},
        {0xFB00, 5, nullptr, 0},     {0x0386, 0x49, nullptr, 0},
        {0x0410, 64, nullptr, 0},    {0x0621, 42, kArabicMarks, 4},
        {0xFE80, 0x7C, nullptr, 0},  {0x0915, 0x25, kDevanagariMarks, 3},
        {0xAC00, 11172, nullptr, 0}, {0x1100, 0x13, nullptr, 0},
        {0x4E00, 20902, nullptr, 0}, {0xF900, 0x10A, nullptr, 0},
        {0x3041, 86, kKanaMarks, 1}, {0x30A1, 90, kKanaMarks, 1},
        {0xFF66, 0x38, nullptr, 0},  {0xFF21, 26, nullptr, 0},
    };
    const unsigned kScriptCount = sizeof kScripts / sizeof kScripts[0];
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state](unsigned bound) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<unsigned>((state >> 33) % bound);
    };
    std::vector<unsigned short> out;
    out.reserve(kTextUnits + 64);
    while (out.size() < kTextUnits) {
      const Script& script = kScripts[next(kScriptCount)];
      for (unsigned w = 3 + next(10); w > 0; --w) {
        for (unsigned n = 2 + next(8); n > 0; --n) {
          out.push_back(static_cast<unsigned short>(script.first + next(script.count)));
          if (script.markCount != 0 && next(6) == 0)
            out.push_back(static_cast<unsigned short>(script.marks[next(script.markCount)]));
        }
        out.push_back(' ');
      }
      out.push_back(next(3) == 0 ? '\n' : ',');
    }
    out.resize(kTextUnits);
    return out;
  }();
  return text;
}

// The library's NFKD then NFC over a 16-bit text (through the transform's
// converter) or over code points; `sink` sees every window. Returns the
// number of code points.
template <class Source, class Unit, class Sink>
std::size_t LibraryNormalize(const std::vector<Unit>& text, Sink sink) {
  Source source(text.data(), text.data() + text.size());
  NormalizationTransform nfkd(source, NormalizationTransform::NFKD, nullptr);
  NormalizationTransform nfc(nfkd, NormalizationTransform::NFC, nullptr);
  std::size_t n = 0;
  const unsigned* begin = nullptr;
  const unsigned* end = nullptr;
  while (nfc.GetBuffer(begin, end)) {
    sink(begin, end);
    n += static_cast<std::size_t>(end - begin);
    nfc.DoneWith(end);
  }
  return n;
}

// ICU's NFKD into `middle`, then NFC of that into `out`; the caller keeps
// both strings across rounds so that their room is reused, as our side's
// output vector is.
void IcuNormalize(const icu::UnicodeString& text, icu::UnicodeString& middle,
                  icu::UnicodeString& out) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  nfkd->normalize(text, middle, status);
  nfc->normalize(middle, out, status);
  if (U_FAILURE(status)) {
    std::fprintf(stderr, "ICU: %s\n", u_errorName(status));
    std::exit(1);
  }
}

const icu::UnicodeString& IcuText() {
  static const icu::UnicodeString text(reinterpret_cast<const UChar*>(MixedText().data()),
                                       static_cast<int32_t>(MixedText().size()));
  return text;
}

const std::vector<unsigned>& CodePoints() {
  static const std::vector<unsigned> text(MixedText().begin(), MixedText().end());
  return text; // the text has no surrogates
}

// Both sides must produce the same text before they are compared in time.
void CheckAgreement() {
  icu::UnicodeString middle, expected;
  IcuNormalize(IcuText(), middle, expected);
  std::vector<unsigned> ours;
  LibraryNormalize<BufferChar16Source>(
      MixedText(), [&](const unsigned* b, const unsigned* e) { ours.insert(ours.end(), b, e); });
  std::size_t i = 0;
  bool same = true;
  for (int32_t k = 0; k < expected.length() && same; k = expected.moveIndex32(k, 1), ++i)
    same = i < ours.size() && ours[i] == static_cast<unsigned>(expected.char32At(k));
  if (!same || i != ours.size()) {
    std::fprintf(stderr, "the library and ICU disagree at code point %zu\n", i);
    std::exit(1);
  }
}

void BM_LibraryNfkdNfc16(benchmark::State& state) {
  std::vector<unsigned> out;
  for (auto _ : state) {
    out.clear();
    std::size_t n = LibraryNormalize<BufferChar16Source>(
        MixedText(), [&](const unsigned* b, const unsigned* e) { out.insert(out.end(), b, e); });
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kTextUnits * 2);
}

void BM_LibraryNfkdNfc32(benchmark::State& state) {
  std::vector<unsigned> out;
  for (auto _ : state) {
    out.clear();
    std::size_t n = LibraryNormalize<BufferChar32Source>(
        CodePoints(), [&](const unsigned* b, const unsigned* e) { out.insert(out.end(), b, e); });
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kTextUnits * 2);
}

void BM_IcuNfkdNfc(benchmark::State& state) {
  icu::UnicodeString middle, out;
  for (auto _ : state) {
    IcuNormalize(IcuText(), middle, out);
    benchmark::DoNotOptimize(out.length());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kTextUnits * 2);
}

// The single forms. Form 0 to 2 below stand for NFC, NFKC and NFD.
constexpr std::size_t kFormUnits = 4u << 20; // 8 MB of UTF-16
constexpr std::size_t kNames = 4096;

NormalizationTransform::Form OurForm(int form) {
  return form == 0   ? NormalizationTransform::NFC
         : form == 1 ? NormalizationTransform::NFKC
                     : NormalizationTransform::NFD;
}

const icu::Normalizer2* IcuForm(int form) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* n = form == 0   ? icu::Normalizer2::getNFCInstance(status)
                              : form == 1 ? icu::Normalizer2::getNFKCInstance(status)
                                          : icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) {
    std::fprintf(stderr, "ICU: %s\n", u_errorName(status));
    std::exit(1);
  }
  return n;
}

std::vector<unsigned short> Units(const icu::UnicodeString& s) {
  const UChar* b = s.getBuffer();
  return std::vector<unsigned short>(b, b + s.length());
}

// 0: mostly composed (ICU's NFC of the mixed text), 1: decomposed (NFD).
const std::vector<unsigned short>& FormText(int kind) {
  static const std::vector<std::vector<unsigned short>> texts = [] {
    icu::UnicodeString mixed(reinterpret_cast<const UChar*>(MixedText().data()),
                             static_cast<int32_t>(kFormUnits));
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString composed = IcuForm(0)->normalize(mixed, status);
    icu::UnicodeString decomposed = IcuForm(2)->normalize(mixed, status);
    return std::vector<std::vector<unsigned short>>{Units(composed), Units(decomposed)};
  }();
  return texts[static_cast<std::size_t>(kind)];
}

// Words of the composed text, up to 24 units each, cut at spaces, commas
// and line ends.
const std::vector<std::vector<unsigned short>>& Names() {
  static const std::vector<std::vector<unsigned short>> names = [] {
    std::vector<std::vector<unsigned short>> out;
    std::vector<unsigned short> word;
    for (unsigned short u : FormText(0)) {
      if (u == ' ' || u == ',' || u == '\n') {
        if (!word.empty() && word.size() <= 24) out.push_back(word);
        word.clear();
        if (out.size() == kNames) break;
      } else {
        word.push_back(u);
      }
    }
    return out;
  }();
  return names;
}

// Ours over 16-bit text: the whole output into `out` (code points).
void OurForm16(const unsigned short* begin, const unsigned short* end, int form,
               std::vector<unsigned>& out) {
  BufferChar16Source source(begin, end);
  NormalizationTransform t(source, OurForm(form), nullptr);
  const unsigned* b = nullptr;
  const unsigned* e = nullptr;
  while (t.GetBuffer(b, e)) {
    out.insert(out.end(), b, e);
    t.DoneWith(e);
  }
}

bool Same(const std::vector<unsigned>& ours, const icu::UnicodeString& theirs) {
  std::size_t i = 0;
  for (int32_t k = 0; k < theirs.length(); k = theirs.moveIndex32(k, 1), ++i)
    if (i >= ours.size() || ours[i] != static_cast<unsigned>(theirs.char32At(k))) return false;
  return i == ours.size();
}

void CheckFormAgreement() {
  UErrorCode status = U_ZERO_ERROR;
  for (int form = 0; form < 3; ++form) {
    for (int kind = 0; kind < 2; ++kind) {
      const auto& text = FormText(kind);
      std::vector<unsigned> ours;
      OurForm16(text.data(), text.data() + text.size(), form, ours);
      icu::UnicodeString in(reinterpret_cast<const UChar*>(text.data()),
                            static_cast<int32_t>(text.size()));
      if (!Same(ours, IcuForm(form)->normalize(in, status))) {
        std::fprintf(stderr, "form %d of text %d: the library and ICU disagree\n", form, kind);
        std::exit(1);
      }
    }
    for (const auto& n : Names()) {
      std::vector<unsigned> ours;
      OurForm16(n.data(), n.data() + n.size(), form, ours);
      icu::UnicodeString in(reinterpret_cast<const UChar*>(n.data()),
                            static_cast<int32_t>(n.size()));
      if (!Same(ours, IcuForm(form)->normalize(in, status))) {
        std::fprintf(stderr, "form %d of a name: the library and ICU disagree\n", form);
        std::exit(1);
      }
    }
  }
}

// state.range(0): the form; state.range(1): the text (0 composed, 1 decomposed).
void BM_LibraryForm(benchmark::State& state) {
  const int form = static_cast<int>(state.range(0));
  const auto& text = FormText(static_cast<int>(state.range(1)));
  std::vector<unsigned> out;
  for (auto _ : state) {
    out.clear();
    OurForm16(text.data(), text.data() + text.size(), form, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}

void BM_IcuForm(benchmark::State& state) {
  const icu::Normalizer2* n = IcuForm(static_cast<int>(state.range(0)));
  const auto& text = FormText(static_cast<int>(state.range(1)));
  const icu::UnicodeString in(false, reinterpret_cast<const UChar*>(text.data()),
                              static_cast<int32_t>(text.size()));
  icu::UnicodeString out;
  for (auto _ : state) {
    UErrorCode status = U_ZERO_ERROR;
    n->normalize(in, out, status);
    benchmark::DoNotOptimize(out.length());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}

// One name per call; each call writes its whole output.
void BM_LibraryFormNames(benchmark::State& state) {
  const int form = static_cast<int>(state.range(0));
  std::vector<unsigned> out;
  for (auto _ : state) {
    for (const auto& n : Names()) {
      out.clear();
      OurForm16(n.data(), n.data() + n.size(), form, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Names().size()));
}

void BM_IcuFormNames(benchmark::State& state) {
  const icu::Normalizer2* normalizer = IcuForm(static_cast<int>(state.range(0)));
  icu::UnicodeString out;
  for (auto _ : state) {
    for (const auto& n : Names()) {
      const icu::UnicodeString in(false, reinterpret_cast<const UChar*>(n.data()),
                                  static_cast<int32_t>(n.size()));
      UErrorCode status = U_ZERO_ERROR;
      normalizer->normalize(in, out, status);
      benchmark::DoNotOptimize(out.length());
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Names().size()));
}

BENCHMARK(BM_LibraryNfkdNfc16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryNfkdNfc32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuNfkdNfc)->Unit(benchmark::kMillisecond);
// Args: form (0 NFC, 1 NFKC, 2 NFD), text (0 mostly composed, 1 decomposed).
BENCHMARK(BM_LibraryForm)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuForm)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryFormNames)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IcuFormNames)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  CheckAgreement();
  CheckFormAgreement();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
