// The variant-generator facade: the factory's choice by script and
// language, counting against producing, and an exception of the caller's
// producer.
#include "qd_nm_variant_generator.h"

#include "names/variants/arabic/arabic_spellings.h"
#include "names/variants/arabic/arabic_variant_generator.h"
#include "names/variants/arabic/arabic_variant_nodes.h"
#include "qd_nm_exceptions.h"
#include "faker_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const unsigned short* U(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.c_str());
}

// The spellings the engine gives under a flag word, the facade bypassed.
std::vector<std::string> EngineSpellings(const std::u16string& text, unsigned flags) {
  std::unique_ptr<QDNM::ArabicVariantGeneratorBase> engine(
      QDNM::ArabicVariantGeneratorBase::ConstructArabicVariantGeneratorImplementation());
  return qdtest::AllSpellings(*engine, text, flags);
}

struct Collector : QDNM::VariantProducer {
  std::vector<std::string> all;
  int throwAt = -1;
  void Produce(const unsigned short* t, int n) override {
    if (static_cast<int>(all.size()) == throwAt) throw std::runtime_error("producer");
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(t[i]));
    all.push_back(s);
  }
};

const std::u16string kTexts[] = {
    u"\u0645\u062D\u0645\u062F",                          // mhmd
    u"\u0639\u0628\u062F \u0627\u0644\u0644\u0647",       // abd allah
    u"\u062D\u0633\u06CC\u0646 \u0632\u0627\u062F\u0647", // hsyn zadh (Persian yeh)
    u"\u067E\u0634\u062A\u0648",                          // pshtw
};

TEST(VariantGeneratorFactory, PicksTheGeneratorByScriptAndLanguage) {
  struct Case {
    QD_ISO15924_Code_enum script;
    QD_LanguageID_enum language;
    bool throws;
    unsigned flags;
  } cases[] = {
      {QD_ISO15924_Arab, QD_LANGUAGE_ARABIC, false, 0},
      {QD_ISO15924_Arab, QD_LANGUAGE_UNKNOWN, false, 0},
      {QD_ISO15924_Latn, QD_LANGUAGE_PERSIAN, false, 0x01000000u},
      {QD_ISO15924_Arab, QD_LANGUAGE_DARI, false, 0x01000000u},
      {QD_ISO15924_Arab, QD_LANGUAGE_WESTERN_FARSI, false, 0x01000000u},
      {QD_ISO15924_Arab, QD_LANGUAGE_PUSHTO, false, 0x10000000u},
      {QD_ISO15924_Arab, QD_LANGUAGE_URDU, false, 0x11000000u},
      {QD_ISO15924_Arab, QD_LANGUAGE_ENGLISH, true, 0},
      {QD_ISO15924_Latn, QD_LANGUAGE_ARABIC, true, 0},
  };
  for (const Case& c : cases) {
    if (c.throws) {
      try {
        std::unique_ptr<QDNM::VariantGenerator> g(
            QDNM::VariantGeneratorFactory::Create(c.script, c.language));
        ADD_FAILURE() << "no exception for language " << c.language;
      } catch (const QDNM::VariantGeneratorFactoryException& e) {
        EXPECT_STREQ(e.what(), "Unknown Script/Language when Creating VariantGenerator.\n");
      }
      continue;
    }
    std::unique_ptr<QDNM::VariantGenerator> g(
        QDNM::VariantGeneratorFactory::Create(c.script, c.language));
    for (const auto& text : kTexts) {
      Collector produced;
      EXPECT_EQ(g->ProduceVariants(U(text), produced), 0);
      EXPECT_EQ(produced.all, EngineSpellings(text, c.flags)) << "language " << c.language;
      // Counting agrees with producing.
      EXPECT_EQ(g->CountVariants(U(text)), static_cast<int>(produced.all.size()));
    }
  }
  // The Persian flag word changes the spellings, so the table above tells an
  // Arabic generator from a Persian one.
  EXPECT_NE(EngineSpellings(kTexts[2], 0), EngineSpellings(kTexts[2], 0x01000000u));
}

// Counting agrees with producing on every name of the Arabic and Persian
// name lists.
TEST(VariantGeneratorFactory, CountsAsManyAsItProducesOnFakerNames) {
  const auto names = qdtest::FakerNames({"ar_AA", "ar_SA", "ar_PS", "fa_IR"});
  ASSERT_GT(names.size(), 1000u);
  std::unique_ptr<QDNM::VariantGenerator> arabic(
      QDNM::VariantGeneratorFactory::Create(QD_ISO15924_Arab, QD_LANGUAGE_ARABIC));
  std::unique_ptr<QDNM::VariantGenerator> persian(
      QDNM::VariantGeneratorFactory::Create(QD_ISO15924_Arab, QD_LANGUAGE_PERSIAN));
  for (const auto& name : names)
    for (auto* g : {arabic.get(), persian.get()}) {
      Collector produced;
      g->ProduceVariants(U(name), produced);
      ASSERT_EQ(g->CountVariants(U(name)), static_cast<int>(produced.all.size()));
      ASSERT_GE(produced.all.size(), 1u);
    }
}

TEST(VariantGeneratorFactory, AProducerExceptionPassesThrough) {
  std::unique_ptr<QDNM::VariantGenerator> g(
      QDNM::VariantGeneratorFactory::Create(QD_ISO15924_Arab, QD_LANGUAGE_ARABIC));
  Collector producer;
  producer.throwAt = 1;
  // The engine is freed on the way out (the sanitizer build checks leaks).
  EXPECT_THROW(g->ProduceVariants(U(kTexts[1]), producer), std::runtime_error);
  EXPECT_EQ(producer.all.size(), 1u);
}

} // namespace
