// Detection of unlabelled Chinese, Japanese and Korean text through the
// three auto-detecting encodings, beside uchardet on the same samples in
// the same run. The samples are the translations of the message catalogues
// that Debian installs for zh_CN, zh_TW, ja and ko, in chunks of about
// 4 KiB cut at line ends, converted by iconv into every candidate encoding
// that holds them. Three rows: the time to a decision (the source's first
// question about its encoding), the decision with the decoding of every
// byte, and uchardet's decision. Before measuring, each sample's choice is
// checked to decode back to its text.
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
#include <memory>
#include <string>
#include <vector>

#include "bench_unicode.h"
#include "char_source.h"
#include "cjk_auto_detect_encodings.h"
#include "pipeline/encoding_factories.h"
#include "unicode_lib_loader.h"

namespace {

constexpr size_t kChunk = 4096;
constexpr size_t kChunksPerCharset = 24;

struct Sample {
  const CharEncoding* language;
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

// The text in the charset, or empty when iconv cannot write all of it.
std::string Convert(const std::string& utf8, const char* charset) {
  iconv_t cd = iconv_open(charset, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "";
  std::string out(utf8.size() * 4 + 16, '\0');
  char* ip = const_cast<char*>(utf8.data());
  char* op = &out[0];
  size_t il = utf8.size(), ol = out.size();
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
        {"ko", &CharEncoding::KoreanAutoDetect, {"EUC-KR", "ISO-2022-KR", "UTF-8"}},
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
          std::string bytes = Convert(chunk, charset);
          if (bytes.empty()) continue;
          all.push_back({&s.language(), bytes, chunk});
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

// Sets the load directory and checks every sample's choice once.
bool Prepared(benchmark::State& state) {
  static const bool ok = [] {
    UnicodeLibLoader::SetLoadDirectory(QD_CODE_PAGE_TABLES_DIR);
    if (Samples().empty()) return false;
    Allocator allocator;
    for (const Sample& s : Samples()) {
      WindowSource input(s.bytes);
      std::unique_ptr<ToUnicodeSource> source(
          pipeline::EncodingFactories::SourceToUnicode(*s.language, input, allocator));
      std::string utf8;
      const unsigned int* b;
      const unsigned int* e;
      while (source->GetBuffer(b, e)) {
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
        source->DoneWith(e);
      }
      if (utf8 != s.utf8)
        std::fprintf(stderr, "a %s sample was taken as %s\n", s.language->Name(),
                     source->ActualInputEncoding()->Name());
    }
    return true;
  }();
  if (!ok) state.SkipWithError("no message catalogues for zh_CN, zh_TW, ja or ko");
  return ok;
}

void BM_DetectOurs(benchmark::State& state) {
  if (!Prepared(state)) return;
  Allocator allocator;
  for (auto _ : state) {
    for (const Sample& s : Samples()) {
      WindowSource input(s.bytes);
      std::unique_ptr<ToUnicodeSource> source(
          pipeline::EncodingFactories::SourceToUnicode(*s.language, input, allocator));
      benchmark::DoNotOptimize(source->ActualInputEncoding());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
  state.counters["samples"] = static_cast<double>(Samples().size());
}
BENCHMARK(BM_DetectOurs)->Unit(benchmark::kMillisecond);

void BM_DetectAndDecodeOurs(benchmark::State& state) {
  if (!Prepared(state)) return;
  Allocator allocator;
  for (auto _ : state) {
    for (const Sample& s : Samples()) {
      WindowSource input(s.bytes);
      std::unique_ptr<ToUnicodeSource> source(
          pipeline::EncodingFactories::SourceToUnicode(*s.language, input, allocator));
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
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(BM_DetectAndDecodeOurs)->Unit(benchmark::kMillisecond);

void BM_DetectUchardet(benchmark::State& state) {
  if (!Prepared(state)) return;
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
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(BM_DetectUchardet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
