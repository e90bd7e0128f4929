// Pieces the text-conversion benchmarks share: writing a code point as
// UTF-8 while generating a text, and one whole conversion through iconv.
#ifndef QD_BENCH_TEXT_H
#define QD_BENCH_TEXT_H

#include <iconv.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench_text {

// Appends one code point (up to U+10FFFF) as UTF-8.
inline void AppendUtf8(std::string& out, unsigned c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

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
  size_t n = Iconv(cd, text.data(), text.size(), reinterpret_cast<char*>(out.data()), out.size() * 2);
  iconv_close(cd);
  out.resize(n / 2);
  return out;
}

} // namespace bench_text

#endif
