// Segments a UTF-8 text file with the Chinese analyzer and prints one line
// per token: its offsets, its type, its text and, when a reading dictionary
// is given, its pinyin with tone numbers.
//
//   example_zh_segment <lexicon> <text file> [<reading dictionary>]
//
// The lexicon is a compact binary lexicon or a text file of one word per
// line; white-space tokens are left out of the listing.
#include "qd_chinese_morphological_analyzer.h"
#include "qd_wux_coordinator.h"
#include "qd_wux_option_set.h"
#include "qd_xwchar.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Utf8(const unsigned short* units, size_t n) {
  std::string out(4 * n, '\0');
  out.resize(qd_xutf16toutf8_lengths(out.data(), out.size(), units, n, nullptr));
  return out;
}

// The pinyin of a token, or an empty text.
std::string Pinyin(QD_ChineseMorphologicalAnalyzer& analyzer, QD_XMA_Result& token) {
  alignas(8) unsigned char block[2048];
  auto* readings = reinterpret_cast<QD_Reading_Array*>(block);
  readings->size = sizeof block;
  readings->count = 1;
  if (analyzer.GetReadingForToken(token, 2, 0x2, u' ', u'?', readings) != 1 || readings->count == 0)
    return "";
  return Utf8(readings->readings[0].text, readings->readings[0].length);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <lexicon> <text file> [<reading dictionary>]\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[2], std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<unsigned short> units(text.size() + 1);
  qd_xutf8toutf16n(units.data(), units.size(), text.data(), text.size());
  const size_t length = qd_xwcslen(units.data());

  QD_WUX_OptionSet options;
  options.SetDictionaryPath(argv[1]);
  if (argc > 3) options.SetReadingDictionaryPath(argv[3]);
  QD_WUX_Coordinator coordinator(options);
  if (!coordinator.IsValid()) {
    std::fprintf(stderr, "%s\n", reinterpret_cast<const char*>(coordinator.GetLastErrorString()));
    return 1;
  }
  QD_ChineseMorphologicalAnalyzer analyzer(coordinator);

  std::vector<unsigned short> tokenText(4096);
  auto drain = [&] {
    for (;;) {
      QD_XMA_Result token;
      token.token.buffer = tokenText.data();
      token.token.length = static_cast<unsigned>(tokenText.size());
      const int rc = analyzer.NextToken(token);
      if (rc == 2 || rc == 3) return;
      if (token.IsWhiteSpace()) continue;
      const std::string pinyin = argc > 3 ? Pinyin(analyzer, token) : "";
      std::printf("%u\t%u\t%u\t%s\t%s\n", token.start, token.end, token.type,
                  Utf8(token.token.buffer, token.token.length).c_str(), pinyin.c_str());
    }
  };
  // Runs never cross a buffer, so large buffers keep the words whole.
  const size_t kBuffer = 1 << 16;
  for (size_t at = 0; at < length; at += kBuffer) {
    const size_t n = length - at < kBuffer ? length - at : kBuffer;
    analyzer.SetBuffer(QD_Char16Buf(units.data() + at, static_cast<unsigned>(n)));
    drain();
  }
  analyzer.NoMoreData();
  drain();
  return 0;
}
