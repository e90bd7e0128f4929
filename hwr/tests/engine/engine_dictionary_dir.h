// A complete dictionary directory for the engine's start-up, written by the
// tests: the generated hangul.dic, a user dictionary of one compound noun
// under the coordinator's default name "hwr-usr-LE.bin", a jov-rma.dic of
// one pre-analysed word, a stop-word list and the analyzer's stop-word
// lexicon kr_stop.utf8. Each file can be left out or replaced.
#ifndef QD_HWR_TESTS_ENGINE_ENGINE_DICTIONARY_DIR_H
#define QD_HWR_TESTS_ENGINE_ENGINE_DICTIONARY_DIR_H

#include <filesystem>
#include <set>
#include <string>

#include "korean_user_dictionary_writer.h"
#include "temp_dir.h"
#include "word_test_text.h"

namespace qd::hwr::engine::testdir {

// The word of each file, to tell that the file was loaded.
constexpr const char* kMainWord = "가가대소"; // in hangul.dic
constexpr const char* kUserWord = "가나다라"; // the user dictionary's noun
constexpr const char* kPreAnalysedWord = "학교에서";
constexpr const char* kStopWord = "그리고";
constexpr const char* kUserDictionaryFile = "hwr-usr-LE.bin";

struct EngineDictionaryDir {
  qdtest::TempDir dir;
  // The directory with its final "/".
  std::string path() const { return dir.path() + "/"; }

  explicit EngineDictionaryDir(const std::set<std::string>& leaveOut = {}) {
    auto wanted = [&](const char* name) { return leaveOut.count(name) == 0; };
    if (wanted("hangul.dic")) {
      std::filesystem::copy_file(QD_HWR_TEST_DIC_DIR "/hangul.dic", dir.file("hangul.dic"));
    }
    if (wanted(kUserDictionaryFile)) {
      qdtest::KoreanUserDictionaryWriter writer;
      writer.Add(testtext::E(kUserWord), 1);
      dir.write(kUserDictionaryFile, writer.Build());
    }
    if (wanted("jov-rma.dic")) {
      dir.write("jov-rma.dic", testtext::K(std::string("; pre-analysed words\n") +
                                           kPreAnalysedWord + " 학교 N 에서 j\n"));
    }
    if (wanted("stopword.dic")) {
      dir.write("stopword.dic", testtext::K(std::string("*") + kStopWord + "\n"));
    }
    if (wanted("kr_stop.utf8")) {
      dir.write("kr_stop.utf8", std::string(kStopWord) + "\n");
    }
  }
};

} // namespace qd::hwr::engine::testdir

#endif
