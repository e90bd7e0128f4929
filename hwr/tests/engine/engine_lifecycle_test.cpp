// Engine start-up and release: the order of the loading steps, which of
// them fail the start-up and with which status, how names become paths,
// and that release leaves no dictionary behind. Each case runs in a
// process of its own (the engine's state is process-wide).
#include "engine/engine_lifecycle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/main_dictionary.h"
#include "engine/pre_analysed_words.h"
#include "engine/spacing_bigram_table.h"
#include "engine/spacing_correction_list.h"
#include "engine/stopword_list.h"
#include "engine/user_dictionary.h"
#include "engine_dictionary_dir.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testdir::EngineDictionaryDir;
using testtext::E;
using testtext::K;

// What a start-up left loaded.
struct Loaded {
  bool main;
  bool user;
  bool preAnalysed;
  bool spacing;
  bool stopwords;
};

Loaded WhatIsLoaded() {
  const std::string main = E(testdir::kMainWord);
  return {MainDictionaryLookupNoun(main.data(), main.size()) != 0,
          UserDictionaryLookup(E(testdir::kUserWord).c_str()) != 0, PreAnalysedWordCount() > 0,
          SpacingCorrectionListLoaded(), LookupStopword(K(testdir::kStopWord).c_str()) != 0};
}

struct Record {
  EngineOptions options{};
  Record() { EngineOptionsDefaults(&options); }
  ~Record() { EngineRelease(&options); }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
};

int Start(Record& record, const EngineDictionaryDir& dir, int autoSpacing = 0) {
  record.options.AutoSpacing = static_cast<std::uint8_t>(autoSpacing);
  return EngineInitialize(&record.options, nullptr, nullptr, dir.path().c_str(),
                          testdir::kUserDictionaryFile, nullptr, nullptr);
}

TEST(EngineLifecycle, EachMissingDictionaryStopsTheStartUpAtItsStep) {
  struct Case {
    const char* missing;
    int status;
    Loaded loaded; // what the steps before the failure left
  };
  const Case cases[] = {
      {"hangul.dic", 11, {false, false, false, false, false}},
      {testdir::kUserDictionaryFile, 21, {true, false, false, false, false}},
      {"jov-rma.dic", 31, {true, true, false, false, false}},
      // The stop-word list comes last: everything else is in place.
      {"stopword.dic", 51, {true, true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    EngineDictionaryDir dir({c.missing});
    dir.dir.write("jov-asp.dic", "; list\n");
    Record record;
    EXPECT_EQ(Start(record, dir, 12), 1);
    EXPECT_EQ(record.options.statusCode, c.status);
    const Loaded loaded = WhatIsLoaded();
    EXPECT_EQ(loaded.main, c.loaded.main);
    EXPECT_EQ(loaded.user, c.loaded.user);
    EXPECT_EQ(loaded.preAnalysed, c.loaded.preAnalysed);
    EXPECT_EQ(loaded.spacing, c.loaded.spacing);
    EXPECT_EQ(loaded.stopwords, c.loaded.stopwords);
  }
}

TEST(EngineLifecycle, AStartUpLoadsEverythingAndReleaseFreesIt) {
  EngineDictionaryDir dir;
  dir.dir.write("jov-asp.dic", "; list\n" + K("학교에서 2") + "\n");
  EngineOptions options{};
  EngineOptionsDefaults(&options);
  options.AutoSpacing = 12;
  ASSERT_EQ(EngineInitialize(&options, nullptr, nullptr, dir.path().c_str(),
                             testdir::kUserDictionaryFile, nullptr, nullptr),
            0);
  EXPECT_EQ(options.statusCode, 0);
  EXPECT_STREQ(options.versionText, "2.1.0");
  EXPECT_STREQ(options.DicDirPath, dir.path().c_str());
  const Loaded loaded = WhatIsLoaded();
  EXPECT_TRUE(loaded.main && loaded.user && loaded.preAnalysed && loaded.spacing &&
              loaded.stopwords);
  EXPECT_EQ(SpacingCorrections().size(), 1u);

  EngineRelease(&options);
  const Loaded after = WhatIsLoaded();
  EXPECT_FALSE(after.main || after.user || after.preAnalysed || after.spacing);
  EXPECT_EQ(options.DicDirPath, nullptr);
  EXPECT_EQ(options.UserDicName, nullptr);
  EXPECT_EQ(options.CnnDicName, nullptr);
  EXPECT_EQ(options.StopDicName, nullptr);
}

TEST(EngineLifecycle, ThePairStatisticsAreNeededByNoSetting) {
  for (int autoSpacing : {0, 9, 12}) {
    SCOPED_TRACE(autoSpacing);
    EngineDictionaryDir dir; // no bigram.dic
    dir.dir.write("jov-asp.dic", "; list\n");
    Record record;
    EXPECT_EQ(Start(record, dir, autoSpacing), 0);
    EXPECT_EQ(record.options.statusCode, 0);
    // The correction list is read only when spacing is on.
    EXPECT_EQ(SpacingCorrectionListLoaded(), autoSpacing != 0);
    EXPECT_TRUE(SpacingBigrams().records.empty());
  }
}

TEST(EngineLifecycle, AStopWordNameThatIsAPathIsOpenedAsGiven) {
  // The current directory holds one list, the dictionary directory another:
  // which one a name reaches shows how it was resolved.
  EngineDictionaryDir dir({"stopword.dic"});
  qdtest::TempDir elsewhere;
  elsewhere.write("k:stop.dic", "*x\n");
  elsewhere.write("absolute.dic", "*x\n");
  dir.dir.write("plain.dic", "*x\n");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);
  struct Case {
    std::string name;
    int result;
  };
  const Case cases[] = {
      {elsewhere.file("absolute.dic"), 0}, // begins with a slash
      {"k:stop.dic", 0},                   // a colon second: as given, here
      {"plain.dic", 0},                    // in the dictionary directory
      {"absolute.dic", 1},                 // a plain name is not looked for here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record record;
    EXPECT_EQ(EngineInitialize(&record.options, nullptr, nullptr, dir.path().c_str(),
                               testdir::kUserDictionaryFile, nullptr, c.name.c_str()),
              c.result);
    EXPECT_EQ(record.options.statusCode, c.result == 0 ? 0 : 51);
  }
  ASSERT_EQ(chdir(previous), 0);
}

TEST(EngineLifecycle, AConfigurationThatCannotBeOpenedFailsBeforeAnyDictionary) {
  EngineDictionaryDir dir;
  Record record;
  EXPECT_EQ(EngineInitialize(&record.options, nullptr, dir.dir.file("none.ini").c_str(),
                             dir.path().c_str(), testdir::kUserDictionaryFile, nullptr, nullptr),
            -1);
  EXPECT_EQ(record.options.statusCode, 0);
  const Loaded loaded = WhatIsLoaded();
  EXPECT_FALSE(loaded.main || loaded.user || loaded.preAnalysed || loaded.stopwords);
}

TEST(EngineLifecycle, TheConfigurationAndTheLettersCompleteTheRecordBeforeTheNames) {
  EngineDictionaryDir dir;
  // The file's DicDirPath and UserDicName are replaced by the caller's
  // names; its switches and the letters stay.
  const std::string ini = dir.dir.write(
      "engine.ini", "DicDirPath=/nowhere\nUserDicName=none.dic\nAutoSpacing=3\nOutputLevel=2\n");
  Record record;
  EXPECT_EQ(EngineInitialize(&record.options, "uA", ini.c_str(), dir.path().c_str(),
                             testdir::kUserDictionaryFile, nullptr, nullptr),
            0);
  EXPECT_STREQ(record.options.DicDirPath, dir.path().c_str());
  EXPECT_STREQ(record.options.UserDicName, testdir::kUserDictionaryFile);
  EXPECT_EQ(record.options.AutoSpacing, 9); // the letter A after the file's 3
  EXPECT_EQ(record.options.OutputLevel, 3); // the letter u after the file's 2
  EXPECT_STREQ(record.options.CnnDicName, "jov-cnn.dic");
}

} // namespace
} // namespace qd::hwr::engine
