// Writes the seed corpora of fuzz_ja_lexicon (fuzz/corpus/ja_lexicon/) and
// fuzz_ja_user_dictionary (fuzz/corpus/ja_user_dictionary/) with the test
// suite's Japanese lexicon writer: a maker's lexicon, a user lexicon with a
// value of two records, and small text lexicons with patterns, directives,
// comments, escapes and spaces. Each seed is the targets' text (a length
// byte and that many UTF-16 units) followed by the file. Build and run by
// hand:
//   g++ -std=c++17 -Itests/support fuzz/seeds/ja_dictionary_seeds.cpp \
//       tests/support/ja_lexicon_writer.cpp tests/support/rook7_writer.cpp \
//       tests/support/temp_dir.cpp -o /tmp/ja_seeds && /tmp/ja_seeds fuzz/corpus
#include "ja_lexicon_writer.h"
#include <fstream>
#include <string>
namespace {

std::string Prefix(const std::u16string& t) {
  std::string out(1, static_cast<char>(t.size()));
  for (char16_t u : t) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  return out;
}
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
} // namespace

int main(int, char** argv) {
  std::string dir = argv[1];
  qdtest::JaLexiconWriter w;
  w.AddWord(u"東", {{0x2, 0, 0, 0, {}}});
  w.AddWord(u"東京", {{0x2, 0x20, 0, 0, {}}, {0x4, 0, 0, 0, {}}});
  w.AddWord(u"東京都", {{0x2, 0, 0, qdtest::kJaCompound, {2, 1}}});
  w.AddWord(u"アイ", {{0x8, 0, 0, 0, {}}});
  w.AddMetadata(u"!DICT_LABEL", u"seed");
  Write(dir + "/ja_lexicon/maker_lexicon", Prefix(u"東京都庁") + w.Build());
  qdtest::JaLexiconWriter u;
  u.SetCopyright(std::nullopt);
  u.AddWord(u"a", {{0x2, 0, 0, 0, {}}});
  u.AddRawValue(u"ab", {2, 1, 2, 3, 4, 1, 1, 5, 6, 7, 8, 0});
  Write(dir + "/ja_lexicon/user_lexicon", Prefix(u"abc") + u.Build());
  Write(dir + "/ja_lexicon/text_lexicon", Prefix(u"ab") + "ab\t11\nabc\n");
  Write(dir + "/ja_user_dictionary/patterns",
        Prefix(u"abcd") +
            "abcd\t22\n\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3\n%dir\n# c\n\\u6771\xE4\xBA\xAC\t11\n");
  Write(dir + "/ja_user_dictionary/spaces", Prefix(u"a b\x3000"
                                                   u"c") +
                                                "a b\nabc\t\nab\t00\n");
  return 0;
}
