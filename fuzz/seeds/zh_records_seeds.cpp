// Writes the seed corpus of fuzz_zh_records (fuzz/corpus/zh_records/): value
// and reading records, and small Chinese lexicon and reading images, each
// after the target's mode byte. Build and run by hand:
//   g++ -std=c++17 -Itests/support fuzz/seeds/zh_records_seeds.cpp \
//       tests/support/rook7_writer.cpp tests/support/zh_lexicon_builder.cpp \
//       -o /tmp/zh_seeds && /tmp/zh_seeds fuzz/corpus/zh_records
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "rook7_writer.h"
#include "zh_lexicon_builder.h"

namespace {

void Write(const std::string& dir, const std::string& name, char mode, const std::string& data) {
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out << mode << data;
}

std::string Words(const std::vector<uint32_t>& words) {
  std::string s(words.size() * 4, '\0');
  std::memcpy(s.data(), words.data(), s.size());
  return s;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  Write(dir, "value_two_senses", 0, Words({2, 1, 0, 1, 2, 1, 1, 0x800, 1, 4, 0}));
  Write(dir, "reading_three", 1, Words({3, 1, 0x710B, 0x7408, 0x7208}));
  const std::vector<qdtest::ZhWord> words = {{u"中国", {{0x1000, 0, 1, {}}}},
                                             {u"中国人", {{0x1, 0, 2, {2, 1}}, {0x800, 1, 4, {}}}},
                                             {u"人民", {{0x1, 0, 8, {}}}}};
  Write(dir, "lexicon", 2, qdtest::BuildZhLexicon(words, u"copyright"));
  qdtest::Rook7Writer::Options o;
  o.value_kind = qdtest::Rook7Writer::ValueKind::kIndirect;
  o.value_size = 4;
  qdtest::Rook7Writer reading(o);
  reading.AddEntryPoint(
      "main", {{u"中", Words({2, 1, 0x710B, 0x740B})}, {u"银行", Words({1, 2, 0x1D1D, 0x4A08})}});
  Write(dir, "reading_image", 2, reading.Build());
  return 0;
}
