// The Chinese translators' model singleton: its two dictionary questions,
// the failure of each loading step with its exception and message, a
// retry after a failure that builds nothing twice, and reloading after
// the environment went.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "hmm/hmm_model.h"
#include "name_translators/zh_singleton.h"
#include "qd_kyt_exceptions.h"
#include "zh_translator_fixtures.h"

namespace {

using qd::kyt::internal::ZHSingleton;
using zhtest::U16;

ZHSingleton* Models() { return ZHSingleton::GetTheSingleton(); }

class ZhSingleton : public zhtest::ZhRoot {};

TEST_F(ZhSingleton, AnswersItsTwoDictionaryQuestions) {
  Models()->FullyInitialize();
  const unsigned before = Models()->counts().tokenLookups;
  EXPECT_FALSE(Models()->isTokenFromDict(qd_ustring()));
  EXPECT_EQ(Models()->counts().tokenLookups, before) << "an empty token needs no lookup";
  EXPECT_TRUE(Models()->isTokenFromDict(U16(zhtest::GivenNames().front())));
  EXPECT_TRUE(Models()->isTokenFromDict(U16(u"约翰")));
  EXPECT_FALSE(Models()->isTokenFromDict(U16(u"约翰约")));
  EXPECT_EQ(Models()->counts().tokenLookups, before + 3);

  EXPECT_TRUE(Models()->GetSurnameFromDict(U16(u"约翰")).empty());
  EXPECT_TRUE(Models()->GetSurnameFromDict(qd_ustring()).empty());
  // A compound surname whose first character is a surname of its own.
  const auto& surnames = zhtest::Surnames();
  auto isSurname = [&](const std::u16string& s) {
    return std::find(surnames.begin(), surnames.end(), s) != surnames.end();
  };
  std::u16string compound;
  for (const auto& s : surnames) {
    if (s.size() == 2 && isSurname(s.substr(0, 1))) {
      compound = s;
      break;
    }
  }
  ASSERT_FALSE(compound.empty()) << "no compound surname begins with a surname";
  const auto found = Models()->GetSurnameFromDict(U16(compound + u"明"));
  ASSERT_EQ(found.size(), 2u) << zhtest::Utf8(compound);
  EXPECT_EQ(found[0].first, 1u);
  EXPECT_EQ(found[1].first, 2u);
  EXPECT_FALSE(found[0].second.empty());
  // The longer surname's own value: its first character's reading and more.
  EXPECT_GT(found[1].second.size(), found[0].second.size());
  EXPECT_EQ(found[1].second.rfind(found[0].second, 0), 0u) << zhtest::Utf8(found[1].second);
}

// Each loading step, made to fail by the file it needs. (A lexicon that is
// not a compact dictionary is read as a word list, so only a missing one
// fails.)
struct StepFailure {
  const char* what;
  const char* file; // relative to the root
  bool spoil;       // overwrite with garbage instead of removing
  enum Kind { kEnvironment, kFileNotFound } kind;
  const char* message; // null: the file's full path; "HMM": the model's own message
};

const StepFailure kStepFailures[] = {
    {"general: stop words", zhtest::kStopwordsFile, false, StepFailure::kEnvironment,
     "Internal error: problems with WUX Coordinator initialization (missing dictionaries?)."},
    {"general: lexicon", zhtest::kLexiconFile, false, StepFailure::kEnvironment,
     "Internal error: problems with WUX Coordinator initialization (missing dictionaries?)."},
    {"person token list", zhtest::kPersonTokensFile, false, StepFailure::kEnvironment,
     "Internal error: problems with person WUX Coordinator initialization (missing "
     "dictionaries?)."},
    {"organisation token list", zhtest::kOrganizationTokensFile, false, StepFailure::kEnvironment,
     "Internal error: problems with organization WUX Coordinator initialization (missing "
     "dictionaries?)."},
    {"location model", zhtest::kLocationModelFile, false, StepFailure::kFileNotFound, "HMM"},
    {"general model", zhtest::kGeneralModelFile, false, StepFailure::kFileNotFound, "HMM"},
    {"spoilt general model", zhtest::kGeneralModelFile, true, StepFailure::kFileNotFound, "HMM"},
    {"surnames", zhtest::kSurnamesFile, false, StepFailure::kFileNotFound, nullptr},
    {"spoilt surnames", zhtest::kSurnamesFile, true, StepFailure::kFileNotFound, nullptr},
};

// What the model loader says about a model description.
std::string HmmMessage(const std::string& root, const char* file) {
  try {
    qd::kyt::hmm::HMM model((root + file).c_str(), (root + zhtest::kModelDirectory).c_str(),
                            "the Chinese name translators");
    model.loadNamelists();
  } catch (const qd::kyt::HMMException& e) {
    return e.what();
  }
  return "(loaded)";
}

TEST(ZhSingletonSteps, EachFailureGivesItsExceptionAndMessage) {
  for (const StepFailure& c : kStepFailures) {
    SCOPED_TRACE(c.what);
    qdtest::TempDir dir;
    zhtest::WriteZhRoot(dir.path());
    const std::string path = dir.path() + c.file;
    if (c.spoil) {
      std::filesystem::resize_file(path, 0);
      std::ofstream(path) << "not a dictionary";
    } else {
      std::filesystem::remove(path);
    }
    const std::string expected = !c.message                        ? path
                                 : std::string(c.message) == "HMM" ? HmmMessage(dir.path(), c.file)
                                                                   : c.message;
    std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, dir.path().c_str()));
    bool thrown = false;
    try {
      Models()->FullyInitialize();
    } catch (const qd::kyt::EnvironmentInitializationException& e) {
      thrown = true;
      EXPECT_EQ(c.kind, StepFailure::kEnvironment);
      EXPECT_STREQ(e.what(), expected.c_str());
    } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
      thrown = true;
      EXPECT_EQ(c.kind, StepFailure::kFileNotFound);
      EXPECT_STREQ(e.what(), expected.c_str());
    }
    EXPECT_TRUE(thrown);
    env.reset();
  }
}

// The converter's coordinator works at the code-point level, which opens
// none of its dictionaries: without them the models still load.
TEST(ZhSingletonSteps, MappingDictionariesAreNamedOnly) {
  qdtest::TempDir dir;
  zhtest::WriteZhRoot(dir.path());
  std::filesystem::remove(dir.path() + zhtest::kSimplifiedMappingFile);
  std::filesystem::remove(dir.path() + zhtest::kTraditionalMappingFile);
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, dir.path().c_str()));
  EXPECT_NO_THROW(Models()->FullyInitialize());
  EXPECT_NE(Models()->ConverterCoordinator(), nullptr);
}

TEST_F(ZhSingleton, RetryAfterAFailureBuildsNothingTwice) {
  Close();
  const std::string surnames = root() + zhtest::kSurnamesFile;
  std::filesystem::rename(surnames, surnames + ".away");
  Open();
  const ZHSingleton::Counts before = Models()->counts();
  try {
    Native();
    ADD_FAILURE() << "created without a surname dictionary";
  } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
    EXPECT_EQ(std::string(e.what()), surnames);
  }
  const ZHSingleton::Counts failed = Models()->counts();
  EXPECT_EQ(failed.coordinators - before.coordinators, 4u);
  EXPECT_EQ(failed.models - before.models, 2u);
  EXPECT_EQ(failed.dictionaries - before.dictionaries, 0u);

  std::filesystem::rename(surnames + ".away", surnames);
  auto translator = Native();
  ASSERT_NE(translator, nullptr);
  const ZHSingleton::Counts retried = Models()->counts();
  EXPECT_EQ(retried.coordinators, failed.coordinators) << "coordinators rebuilt";
  EXPECT_EQ(retried.models, failed.models) << "models loaded twice";
  EXPECT_EQ(retried.dictionaries - failed.dictionaries, 3u);
  // Later creations load nothing.
  auto second = Native();
  EXPECT_EQ(Models()->counts().dictionaries, retried.dictionaries);
}

TEST_F(ZhSingleton, FinalizeThenLoadsEverythingAgainFromTheCurrentRoot) {
  Native().reset();
  const ZHSingleton::Counts loaded = Models()->counts();
  Close(); // the last reference: the models go

  qdtest::TempDir other;
  zhtest::WriteZhRoot(other.path());
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, other.path().c_str()));
  Models()->FullyInitialize();
  const ZHSingleton::Counts again = Models()->counts();
  EXPECT_EQ(again.coordinators - loaded.coordinators, 4u);
  EXPECT_EQ(again.models - loaded.models, 2u);
  EXPECT_EQ(again.dictionaries - loaded.dictionaries, 3u);
  env.reset();

  // The new root is the one read: without its surnames, loading fails
  // naming its path.
  std::filesystem::remove(other.path() + zhtest::kSurnamesFile);
  env.reset(qd::kyt::Environment::Get(false, other.path().c_str()));
  try {
    Models()->FullyInitialize();
    ADD_FAILURE() << "loaded without a surname dictionary";
  } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
    EXPECT_EQ(std::string(e.what()), other.path() + zhtest::kSurnamesFile);
  }
}

} // namespace
