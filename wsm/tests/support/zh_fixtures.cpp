/*
 * Builds the dictionary files that the Chinese tests load and hands out their paths. Each word
 * list or path sits in a function-local static, so the costly build runs once per process, on
 * first use.
 */
#include "support/zh_fixtures.h"

#include "qd_chinese_dictionary.h"
#include "zh_reading_builder.h"
#include "temp_dir.h"

namespace qdwsmtest {
namespace {

// The path initialisers call this while they run, so the directory is complete before them and
// destroyed after them.
qdtest::TempDir& Scratch() {
  static qdtest::TempDir dir;
  return dir;
}

std::u16string SystemCopyright() {
  std::u16string text;
  for (const unsigned short* p = QD_ZhR7Dictionary::kSystemCopyright; *p; ++p) text.push_back(*p);
  return text;
}

} // namespace

std::string ScratchFile(const std::string& name, const std::string& bytes) {
  return Scratch().write(name, bytes);
}

const std::vector<qdtest::ZhWord>& JiebaLexiconWords() {
  static const std::vector<qdtest::ZhWord> words = qdtest::JiebaWords(qdtest::ReadJiebaDict());
  return words;
}

const std::string& JiebaLexiconPath() {
  static const std::string path = ScratchFile(
      "zh_lex_jieba.bin", qdtest::BuildZhLexicon(JiebaLexiconWords(), SystemCopyright()));
  return path;
}

const std::string& ZhReadingDictionaryPath() {
  static const std::string path = ScratchFile(
      "zh_reading_LE.bin", qdtest::BuildZhReadingDictionary(qdtest::UnihanJiebaReadings()));
  return path;
}

} // namespace qdwsmtest
