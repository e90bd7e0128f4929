// Pieces the text-conversion benchmarks share: writing a code point as
// UTF-8 while generating a text, one whole conversion through iconv, and
// the translations of the message catalogues Debian installs.
#ifndef QD_BENCH_TEXT_H
#define QD_BENCH_TEXT_H

#include <dirent.h>
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "utf8_append.h"

namespace bench_text {

// Appends one code point (up to U+10FFFF) as UTF-8.
using qdtest::AppendUtf8;

// A deterministic mixed-script text of at least `bytes` bytes of UTF-8:
// sentences of words in Latin (some accented letters), Greek, Cyrillic,
// Arabic, Devanagari, CJK ideographs, Hangul, kana and a few supplementary
// characters, one script per sentence, Latin twice as often as each other
// script and the emoji rarely. Every sentence ends in ASCII, so every
// character is whole.
inline std::string MixedScriptUtf8(size_t bytes) {
  struct Script {
    unsigned first, count;
    bool spaced;
  };
  const Script kScripts[] = {
      {'a', 26, true},       {0x03B1, 25, true},  {0x0430, 32, true},
      {0x0627, 36, true},    {0x0915, 37, true},  {0x4E00, 20902, false},
      {0xAC00, 11172, true}, {0x3041, 86, false}, {0x1F600, 80, true},
  };
  const unsigned kAccented[] = {0xE9, 0xE8, 0xFC, 0xF6, 0xE7, 0xF1};
  unsigned long long state = 0x2545F4914F6CDD1Dull;
  auto next = [&state](unsigned bound) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>((state >> 33) % bound);
  };
  std::string out;
  out.reserve(bytes + 64);
  while (out.size() < bytes) {
    unsigned pick = next(10);
    if (pick == 9 || (pick == 8 && next(4) != 0)) pick = 0;
    const Script& script = kScripts[pick];
    for (unsigned w = 3 + next(10); w > 0; --w) {
      for (unsigned n = 2 + next(8); n > 0; --n) {
        if (script.first == 'a' && next(12) == 0)
          AppendUtf8(out, kAccented[next(6)]);
        else
          AppendUtf8(out, script.first + next(script.count));
      }
      if (script.spaced || next(4) == 0) out += ' ';
    }
    out += next(3) == 0 ? ".\n" : ", ";
  }
  return out;
}

// Converts the whole input from a reset state; the benchmark texts are
// valid, so a failure ends the program. Returns the bytes written.
inline size_t Iconv(iconv_t cd, const char* in, size_t inBytes, char* out, size_t outBytes) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in);
  char* dst = out;
  size_t left = outBytes;
  if (iconv(cd, &src, &inBytes, &dst, &left) == static_cast<size_t>(-1)) std::abort();
  return outBytes - left;
}

// The text as UTF-16 (little-endian units), through iconv.
inline std::vector<unsigned short> Utf16Of(const std::string& text) {
  std::vector<unsigned short> out(text.size() + 1);
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  size_t n =
      Iconv(cd, text.data(), text.size(), reinterpret_cast<char*>(out.data()), out.size() * 2);
  iconv_close(cd);
  out.resize(n / 2);
  return out;
}

// The translations of one message catalogue (the GNU .mo format), in UTF-8.
inline void AppendTranslations(const std::string& path, std::vector<std::string>& out) {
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
    if (static_cast<size_t>(offset) + length <= data.size()) out.emplace_back(data, offset, length);
  }
}

// Every translation of the catalogues installed for a locale (ja, ko, zh_CN...).
inline std::vector<std::string> CatalogueStrings(const char* locale) {
  std::vector<std::string> strings;
  std::string directory = std::string("/usr/share/locale/") + locale + "/LC_MESSAGES";
  if (DIR* dir = opendir(directory.c_str())) {
    while (dirent* e = readdir(dir))
      if (std::strstr(e->d_name, ".mo") != nullptr)
        AppendTranslations(directory + "/" + e->d_name, strings);
    closedir(dir);
  }
  return strings;
}

// The strings that convert whole from UTF-8 into `code`, each followed by
// a newline.
inline std::string Convertible(const std::vector<std::string>& strings, const char* code) {
  iconv_t cd = iconv_open(code, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
  std::string sample;
  for (const std::string& s : strings) {
    std::vector<char> out(s.size() * 4 + 16);
    char* ip = const_cast<char*>(s.data());
    char* op = out.data();
    size_t il = s.size(), ol = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) &&
        iconv(cd, nullptr, nullptr, &op, &ol) != static_cast<size_t>(-1)) {
      sample.append(out.data(), op);
      sample += '\n';
    }
  }
  iconv_close(cd);
  return sample;
}

} // namespace bench_text

#endif
