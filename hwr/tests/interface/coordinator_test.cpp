// The Korean coordinator: its set-up steps and their messages, the engine
// configuration it runs with, and the one-coordinator rule. Each case runs
// in a process of its own (the engine's state is process-wide).
#include "qd_hvq_coordinator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine_options.h"
#include "engine/main_dictionary.h"
#include "engine/spacing_correction_list.h"
#include "engine/engine_dictionary_dir.h"
#include "engine/word_test_text.h"
#include "hvq_transcoders.h"
#include "qd_hvq_version.h"

namespace {

using qd::hwr::engine::EngineOptions;
using qd::hwr::engine::testdir::EngineDictionaryDir;

// Builds coordinators from option sets over a temporary dictionary directory and checks what they
// report and what they do to the process. Options() prepares a working set, and a test spoils or
// extends it before handing it to the constructor. The outcome is read in two ways: from the
// coordinator's own validity, message and records, and from the process-wide engine through
// EngineLoaded(), DecoderWorks() and ActiveEngineOptions(). One coordinator at a time holds the
// engine, so the scopes in these tests matter: a coordinator has to be destroyed before the next
// can be valid.
std::string Error(const QD_Validator& v) {
  return reinterpret_cast<const char*>(v.GetLastErrorString());
}

// An option set over a dictionary directory and the build's transcoder
// tables.
std::unique_ptr<QD_HVQ_OptionSet> Options(const EngineDictionaryDir& dir) {
  auto set = std::make_unique<QD_HVQ_OptionSet>();
  set->SetDictionaryPath(dir.dir.path().c_str());
  // The tables come from the build, not from the temporary directory. A path without them makes
  // construction fail with the transcoding message, as the utilities case below shows.
  set->SetUtilitiesDataPath(QD_CHARSET_TABLE_DIR);
  return set;
}

// The engine is loaded: a word of hangul.dic is found.
bool EngineLoaded() {
  // The dictionary is searched in engine text, so the word is converted to JOHAB first, and its
  // length is given in bytes.
  const std::string word = qd::hwr::engine::testtext::E(qd::hwr::engine::testdir::kMainWord);
  return qd::hwr::engine::MainDictionaryLookupNoun(word.data(), word.size()) != 0;
}

// The EUC-KR decoder of the coordinator that holds the engine turns 한
// (B0 A1 is 가) into its code point.
bool DecoderWorks() {
  const void* table = nullptr;
  QD_CharToUTF16Transcoder decode = qd::hwr::internal::EucKrDecoder(&table);
  // No decoder at all counts as not working, so the helper can also be called when no valid
  // coordinator exists.
  if (decode == nullptr) {
    return false;
  }
  const unsigned char input[] = {0xB0, 0xA1};
  unsigned short output[4] = {};
  // Two input bytes have to give exactly one UTF-16 unit, so both the returned count and the unit
  // are checked.
  return decode(table, input, 2, output, nullptr) == 1 && output[0] == 0xAC00;
}

// Options() sets no configuration path, which is what selects the built-in configuration here.
TEST(HvqCoordinator, WithoutAConfigurationTheBuiltInOneIsInForce) {
  EngineDictionaryDir dir;
  const auto options = Options(dir);
  QD_HVQ_Coordinator coordinator(*options);
  ASSERT_TRUE(coordinator.IsValid()) << Error(coordinator);
  EXPECT_EQ(Error(coordinator), "");
  // The coordinator's own record, not a copy, so the values below are those the engine runs with.
  const EngineOptions& o = *coordinator.GetPrivate();
  struct Field {
    const char* name;
    int value;
    int expected;
  };
  // The values are read when the table is built, after the validity check. Each carries its
  // field's name so that a failure in the loop says which setting differs.
  const Field fields[] = {
      {"MorphAmbigResolution", o.MorphAmbigResolution, 0},
      {"OutputMode", o.OutputMode, 3},
      {"OutputLevel", o.OutputLevel, 4},
      {"MorphOutputStyleForm", o.MorphOutputStyleForm, 6},
      {"MorphOutputStylePlus", o.MorphOutputStylePlus, 1},
      {"MorphOutputStyleInfo", o.MorphOutputStyleInfo, 1},
      {"JosaEomiVariant", o.JosaEomiVariant, 1},
      {"EchoInputString", o.EchoInputString, 1},
      {"EchoWord", o.EchoWord, 1},
      {"AutoSpacing", o.AutoSpacing, 12},
      {"ApplyHighFreqDic", o.ApplyHighFreqDic, 0},
      {"AddAlphanumsWithHangul", o.AddAlphanumsWithHangul, 2},
      {"ExtractOneSylNouns", o.ExtractOneSylNouns, 2},
      {"ExtractAllStems", o.ExtractAllStems, 4},
      {"ExtractLongNouns", o.ExtractLongNouns, 1},
      {"ExpandNounGuessing", o.ExpandNounGuessing, 0},
      {"ExpandNounGuessingMore", o.ExpandNounGuessingMore, 0},
      {"AddCnounComponents", o.AddCnounComponents, 1},
      {"AddCnounComponentsMore", o.AddCnounComponentsMore, 0},
      {"CnounDelimiter", o.CnounDelimiter, '/'},
      {"UseStopwordDic", o.UseStopwordDic, 1},
      {"ExcludeSomeNouns", o.ExcludeSomeNouns, 0},
      {"ExcludeMostNouns", o.ExcludeMostNouns, 0},
      {"RemoveDupStems", o.RemoveDupStems, 1},
      {"RemoveDupStemsForDiffPOS", o.RemoveDupStemsForDiffPOS, 1},
      {"AddWordItself", o.AddWordItself, 0},
      {"RemoveKSC5601Symbols", o.RemoveKSC5601Symbols, 1},
      {"Query", o.Query, 0},
      {"HangulCodeInput", o.HangulCodeInput, 1},
      {"HangulCodeOutput", o.HangulCodeOutput, 1},
      {"RemoveCnounItself", o.RemoveCnounItself, 1},
      // Defaults of the record that the built-in configuration keeps.
      {"InputMode", o.InputMode, 2},
      {"SuffixAnalysisLevel", o.SuffixAnalysisLevel, 1},
      {"statusCode", o.statusCode, 0},
  };
  for (const Field& f : fields) {
    EXPECT_EQ(f.value, f.expected) << f.name;
  }
  EXPECT_STREQ(o.VerbEnding, "\xB4\xD9");
  EXPECT_STREQ(o.AIDending, "");
  EXPECT_STREQ(o.DicDirPath, options->GetDictionaryPath());
  EXPECT_STREQ(o.UserDicName, "hwr-usr-LE.bin");
  EXPECT_STREQ(o.versionText, "2.1.0");
  EXPECT_TRUE(EngineLoaded());
  EXPECT_TRUE(DecoderWorks());
  EXPECT_TRUE(coordinator.GetInstanceOptions() == options->GetInstanceOptions());
  // An assertion that ends the test, since the lookup below goes through this pointer.
  ASSERT_NE(coordinator.GetStopwords(), nullptr);
  // The stop-word dictionary is asked in UTF-16, unlike the main dictionary, which takes engine
  // text.
  const std::u16string stop = u"그리고";
  QD_Dictionary::WordInfo info[4];
  // The room in info, passed along with the array.
  unsigned count = 4;
  EXPECT_TRUE(coordinator.GetStopwords()->FindExact(
      reinterpret_cast<const unsigned short*>(stop.data()), static_cast<unsigned>(stop.size()),
      nullptr, info, count, nullptr));
}

// Both options are changed before construction, the point at which the coordinator is given the
// set. Stop words are ignored unless a set says otherwise, so the false read back shows that the
// value was carried over.
TEST(HvqCoordinator, TheInstanceOptionsComeFromTheOptionSet) {
  EngineDictionaryDir dir;
  auto options = Options(dir);
  options->GetInstanceOptions().IgnoreStopwords = false;
  options->GetInstanceOptions().ForeignWhitespaceTokenization = true;
  QD_HVQ_Coordinator coordinator(*options);
  ASSERT_TRUE(coordinator.IsValid()) << Error(coordinator);
  EXPECT_FALSE(coordinator.GetInstanceOptions().IgnoreStopwords);
  EXPECT_TRUE(coordinator.GetInstanceOptions().ForeignWhitespaceTokenization);
}

TEST(HvqCoordinator, AConfigurationFileCannotTurnTheEucKrCodesOff) {
  EngineDictionaryDir dir;
  // The file asks for 0 in both Hangul codes and also changes OutputLevel, a setting it is allowed
  // to change.
  const std::string ini =
      dir.dir.write("jov2000.ini", "HangulCodeOutput=0\nHangulCodeInput=0\nOutputLevel=2\n");
  auto options = Options(dir);
  options->SetConfigurationPath(ini.c_str());
  QD_HVQ_Coordinator coordinator(*options);
  ASSERT_TRUE(coordinator.IsValid()) << Error(coordinator);
  const EngineOptions& o = *coordinator.GetPrivate();
  EXPECT_EQ(o.HangulCodeOutput, 1);
  EXPECT_EQ(o.HangulCodeInput, 1);
  // Shows that the file was really read: the built-in value is 4. Without this check, the two
  // codes at 1 could also come from a file that was ignored.
  EXPECT_EQ(o.OutputLevel, 2);
  // With a file, what it does not set keeps the record's defaults: no
  // spacing and no keyword-extraction settings.
  EXPECT_EQ(o.AutoSpacing, 0);
  // The built-in configuration has 3 here, then 1 and '/' for the next two fields, so these values
  // show that it is not applied underneath a file.
  EXPECT_EQ(o.OutputMode, 1);
  EXPECT_EQ(o.AddCnounComponents, 0);
  EXPECT_EQ(o.CnounDelimiter, 0);
  // The correction list belongs to spacing, and with AutoSpacing at 0 it is not loaded.
  EXPECT_FALSE(qd::hwr::engine::SpacingCorrectionListLoaded());
}

// Each case spoils one setting and leaves the others good, so the message can be put down to that
// one step.
TEST(HvqCoordinator, EachFailingStepLeavesItsMessage) {
  EngineDictionaryDir dir;
  // The listed file is left out of this directory, so the main dictionary is there and the user
  // dictionary is not.
  EngineDictionaryDir noUserDictionary({qd::hwr::engine::testdir::kUserDictionaryFile});
  qdtest::TempDir empty;
  struct Case {
    const char* what;
    // The case owns its option set, which therefore outlives the coordinator built from it in the
    // loop.
    std::unique_ptr<QD_HVQ_OptionSet> options;
    std::string error;
  };
  auto missingTables = Options(dir);
  missingTables->SetUtilitiesDataPath(empty.file("none").c_str());
  // Made without Options(), which would set the dictionary path that this case needs to be
  // missing.
  auto noDictionaryPath = std::make_unique<QD_HVQ_OptionSet>();
  noDictionaryPath->SetUtilitiesDataPath(QD_CHARSET_TABLE_DIR);
  auto missingConfiguration = Options(dir);
  const std::string ini = dir.dir.file("none.ini");
  missingConfiguration->SetConfigurationPath(ini.c_str());
  auto missingUser = Options(noUserDictionary);
  auto missingMain = Options(dir);
  // Replaces the good path set by Options(). Both dictionary failures use the same message text,
  // so the directory named in it is what tells the two cases apart.
  missingMain->SetDictionaryPath(empty.path().c_str());
  Case cases[] = {
      {"utilities", std::move(missingTables), "Unable to open transcoding data (toU)"},
      {"dictionary path", std::move(noDictionaryPath),
       "You must specify the directory containing the dictionaries."},
      {"configuration", std::move(missingConfiguration),
       "Unable to open specified configuration file \n\t" + ini},
      {"user dictionary", std::move(missingUser),
       "Unable to create specified dictionaries \n\t" + noUserDictionary.path()},
      {"main dictionary", std::move(missingMain),
       "Unable to create specified dictionaries \n\t" + empty.path() + "/"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Lives in a block of its own so that it is destroyed before the next coordinator is built;
      // still alive, it could be what makes that one fail.
      QD_HVQ_Coordinator coordinator(*c.options);
      EXPECT_FALSE(coordinator.IsValid());
      EXPECT_EQ(Error(coordinator), c.error);
      EXPECT_FALSE(DecoderWorks()); // only a valid coordinator serves its transcoders
    }
    // Destroyed, a failed coordinator leaves room for the next.
    QD_HVQ_Coordinator next(*Options(dir));
    // The option set was a temporary and is already destroyed at this point, so the coordinator is
    // checked without it. It goes away itself at the end of the pass, which frees the engine for
    // the next case.
    EXPECT_TRUE(next.IsValid()) << Error(next);
  }
}

// The refused coordinator is built and destroyed while the first is alive, so both its constructor
// and its destructor have to leave the shared engine alone.
TEST(HvqCoordinator, ASecondCoordinatorIsRefusedAndLeavesTheFirstWorking) {
  EngineDictionaryDir dir;
  const auto options = Options(dir);
  QD_HVQ_Coordinator first(*options);
  ASSERT_TRUE(first.IsValid()) << Error(first);
  {
    QD_HVQ_Coordinator second(*options);
    EXPECT_FALSE(second.IsValid());
    EXPECT_EQ(Error(second), "Only one QD_HVQ_Coordinator can be constructed.");
    // A refused coordinator hands out null, not the first one's record, so code that uses these
    // accessors has to check validity first.
    EXPECT_EQ(second.GetPrivate(), nullptr);
    EXPECT_EQ(second.GetStopwords(), nullptr);
  }
  // The refused one released nothing of the first's.
  EXPECT_TRUE(first.IsValid());
  EXPECT_TRUE(EngineLoaded());
  EXPECT_TRUE(DecoderWorks());
  // Compares addresses: the engine still points to the first coordinator's own record, not to an
  // equal copy.
  EXPECT_EQ(qd::hwr::engine::ActiveEngineOptions(), first.GetPrivate());
  EXPECT_STREQ(first.GetPrivate()->DicDirPath, options->GetDictionaryPath());
}

TEST(HvqCoordinator, ACoordinatorCanBeBuiltAgainOnceThePreviousIsGone) {
  EngineDictionaryDir dir;
  const auto options = Options(dir);
  // The coordinator is local to the loop body, so each round ends with its destruction and the
  // next has to load the engine again from nothing. Three rounds also repeat a load that follows
  // an earlier release.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    QD_HVQ_Coordinator coordinator(*options);
    ASSERT_TRUE(coordinator.IsValid()) << Error(coordinator);
    EXPECT_TRUE(EngineLoaded());
    EXPECT_TRUE(DecoderWorks());
  }
  // The last one took the engine with it, its option record included.
  EXPECT_FALSE(EngineLoaded());
  EXPECT_FALSE(DecoderWorks());
  // The pointer has to be cleared on release, because the record it pointed to belonged to the
  // coordinator.
  EXPECT_EQ(qd::hwr::engine::ActiveEngineOptions(), nullptr);
}

// A program that keeps its coordinator in a static object releases it
// during its exit, after the engine's process-wide tables, made later, are
// gone: the release must not meet them destroyed. A fresh process, so that
// the holder exists before the tables do.
TEST(HvqCoordinatorDeathTest, ACoordinatorReleasedDuringExitEndsCleanly) {
  // In this style the child runs the test program again from its start instead of going on from a
  // fork, so no engine table exists yet when the holder is made.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child leaves with 3 if the set-up fails, through _Exit, which runs no destructors, so that
  // failure is not taken for a bad release. With std::exit the statics are destroyed in reverse
  // order: coordinator, option set, directory.
  EXPECT_EXIT(
      {
        static std::unique_ptr<EngineDictionaryDir> dir;
        static std::unique_ptr<QD_HVQ_OptionSet> options;
        static std::unique_ptr<QD_HVQ_Coordinator> coordinator;
        dir = std::make_unique<EngineDictionaryDir>();
        options = Options(*dir);
        coordinator = std::make_unique<QD_HVQ_Coordinator>(*options);
        if (!coordinator->IsValid() || !EngineLoaded()) std::_Exit(3);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

TEST(HvqVersion, InterfaceFiveAndVersionSevenEighteenHundred) {
  // The interface number has to match exactly: the one below and the one above are both refused.
  EXPECT_FALSE(HVQ_VersionIsCompatible(4));
  EXPECT_TRUE(HVQ_VersionIsCompatible(5));
  EXPECT_FALSE(HVQ_VersionIsCompatible(6));
  // One byte for each part: 07 is 7, 12 is 18 and 64 is 100, the 7.18.100 of the version string,
  // with a zero byte last.
  EXPECT_EQ(HVQ_VersionNumber(), 0x07126400u);
  // The whole string has to match, from the version to the seconds. The day is expected without a
  // leading zero or a second blank.
  EXPECT_TRUE(testing::internal::RE::FullMatch(
      HVQ_VersionString(),
      "Version 7\\.18\\.100 \\([^)]+\\), (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
      "[1-9][0-9]? [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}"))
      << HVQ_VersionString();
}

} // namespace
