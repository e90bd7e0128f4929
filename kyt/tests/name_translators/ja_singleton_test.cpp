// The Japanese translators' model singleton, factory and object: the 30
// pairs in their order with their languages, which pairs the registry
// serves, the decoder tuning by the option word, a root without the
// optional person dictionary or without the variants dictionary, variant
// kanji, and reloading after the environment went.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/registry.h"
#include "ja_translator_fixtures.h"
#include "name_translators/ja_singleton.h"
#include "name_translators/ja_translator.h"
#include "name_translators/ja_translator_factory.h"
#include "qd_kyt_exceptions.h"
#include "zh_translator_fixtures.h"

namespace {

using qd::kyt::internal::JASingleton;
using qd::kyt::internal::JATranslator;
using zhtest::Domain;
using zhtest::U16;
using zhtest::Utf8;

// The object outlives each environment, so its counters carry over from test to test; compare them
// only with a value read earlier in the same test.
JASingleton* Models() { return JASingleton::GetTheSingleton(); }

// One expected pair. The target is script, language and scheme; the source holds the script alone
// because the test builds each source domain with language 24 and scheme 1999.
struct PairRow {
  int source;
  int target[3];
  std::vector<unsigned> languages;
};

// Seven source scripts times two schemes times two target languages give 28 rows, and the two rows
// added at the end make 30. The scheme loop is outside the language loop, so script 411 yields
// (24, 400), (11, 400), (24, 401), (11, 401) before script 410 starts.
std::vector<PairRow> ExpectedPairs() {
  const std::vector<unsigned> kana = {24, 11}, hiragana = {24}, han = {24, 6, 26},
                              japanese = {24, 11, 6, 26};
  // The order of this table counts, since the test compares the rows with the translator's pairs
  // index by index.
  const std::pair<int, std::vector<unsigned>> sources[] = {
      {411, kana}, {410, hiragana}, {501, han},     {500, han},
      {502, han},  {412, kana},     {413, japanese}};
  std::vector<PairRow> rows;
  for (const auto& [script, languages] : sources) {
    for (int scheme : {400, 401})
      for (int language : {24, 11}) rows.push_back({script, {215, language, scheme}, languages});
  }
  // The last two pairs are no romanisations: they keep scheme 1999 in the target and exist for
  // target language 24 alone.
  rows.push_back({500, {500, 24, 1999}, han});
  rows.push_back({500, {410, 24, 1999}, hiragana});
  return rows;
}

class JaSingleton : public jatest::JaRoot {};

TEST_F(JaSingleton, RegistersTheThirtyPairsInOrderWithTheirLanguages) {
  const auto& pairs = qd::kyt::internal::JATranslationPairs();
  const std::vector<PairRow> expected = ExpectedPairs();
  // Both sizes are asserted, not just expected, because the loop below indexes the two lists with
  // the same i.
  ASSERT_EQ(pairs.size(), 30u);
  ASSERT_EQ(expected.size(), 30u);
  const auto registered =
      qd::kyt::internal::Singleton::GetTheSingleton()->GetSupportedTranslationPairs();
  for (size_t i = 0; i < pairs.size(); ++i) {
    SCOPED_TRACE(i);
    const PairRow& row = expected[i];
    EXPECT_TRUE(pairs[i].GetSourceDomain() == Domain(row.source, 24, 1999));
    EXPECT_TRUE(pairs[i].GetTargetDomain() == Domain(row.target[0], row.target[1], row.target[2]));
    EXPECT_EQ(pairs[i].GetLanguagesOfOrigin(), row.languages);
    // The registry's list is searched instead of indexed, so neither its order nor further pairs
    // in it matter here.
    bool listed = false;
    for (const auto& p : registered) listed = listed || p.SameDomains(pairs[i]);
    EXPECT_TRUE(listed);
  }
}

TEST_F(JaSingleton, ServesItsPairsAndNoOther) {
  auto translator = Create(Domain(412, 24, 1999), Domain(215, 11, 401));
  ASSERT_NE(translator, nullptr);
  EXPECT_NE(dynamic_cast<JATranslator*>(translator.get()), nullptr);
  // Both scripts occur in served pairs, but 410 is a target only for source 500, so this
  // combination must be refused.
  try {
    Create(Domain(411, 24, 1999), Domain(410, 24, 1999));
    ADD_FAILURE() << "katakana to hiragana was served";
  } catch (const qd::kyt::TranslatorStartupException& e) {
    // With a start position of 0, rfind can match only at the very beginning, so this checks the
    // prefix and leaves the rest of the message free.
    EXPECT_EQ(std::string(e.what()).rfind("Unsupported domain pair:", 0), 0u) << e.what();
  }
}

TEST_F(JaSingleton, OptionBitsTuneTheDecoder) {
  auto translator = Create(Domain(411, 24, 1999), Domain(215, 11, 400));
  auto* ja = dynamic_cast<JATranslator*>(translator.get());
  ASSERT_NE(ja, nullptr);
  // The values in force before any SetOptions call; the case without bits below must bring them
  // back.
  EXPECT_EQ(ja->Decoder().threshold, 0.001);
  EXPECT_EQ(ja->Decoder().queueLimit, 3000u);
  struct Case {
    unsigned bits;
    double threshold;
    size_t limit;
  };
  // The two bits select one of four settings together: 0x60 has its own values, not a mix of 0x20
  // and 0x40. The base word 391 is 0x187 and has neither bit set, so 391 | 0x60 is 0x1E7. The case
  // 0x0 comes last to show that earlier tuning does not stick.
  const Case cases[] = {
      {0x20, 0.1, 1000}, {0x40, 0.00001, 10000}, {0x60, 0.0000001, 20000}, {0x0, 0.001, 3000}};
  for (const Case& c : cases) {
    ASSERT_TRUE(translator->SetOptions(391 | c.bits));
    EXPECT_EQ(translator->GetOptions(), 391u | c.bits);
    EXPECT_EQ(ja->Decoder().threshold, c.threshold) << c.bits;
    EXPECT_EQ(ja->Decoder().queueLimit, c.limit) << c.bits;
  }
}

TEST_F(JaSingleton, VariantKanjiAreReplacedOneUnitAtATime) {
  // Creating a translator loads the variants dictionary; the singleton keeps it after the
  // translator is gone.
  Create(Domain(500, 24, 1999), Domain(215, 11, 400)).reset();
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"\uF91C", "卵"},     // a compatibility ideograph and its unified form
      {"山\uFA11", "山崎"}, // semantic variants common in names
      {"髙橋", "高橋"},     //
      {"山田", "山田"},     // nothing to replace
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8(Models()->getNormalizeVariants(U16(c.in))), c.out);
}

TEST(JaSingletonRoot, WithoutThePersonDictionaryTranslatorsStillBuild) {
  // Locals are destroyed in reverse order, so the translator and the factory go before the
  // environment and the directory object goes last.
  qdtest::TempDir dir;
  jatest::WriteJaRoot(dir.path(), false);
  std::filesystem::remove(dir.path() + jatest::kPersonFile);
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, dir.path().c_str()));
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  std::unique_ptr<qd::kyt::Translator> t(
      factory->CreateTranslator(Domain(410, 24, 1999), Domain(215, 11, 400)));
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(Models()->HasPersonDictionary());
  // Asking for the person dictionary then changes nothing.
  t->SetOptions(391 | 0x2000);
  const auto results = jatest::TranslateAll(*t, U16("さとう"));
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0].name, "Satou");
}

TEST(JaSingletonRoot, WithoutTheVariantsDictionaryLoadingNamesItsPath) {
  qdtest::TempDir dir;
  jatest::WriteJaRoot(dir.path(), false);
  const std::string path = dir.path() + jatest::kVariantsFile;
  std::filesystem::remove(path);
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, dir.path().c_str()));
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  try {
    factory->CreateTranslator(Domain(410, 24, 1999), Domain(215, 11, 400));
    ADD_FAILURE() << "built without a variants dictionary";
  } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
    // The message is the bare path, so it is compared whole.
    EXPECT_EQ(std::string(e.what()), path);
  }
  // The next creation tries again and succeeds once the file is there,
  // without building the coordinator or the model a second time.
  const unsigned coordinators = Models()->coordinatorsBuilt();
  // Both counters are read after the failed attempt. Equal values at the end show that the retry
  // reused what that attempt had already built.
  const unsigned models = Models()->modelsLoaded();
  jatest::WriteJaRoot(dir.path(), false);
  std::unique_ptr<qd::kyt::Translator> t(
      factory->CreateTranslator(Domain(410, 24, 1999), Domain(215, 11, 400)));
  EXPECT_NE(t, nullptr);
  EXPECT_EQ(Models()->coordinatorsBuilt(), coordinators);
  EXPECT_EQ(Models()->modelsLoaded(), models);
}

TEST(JaSingletonRoot, MissingAnalyzerDictionaryFailsTheCoordinator) {
  qdtest::TempDir dir;
  jatest::WriteJaRoot(dir.path(), false);
  std::filesystem::remove(dir.path() + jatest::kKanjiTokensFile);
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, dir.path().c_str()));
  try {
    Models()->FullyInitialize();
    ADD_FAILURE() << "loaded without a token list";
  } catch (const qd::kyt::EnvironmentInitializationException& e) {
    // A missing token list surfaces as this general error, unlike a missing variants file, whose
    // exception carries the path.
    EXPECT_STREQ(e.what(), "Internal error: YZT Coordinator construction error.");
  }
}

// The last environment reference frees everything (the leak checker of the
// sanitizer build sees what stayed); the next environment loads again
// from its own root.
TEST(JaSingletonRoot, FinalizeFreesEverythingAndTheNextRootLoadsAgain) {
  qdtest::TempDir first;
  jatest::WriteJaRoot(first.path(), false);
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, first.path().c_str()));
  Models()->FullyInitialize();
  EXPECT_NE(Models()->Coordinator(), nullptr);
  EXPECT_TRUE(Models()->HasPersonDictionary());
  // The reference must be dropped here, before the second root is opened. The reset further down
  // evaluates Get before it releases the old pointer, so without this line the count would never
  // reach zero and nothing would be freed.
  env.reset();
  EXPECT_EQ(Models()->Coordinator(), nullptr);
  EXPECT_EQ(Models()->Model(), nullptr);
  EXPECT_FALSE(Models()->HasPersonDictionary());

  qdtest::TempDir second;
  jatest::WriteJaRoot(second.path(), false);
  // Leaving this file out makes the reload visible: had the first root's dictionary stayed loaded,
  // initialisation would not fail with a path under the second root.
  std::filesystem::remove(second.path() + jatest::kVariantsFile);
  env.reset(qd::kyt::Environment::Get(false, second.path().c_str()));
  try {
    Models()->FullyInitialize();
    ADD_FAILURE() << "loaded without a variants dictionary";
  } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
    EXPECT_EQ(std::string(e.what()), second.path() + jatest::kVariantsFile);
  }
}

} // namespace
