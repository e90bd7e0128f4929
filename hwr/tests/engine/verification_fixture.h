// The engine as the verification tests need it: the generated main
// dictionary (and a user dictionary when a test writes one), words in
// UTF-8 turned into engine text by iconv, and a word record that runs the
// Hangul analysis and the verification of its candidates.
#ifndef QD_HWR_TESTS_ENGINE_VERIFICATION_FIXTURE_H
#define QD_HWR_TESTS_ENGINE_VERIFICATION_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/candidate_verification.h"
#include "engine/engine_options.h"
#include "engine/hangul_word_analysis.h"
#include "engine/main_dictionary.h"
#include "engine/sentence_record.h"
#include "engine/user_dictionary.h"
#include "korean_user_dictionary_writer.h"
#include "temp_dir.h"
#include "word_test_text.h"

namespace qd::hwr::engine::verification {

using testtext::E;

inline std::string Utf8(const std::string& engine) {
  if (engine.empty()) {
    return "";
  }
  std::string out;
  EXPECT_TRUE(
      qdtest::RunReference({"iconv", "-f", "JOHAB", "-t", "UTF-8"}, "libc-bin", engine, &out));
  return out;
}

// The main dictionary loaded for the test's process; a user dictionary of
// the given entries (UTF-8 word, category) when there are any.
struct Dictionaries {
  EngineOptions options{};
  qdtest::TempDir dir;
  explicit Dictionaries(const std::vector<std::pair<std::string, int>>& user = {}) {
    EngineOptionsDefaults(&options);
    SetEngineString(&options.DicDirPath, QD_HWR_TEST_DIC_DIR "/");
    EXPECT_EQ(LoadMainDictionary(&options), 0);
    if (!user.empty()) {
      qdtest::KoreanUserDictionaryWriter writer;
      for (const auto& [word, category] : user) {
        writer.Add(E(word), static_cast<std::uint8_t>(category));
      }
      dir.write("user.dic", writer.Build());
      SetEngineString(&options.UserDicName, (dir.path() + "/user.dic").c_str());
      EXPECT_EQ(OpenUserDictionary(&options), 0);
    }
  }
  ~Dictionaries() {
    CloseUserDictionary();
    ReleaseMainDictionary();
    FreeEngineStrings(&options);
  }
  Dictionaries(const Dictionaries&) = delete;
  Dictionaries& operator=(const Dictionaries&) = delete;
};

// A word record holding the word's text.
struct Word {
  WordRecord record{};
  EngineOptions options{};
  explicit Word(const std::string& utf8) {
    const std::string text = E(utf8);
    std::strncpy(record.text, text.c_str(), kWordTextBytes);
  }
  // The splits, then the verification of what they proposed.
  void AnalyseAndVerify() {
    AnalyseHangulWord(record.text, &record, &options);
    VerifyCandidates(&record);
  }
  // A candidate given by hand, as a split would leave it.
  WordCandidate& Add(const std::string& stem, int pattern, char tag, const std::string& josa = "",
                     const std::string& eomi = "") {
    WordCandidate& c = record.candidates[record.candidateCount++];
    c = WordCandidate{};
    std::strncpy(c.stem, E(stem).c_str(), kStemCapacity - 1);
    std::strncpy(c.josa, E(josa).c_str(), kJosaCapacity - 1);
    std::strncpy(c.eomi, E(eomi).c_str(), kEomiCapacity - 1);
    c.pattern = static_cast<std::uint8_t>(pattern);
    c.tag = tag;
    c.subtag = '?';
    return c;
  }
  const WordCandidate& operator[](int i) const { return record.candidates[i]; }
  std::string Dump() const {
    std::string out;
    for (int i = 0; i < record.candidateCount; ++i) {
      const WordCandidate& c = record.candidates[i];
      out += "\n  " + std::to_string(i) + ": " + Utf8(c.stem) + " +" + Utf8(c.josa) + " +" +
             Utf8(c.eomi) + " aux " + Utf8(c.auxiliary) + " " + c.tag +
             (c.subtag ? c.subtag : ' ') + " p" + std::to_string(c.pattern) + " cat" +
             std::to_string(c.category) + " suf" + std::to_string(c.suffixCode) + " cop" +
             std::to_string(c.copulaCode) + " irr" + std::to_string(c.irregular) + " ef" +
             std::to_string(c.eomiForm) + " con" + std::to_string(c.contraction) + " cnx" +
             std::to_string(c.connective) + " pf" + std::to_string(c.prefinal) + " jv" +
             std::to_string(c.josaVariant) + " hint" + std::to_string(c.selectHint);
    }
    return out + "\n  status " + (record.WordStatus ? static_cast<char>(record.WordStatus) : '0');
  }
};

} // namespace qd::hwr::engine::verification

#endif
