// Unlabelled text through the three auto-detecting encodings: real
// Chinese, Japanese and Korean text (the message catalogues installed for
// zh_CN, zh_TW, ja and ko, the manual pages of those languages, the
// Chinese fortunes), cut at character boundaries to about 16, 64, 256 and
// 4096 bytes and also kept whole, converted by Python's codecs into every
// candidate encoding that can hold it. A sample is detected correctly when
// the chosen encoding decodes it to the original text (so GB18030 for
// GB2312 text, or CP949 for EUC-KR text, counts). The table of shares is
// printed beside uchardet's on the same samples, when its library is on
// the machine.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "char_source.h"
#include "detection/cjk_detection_support.h"
#include "reference_program.h"

using cjk_test::Detect;
using cjk_test::LibraryAllocator;
using cjk_test::LoadDirectory;

namespace {

// Writes the samples of the kinds named on its command line: per sample a
// line "language locale kind codec length bytes characters", the encoded
// bytes, then the original text in UTF-32LE.
const char* const kSampleWriter = R"PY(import glob, gzip, os, re, struct, sys, gettext

LENGTHS = [16, 64, 256, 4096, 0]  # 0: the whole text
WHOLE_CHARS = 12000
PER_KIND = 6
CODECS = {
    'zh': ['hz', 'gb2312', 'big5', 'gb18030', 'utf-8', 'utf-16', 'utf-32'],
    'ja': ['cp932', 'euc_jp', 'iso2022_jp', 'utf-8', 'utf-16'],
    'ko': ['iso2022_kr', 'euc_kr', 'cp949', 'utf-8', 'utf-16'],
}
LOCALES = {'zh_CN': 'zh', 'zh_TW': 'zh', 'ja': 'ja', 'ko': 'ko'}

def catalogue_text(path):
    try:
        with open(path, 'rb') as f:
            t = gettext.GNUTranslations(f)
    except Exception:
        return ''
    values = [v for k, v in sorted(t._catalog.items(), key=lambda kv: str(kv[0])) if k]
    return '\n'.join(v for v in values if isinstance(v, str))

def troff_text(path):
    try:
        raw = gzip.open(path).read().decode('utf-8')
    except Exception:
        return ''
    lines = []
    for line in raw.split('\n'):
        if line.startswith('.') or line.startswith("'"):
            continue
        line = re.sub(r'\\f(\[[^]]*\]|\(..|.)', '', line)
        line = re.sub(r'\\\(..|\\\[[^]]*\]|\\s[-+]?\d', '', line)
        line = line.replace('\\-', '-').replace('\\e', '\\').replace('\\&', '')
        lines.append(line)
    return '\n'.join(lines)

def texts(locale):
    found = []
    mos = sorted(glob.glob('/usr/share/locale/%s/LC_MESSAGES/*.mo' % locale))
    mos = [t for t in (catalogue_text(p) for p in mos) if len(t) > 2000]
    found += [('catalogue', t) for t in mos[:PER_KIND]]
    pages = sorted(glob.glob('/usr/share/man/%s/man*/*.gz' % locale))
    pages = [t for t in (troff_text(p) for p in pages) if len(t) > 2000]
    found += [('manual', t) for t in pages[:PER_KIND]]
    # fortunes-zh installs its collections in UTF-8 beside their indexes
    # (".dat"), each also linked under a ".u8" name.
    for path in sorted(glob.glob('/usr/share/games/fortunes/*')):
        if locale != 'zh_CN' or path.endswith('.dat') or os.path.islink(path):
            continue
        try:
            found.append(('fortune', open(path, encoding='utf-8').read()))
        except Exception:
            pass
    return found

def cut(text, codec, length):
    if length == 0:
        return text[:WHOLE_CHARS]
    lo, hi = 0, min(len(text), length)
    while lo < hi:  # the longest prefix whose bytes fit
        mid = (lo + hi + 1) // 2
        if len(text[:mid].encode(codec)) <= length:
            lo = mid
        else:
            hi = mid - 1
    return text[:lo]

KINDS = set(sys.argv[1:])
out = sys.stdout.buffer
for locale, language in LOCALES.items():
    for kind, text in texts(locale):
        if kind not in KINDS:
            continue
        text = text.replace('\r', '')
        for length in LENGTHS:
            for codec in CODECS[language]:
                try:
                    part = cut(text, codec, length)
                    data = part.encode(codec)
                except (UnicodeError, LookupError):
                    continue
                if not part:
                    continue
                chars = part.encode('utf-32-le')
                out.write(('%s %s %s %s %d %d %d\n' % (language, locale, kind, codec, length,
                                                       len(data), len(chars) // 4)).encode())
                out.write(data)
                out.write(chars)
)PY";

struct Sample {
  std::string language, locale, kind, codec;
  int length = 0; // 0: whole
  std::string bytes;
  std::vector<unsigned int> text;
};

std::vector<Sample> read_samples(const std::string& out) {
  std::vector<Sample> samples;
  std::size_t at = 0;
  while (at < out.size()) {
    std::size_t eol = out.find('\n', at);
    if (eol == std::string::npos) break;
    std::istringstream head(out.substr(at, eol - at));
    Sample s;
    std::size_t bytes = 0, chars = 0;
    head >> s.language >> s.locale >> s.kind >> s.codec >> s.length >> bytes >> chars;
    at = eol + 1;
    if (!head || at + bytes + 4 * chars > out.size()) {
      ADD_FAILURE() << "a damaged sample record";
      break;
    }
    s.bytes = out.substr(at, bytes);
    at += bytes;
    for (std::size_t i = 0; i < chars; ++i, at += 4)
      s.text.push_back(static_cast<unsigned char>(out[at]) |
                       static_cast<unsigned char>(out[at + 1]) << 8 |
                       static_cast<unsigned char>(out[at + 2]) << 16 |
                       static_cast<unsigned int>(static_cast<unsigned char>(out[at + 3])) << 24);
    samples.push_back(std::move(s));
  }
  return samples;
}

const CharEncoding& auto_detecting(const std::string& language) {
  if (language == "zh") return CharEncoding::ChineseAutoDetect();
  if (language == "ja") return CharEncoding::JapaneseAutoDetect();
  return CharEncoding::KoreanAutoDetect();
}

// The bytes in windows of 4096, as a file would come.
std::vector<std::size_t> windows(std::size_t size) {
  std::vector<std::size_t> cuts;
  for (std::size_t at = 4096; at < size; at += 4096) cuts.push_back(at);
  return cuts;
}

std::vector<unsigned int> decode_with(const CharEncoding& e, const std::string& bytes) {
  detection_test::WindowedSource input(bytes, {});
  LibraryAllocator allocator;
  std::unique_ptr<ToUnicodeSource> source(
      pipeline::EncodingFactories::SourceToUnicode(e, input, allocator));
  if (source == nullptr) return {};
  return detection_test::drain(*source);
}

// uchardet, opened at run time: the peer is optional on the machine.
class Uchardet {
 public:
  Uchardet() {
    handle_ = dlopen("libuchardet.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) return;
    new_ = reinterpret_cast<void* (*)()>(dlsym(handle_, "uchardet_new"));
    data_ = reinterpret_cast<int (*)(void*, const char*, std::size_t)>(
        dlsym(handle_, "uchardet_handle_data"));
    end_ = reinterpret_cast<void (*)(void*)>(dlsym(handle_, "uchardet_data_end"));
    charset_ = reinterpret_cast<const char* (*)(void*)>(dlsym(handle_, "uchardet_get_charset"));
    delete_ = reinterpret_cast<void (*)(void*)>(dlsym(handle_, "uchardet_delete"));
  }
  ~Uchardet() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  Uchardet(const Uchardet&) = delete;
  Uchardet& operator=(const Uchardet&) = delete;

  bool present() const {
    return new_ != nullptr && data_ != nullptr && end_ != nullptr && charset_ != nullptr &&
           delete_ != nullptr;
  }
  std::string detect(const std::string& bytes) const {
    void* d = new_();
    data_(d, bytes.data(), bytes.size());
    end_(d);
    std::string name = charset_(d);
    delete_(d);
    return name;
  }

 private:
  void* handle_ = nullptr;
  void* (*new_)() = nullptr;
  int (*data_)(void*, const char*, std::size_t) = nullptr;
  void (*end_)(void*) = nullptr;
  const char* (*charset_)(void*) = nullptr;
  void (*delete_)(void*) = nullptr;
};

// Our encoding for one of uchardet's answers.
const CharEncoding* ours_for(const std::string& name) {
  if (name == "UHC") return &CharEncoding::CP949();
  if (name == "UTF-16") return &CharEncoding::Unicode20ByteStream();
  if (name == "UTF-32") return &CharEncoding::UTF32ByteStream();
  if (name.empty()) return nullptr;
  return CharEncoding::Lookup(name.c_str());
}

// The candidate that each of Python's codecs writes for.
const CharEncoding& written_for(const std::string& codec) {
  static const std::map<std::string, CharEncoding& (*)()> candidates = {
      {"hz", &CharEncoding::HZGB2312},
      {"gb2312", &CharEncoding::GB2312},
      {"big5", &CharEncoding::Big5},
      {"gb18030", &CharEncoding::GB18030},
      {"utf-8", &CharEncoding::Unicode20UTF8},
      {"utf-16", &CharEncoding::Unicode20ByteStream},
      {"utf-32", &CharEncoding::UTF32ByteStream},
      {"cp932", &CharEncoding::ShiftJISMS},
      {"euc_jp", &CharEncoding::EUCPkdFmtJapanese},
      {"iso2022_jp", &CharEncoding::ISO2022JP},
      {"iso2022_kr", &CharEncoding::ISO2022KR},
      {"euc_kr", &CharEncoding::EUCKR},
      {"cp949", &CharEncoding::CP949}};
  return candidates.at(codec)();
}

struct Tally {
  int samples = 0, ours = 0, peer = 0;
};

std::string share(int n, int of) {
  if (of == 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", 100.0 * n / of);
  return text;
}

// Detects every sample of the given kinds and prints the table; answers
// the tallies by codec and length, and the wrong choices by codec.
struct Result {
  std::map<std::string, std::map<int, Tally>> tallies;
  std::map<std::string, std::map<std::string, int>> confusions;
  std::map<std::string, int> notHeld; // by codec
  int samples = 0;
};

Result detect_samples(const std::vector<std::string>& kinds) {
  std::vector<std::string> command = {"python3", "-c", kSampleWriter};
  command.insert(command.end(), kinds.begin(), kinds.end());
  std::string out;
  Result r;
  EXPECT_TRUE(qdtest::RunReference(command, "python3", "", &out));
  std::vector<Sample> samples = read_samples(out);
  r.samples = static_cast<int>(samples.size());
  if (samples.empty()) return r;
  LoadDirectory tables(QD_CODE_PAGE_TABLES_DIR);
  Uchardet peer;
  for (const Sample& s : samples) {
    // Python's codecs and our tables (from glibc and others) differ on a
    // few characters, and Python writes Hangul outside KS X 1001 as
    // eight-byte jamo sequences, which EUC-KR's table reads as jamo: a
    // sample that its own candidate does not decode to the original is
    // left out and counted apart.
    if (decode_with(written_for(s.codec), s.bytes) != s.text) {
      ++r.notHeld[s.codec];
      continue;
    }
    Tally& t = r.tallies[s.codec][s.length];
    ++t.samples;
    cjk_test::Detection d =
        Detect(auto_detecting(s.language), s.bytes, windows(s.bytes.size()), false);
    // GB18030 extends GB 2312, so choosing it for GB 2312 text counts as
    // right even where the two tables read a code apart (A1A4, the middle dot).
    const bool superset = s.codec == "gb2312" && d.chosen == &CharEncoding::GB18030();
    if (d.decoded == s.text || superset) {
      ++t.ours;
    } else {
      ++r.confusions[s.codec][d.chosen != nullptr ? d.chosen->Name() : "(none)"];
    }
    if (peer.present()) {
      const CharEncoding* theirs = ours_for(peer.detect(s.bytes));
      if (theirs != nullptr && (decode_with(*theirs, s.bytes) == s.text ||
                                (s.codec == "gb2312" && theirs == &CharEncoding::GB18030())))
        ++t.peer;
    }
  }
  std::ostringstream table;
  table << "samples: " << samples.size() << (peer.present() ? "" : " (uchardet absent)") << "\n";
  table
      << "codec        16 bytes    64 bytes    256 bytes   4096 bytes  whole     (ours/uchardet)\n";
  for (const auto& codec : r.tallies) {
    char name[16];
    std::snprintf(name, sizeof name, "%-12s", codec.first.c_str());
    table << name;
    for (int length : {16, 64, 256, 4096, 0}) {
      auto it = codec.second.find(length);
      std::string cell = it == codec.second.end()
                             ? "-"
                             : share(it->second.ours, it->second.samples) + "/" +
                                   (peer.present() ? share(it->second.peer, it->second.samples)
                                                   : std::string("-"));
      char padded[16];
      std::snprintf(padded, sizeof padded, "%-12s", cell.c_str());
      table << padded;
    }
    table << "\n";
  }
  table << "left out, their own candidate reads them otherwise:";
  for (const auto& codec : r.notHeld) table << " " << codec.first << " " << codec.second;
  table << "\nwrong choices:\n";
  for (const auto& codec : r.confusions)
    for (const auto& chosen : codec.second)
      table << "  " << codec.first << " taken as " << chosen.first << ": " << chosen.second << "\n";
  std::cout << table.str();
  return r;
}

} // namespace

namespace {

// From 256 bytes on, every candidate but UTF-32 is told apart from the
// others in at least 9 of 10 samples. UTF-32 with its mark is always taken
// for UTF-16 with its mark: both marks begin FF FE, and UTF-16 stands
// before UTF-32 among the candidates.
void expect_accuracy(const Result& r) {
  for (const auto& codec : r.tallies)
    for (const auto& length : codec.second) {
      const Tally& t = length.second;
      SCOPED_TRACE(testing::Message() << codec.first << " at " << length.first << " bytes");
      if (codec.first == "utf-32") {
        EXPECT_EQ(t.ours, 0);
      } else if (length.first == 0 || length.first >= 256) {
        EXPECT_GE(10 * t.ours, 9 * t.samples) << t.ours << " of " << t.samples;
      }
    }
  auto utf32 = r.confusions.find("utf-32");
  if (utf32 != r.confusions.end()) {
    std::map<std::string, int> expected = {{CharEncoding::Unicode20ByteStream().Name(), 0}};
    for (const auto& wrong : utf32->second)
      EXPECT_EQ(expected.count(wrong.first), 1u) << wrong.first;
  }
}

} // namespace

TEST(CJKDetectionSamples, MessageCatalogues) {
  Result r = detect_samples({"catalogue"});
  if (r.samples == 0) GTEST_SKIP() << "no message catalogues for zh_CN, zh_TW, ja or ko";
  expect_accuracy(r);
}

TEST(CJKDetectionSamples, ManualPages) {
  Result r = detect_samples({"manual"});
  if (r.samples == 0) GTEST_SKIP() << "no manual pages in Chinese, Japanese or Korean";
  expect_accuracy(r);
}

TEST(CJKDetectionSamples, ChineseFortunes) {
  Result r = detect_samples({"fortune"});
  if (r.samples == 0)
    GTEST_SKIP() << "the Chinese fortunes are absent (Debian package fortunes-zh)";
  expect_accuracy(r);
}
