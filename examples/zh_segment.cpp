// Segments Chinese text into words with the Chinese analyzer and prints one
// line per token: its offsets, its kind, its text and, when a reading
// dictionary is given, its pinyin with tone numbers.
//
//   example_zh_segment
//   example_zh_segment <lexicon> <text file> [<reading dictionary>]
//
// The lexicon is a compact binary lexicon or a text lexicon (UTF-8, one
// word per line, "#" starts a comment). The suite ships no Chinese lexicon,
// so without arguments the example writes a text lexicon of eight words to
// a temporary file and segments one sentence with it: the words of the
// lexicon come out whole, other Han characters one by one. White-space
// tokens are left out of the listing.
#include "example_text.h"
#include "qd_chinese_morphological_analyzer.h"
#include "qd_wux_coordinator.h"
#include "qd_wux_option_set.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* Kind(const QD_XMA_Result& token) {
  if (token.IsNumericWord()) return "number";
  if (token.IsForeignWord()) return "foreign";
  if (token.IsKnownWord()) return "word";
  if (token.IsPunctuation()) return "punctuation";
  if (token.IsUnknownWord()) return "unknown";
  return "other";
}

// The pinyin of a token, or an empty text.
std::string Pinyin(QD_ChineseMorphologicalAnalyzer& analyzer, QD_XMA_Result& token) {
  alignas(8) unsigned char block[2048];
  auto* readings = reinterpret_cast<QD_Reading_Array*>(block);
  readings->size = sizeof block;
  readings->count = 1;
  if (analyzer.GetReadingForToken(token, 2, 0x2, u' ', u'?', readings) != 1 || readings->count == 0)
    return "";
  return example::Utf8(readings->readings[0].text, readings->readings[0].length);
}

// Segments the text and prints its tokens; false with a message when the
// lexicon or the reading dictionary cannot be opened.
bool Segment(const std::string& text, const char* lexicon, const char* readingDictionary) {
  QD_WUX_OptionSet options;
  options.SetDictionaryPath(lexicon);
  if (readingDictionary != nullptr) options.SetReadingDictionaryPath(readingDictionary);
  QD_WUX_Coordinator coordinator(options);
  if (!coordinator.IsValid()) {
    std::fprintf(stderr, "%s\n", reinterpret_cast<const char*>(coordinator.GetLastErrorString()));
    return false;
  }
  QD_ChineseMorphologicalAnalyzer analyzer(coordinator);

  std::vector<unsigned short> units = example::Utf16(text);
  const size_t length = units.size() - 1;
  std::vector<unsigned short> tokenText(4096);
  // Pulls tokens until the analyzer wants more data (3) or has none (2).
  auto drain = [&] {
    for (;;) {
      QD_XMA_Result token;
      token.token.buffer = tokenText.data();
      token.token.length = static_cast<unsigned>(tokenText.size());
      const int rc = analyzer.NextToken(token);
      if (rc == 2 || rc == 3) return;
      if (token.IsWhiteSpace()) continue;
      std::printf("%u\t%u\t%s\t%s", token.start, token.end, Kind(token),
                  example::Utf8(token.token.buffer, token.token.length).c_str());
      if (readingDictionary != nullptr) std::printf("\t%s", Pinyin(analyzer, token).c_str());
      std::printf("\n");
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
  return true;
}

// Writes a small text lexicon to a temporary file, segments a sentence with
// it and removes the file again.
int ShowExample() {
  const char* const words[] = {"我们", "北京", "大学", "北京大学", "学生", "喜欢", "学习", "中文"};
  const char* const sentence = "我们是北京大学的学生，喜欢学习中文。";
  std::string lexicon = "# one word per line\n";
  for (const char* word : words) lexicon += std::string(word) + "\n";
  const char* directory = std::getenv("TMPDIR");
  std::string path = std::string(directory != nullptr && *directory ? directory : "/tmp") +
                     "/example_zh_lexicon_XXXXXX";
  const int fd = mkstemp(&path[0]);
  if (fd < 0 || write(fd, lexicon.data(), lexicon.size()) != static_cast<ssize_t>(lexicon.size())) {
    std::perror(path.c_str());
    if (fd >= 0) std::remove(path.c_str());
    return 1;
  }
  close(fd);
  std::printf("lexicon:");
  for (const char* word : words) std::printf(" %s", word);
  std::printf("\ntext: %s\n", sentence);
  const bool ok = Segment(sentence, path.c_str(), nullptr);
  std::remove(path.c_str());
  return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 1) return ShowExample();
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s [<lexicon> <text file> [<reading dictionary>]]\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[2], std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return Segment(text, argv[1], argc > 3 ? argv[3] : nullptr) ? 0 : 1;
}
