// The Arabic models: what a missing or broken file gives, recovery once it
// is back, and the life cycle under the environment (load once, keep
// nothing after the release but the lookup dictionary, load again).
#include <filesystem>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "ar_models_fixture.h"
#include "qd_kyt_exceptions.h"

namespace {

using armodelstest::ArModelsTest;
using qdtest::ArabicModelFile;

// Damages the Arabic model files one at a time and checks how FullyInitialize fails, then follows
// the models through loading, release and a second load. The fixture writes a whole root and opens
// an environment on it before each test, which tells the singleton the root but loads nothing. The
// singleton lives on between tests, so its loads counter is compared with a value read earlier in
// the same test. Loading models that are already loaded reads no file, so each attempt on a
// damaged file has to start from the unloaded state.
enum class Damage { kRemove, kBreak };
enum class Kind { kStartup, kEnvironment, kFileNotFound };

const char* KindName(Kind k) {
  switch (k) {
  case Kind::kStartup: return "TranslatorStartupException";
  case Kind::kEnvironment: return "EnvironmentInitializationException";
  case Kind::kFileNotFound: return "QD_KYT_FileNotFoundException";
  }
  return "?";
}

// typeid gives the exact type of the thrown object, so a class derived from one of these three
// does not pass for it. An unexpected type returns its own name, which then appears in the failure
// text.
const char* KindOf(const qd::kyt::TranslatorException& e) {
  if (typeid(e) == typeid(qd::kyt::TranslatorStartupException)) return KindName(Kind::kStartup);
  if (typeid(e) == typeid(qd::kyt::EnvironmentInitializationException))
    return KindName(Kind::kEnvironment);
  if (typeid(e) == typeid(qd::kyt::QD_KYT_FileNotFoundException))
    return KindName(Kind::kFileNotFound);
  return typeid(e).name();
}

// "{path}" in a message stands for the damaged file's path.
std::string Expand(const std::string& pattern, const std::string& path) {
  std::string out = pattern;
  // Replaces each occurrence, as one of the messages gives the path twice. The search starts from
  // the front again after a replacement, so the loop ends only if the path does not itself contain
  // {path}. The 6 is the length of that marker.
  for (size_t at; (at = out.find("{path}")) != std::string::npos;) out.replace(at, 6, path);
  return out;
}

using ArModelsFailures = ArModelsTest;

TEST_F(ArModelsFailures, EachFileFailsWithItsMessageAndLoadsOnceBack) {
  // For the two dictionary directories the message names the stem file inside, so the check below
  // looks for the directory path with this name appended.
  const std::string stems = qdtest::ArabicDictionaryWriter::FileName(qdtest::ArabicKind::kStem);
  struct Case {
    ArabicModelFile file;
    Damage damage;
    Kind kind;
    // The whole message, or its start when `prefix`.
    const char* message;
    bool prefix;
  };
  // A file listed with both kinds of damage expects the same exception type for both. The text may
  // still differ, as for the grammar dictionary, where a removed file and a broken one give
  // different messages.
  const Case cases[] = {
      {ArabicModelFile::kGrammarDictionary, Damage::kRemove, Kind::kStartup,
       "Rook7 init error: The Rook7 dictionary file does not exist or is not accessible: "
       "{path}: {path}",
       false},
      {ArabicModelFile::kGrammarDictionary, Damage::kBreak, Kind::kStartup,
       "Rook7 init error: Cannot open Rook7 dictionary {path}", true},
      {ArabicModelFile::kRankDictionary, Damage::kRemove, Kind::kStartup,
       "Error creating Rook7 from '{path}'", false},
      {ArabicModelFile::kRankDictionary, Damage::kBreak, Kind::kStartup,
       "Error creating Rook7 from '{path}'", false},
      {ArabicModelFile::kCleanerRules, Damage::kRemove, Kind::kStartup,
       "Error creating name cleaner from configuration XML file '{path}'", false},
      {ArabicModelFile::kCleanerRules, Damage::kBreak, Kind::kStartup,
       "Error initializing name cleaner regular expressions: XML error parsing regular "
       "expression configuration at line ",
       true},
      {ArabicModelFile::kPersonDictionaries, Damage::kRemove, Kind::kEnvironment,
       "Arabic analysis problem with person dictionaries: ", true},
      {ArabicModelFile::kGeneralDictionaries, Damage::kRemove, Kind::kEnvironment,
       "Arabic analysis problem with non-person dictionaries: ", true},
      {ArabicModelFile::kGeneralDictionaries, Damage::kBreak, Kind::kEnvironment,
       "Arabic analysis problem with non-person dictionaries: ", true},
      {ArabicModelFile::kVocalizationModel, Damage::kRemove, Kind::kFileNotFound,
       "Unable to open file: {path}", true},
      {ArabicModelFile::kVocalizationModel, Damage::kBreak, Kind::kFileNotFound, "", true},
      {ArabicModelFile::kVocalizationTransitions, Damage::kRemove, Kind::kFileNotFound,
       "Error creating Rook7 from '{path}'", false},
      {ArabicModelFile::kVocalizationEmissions, Damage::kBreak, Kind::kFileNotFound,
       "Error creating Rook7 from '{path}'", false},
      {ArabicModelFile::kClassifierConfiguration, Damage::kRemove, Kind::kFileNotFound,
       "Unable to open file: {path}", true},
      {ArabicModelFile::kTransliterationModel, Damage::kRemove, Kind::kFileNotFound, "", true},
      {ArabicModelFile::kTransliterationModel, Damage::kBreak, Kind::kFileNotFound, "", true},
      {ArabicModelFile::kLocationModel, Damage::kRemove, Kind::kFileNotFound, "", true},
  };
  // Follows the number of successful loads: a failed attempt must leave it alone, and each reload
  // adds one.
  unsigned loads = models_->loads();
  for (const Case& c : cases) {
    std::string path = Path(c.file);
    const bool directory = c.file == ArabicModelFile::kPersonDictionaries ||
                           c.file == ArabicModelFile::kGeneralDictionaries;
    SCOPED_TRACE(path + (c.damage == Damage::kRemove ? " removed" : " broken"));
    if (c.damage == Damage::kRemove) {
      qdtest::RemoveArabicModelFile(root_.path(), c.file);
    } else {
      qdtest::BreakArabicModelFile(root_.path(), c.file);
    }
    try {
      models_->FullyInitialize();
      ADD_FAILURE() << "loaded";
    } catch (const qd::kyt::TranslatorException& e) {
      EXPECT_STREQ(KindOf(e), KindName(c.kind));
      const std::string expected = Expand(c.message, path);
      const std::string message = e.message;
      if (c.prefix) {
        EXPECT_EQ(message.substr(0, expected.size()), expected) << message;
      } else {
        EXPECT_EQ(message, expected);
      }
      // Every message names the file it is about, but the rules reader's,
      // which gives the line and column only.
      if (c.file != ArabicModelFile::kCleanerRules || c.damage == Damage::kRemove) {
        EXPECT_NE(message.find(directory ? path + stems : path), std::string::npos) << message;
      }
    }
    // Whichever file fails, the models must look unloaded afterwards, with no analyzer left from
    // the attempt; otherwise a later call could take a partial set for a complete one.
    EXPECT_FALSE(models_->isInitialized());
    EXPECT_EQ(models_->personAnalyzer, nullptr);
    EXPECT_EQ(models_->loads(), loads);
    // Put back, the next attempt loads everything.
    qdtest::WriteArabicModelsRoot(content_, root_.path());
    ASSERT_NO_THROW(models_->FullyInitialize());
    EXPECT_TRUE(models_->isInitialized());
    EXPECT_EQ(models_->loads(), ++loads);
    // Needed for the next case: with the models still loaded, FullyInitialize would touch no file,
    // the next damage would go unnoticed and the case would end in "loaded".
    models_->Finalize();
  }
}

// The first attempt fails, so the models are still unloaded when the second set of rules replaces
// the empty file. The other files stay as the fixture wrote them, which leaves the rules as the
// only cause of failure.
TEST_F(ArModelsFailures, UnreadableRulesFailLikeMissingOnes) {
  // An empty file cannot be mapped.
  root_.write("vxpnc/data/kyt/ref/ara_ara/cleaner-rules.xml", "");
  try {
    models_->FullyInitialize();
    ADD_FAILURE() << "loaded";
  } catch (const qd::kyt::TranslatorStartupException& e) {
    EXPECT_EQ(std::string(e.message), "Error creating name cleaner from configuration XML file '" +
                                          Path(ArabicModelFile::kCleanerRules) + "'");
  }
  // Rules that read but do not compile.
  root_.write("vxpnc/data/kyt/ref/ara_ara/cleaner-rules.xml",
              "<rules><group priority=\"1\" confidence=\"high\"><exp><match>(</match>"
              "<result></result></exp></group></rules>");
  try {
    models_->FullyInitialize();
    ADD_FAILURE() << "loaded";
  } catch (const qd::kyt::TranslatorStartupException& e) {
    // rfind with position 0 can match only at the front, so this checks how the message starts and
    // leaves the rest of the syntax error open.
    EXPECT_EQ(std::string(e.message).rfind("Error initializing name cleaner regular expressions: "
                                           "Syntax error in regular expression '(':",
                                           0),
              0u)
        << e.message;
  }
}

using ArModelsLifeCycle = ArModelsTest;

TEST_F(ArModelsLifeCycle, LoadsOnceKeepsTheLookupDictionaryAndLoadsAgain) {
  // Registered: opening the environment gave it the root.
  EXPECT_EQ(models_->rootDirectory, root_.path());
  EXPECT_FALSE(models_->isInitialized());

  const unsigned loads = models_->loads();
  models_->FullyInitialize();
  ASSERT_TRUE(models_->isInitialized());
  EXPECT_EQ(models_->loads(), loads + 1);
  EXPECT_NE(models_->personAnalyzer, nullptr);
  EXPECT_NE(models_->nonPersonAnalyzer, nullptr);
  EXPECT_NE(models_->variantGenerator, nullptr);
  EXPECT_NE(models_->cleanerMechanism, nullptr);
  EXPECT_NE(models_->cleanerEvaluator, nullptr);
  EXPECT_NE(models_->cleanerCoordinator, nullptr);
  // The cleaner shares the singleton's objects: its evaluator works on the person analyzer and its
  // coordinator on that evaluator. Replacing one of them alone would leave the next pointing at
  // the old object.
  EXPECT_EQ(models_->cleanerEvaluator->GetExtMorphAnalyzer(), models_->personAnalyzer.get());
  EXPECT_EQ(models_->cleanerCoordinator->GetEvaluator(), models_->cleanerEvaluator.get());
  EXPECT_NE(models_->transliterationHmm, nullptr);
  EXPECT_NE(models_->locationHmm, nullptr);
  EXPECT_NE(models_->vocalizationLm, nullptr);
  EXPECT_NE(models_->originClassifier, nullptr);
  EXPECT_NE(models_->vocalizationHmmData, nullptr);
  EXPECT_NE(models_->rankDictionary, nullptr);
  EXPECT_EQ(models_->george, armodelstest::U(u"George"));
  EXPECT_EQ(models_->georges, armodelstest::U(u"Georges"));
  ASSERT_EQ(models_->vowelMarks.size(), 9u);
  EXPECT_EQ(models_->vowelMarks.front(), 0x064B);
  EXPECT_EQ(models_->vowelMarks.back(), 0x0670);
  const Q3_FSALook* lookup = models_->lookupDictionary.get();
  ASSERT_NE(lookup, nullptr);

  // A second call touches no file.
  const std::string moved = root_.path() + "-moved";
  // With the root moved away, a read of any model file would fail. EXPECT_NO_THROW catches an
  // exception, so the root is moved back either way, ready for the second load.
  std::filesystem::rename(root_.path(), moved);
  EXPECT_NO_THROW(models_->FullyInitialize());
  std::filesystem::rename(moved, root_.path());
  EXPECT_EQ(models_->loads(), loads + 1);

  // The release frees the models and keeps the lookup dictionary, the
  // names, the marks and the root.
  environment_.reset();
  // models_ can still be used here, since the singleton itself is not destroyed with the
  // environment.
  EXPECT_FALSE(models_->isInitialized());
  EXPECT_EQ(models_->personAnalyzer, nullptr);
  EXPECT_EQ(models_->rankDictionary, nullptr);
  EXPECT_EQ(models_->transliterationHmm, nullptr);
  EXPECT_EQ(models_->cleanerCoordinator, nullptr);
  EXPECT_EQ(models_->lookupDictionary.get(), lookup);
  EXPECT_EQ(models_->vowelMarks.size(), 9u);
  EXPECT_EQ(models_->rootDirectory, root_.path());

  // Loading again reads every model again and replaces the lookup
  // dictionary (the old one is freed: the leak check would see it).
  environment_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
  models_->FullyInitialize();
  EXPECT_EQ(models_->loads(), loads + 2);
  // The old pointer serves only as an address to compare; what it pointed to must not be read any
  // more.
  EXPECT_NE(models_->lookupDictionary.get(), lookup);
  EXPECT_NE(models_->personAnalyzer, nullptr);
  EXPECT_NE(models_->locationHmm, nullptr);
  // Still 9 and not 18: the marks outlive the release, so a second load must not append to them.
  EXPECT_EQ(models_->vowelMarks.size(), 9u);
}

} // namespace
