// The user dictionary on its own and in front of the main dictionary.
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

namespace qd::hwr::engine {
namespace {

// Runs the external iconv program. A failed run is recorded with EXPECT only, so the test carries
// on with whatever output came back.
std::string EucKr(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(
      qdtest::RunReference({"iconv", "-f", "UTF-8", "-t", "EUC-KR"}, "libc-bin", utf8, &out));
  return out;
}

// Gives the word in the engine's combination code, going from UTF-8 through EUC-KR; the writer's
// keys and the main lookups both use this form. The buffer starts zeroed with two bytes to spare,
// and the result ends at its first zero byte.
std::string Engine8(const std::string& utf8) {
  const std::string euc = EucKr(utf8);
  std::vector<char> out(euc.size() + 2);
  EucKrToCombination(euc.c_str(), out.data());
  return out.data();
}

struct Engine {
  EngineOptions options{};
  qdtest::TempDir dir;
  Engine() {
    EngineOptionsDefaults(&options);
    SetEngineString(&options.DicDirPath, (dir.path() + "/").c_str());
  }
  // Closing takes no options because the open dictionaries belong to the process, so one left open
  // would carry over into the next test. This body runs before the members are destroyed, so the
  // directory and the option strings still exist here.
  ~Engine() {
    CloseUserDictionary();
    ReleaseMainDictionary();
    FreeEngineStrings(&options);
  }
  // A copy would hold the same string pointers in its options, and both destructors would free
  // them.
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
};

TEST(UserDictionary, ValuesAndTheirRoles) {
  Engine e;
  qdtest::KoreanUserDictionaryWriter writer;
  writer.Add(Engine8("먹"), 15);
  writer.Add(Engine8("모르"), 13);
  writer.Add(Engine8("갑툭튀"), 1);
  writer.Add(Engine8("학교"), 12);
  // The parts 정보, 검색 and 시스템 have 2 + 2 + 3 = 7 syllables, the length of the whole word.
  writer.Add(Engine8("정보검색시스템"), 100, {2, 2, 3});
  writer.Add(Engine8("휘뚜루"), 94);
  e.dir.write("jov-usr.dic", writer.Build());
  ASSERT_EQ(OpenUserDictionary(&e.options), 0);
  // The path changes only after the user dictionary has been opened from the temporary directory;
  // the main dictionary then comes from the test data.
  SetEngineString(&e.options.DicDirPath, QD_HWR_TEST_DIC_DIR "/");
  ASSERT_EQ(LoadMainDictionary(&e.options), 0);

  struct Case {
    const char* word;
    int value;     // UserDictionaryLookup
    int noun;      // MainDictionaryLookupNoun
    int predicate; // MainDictionaryLookupPredicate
  };
  // 친구 is never added, so its user value is 0 and its noun result of 1 comes from the main
  // dictionary alone.
  const std::vector<Case> cases = {
      {"먹", 15, 0, 15},               // the user value, 15 as the main dictionary's 3 + 12
      {"모르", 13, 0, 13},             // the user value wins
      {"갑툭튀", 1, 1, 0},             // only the user dictionary has it
      {"학교", 12, 1, 0},              // 12 is no user noun: the main dictionary answers
      {"정보검색시스템", 100, 100, 0}, // a compound noun, seven syllables
      {"휘뚜루", 94, 0, 0},            // neither a noun nor a predicate
      {"친구", 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const std::string engine = Engine8(c.word);
    EXPECT_EQ(UserDictionaryLookup(engine.c_str()), c.value);
    EXPECT_EQ(LookupUserWordEucKr(EucKr(c.word).c_str()), c.value);
    EXPECT_EQ(MainDictionaryLookupNoun(engine.data(), engine.size()), c.noun);
    EXPECT_EQ(MainDictionaryLookupPredicate(engine.data(), engine.size()), c.predicate);
  }
  // The value byte is followed by the part lengths given to the writer.
  const std::uint8_t* value = UserDictionaryValue(Engine8("정보검색시스템").c_str());
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(std::vector<int>(value, value + 4), (std::vector<int>{100, 2, 2, 3}));
  // Texts shorter than 2 or longer than 55 bytes are no keys.
  EXPECT_EQ(UserDictionaryLookup("a"), 0);
  EXPECT_EQ(UserDictionaryLookup(std::string(56, 'a').c_str()), 0);
  EXPECT_EQ(LookupUserWordEucKr(std::string(54, 'a').c_str()), 0);
  // Lookups after closing find nothing, and the destructor then closes a second time, so closing
  // must bear repetition.
  CloseUserDictionary();
  EXPECT_EQ(UserDictionaryLookup(Engine8("먹").c_str()), 0);
}

TEST(UserDictionary, FilesThatCannotBeOpened) {
  Engine e;
  struct Case {
    const char* name;
    std::string bytes;
  };
  qdtest::KoreanUserDictionaryWriter writer;
  writer.Add(Engine8("먹"), 15);
  const std::string good = writer.Build();
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not a dictionary", "plain text, no dictionary at all"},
      {"cut short", good.substr(0, good.size() / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared on each pass, so that a 21 left by the previous case cannot satisfy the check.
    e.options.statusCode = 0;
    e.dir.write("jov-usr.dic", c.bytes);
    EXPECT_EQ(OpenUserDictionary(&e.options), 1);
    EXPECT_EQ(e.options.statusCode, 21);
  }
  SetEngineString(&e.options.UserDicName, "absent.dic");
  e.options.statusCode = 0;
  EXPECT_EQ(OpenUserDictionary(&e.options), 1);
  EXPECT_EQ(e.options.statusCode, 21);
  // A name of its own is opened as given.
  const std::string own = e.dir.write("own.bin", good);
  SetEngineString(&e.options.UserDicName, own.c_str());
  // With a directory that does not exist, opening succeeds only if the full path is used without
  // this prefix.
  SetEngineString(&e.options.DicDirPath, "/nowhere/");
  EXPECT_EQ(OpenUserDictionary(&e.options), 0);
  EXPECT_EQ(UserDictionaryLookup(Engine8("먹").c_str()), 15);
}

} // namespace
} // namespace qd::hwr::engine
