// Converts Chinese text between simplified and traditional characters.
//
//   example_zh_convert
//   example_zh_convert <level> <direction> <UTF-8 file> [<converter options file>]
//
// level: codepoint, orthographic or lexemic; direction: sc2tc or tc2sc.
// Level codepoint maps each character through the built-in tables; the word
// levels segment the text and need a segmentation lexicon and the two
// mapping dictionaries, named by a converter options file
// ("WordDictionary", "SimplifiedMappingDictionary",
// "TraditionalMappingDictionary" lines). The suite ships none, so without
// arguments the example converts one sentence each way at the code-point
// level.
#include "example_text.h"
#include "qd_chinese_script_converter.h"
#include "qd_q7q_coordinator.h"
#include "qd_q7q_option_set.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The converted text, or false with a message.
bool Convert(const QD_Q7Q_OptionSet& options, const std::string& utf8, std::string& out) {
  QD_Q7Q_Coordinator coordinator(options);
  if (!coordinator.IsValid()) {
    std::fprintf(stderr, "cannot load the conversion resources: %s\n",
                 reinterpret_cast<const char*>(coordinator.GetLastErrorString()));
    return false;
  }
  QD_ChineseScriptConverter converter(coordinator);
  std::vector<unsigned short> input = example::Utf16(utf8);
  input.pop_back(); // the terminating zero
  // One unit more than the input: level 1 ends its output with a zero.
  std::vector<unsigned short> output(input.size() + 1);
  QD_Char16Buf in(input.data(), static_cast<unsigned>(input.size()));
  QD_Char16Buf result(output.data(), static_cast<unsigned>(output.size()));
  const int rc = converter.ConvertBuffer(in, result);
  if (rc != 1) {
    std::fprintf(stderr, "conversion failed with %d\n", rc);
    return false;
  }
  out = example::Utf8(output.data(), result.length);
  return true;
}

void SetDirection(QD_Q7Q_OptionSet& options, bool toTraditional) {
  if (toTraditional)
    options.SetScriptOptions(QD_Q7Q_LOCALE_CN, QD_Q7Q_SCRIPT_SC, QD_Q7Q_LOCALE_TW,
                             QD_Q7Q_SCRIPT_TC_TW);
  else
    options.SetScriptOptions(QD_Q7Q_LOCALE_TW, QD_Q7Q_SCRIPT_TC_TW, QD_Q7Q_LOCALE_CN,
                             QD_Q7Q_SCRIPT_SC);
}

int Demo() {
  const struct {
    bool toTraditional;
    const char* text;
  } samples[] = {{true, "东西两万个后来发展"}, {false, "東西兩萬個後來發展"}};
  for (const auto& s : samples) {
    QD_Q7Q_OptionSet options;
    options.SetConversionLevel(QD_Q7Q_LEVEL_CODEPOINT);
    SetDirection(options, s.toTraditional);
    std::string out;
    if (!Convert(options, s.text, out)) return 1;
    std::printf("%s %s -> %s\n", s.toTraditional ? "sc2tc" : "tc2sc", s.text, out.c_str());
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 1) return Demo();
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr,
                 "usage: %s <codepoint|orthographic|lexemic> <sc2tc|tc2sc> <UTF-8 file> "
                 "[<converter options file>]\n",
                 argv[0]);
    return 2;
  }
  QD_Q7Q_OptionSet options;
  if (argc == 5 && options.ReadAndSetOptions(argv[4]) != 1) {
    std::fprintf(stderr, "%s: %s\n", argv[4],
                 reinterpret_cast<const char*>(options.GetLastErrorString()));
    return 2;
  }
  const std::string level = argv[1], direction = argv[2];
  if (level == "codepoint")
    options.SetConversionLevel(QD_Q7Q_LEVEL_CODEPOINT);
  else if (level == "orthographic")
    options.SetConversionLevel(QD_Q7Q_LEVEL_ORTHOGRAPHIC);
  else if (level == "lexemic")
    options.SetConversionLevel(QD_Q7Q_LEVEL_LEXEMIC);
  else {
    std::fprintf(stderr, "unknown level '%s'\n", argv[1]);
    return 2;
  }
  if (direction != "sc2tc" && direction != "tc2sc") {
    std::fprintf(stderr, "unknown direction '%s'\n", argv[2]);
    return 2;
  }
  SetDirection(options, direction == "sc2tc");
  std::ifstream file(argv[3], std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", argv[3]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string out;
  if (!Convert(options, text, out)) return 1;
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
