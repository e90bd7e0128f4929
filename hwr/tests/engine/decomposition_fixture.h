// The engine as the compound-noun and mixed-word tests need it: the
// generated main dictionary, a user dictionary written by the test, and
// Hangul literals turned into EUC-KR (by iconv) and engine text.
#ifndef QD_HWR_TESTS_ENGINE_DECOMPOSITION_FIXTURE_H
#define QD_HWR_TESTS_ENGINE_DECOMPOSITION_FIXTURE_H

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/code_conversion.h"
#include "engine/engine_options.h"
#include "engine/main_dictionary.h"
#include "engine/user_dictionary.h"
#include "korean_user_dictionary_writer.h"
#include "reference_program.h"
#include "temp_dir.h"

namespace qd::hwr::engine::testing {

// UTF-8 lines into EUC-KR (or back), one iconv run for all of them.
inline std::vector<std::string> Iconv(const std::vector<std::string>& lines, const char* from,
                                      const char* to) {
  std::string input;
  for (const std::string& line : lines) {
    input += line + "\n";
  }
  std::string out;
  EXPECT_TRUE(qdtest::RunReference({"iconv", "-f", from, "-t", to}, "libc-bin", input, &out));
  std::vector<std::string> result;
  std::istringstream stream(out);
  std::string line;
  while (std::getline(stream, line)) {
    result.push_back(line);
  }
  EXPECT_EQ(result.size(), lines.size());
  result.resize(lines.size());
  return result;
}

inline std::vector<std::string> EucKr(const std::vector<std::string>& utf8) {
  return Iconv(utf8, "UTF-8", "EUC-KR");
}
inline std::string EucKr(const std::string& utf8) {
  return EucKr(std::vector<std::string>{utf8})[0];
}
inline std::string Utf8(const std::string& euc) {
  return Iconv(std::vector<std::string>{euc}, "EUC-KR", "UTF-8")[0];
}

inline std::string EngineOf(const std::string& euc) {
  std::vector<char> out(euc.size() + 2);
  EucKrToCombination(euc.c_str(), out.data());
  return out.data();
}
inline std::string Engine8(const std::string& utf8) { return EngineOf(EucKr(utf8)); }

// The strings of an output buffer.
inline std::vector<std::string> Strings(const char* buffer, int count) {
  std::vector<std::string> strings;
  for (int i = 0; i < count; ++i) {
    strings.emplace_back(buffer);
    buffer += strings.back().size() + 1;
  }
  return strings;
}

// A user-dictionary entry in UTF-8: a noun (category 1 unless given) or,
// with pattern digits, a compound with its pattern.
struct UserWord {
  std::string word;
  std::string pattern; // digits; empty for a plain entry
  int category = 1;
};

class DecompositionEngine {
 public:
  explicit DecompositionEngine(const std::vector<UserWord>& words = {}) {
    EngineOptionsDefaults(&options_);
    SetEngineString(&options_.DicDirPath, QD_HWR_TEST_DIC_DIR "/");
    EXPECT_EQ(LoadMainDictionary(&options_), 0);
    UseUserWords(words);
  }
  ~DecompositionEngine() {
    CloseUserDictionary();
    ReleaseMainDictionary();
    FreeEngineStrings(&options_);
  }
  DecompositionEngine(const DecompositionEngine&) = delete;
  DecompositionEngine& operator=(const DecompositionEngine&) = delete;

  // Replaces the user dictionary. Keys are engine text of the words (the
  // words themselves when they are plain ASCII).
  void UseUserWords(const std::vector<UserWord>& words) {
    std::vector<std::string> utf8;
    for (const UserWord& w : words) {
      utf8.push_back(w.word);
    }
    const std::vector<std::string> euc = utf8.empty() ? utf8 : EucKr(utf8);
    qdtest::KoreanUserDictionaryWriter writer;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string key = EngineOf(euc[i]);
      if (words[i].pattern.empty()) {
        writer.Add(key, static_cast<std::uint8_t>(words[i].category));
      } else {
        std::vector<std::uint8_t> value = {1};
        for (char digit : words[i].pattern) {
          value.push_back(static_cast<std::uint8_t>(digit));
        }
        writer.Add(key, 100, value);
      }
    }
    UseUserImage(writer.Build());
  }

  // A user dictionary image of the caller's.
  void UseUserImage(const std::string& image) {
    const std::string path = dir_.write("user.dic", image);
    SetEngineString(&options_.UserDicName, path.c_str());
    ASSERT_EQ(OpenUserDictionary(&options_), 0);
  }

 private:
  EngineOptions options_{};
  qdtest::TempDir dir_;
};

} // namespace qd::hwr::engine::testing

#endif
