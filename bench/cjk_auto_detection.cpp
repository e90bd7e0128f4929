// Detection of unlabelled Chinese, Japanese and Korean text, beside
// uchardet on the same samples in the same run. The samples are the
// translations of the message catalogues that Debian installs for zh_CN,
// zh_TW, ja and ko, in chunks of about 4 KiB cut at line ends, converted by
// iconv into every candidate encoding that holds them.
//
// Both sides get the same bytes and the same job: no language is named.
// Ours chooses among the eight encodings the samples come in (UTF-8, UTF-16
// with a byte-order mark, GB18030, Big5, Shift_JIS, EUC-JP, ISO-2022-JP,
// EUC-KR; a detection takes at most eight candidates, so ISO-2022-KR is not
// among the samples); uchardet among all it knows. Before timing, each
// side's answer for each sample is decoded (ours by its own decoder,
// uchardet's by iconv under the name it gives, its "SHIFT_JIS" read as code
// page 932) and compared with the text;
// the counts are the rows' counters ("right", "wrong") and every wrong
// answer is listed by (sample encoding, answer) on the error stream. Rows:
// ours to a decision, ours deciding and decoding every byte, uchardet's
// decision; and, for reference only, ours told the language (the
// language's own auto-detecting encoding, a smaller job than uchardet's).
//
// The generated table libraries must lie in QD_CODE_PAGE_TABLES_DIR (built
// with the tests); uchardet is opened at run time (Debian package
// libuchardet0; libuchardet-dev for its headers), and its row reports an
// error when it is absent.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <dlfcn.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_unicode.h"
#include "char_source.h"
#include "auto_detect_encoding.h"
#include "cjk_auto_detect_encodings.h"
#include "pipeline/encoding_factories.h"
#include "unicode_lib_loader.h"

namespace {

constexpr size_t kChunk = 4096;
constexpr size_t kChunksPerCharset = 24;

struct Sample {
  const CharEncoding* language;
  const char* charset; // iconv's name of the sample's encoding
  std::string bytes;
  std::string utf8; // the original
};

// The translations of one message catalogue (the GNU .mo format).
void AppendTranslations(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto word = [&](size_t at) -> uint32_t {
    uint32_t v = 0;
    if (at + 4 <= data.size()) std::memcpy(&v, data.data() + at, 4);
    return v;
  };
  if (data.size() < 28 || word(0) != 0x950412DE) return;
  uint32_t count = word(8), table = word(16);
  for (uint32_t i = 1; i < count; ++i) { // entry 0 is the header
    uint32_t length = word(table + 8 * i), offset = word(table + 8 * i + 4);
    if (static_cast<size_t>(offset) + length <= data.size()) {
      out.append(data, offset, length);
      out += '\n';
    }
  }
}

std::string CatalogueText(const char* locale) {
  std::string text;
  std::string directory = std::string("/usr/share/locale/") + locale + "/LC_MESSAGES";
  std::vector<std::string> files;
  if (DIR* dir = opendir(directory.c_str())) {
    while (dirent* e = readdir(dir))
      if (std::strstr(e->d_name, ".mo") != nullptr) files.push_back(directory + "/" + e->d_name);
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) AppendTranslations(f, text);
  return text;
}

// The text from one charset into another, or empty when iconv cannot
// convert all of it (or knows neither name).
std::string Convert(const std::string& text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return "";
  std::string out(text.size() * 4 + 16, '\0');
  char* ip = const_cast<char*>(text.data());
  char* op = &out[0];
  size_t il = text.size(), ol = out.size();
  size_t r = iconv(cd, &ip, &il, &op, &ol);
  if (r != static_cast<size_t>(-1)) r = iconv(cd, nullptr, nullptr, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return "";
  out.resize(out.size() - ol);
  return out;
}

const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = [] {
    const struct {
      const char* locale;
      CharEncoding& (*language)();
      std::vector<const char*> charsets;
    } sources[] = {
        {"zh_CN", &CharEncoding::ChineseAutoDetect, {"GB2312", "GB18030", "UTF-8", "UTF-16"}},
        {"zh_TW", &CharEncoding::ChineseAutoDetect, {"BIG5", "UTF-8"}},
        {"ja", &CharEncoding::JapaneseAutoDetect, {"CP932", "EUC-JP", "ISO-2022-JP", "UTF-8"}},
        {"ko", &CharEncoding::KoreanAutoDetect, {"EUC-KR", "UTF-8"}},
    };
    std::vector<Sample> all;
    for (const auto& s : sources) {
      std::string text = CatalogueText(s.locale);
      for (const char* charset : s.charsets) {
        size_t taken = 0;
        for (size_t at = 0; at < text.size() && taken < kChunksPerCharset;) {
          size_t end = text.find('\n', std::min(text.size(), at + kChunk));
          if (end == std::string::npos) end = text.size();
          std::string chunk = text.substr(at, end - at);
          at = end + 1;
          std::string bytes = Convert(chunk, charset, "UTF-8");
          if (bytes.empty()) continue;
          all.push_back({&s.language(), charset, bytes, chunk});
          ++taken;
        }
      }
    }
    return all;
  }();
  return samples;
}

size_t TotalBytes() {
  size_t n = 0;
  for (const Sample& s : Samples()) n += s.bytes.size();
  return n;
}

using bench_unicode::Allocator;

// The sample in windows of 4 KiB, as a file would come.
class WindowSource : public CharSource {
 public:
  explicit WindowSource(const std::string& bytes) : bytes_(bytes) {}
  bool FillBuffer() override {
    if (at_ >= bytes_.size()) return false;
    size_t end = std::min(bytes_.size(), at_ + 4096);
    SetWindow(bytes_.data() + at_, bytes_.data() + end);
    at_ = end;
    return true;
  }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

struct Uchardet {
  void* (*create)() = nullptr;
  int (*data)(void*, const char*, size_t) = nullptr;
  void (*end)(void*) = nullptr;
  const char* (*charset)(void*) = nullptr;
  void (*reset)(void*) = nullptr;
  void (*destroy)(void*) = nullptr;
  bool present = false;
};

const Uchardet& Peer() {
  static const Uchardet peer = [] {
    Uchardet u;
    void* handle = dlopen("libuchardet.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return u;
    u.create = reinterpret_cast<void* (*)()>(dlsym(handle, "uchardet_new"));
    u.data = reinterpret_cast<int (*)(void*, const char*, size_t)>(
        dlsym(handle, "uchardet_handle_data"));
    u.end = reinterpret_cast<void (*)(void*)>(dlsym(handle, "uchardet_data_end"));
    u.charset = reinterpret_cast<const char* (*)(void*)>(dlsym(handle, "uchardet_get_charset"));
    u.reset = reinterpret_cast<void (*)(void*)>(dlsym(handle, "uchardet_reset"));
    u.destroy = reinterpret_cast<void (*)(void*)>(dlsym(handle, "uchardet_delete"));
    u.present = u.create && u.data && u.end && u.charset && u.reset && u.destroy;
    return u;
  }();
  return peer;
}

// The encodings the samples come in, the candidates of a detection that is
// told no language.
const CharEncoding* const* Unlabelled() {
  static const CharEncoding* const candidates[] = {
      &CharEncoding::Unicode20UTF8(), &CharEncoding::Unicode20ByteStream(),
      &CharEncoding::GB18030(),       &CharEncoding::Big5(),
      &CharEncoding::ShiftJISMS(),    &CharEncoding::EUCPkdFmtJapanese(),
      &CharEncoding::ISO2022JP(),     &CharEncoding::EUCKR()};
  return candidates;
}
constexpr int kUnlabelled = 8;

std::unique_ptr<ToUnicodeSource> DetectUnlabelled(CharSource& input, Allocator& allocator) {
  return std::make_unique<AutoDetectSource>(input, Unlabelled(), kUnlabelled, allocator, nullptr);
}

// Everything the source decodes, in UTF-8.
std::string Utf8Of(ToUnicodeSource& source) {
  std::string utf8;
  const unsigned int* b;
  const unsigned int* e;
  while (source.GetBuffer(b, e)) {
    for (; b < e; ++b) {
      unsigned c = *b;
      if (c < 0x80) {
        utf8 += static_cast<char>(c);
      } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | c >> 6);
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        utf8 += static_cast<char>(0xE0 | c >> 12);
        utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        utf8 += static_cast<char>(0xF0 | c >> 18);
        utf8 += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    source.DoneWith(e);
  }
  return utf8;
}

// uchardet's answer for the bytes, fed in windows of 4 KiB ("" when it
// finds none).
std::string UchardetAnswer(void* d, const Uchardet& u, const std::string& bytes) {
  u.reset(d);
  for (size_t at = 0; at < bytes.size(); at += 4096)
    u.data(d, bytes.data() + at, std::min<size_t>(4096, bytes.size() - at));
  u.end(d);
  return u.charset(d);
}

// How many samples each side's answer decodes back to the text.
struct Verdicts {
  int oursRight = 0, oursWrong = 0, toldRight = 0, toldWrong = 0, peerRight = 0, peerWrong = 0;
};

// Sets the load directory and checks every sample's answers once, both
// sides', listing the wrong ones by (sample encoding, answer).
const Verdicts* Prepared(benchmark::State& state) {
  static const Verdicts* verdicts = []() -> const Verdicts* {
    UnicodeLibLoader::SetLoadDirectory(QD_CODE_PAGE_TABLES_DIR);
    if (Samples().empty()) return nullptr;
    auto v = new Verdicts();
    std::map<std::pair<std::string, std::string>, int> wrong; // "side: sample", answer
    Allocator allocator;
    const Uchardet& u = Peer();
    void* d = u.present ? u.create() : nullptr;
    for (const Sample& s : Samples()) {
      {
        WindowSource input(s.bytes);
        std::unique_ptr<ToUnicodeSource> source = DetectUnlabelled(input, allocator);
        const bool right = Utf8Of(*source) == s.utf8;
        (right ? v->oursRight : v->oursWrong)++;
        if (!right)
          ++wrong[{std::string("ours: ") + s.charset, source->ActualInputEncoding()->Name()}];
      }
      {
        WindowSource input(s.bytes);
        std::unique_ptr<ToUnicodeSource> source(
            pipeline::EncodingFactories::SourceToUnicode(*s.language, input, allocator));
        const bool right = Utf8Of(*source) == s.utf8;
        (right ? v->toldRight : v->toldWrong)++;
        if (!right)
          ++wrong[{std::string("ours told the language: ") + s.charset,
                   source->ActualInputEncoding()->Name()}];
      }
      if (d != nullptr) {
        const std::string answer = UchardetAnswer(d, u, s.bytes);
        // uchardet names code page 932 "SHIFT_JIS", which iconv reads without
        // the code page's additions: decoded as the code page, a difference
        // of name only.
        const std::string decoder = answer == "SHIFT_JIS" ? "CP932" : answer;
        const bool right = !answer.empty() && Convert(s.bytes, "UTF-8", decoder.c_str()) == s.utf8;
        (right ? v->peerRight : v->peerWrong)++;
        if (!right) ++wrong[{std::string("uchardet: ") + s.charset, answer}];
      }
    }
    if (d != nullptr) u.destroy(d);
    for (const auto& w : wrong)
      std::fprintf(stderr, "%s samples taken as \"%s\": %d\n", w.first.first.c_str(),
                   w.first.second.c_str(), w.second);
    return v;
  }();
  if (verdicts == nullptr) state.SkipWithError("no message catalogues for zh_CN, zh_TW, ja or ko");
  return verdicts;
}

void Count(benchmark::State& state, int right, int wrong) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
  state.counters["samples"] = static_cast<double>(Samples().size());
  state.counters["right"] = right;
  state.counters["wrong"] = wrong;
}

void BM_DetectOurs(benchmark::State& state) {
  const Verdicts* v = Prepared(state);
  if (v == nullptr) return;
  Allocator allocator;
  for (auto _ : state) {
    for (const Sample& s : Samples()) {
      WindowSource input(s.bytes);
      std::unique_ptr<ToUnicodeSource> source = DetectUnlabelled(input, allocator);
      benchmark::DoNotOptimize(source->ActualInputEncoding());
    }
  }
  Count(state, v->oursRight, v->oursWrong);
}
BENCHMARK(BM_DetectOurs)->Unit(benchmark::kMillisecond);

void BM_DetectAndDecodeOurs(benchmark::State& state) {
  const Verdicts* v = Prepared(state);
  if (v == nullptr) return;
  Allocator allocator;
  for (auto _ : state) {
    for (const Sample& s : Samples()) {
      WindowSource input(s.bytes);
      std::unique_ptr<ToUnicodeSource> source = DetectUnlabelled(input, allocator);
      const unsigned int* b;
      const unsigned int* e;
      size_t n = 0;
      while (source->GetBuffer(b, e)) {
        n += static_cast<size_t>(e - b);
        source->DoneWith(e);
      }
      benchmark::DoNotOptimize(n);
    }
  }
  Count(state, v->oursRight, v->oursWrong);
}
BENCHMARK(BM_DetectAndDecodeOurs)->Unit(benchmark::kMillisecond);

void BM_DetectUchardet(benchmark::State& state) {
  const Verdicts* v = Prepared(state);
  if (v == nullptr) return;
  const Uchardet& u = Peer();
  if (!u.present) {
    state.SkipWithError("uchardet is absent (Debian package libuchardet0)");
    return;
  }
  void* d = u.create();
  for (auto _ : state) {
    for (const Sample& s : Samples()) {
      u.reset(d);
      for (size_t at = 0; at < s.bytes.size(); at += 4096)
        u.data(d, s.bytes.data() + at, std::min<size_t>(4096, s.bytes.size() - at));
      u.end(d);
      benchmark::DoNotOptimize(u.charset(d));
    }
  }
  u.destroy(d);
  Count(state, v->peerRight, v->peerWrong);
}
BENCHMARK(BM_DetectUchardet)->Unit(benchmark::kMillisecond);

// For reference: ours told each sample's language, choosing among that
// language's candidates only.
void BM_DetectOursToldLanguage(benchmark::State& state) {
  const Verdicts* v = Prepared(state);
  if (v == nullptr) return;
  Allocator allocator;
  for (auto _ : state) {
    for (const Sample& s : Samples()) {
      WindowSource input(s.bytes);
      std::unique_ptr<ToUnicodeSource> source(
          pipeline::EncodingFactories::SourceToUnicode(*s.language, input, allocator));
      benchmark::DoNotOptimize(source->ActualInputEncoding());
    }
  }
  Count(state, v->toldRight, v->toldWrong);
}
BENCHMARK(BM_DetectOursToldLanguage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
