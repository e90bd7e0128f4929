// Writes fuzz/zh_name_translator_tables.h: the data root of the Chinese
// name translators in miniature (stop words, a word-list lexicon, the
// readings of a few characters, polyphones and ü among them, the person
// and organisation token lists, the surname dictionary and one small
// pinyin-to-English model for both model paths), which the Chinese name
// translator's fuzz targets write below a scratch root. Made with the test
// suite's writers. Build and run by hand (S=tests/support):
//   g++ -std=c++17 -I$S -DQD_UNICODE_DATA_DIR='"/usr/share/unicode"' \
//       fuzz/seeds/zh_name_translator_tables.cpp $S/zh_reading_builder.cpp \
//       $S/pinyin_parse.cpp $S/unihan_file.cpp $S/process_runner.cpp \
//       $S/zh_lexicon_builder.cpp $S/rook7_writer.cpp $S/folk_model_writer.cpp \
//       $S/hmm_model_writer.cpp -licuuc -o /tmp/zh_tables &&
//   /tmp/zh_tables > fuzz/zh_name_translator_tables.h &&
//   clang-format -i fuzz/zh_name_translator_tables.h
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "folk_model_writer.h"
#include "rook7_writer.h"
#include "zh_lexicon_builder.h"
#include "zh_reading_builder.h"

namespace {

// Pairs of a path below the data root and the file's bytes. The index of a pair becomes the number
// in its kZhRoot array name, so main collects every file before it prints any.
std::vector<std::pair<std::string, std::string>> files;

void Add(const std::string& path, const std::string& bytes) { files.emplace_back(path, bytes); }

// A word with exactly one sense; the fields of ZhSense not set here keep their defaults.
qdtest::ZhWord Token(const std::u16string& text, uint32_t pos, uint32_t second) {
  qdtest::ZhSense sense;
  sense.partOfSpeech = pos;
  sense.second = second;
  return {text, {sense}};
}

// The streambuf iterator takes every byte, where a formatted read would skip whitespace. A file
// that can't be opened gives an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

int main() {
  Add("/vxp/wux/dicts/zh_stop.utf8", "的\n");
  // Plain text, one word to a line, unlike the other _LE.bin entries here, which hold images made
  // by the writers.
  Add("/vxp/wux/dicts/zh_lex_LE.bin", "中国\n公司\n华为\n银行\n");
  qdtest::ZhReadings readings;
  // 行 and 重 are the characters with two readings, and 吕 supplies the ü.
  readings.characters = {{u'张', {u"zhāng"}}, {u'王', {u"wáng"}},
                         {u'伟', {u"wěi"}},   {u'明', {u"míng"}},
                         {u'欧', {u"ōu"}},    {u'阳', {u"yáng"}},
                         {u'约', {u"yuē"}},   {u'翰', {u"hàn"}},
                         {u'吕', {u"lǚ"}},    {u'行', {u"xíng", u"háng"}},
                         {u'西', {u"xī"}},    {u'安', {u"ān"}},
                         {u'中', {u"zhōng"}}, {u'国', {u"guó"}},
                         {u'史', {u"shǐ"}},   {u'密', {u"mì"}},
                         {u'斯', {u"sī"}},    {u'重', {u"zhòng", u"chóng"}}};
  Add("/vxp/wux/dicts/zh_reading_LE.bin", qdtest::BuildZhReadingDictionary(readings));
  Add("/vxpnc/data/kyt/ref/segmentation/zho/Hani_zho_PER_tokens_LE.bin",
      qdtest::BuildZhLexicon(
          {Token(u"伟", 0x80, 0x8), Token(u"明", 0x80, 0x8), Token(u"约翰", 0x800, 0x10)}, u""));
  Add("/vxpnc/data/kyt/ref/segmentation/zho/Hani_zho_ORG_tokens_LE.bin",
      qdtest::BuildZhLexicon({Token(u"华为", 0x80, 0x8), Token(u"公司", 0x80, 0x8)}, u""));
  qdtest::Rook7Writer::Options options;
  // The surname readings differ in length (ou1 against ou1yang2), so they can't be stored as
  // values of one fixed size.
  options.value_kind = qdtest::Rook7Writer::ValueKind::kIndirect;
  options.value_size = 2;
  qdtest::Rook7Writer surnames(options);
  // 欧 is also the start of 欧阳, which gives a lookup a shorter and a longer match. The last key
  // lies outside the basic plane and takes two UTF-16 units.
  surnames.AddEntryPoint("main", {{u"吕", qdtest::Rook7ValueText(u"lü3")},
                                  {u"张", qdtest::Rook7ValueText(u"zhang1")},
                                  {u"王", qdtest::Rook7ValueText(u"wang2")},
                                  {u"欧", qdtest::Rook7ValueText(u"ou1")},
                                  {u"欧阳", qdtest::Rook7ValueText(u"ou1yang2")},
                                  {u"\U00020000", qdtest::Rook7ValueText(u"?")}});
  Add("/vxpnc/data/kyt/ref/segmentation/zho/Hani_zho_surnames_LE.bin", surnames.Build());

  const std::string scratch = std::filesystem::temp_directory_path() / "zh_tables_XXXXXX";
  // mkdtemp replaces the six X in place, so it needs a writable, zero-terminated copy of the
  // template.
  std::vector<char> name(scratch.begin(), scratch.end());
  name.push_back('\0');
  // Nothing has been printed at this point, so a failure leaves standard output empty.
  if (!mkdtemp(name.data())) return 1;
  const std::string root = name.data();
  // The model writer puts its files on disk and returns their directory, hence the scratch root
  // and the reading back below. Two of the English names, john and johan, share the pinyin yuehan,
  // the second with 0.5 given.
  const std::string directory = qdtest::WriteFolkModel(
      root, "zho_eng",
      qdtest::FolkSpellingModel(
          {{"john", "yuehan"}, {"johan", "yuehan", 0.5}, {"smith", "shimisi"}},
          {{"john"}, {"johan"}, {"smith"}}));
  // The iteration order is unspecified, so the array numbers of these files can differ from one
  // machine to another. The table stays right because each of its rows takes path, size and array
  // from the same index.
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string file = entry.path().filename().string();
    Add("/vxpnc/data/kyt/ref/zho_eng/" + file, Read(entry.path().string()));
    // The same description is stored a second time under the LOC name, so that both model paths
    // lead to this one model.
    if (file == "qd_zho_eng_model.txt") {
      Add("/vxpnc/data/kyt/ref/zho_eng/qd_zho_eng_LOC_model.txt", Read(entry.path().string()));
    }
  }
  // The contents are already copied into files, so the scratch directory is no longer needed.
  std::filesystem::remove_all(root);

  std::printf(
      "// The data root of the Chinese name translator's fuzz targets, written by\n"
      "// fuzz/seeds/zh_name_translator_tables.cpp (see there to remake it).\n"
      "#ifndef QD_FUZZ_ZH_NAME_TRANSLATOR_TABLES_H\n"
      "#define QD_FUZZ_ZH_NAME_TRANSLATOR_TABLES_H\n\n"
      "namespace qdfuzz {\n\n"
      "struct ZhRootFile {\n  const char* path;\n  unsigned size;\n"
      "  const unsigned char* bytes;\n};\n\n");
  // The arrays come out before the table, whose rows refer to them by name.
  for (size_t f = 0; f < files.size(); ++f) {
    std::printf("const unsigned char kZhRoot%zu[] = {", f);
    const std::string& bytes = files[f].second;
    for (size_t i = 0; i < bytes.size(); ++i) {
      // Sixteen bytes to a row. Without the cast, a byte from 0x80 up would be sign-extended where
      // char is signed, and 0xe7 would print as 0xffffffe7.
      std::printf("%s0x%02x,", i % 16 == 0 ? "\n    " : " ", static_cast<unsigned char>(bytes[i]));
    }
    std::printf("\n};\n\n");
  }
  std::printf("const ZhRootFile kZhRootFiles[] = {\n");
  for (size_t f = 0; f < files.size(); ++f) {
    // The path goes into a string literal unescaped, so it must hold no quote or backslash. With
    // UTF-8 literals the stop list, added first, has 4 bytes and gives the row
    // {"/vxp/wux/dicts/zh_stop.utf8", 4, kZhRoot0}.
    std::printf("    {\"%s\", %zu, kZhRoot%zu},\n", files[f].first.c_str(), files[f].second.size(),
                f);
  }
  std::printf("};\n\n} // namespace qdfuzz\n\n#endif\n");
  return 0;
}
