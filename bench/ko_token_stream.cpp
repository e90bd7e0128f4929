// The Korean analyzer's token stream over the Korean Debian FAQ
// (debian-faq-ko, markup removed), in eojeol (space-separated words with
// Hangul) per second: NextToken alone, and with GetKeywords for every word
// token. The reference point, in the same run: hunspell's stemming of the
// same eojeol with hunspell-ko. Goal: at least 50,000 eojeol per second on
// one core.
#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "korean_user_dictionary_writer.h"
#include "qd_hvq_coordinator.h"
#include "qd_hvq_option_set.h"
#include "qd_korean_morphological_analyzer.h"

namespace {

namespace fs = std::filesystem;

// Turns HTML pages into plain text by dropping their markup, then times a Korean analyzer and
// hunspell on the result. Setup is built once, on the first call to Shared(): it holds the text as
// UTF-16 for the analyzer and as a list of words with Hangul for hunspell, and writes the
// dictionary files before it creates the coordinator and the analyzer that use them. Run() pulls
// tokens until the text ends, with or without keywords. All three rates count the same word list,
// so they can be compared directly.
std::string PageText(const fs::path& page) {
  std::ifstream in(page, std::ios::binary);
  std::stringstream html;
  html << in.rdbuf();
  std::string text;
  bool inTag = false;
  for (char c : html.str()) {
    if (c == '<') {
      inTag = true;
    } else if (c == '>') {
      inTag = false;
    } else if (!inTag) {
      text += c;
    }
  }
  return text;
}

// Expects well-formed UTF-8; the lead byte alone decides the length. For EA B0 80 the lead gives
// 0x0A and n = 3, and the two following bytes make it 0x2B0 and then 0xAC00.
std::vector<unsigned short> Utf16(const std::string& utf8) {
  std::vector<unsigned short> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    unsigned cp = b;
    int n = 1;
    if (b >= 0xF0) {
      cp = b & 0x07;
      n = 4;
    } else if (b >= 0xE0) {
      cp = b & 0x0F;
      n = 3;
    } else if (b >= 0xC0) {
      cp = b & 0x1F;
      n = 2;
    }
    // The bound on i + k keeps a sequence cut off at the end of the text from being read past it.
    for (int k = 1; k < n && i + k < utf8.size(); ++k) {
      cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += static_cast<std::size_t>(n);
    // Code points above U+FFFF become a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D
    // and 0xDE00.
    if (cp >= 0x10000) {
      out.push_back(static_cast<unsigned short>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<unsigned short>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<unsigned short>(cp));
    }
  }
  return out;
}

// Looks for a three-byte lead, so the last two bytes need no test and a word shorter than three
// bytes is never Hangul. Continuation bytes lie in 0x80 to 0xBF and cannot pass for a lead.
bool HasHangul(const std::string& word) {
  for (std::size_t i = 0; i + 2 < word.size(); ++i) {
    const auto b = static_cast<unsigned char>(word[i]);
    if (b >= 0xEA && b <= 0xED) return true; // U+A000..U+DFFF leads, Hangul among them
  }
  return false;
}

struct Setup {
  std::string dir;
  std::unique_ptr<QD_HVQ_OptionSet> options;
  std::unique_ptr<QD_HVQ_Coordinator> coordinator;
  std::unique_ptr<QD_KoreanMorphologicalAnalyzer> analyzer;
  std::vector<unsigned short> text;
  std::vector<std::string> eojeol;
  std::unique_ptr<Hunspell> hunspell;

  Setup() {
    std::string utf8;
    std::vector<fs::path> pages;
    for (const auto& e : fs::directory_iterator("/usr/share/doc/debian/FAQ/ko")) {
      if (e.path().extension() == ".html") pages.push_back(e.path());
    }
    // Directory order is unspecified; sorting gives the same text on each run.
    std::sort(pages.begin(), pages.end());
    for (const fs::path& p : pages) utf8 += PageText(p) + "\n";
    text = Utf16(utf8);
    std::istringstream words(utf8);
    for (std::string w; words >> w;) {
      if (HasHangul(w)) eojeol.push_back(w);
    }
    // mkdtemp overwrites the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/qdbench-hwr-XXXXXX";
    const char* made = mkdtemp(pattern);
    dir = std::string(made != nullptr ? made : "/tmp") + "/";
    fs::copy_file(QD_HWR_TEST_DIC_DIR "/hangul.dic", dir + "hangul.dic",
                  fs::copy_options::overwrite_existing);
    qdtest::KoreanUserDictionaryWriter writer;
    writer.Add("\x88\x61\x90\x61\x94\x61\x9c\x61", 1); // 가나다라 in engine text
    std::ofstream(dir + "hwr-usr-LE.bin", std::ios::binary) << writer.Build();
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the coordinator is built below.
    std::ofstream(dir + "jov-rma.dic", std::ios::binary) << "; none\n";
    std::ofstream(dir + "stopword.dic", std::ios::binary) << "*\xB1\xD7\xB8\xAE\xB0\xED\n";
    std::ofstream(dir + "kr_stop.utf8", std::ios::binary) << "그리고\n";
    options = std::make_unique<QD_HVQ_OptionSet>();
    options->SetDictionaryPath(dir.c_str());
    options->SetUtilitiesDataPath(QD_CHARSET_TABLE_DIR);
    coordinator = std::make_unique<QD_HVQ_Coordinator>(*options);
    analyzer = std::make_unique<QD_KoreanMorphologicalAnalyzer>(*coordinator);
    hunspell =
        std::make_unique<Hunspell>("/usr/share/hunspell/ko.aff", "/usr/share/hunspell/ko.dic");
  }
  ~Setup() {
    // Members are destroyed only after this body, so the resets release the analyzer, then the
    // coordinator it was built on, while the dictionary files still exist.
    analyzer.reset();
    coordinator.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void Run(benchmark::State& state, bool keywords) {
  Setup& s = Shared();
  if (!s.analyzer->IsValid()) {
    state.SkipWithError("the Korean analyzer could not be set up");
    return;
  }
  std::vector<unsigned short> token(256);
  QD_KeywordComponent found[32];
  for (auto _ : state) {
    s.analyzer->SetBuffer(QD_Char16Buf(s.text.data(), static_cast<unsigned>(s.text.size())));
    std::size_t n = 0;
    for (;;) {
      QD_XMA_Result r;
      r.token.buffer = token.data();
      r.token.length = static_cast<unsigned>(token.size());
      const int rc = s.analyzer->NextToken(r);
      // Codes 1 and -2 count as tokens; any other code ends the pass.
      if (rc != 1 && rc != -2) break;
      if (keywords && r.IsKnownWord()) {
        // count goes in as the capacity of found and is afterwards added as the number of
        // keywords.
        unsigned count = 32;
        s.analyzer->GetKeywords(r, found, count);
        n += count;
      }
      ++n;
    }
    benchmark::DoNotOptimize(n);
  }
  // The rate uses the prepared word list, not n: 30,000 words in 10 iterations over 2 seconds give
  // 150,000 per second.
  state.counters["eojeol/s"] = benchmark::Counter(
      static_cast<double>(s.eojeol.size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

void BM_KoreanNextToken(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_KoreanNextToken)->Unit(benchmark::kMillisecond);

void BM_KoreanNextTokenWithKeywords(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_KoreanNextTokenWithKeywords)->Unit(benchmark::kMillisecond);

void BM_HunspellKoreanStem(benchmark::State& state) {
  Setup& s = Shared();
  for (auto _ : state) {
    std::size_t stems = 0;
    // The words were split beforehand, so only stemming is timed here, while the analyzer has to
    // find its tokens in running text.
    for (const std::string& w : s.eojeol) stems += s.hunspell->stem(w).size();
    benchmark::DoNotOptimize(stems);
  }
  state.counters["eojeol/s"] = benchmark::Counter(
      static_cast<double>(s.eojeol.size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HunspellKoreanStem)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
