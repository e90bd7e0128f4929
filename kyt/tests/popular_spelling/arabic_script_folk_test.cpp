// The Pashto and Dari popular-spelling translators: registered under no
// pair, and, through their factory objects over a small model, the
// decoder's readings of one word and the joined first readings of several.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/base_translator.h"
#include "hmm/hmm_tree_decoder.h"
#include "popular_spelling/popular_spelling_factories.h"
#include "popular_spelling/popular_spelling_singletons.h"
#include "popular_spelling_fixtures.h"
#include "qd_kyt_exceptions.h"

namespace {

using pstest::U16;
using pstest::Utf8;
using qd::kyt::internal::BaseTranslator;
using qd::kyt::internal::PopularSpellingSingleton;
using qd::kyt::internal::TranslatorResult;

// One row per language under test. The singleton and factory are held as function pointers, so the
// static table below touches neither until a test or the fixture calls them.
struct Language {
  int id;
  const char* folder;
  PopularSpellingSingleton* (*singleton)();
  std::unique_ptr<qd::kyt::internal::TranslatorFactory> (*factory)();
};

// Captureless lambdas convert to the plain function pointers of the struct. The casts to the
// common base let both languages share one row type although their singletons are different
// classes.
const Language kLanguages[] = {
    {36, "latn_pus",
     [] {
       return static_cast<PopularSpellingSingleton*>(
           qd::kyt::internal::LatnPusSingleton::GetTheSingleton());
     },
     [] {
       return std::unique_ptr<qd::kyt::internal::TranslatorFactory>(
           new qd::kyt::internal::LatnToArabPsFolkTranslatorFactory());
     }},
    {60, "latn_prs",
     [] {
       return static_cast<PopularSpellingSingleton*>(
           qd::kyt::internal::LatnPrsSingleton::GetTheSingleton());
     },
     [] {
       return std::unique_ptr<qd::kyt::internal::TranslatorFactory>(
           new qd::kyt::internal::LatnToArabPrsFolkTranslatorFactory());
     }},
};

// Folk is the source side and Native the target side of a translation pair; the tests pass them in
// that order, with the language id taken from the table row.
QD_Text_Domain Folk(int language) { return pstest::Domain(215, language, 1997); }
QD_Text_Domain Native(int language) { return pstest::Domain(160, language, 1999); }

// Gives both language singletons a small model on disk before a test and detaches them afterwards.
// Initialize sets the root but does not load the model, which the isLoaded checks below depend on.
class ArabicScriptFolk : public pstest::WithRoot {
 protected:
  void SetUp() override {
    pstest::WithRoot::SetUp();
    for (const Language& l : kLanguages) {
      // Two Latin spellings, "ahmad" and "ahmed", lead to the same Arabic-script word, the second
      // with an explicit 0.5. The last list holds the four words as one-word names.
      pstest::WriteFolkModel(root(), l.folder,
                             pstest::SpellingModel({{"احمد", "ahmad"},
                                                    {"احمد", "ahmed", 0.5},
                                                    {"اکبر", "akbar"},
                                                    {"خان", "khan"},
                                                    {"گل", "gul"}},
                                                   {{"احمد"}, {"اکبر"}, {"خان"}, {"گل"}}));
      // Nothing gives these singletons a root but their users.
      l.singleton()->Initialize(root());
    }
  }
  // The singletons outlive the test, so their model is dropped and their root emptied here.
  // Otherwise a later test in the same process could still see this test's folder.
  void TearDown() override {
    for (const Language& l : kLanguages) {
      l.singleton()->Finalize();
      l.singleton()->Initialize("");
    }
    pstest::WithRoot::TearDown();
  }

  // The language work, without the public path's ranking.
  static std::vector<std::unique_ptr<TranslatorResult>> Work(const BaseTranslator& t,
                                                             const std::string& name,
                                                             unsigned maximum) {
    std::vector<std::unique_ptr<TranslatorResult>> results;
    const qd_ustring text = U16(name);
    t.TranslateName(text.c_str(), 0x10000, 0, maximum, results);
    return results;
  }
};

TEST_F(ArabicScriptFolk, NoPairIsRegistered) {
  std::vector<qd::kyt::TranslationPair> pairs(factory_->GetNumberOfSupportedTranslationPairs());
  factory_->GetSupportedTranslationPairs(static_cast<unsigned>(pairs.size()), pairs.data());
  for (const Language& l : kLanguages) {
    for (const qd::kyt::TranslationPair& p : pairs) {
      // The target domain is ignored on purpose: a pair from this Latin spelling to whatever
      // target would fail the test.
      EXPECT_FALSE(p.GetSourceDomain().getScript() == QD_ISO15924_Latn &&
                   p.GetSourceDomain().getLanguage() == l.id &&
                   p.GetSourceDomain().getXlitScheme() == 1997)
          << l.id;
    }
    std::unique_ptr<qd::kyt::Translator> made;
    // A refusal may come as a startup exception or as a null pointer; both leave made empty.
    // Another exception type is not caught and fails the test.
    try {
      made.reset(factory_->CreateTranslator(Folk(l.id), Native(l.id)));
    } catch (const qd::kyt::TranslatorStartupException&) {}
    EXPECT_EQ(made, nullptr) << l.id;
    // The refused request must not have loaded the model as a side effect, even though SetUp has
    // given the singleton a valid root.
    EXPECT_FALSE(l.singleton()->isLoaded()) << l.id;
  }
}

TEST_F(ArabicScriptFolk, OneWordGivesTheDecodersReadings) {
  for (const Language& l : kLanguages) {
    SCOPED_TRACE(l.id);
    std::unique_ptr<qd::kyt::internal::TranslatorFactory> factory = l.factory();
    // Calling the factory object directly bypasses the registry, which has no such pair. Creation
    // also loads the model, so it must come before the reference decoder asks the singleton for
    // model().
    std::unique_ptr<qd::kyt::Translator> made(
        factory->CreateTranslator(qd::kyt::TranslationPair(Folk(l.id), Native(l.id), nullptr, 0)));
    auto* t = dynamic_cast<BaseTranslator*>(made.get());
    ASSERT_NE(t, nullptr);
    // 391 is odd, so bit 0 is set, which is why the reference decoder below is built with true as
    // its second argument.
    EXPECT_EQ(t->GetOptions(), 391u);
    // The reference: a decoder over the same model, garbage model on as
    // bit 0 of the options says.
    const qd::kyt::hmm::HMMTreeDecoder decoder(l.singleton()->model(), true, false);
    struct Case {
      const char* word;
      unsigned maximum;
      double minimum;
      double threshold;
    } cases[] = {
        {"Ahmad", 5, 0.0, 0.0}, {"ahmed", 5, 0.0, 0.0}, {"Ahmad", 1, 0.0, 0.0},
        {"khan", 5, 0.0, 0.0},  {"hhh", 5, 0.0, 0.0},   {"hhh", 5, 0.9, 0.5},
        {"ahmad", 5, 0.9, 0.5}, {"gul", 5, 0.9, 0.5},
    };
    // Declared inside the language loop, so both special cases must be reached for Pashto and for
    // Dari separately.
    size_t raised = 0, unreadable = 0;
    for (const Case& c : cases) {
      // Both settings stay on the translator between cases, so they are set again each time;
      // otherwise 0.9 and 0.5 could leak into a case that expects 0.0.
      t->SetMinimumConfidence(c.minimum);
      t->SetGmThreshold(c.threshold);
      qd_ustring lowered = U16(c.word);
      // The decoder gets lower case, as the model's spellings are written, while the translator
      // gets the word as it stands. "Ahmad" thus checks that the translator lowers its input
      // itself.
      for (auto& unit : lowered) unit = static_cast<unsigned short>(std::tolower(unit));
      const auto expected = decoder.decodeN(lowered, c.maximum, c.threshold);
      const auto results = Work(*t, c.word, c.maximum);
      // The outer max covers a word without readings: max(1, min(5, 0)) is 1, the echoed word.
      // This is an ASSERT because results[0] is read next.
      ASSERT_EQ(results.size(), std::max<size_t>(1, std::min<size_t>(c.maximum, expected.size())))
          << c.word;
      if (expected.empty()) {
        // Unreadable: the word itself, capitalised, confidence 0.
        EXPECT_EQ(Utf8(results[0]->TranslatedName()), "H" + std::string(c.word).substr(1));
        EXPECT_EQ(results[0]->GetOverallConfidence(), 0.0);
        ++unreadable;
        continue;
      }
      for (size_t i = 0; i < results.size(); ++i) {
        const auto& d = expected[i];
        EXPECT_EQ(results[i]->TranslatedName(), d.text) << c.word << i;
        // A garbage reading below the minimum is reported at the threshold: with minimum 0.9 and
        // threshold 0.5, a score of 0.2 becomes 0.5. Other readings keep the decoder's score
        // however low it is.
        const double score = d.garbage && d.score < c.minimum ? c.threshold : d.score;
        if (score != d.score) ++raised;
        EXPECT_DOUBLE_EQ(results[i]->GetOverallConfidence(), score) << c.word << i;
        const std::vector<size_t> unknown(
            results[i]->GetUnknownIndices(),
            results[i]->GetUnknownIndices() + results[i]->GetNumIndices());
        // A garbage reading is marked unknown from start to end, so a text of four units gives {0,
        // 4}. The braces matter: in parentheses the same two numbers would mean zero copies of a
        // value.
        const std::vector<size_t> span =
            d.garbage ? std::vector<size_t>{0, d.text.size()} : std::vector<size_t>();
        EXPECT_EQ(unknown, span) << c.word << i;
      }
    }
    // The table reaches both special cases.
    EXPECT_GT(raised, 0u);
    EXPECT_GT(unreadable, 0u);
  }
}

TEST_F(ArabicScriptFolk, SeveralWordsJoinTheirFirstReadings) {
  for (const Language& l : kLanguages) {
    SCOPED_TRACE(l.id);
    std::unique_ptr<qd::kyt::internal::TranslatorFactory> factory = l.factory();
    std::unique_ptr<qd::kyt::Translator> made(
        factory->CreateTranslator(qd::kyt::TranslationPair(Folk(l.id), Native(l.id), nullptr, 0)));
    auto* t = dynamic_cast<BaseTranslator*>(made.get());
    ASSERT_NE(t, nullptr);
    struct Case {
      const char* name;
      const char* joined;
    } cases[] = {
        {"Gul Khan", "گل خان"},
        {"Akbar  gul-khan", "اکبر گل خان"}, // hyphens split words
        {"Gul Qqq Khan", "گل Qqq خان"},     // an unreadable word echoed
    };
    for (const Case& c : cases) {
      const auto results = Work(*t, c.name, 5);
      // Up to five results are allowed, yet a name of several words gives one, without
      // alternatives for the separate words.
      ASSERT_EQ(results.size(), 1u) << c.name;
      EXPECT_EQ(Utf8(results[0]->TranslatedName()), c.joined) << c.name;
      // Confidence stays 1.0 and no unknown span is set even for "Gul Qqq Khan", unlike an
      // unreadable word on its own, which gets 0.
      EXPECT_EQ(results[0]->GetOverallConfidence(), 1.0) << c.name;
      EXPECT_EQ(results[0]->GetNumIndices(), 0u) << c.name;
      EXPECT_EQ(results[0]->GetLanguageOfOrigin(), nullptr) << c.name;
    }
  }
}

TEST_F(ArabicScriptFolk, AMissingModelCreatesNoTranslator) {
  for (const Language& l : kLanguages) {
    // Replaces the root from SetUp with a folder that has no model. Initialize itself does not
    // fail; the missing file shows when the factory creates a translator.
    l.singleton()->Initialize(root() + "/elsewhere");
    std::unique_ptr<qd::kyt::internal::TranslatorFactory> factory = l.factory();
    EXPECT_THROW(
        factory->CreateTranslator(qd::kyt::TranslationPair(Folk(l.id), Native(l.id), nullptr, 0)),
        qd::kyt::QD_KYT_FileNotFoundException)
        << l.id;
    EXPECT_FALSE(l.singleton()->isLoaded()) << l.id;
  }
}

} // namespace
