// Writes the seed corpora of fuzz_zh_mapping_dictionary and fuzz_zh_converter
// (fuzz/corpus/zh_mapping_dictionary/, fuzz/corpus/zh_converter/) with the
// test suite's writers: a small mapping dictionary in front of a query or a
// text. Build and run by hand:
//   g++ -std=c++17 -Itests/support fuzz/seeds/zh_mapping_seeds.cpp \
//       tests/support/zh_mapping_builder.cpp tests/support/rook7_writer.cpp \
//       tests/support/process_runner.cpp tests/support/zh_manpage_text.cpp \
//       -o /tmp/zh_mapping_seeds && /tmp/zh_mapping_seeds fuzz/corpus
#include <fstream>
#include <string>

#include "rook7_writer.h"
#include "zh_mapping_builder.h"

namespace {

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string Units(const std::u16string& text) {
  std::string bytes;
  for (char16_t u : text) bytes += qdtest::Rook7Value16(u);
  return bytes;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string root = argv[1];
  const std::string image = qdtest::BuildZhMappingDictionary({{u"软件", u"軟件", u"軟體"},
                                                              {u"头发", u"頭髮", u""},
                                                              {u"空白", u"", u""},
                                                              {u"軟體", u"软件", u""},
                                                              {u"计算机", u"計算機", u"電腦"}});
  const std::u16string query = u"软件头发计算机空白軟體";
  Write(root + "/zh_mapping_dictionary/words",
        std::string(1, char(query.size())) + Units(query) + image);
  const std::u16string text = u"软件，头发中国 abc 12\n计算机\U00020000軟體空白";
  const std::string length = qdtest::Rook7Value16(static_cast<uint16_t>(image.size()));
  const char settings[] = {1, 2, 3, 2 | 4, 3 | 8, 0};
  for (char s : settings)
    Write(root + "/zh_converter/level" + std::to_string(int(s)),
          std::string(1, s) + length + image + Units(text));
  return 0;
}
