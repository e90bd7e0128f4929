// The Russian name translator on a small root: its pairs, the two
// candidates and how the caller's origin ranks and merges them, Russian
// tokens through the scheme transliterators, foreign tokens through the
// spelling model (hyphenated ones part by part), the identity pair, the
// spans, the decoder's tuning and the failures.
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "name_translators/ru_singleton.h"
#include "name_translators/ru_translator.h"
#include "name_translators/ru_translator_factory.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator_result.h"
#include "ru_translator_fixtures.h"
#include "translit/latin_capitalization.h"

namespace {

using qd::kyt::internal::RUSingleton;
using qd::kyt::internal::RUTranslator;
using qd::kyt::internal::TranslatorResult;
using rutest::Domain;
using rutest::U16;
using rutest::Utf8;

// The language work's results (before the shared path normalises and
// sorts them) as names and confidences.
struct Raw {
  std::string name;
  double confidence;
};
std::vector<Raw> LanguageWork(const RUTranslator& translator, const std::string& name,
                              unsigned languageOfOrigin) {
  std::vector<std::unique_ptr<TranslatorResult>> results;
  translator.TranslateName(U16(name).c_str(), 0, languageOfOrigin, 8, results);
  std::vector<Raw> out;
  for (const auto& r : results)
    out.push_back({Utf8(r->TranslatedName()), r->GetOverallConfidence()});
  return out;
}

class RuTranslator : public rutest::RuRoot {
 protected:
  // The translator for the Latin target of the scheme.
  std::unique_ptr<qd::kyt::Translator> Latin(int scheme) { return Create(Domain(215, 11, scheme)); }
  static const RUTranslator& Internal(const qd::kyt::Translator& t) {
    return dynamic_cast<const RUTranslator&>(t);
  }
  // The best spelling's score of a lower-case Cyrillic part.
  static double SpellingScore(const RUTranslator& t, const std::string& part) {
    const auto best = t.Decoder().decodeN(U16(part), 1, 0.0);
    return best.empty() ? 0.0 : best.front().score;
  }
  // The scheme transliterator's romanisation of one token.
  std::string Scheme(int scheme, const std::string& token) {
    std::unique_ptr<qd::kyt::Translator> t(
        factory_->CreateTranslator(Domain(220, 41, 1999), Domain(215, 41, scheme)));
    const auto results = rutest::Translate(*t, token, 41);
    return results.empty() ? std::string() : results.front().name;
  }
};

TEST_F(RuTranslator, RegistersFivePairsWithRussianAndEnglish) {
  const auto& pairs = qd::kyt::internal::RUTranslationPairs();
  const int schemes[] = {3, 1, 101, 16};
  ASSERT_EQ(pairs.size(), 5u);
  for (size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_TRUE(pairs[i].GetSourceDomain() == Domain(220, 41, 1999)) << i;
    const QD_Text_Domain want = i < 4 ? Domain(215, 11, schemes[i]) : Domain(220, 41, 1999);
    EXPECT_TRUE(pairs[i].GetTargetDomain() == want) << i;
    EXPECT_EQ(pairs[i].GetLanguagesOfOrigin(), (std::vector<unsigned>{41, 11})) << i;
    std::unique_ptr<qd::kyt::Translator> t(
        factory_->CreateTranslator(pairs[i].GetSourceDomain(), pairs[i].GetTargetDomain()));
    EXPECT_NE(dynamic_cast<RUTranslator*>(t.get()), nullptr) << i;
  }
}

// The fixture's classifier puts exactly the tokens of its foreign names in
// class 0; the cases below rely on it.
TEST_F(RuTranslator, FixtureClassifierTellsTheTokensApart) {
  std::unique_ptr<qd::kyt::Translator> t = Latin(1);
  const auto* classifier = RUSingleton::GetTheSingleton()->Classifier();
  ASSERT_NE(classifier, nullptr);
  for (const char* foreign : {"Йохн", "Смитх", "Мары", "Яне", "Чарлес"})
    EXPECT_EQ(classifier->classify(U16(foreign)), 0u) << foreign;
  for (const char* russian : {"Иван", "Петров", "Щукин", "Мария", "Іван", "Яковлев"})
    EXPECT_EQ(classifier->classify(U16(russian)), 1u) << russian;
}

// Both calls and how the caller's origin ranks and merges them, before and
// after the shared path.
TEST_F(RuTranslator, CallersOriginRanksAndMergesTheTwoCandidates) {
  std::unique_ptr<qd::kyt::Translator> t = Latin(1);
  const RUTranslator& ru = Internal(*t);
  const double john = SpellingScore(ru, "йохн");
  ASSERT_GT(john, 0.0);
  ASSERT_LT(john, 1.0);
  struct Case {
    const char* name;
    unsigned origin;
    std::vector<Raw> work; // in the order appended
    std::vector<std::string> ranked;
  } cases[] = {
      // Origin 41: the all-Russian candidate carries the bias and ranks first.
      {"Иван Йохн",
       41,
       {{"Ivan John", john}, {"Ivan Yokhn", 1.01 + 1}},
       {"Ivan Yokhn", "Ivan John"}},
      // Open origin: the per-token candidate does.
      {"Иван Йохн",
       0,
       {{"Ivan John", 1.01 + john}, {"Ivan Yokhn", 1}},
       {"Ivan John", "Ivan Yokhn"}},
      {"Иван Йохн",
       11,
       {{"Ivan John", 1.01 + john}, {"Ivan Yokhn", 1}},
       {"Ivan John", "Ivan Yokhn"}},
      // Both read the same: origin 41 keeps the all-Russian one ...
      {"Иван Петров", 41, {{"Ivan Petrov", 1.01 + 1}}, {"Ivan Petrov"}},
      // ... any other origin the per-token one (class 1 tokens throughout).
      {"Иван Петров", 0, {{"Ivan Petrov", 1.01 + 1}}, {"Ivan Petrov"}},
      // Every token foreign: the per-token candidate spells both.
      {"Йохн Смитх",
       0,
       {{"John Smith", 1.01 + john * SpellingScore(ru, "смитх")}, {"Yokhn Smitkh", 1}},
       {"John Smith", "Yokhn Smitkh"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " with origin " + std::to_string(c.origin));
    const std::vector<Raw> work = LanguageWork(ru, c.name, c.origin);
    ASSERT_EQ(work.size(), c.work.size());
    for (size_t i = 0; i < work.size(); ++i) {
      EXPECT_EQ(work[i].name, c.work[i].name) << i;
      EXPECT_DOUBLE_EQ(work[i].confidence, c.work[i].confidence) << i;
    }
    const auto ranked = rutest::Translate(*t, c.name, c.origin);
    std::vector<std::string> names;
    double sum = 0.0;
    for (const auto& r : ranked) {
      names.push_back(r.name);
      sum += r.confidence;
    }
    EXPECT_EQ(names, c.ranked);
    EXPECT_NEAR(sum, 1.0, 1e-12); // the confidences summed to 1 or more
  }
}

// Per-token languages and spans; foreign tokens are unknown, and so is a
// Russian token with a letter the scheme cannot romanise.
TEST_F(RuTranslator, LanguagesAndUnknownSpansFollowTheTokens) {
  std::unique_ptr<qd::kyt::Translator> t = Latin(1);
  struct Case {
    const char* name;
    unsigned origin;
    std::string best;
    std::vector<unsigned> languages;
    std::vector<size_t> spans, unknown;
  } cases[] = {
      {"Иван  Йохн", 0, "Ivan John", {41, 11}, {0, 4, 5, 9}, {5, 9}},
      {"Йохн Иван Петров", 0, "John Ivan Petrov", {11, 41, 41}, {0, 4, 5, 9, 10, 16}, {0, 4}},
      {"Иван Йохн", 41, "Ivan Yokhn", {41, 41}, {0, 4, 5, 10}, {}},
      // Ukrainian і has no row in the Russian schemes (and the capital goes
      // to the first Latin letter).
      {"Іван Петров", 41, "ІVan Petrov", {41, 41}, {0, 4, 5, 11}, {0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto results = rutest::Translate(*t, c.name, c.origin);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results[0].name, c.best);
    EXPECT_EQ(results[0].languages, c.languages);
    EXPECT_EQ(results[0].languageSpans, c.spans);
    EXPECT_EQ(results[0].unknown, c.unknown);
  }
}

// The spans name the tokens in the text as it is returned: a spelling that
// composes when capitalised (the model passes a decomposed é through as
// letter and mark) or a token that stays in Cyrillic does not shift them.
TEST_F(RuTranslator, SpansAreMeasuredOnTheReturnedText) {
  std::unique_ptr<qd::kyt::Translator> t = Latin(1);
  const struct {
    const char* name;
    const char* text;
  } cases[] = {{"Смитх e\u0301 Смитх", "Smith \u00C9 Smith"},
               {"Охн Смитх", "Охн Smith"},
               {"Йохн Смитх", "John Smith"}};
  for (const auto& [name, want] : cases) {
    SCOPED_TRACE(name);
    std::vector<std::unique_ptr<TranslatorResult>> results;
    Internal(*t).TranslateStuff(U16(name).c_str(), 0, 11, results, 0.0);
    ASSERT_EQ(results.size(), 1u);
    const qd_ustring text = results[0]->TranslatedName();
    EXPECT_EQ(Utf8(text), want);
    const size_t count = results[0]->GetNumLangOfOriginIndices();
    const size_t* spans = results[0]->GetLanguageOfOriginIndices();
    ASSERT_GE(count, 4u);
    // The tokens' spans cover the text with one space between them.
    EXPECT_EQ(spans[0], 0u);
    for (size_t i = 2; i < count; i += 2) EXPECT_EQ(spans[i], spans[i - 1] + 1);
    EXPECT_EQ(spans[count - 1], text.size());
    EXPECT_EQ(Utf8(text.substr(spans[count - 2])), "Smith");
  }
}

// A hyphenated foreign token is spelled part by part and joined with '-',
// its score the product of the parts'; a part the model cannot read
// at all is left out.
TEST_F(RuTranslator, HyphenatedForeignTokensAreSpelledPartByPart) {
  std::unique_ptr<qd::kyt::Translator> t = Latin(3);
  const RUTranslator& ru = Internal(*t);
  const double mary = SpellingScore(ru, "мары"), jane = SpellingScore(ru, "яне");
  ASSERT_GT(mary, 0.0);
  ASSERT_GT(jane, 0.0);
  struct Case {
    const char* token;
    bool spelled;
    std::string text;
    double score;
  } cases[] = {
      {"Мары-Яне", true, "Mary-Jane", mary * jane},
      {"МАРЫ--яне-", true, "Mary-Jane", mary * jane},
      {"Мары", true, "Mary", mary},
      // No name holds охн: the garbage model finds no letters for it, and
      // an empty spelling spells nothing.
      {"Мары-Охн", true, "Mary", mary},
      {"Охн", false, "(kept)", 0.5},
      {"-", false, "(kept)", 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    qd_ustring text = U16("(kept)");
    double score = 0.5;
    EXPECT_EQ(ru.getForeignTranslation(U16(c.token), text, score), c.spelled);
    EXPECT_EQ(Utf8(text), c.text);
    EXPECT_DOUBLE_EQ(score, c.score);
  }
  // Through a whole name with every token foreign; a token the model
  // cannot spell stays in Cyrillic with score 1, unknown like the others.
  std::vector<std::unique_ptr<TranslatorResult>> results;
  ru.TranslateStuff(U16("Мары-Яне Охн Смитх").c_str(), 0, 11, results, 0.0);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(Utf8(results[0]->TranslatedName()), "Mary-Jane Охн Smith");
  EXPECT_DOUBLE_EQ(results[0]->GetOverallConfidence(), mary * jane * SpellingScore(ru, "смитх"));
  const size_t* unknown = results[0]->GetUnknownIndices();
  ASSERT_EQ(results[0]->GetNumIndices(), 6u);
  EXPECT_EQ(std::vector<size_t>(unknown, unknown + 6), (std::vector<size_t>{0, 9, 10, 13, 14, 19}));
}

// With origin 41 each token is the scheme transliterator's own output,
// capitalised: scheme 16 is ISO 9, 101 BGN without diacritics.
TEST_F(RuTranslator, RussianTokensComeFromTheTargetsScheme) {
  const char* const tokens[] = {"Щукин", "Фёдор", "Объедков", "ёлкин", "Ильич"};
  for (int scheme : {3, 1, 101, 16}) {
    std::unique_ptr<qd::kyt::Translator> t = Latin(scheme);
    std::string name, want;
    for (const char* token : tokens) {
      if (!name.empty()) {
        name += ' ';
        want += ' ';
      }
      name += token;
      qd_ustring latin = U16(Scheme(scheme, token));
      qd::kyt::internal::capitalizeFirstLatinLetter(latin);
      want += Utf8(latin);
    }
    const auto results = rutest::Translate(*t, name, 41);
    ASSERT_FALSE(results.empty()) << scheme;
    EXPECT_EQ(results[0].name, want) << scheme;
  }
  EXPECT_EQ(Scheme(16, "Щукин"), "Ŝukin");
  EXPECT_EQ(rutest::Translate(*Latin(16), "Щукин Яков", 41).at(0).name, "Ŝukin Âkov");
  EXPECT_EQ(rutest::Translate(*Latin(101), "Фёдор", 41).at(0).name, "Fedor");
}

// The identity pair gives the name itself with confidence 1, its origin
// from the first token's class unless the caller names Russian.
TEST_F(RuTranslator, IdentityPairGivesTheName) {
  std::unique_ptr<qd::kyt::Translator> t = Create(Domain(220, 41, 1999));
  struct Case {
    const char* name;
    unsigned origin;
    unsigned language;
  } cases[] = {
      {"Иван  Йохн", 0, 41},
      {"Йохн Иван", 0, 11},
      {"Йохн Иван", 41, 41},
      {"Йохн Иван", 11, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " with origin " + std::to_string(c.origin));
    const auto results = rutest::Translate(*t, c.name, c.origin);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].name, c.name);
    EXPECT_EQ(results[0].confidence, 1.0);
    EXPECT_EQ(results[0].languages, std::vector<unsigned>{c.language});
  }
}

TEST_F(RuTranslator, NamesWithoutTokensAndBadPairs) {
  std::unique_ptr<qd::kyt::Translator> t = Latin(1);
  EXPECT_TRUE(LanguageWork(Internal(*t), " \t\u3000", 0).empty());
  // The shared path echoes a name outside the source script.
  const auto echoed = rutest::Translate(*t, "John", 0);
  ASSERT_EQ(echoed.size(), 1u);
  EXPECT_EQ(echoed[0].name, "John");
  EXPECT_EQ(echoed[0].confidence, 0.0);

  // An English target in the source's script: no factory registers it.
  const qd::kyt::TranslationPair bad(Domain(220, 41, 1999), Domain(220, 11, 1999), nullptr, 0);
  RUTranslator translator(bad);
  qd::kyt::TranslatorResult* results[2] = {};
  try {
    translator.TranslateName(U16("Иван").c_str(), 0, 0, 2, results);
    ADD_FAILURE() << "translated through a bad pair";
  } catch (const qd::kyt::TranslatorException& e) {
    EXPECT_STREQ(e.message, "Bad domain pair");
  }
}

TEST_F(RuTranslator, OptionBitsTuneTheDecoder) {
  std::unique_ptr<qd::kyt::Translator> t = Latin(1);
  const RUTranslator& ru = Internal(*t);
  EXPECT_EQ(t->GetOptions(), 391u);
  EXPECT_TRUE(ru.DecoderUsesGarbageModel()); // bit 0x1 of 391
  EXPECT_EQ(ru.Decoder().threshold, 0.0001);
  EXPECT_EQ(ru.Decoder().queueLimit, 3000u);
  const struct {
    unsigned options;
    double threshold;
    size_t limit;
  } rows[] = {{0, 0.0001, 3000},   {0x20, 0.1, 1000},           {0x40, 0.00001, 10000},
              {0x60, 1e-7, 20000}, {0x187 | 0x40, 1e-5, 10000}, {0x1, 0.0001, 3000}};
  for (const auto& row : rows) {
    EXPECT_TRUE(t->SetOptions(row.options));
    EXPECT_EQ(t->GetOptions(), row.options);
    EXPECT_EQ(ru.Decoder().threshold, row.threshold) << row.options;
    EXPECT_EQ(ru.Decoder().queueLimit, row.limit) << row.options;
    EXPECT_TRUE(ru.DecoderUsesGarbageModel());
  }
}

// A root without the model, then without the classifier: creation fails
// naming the missing file; once the files are there, it succeeds.
TEST(RuTranslatorStartup, MissingFilesAreNamedAndARetryLoads) {
  qdtest::TempDir root;
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, root.path().c_str()));
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  auto failure = [&]() -> std::string {
    try {
      std::unique_ptr<qd::kyt::Translator> t(
          factory->CreateTranslator(Domain(220, 41, 1999), Domain(215, 11, 1)));
      return "(created)";
    } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
      return e.message;
    }
  };
  EXPECT_NE(failure().find(root.path() + rutest::kModelFile), std::string::npos) << failure();
  rutest::WriteSmallRuRoot(root.path());
  const std::string configuration = root.path() + rutest::kClassifierConfiguration;
  std::filesystem::remove(configuration);
  const unsigned models = RUSingleton::GetTheSingleton()->modelsLoaded();
  EXPECT_NE(failure().find(configuration), std::string::npos) << failure();
  rutest::WriteSmallRuRoot(root.path());
  EXPECT_EQ(failure(), "(created)");
  // The model that loaded before the classifier failed was kept.
  EXPECT_EQ(RUSingleton::GetTheSingleton()->modelsLoaded(), models + 1);
  factory.reset();
  env.reset();
  EXPECT_EQ(RUSingleton::GetTheSingleton()->Model(), nullptr);
  EXPECT_EQ(RUSingleton::GetTheSingleton()->Classifier(), nullptr);
}

} // namespace

namespace {

// Everything a result of the language work carries, as plain values.
struct Full {
  qd_ustring name;
  double confidence;
  std::vector<size_t> unknown;
  std::vector<unsigned> languages;
  std::vector<size_t> languageSpans;
  bool operator==(const Full& o) const {
    return name == o.name && confidence == o.confidence && unknown == o.unknown &&
           languages == o.languages && languageSpans == o.languageSpans;
  }
};

std::vector<Full> Values(const std::vector<std::unique_ptr<TranslatorResult>>& results) {
  std::vector<Full> out;
  for (const auto& r : results) {
    Full f{r->TranslatedName(), r->GetOverallConfidence(), {}, {}, {}};
    if (r->GetUnknownIndices() != nullptr)
      f.unknown.assign(r->GetUnknownIndices(), r->GetUnknownIndices() + r->GetNumIndices());
    const size_t spans = r->GetNumLangOfOriginIndices();
    if (r->GetLanguageOfOrigin() != nullptr)
      f.languages.assign(r->GetLanguageOfOrigin(), r->GetLanguageOfOrigin() + spans / 2);
    if (r->GetLanguageOfOriginIndices() != nullptr)
      f.languageSpans.assign(r->GetLanguageOfOriginIndices(),
                             r->GetLanguageOfOriginIndices() + spans);
    out.push_back(std::move(f));
  }
  return out;
}

// A name of one to three tokens between assorted white space: Russian
// words, the fixture's foreign names (class 0), hyphenated pairs, tokens
// with Latin letters, Ukrainian letters, decomposed letters, stress marks
// and Han.
qd_ustring RandomName(std::mt19937& rng) {
  static const char* const pieces[] = {
      "Иван",       "Петров",   "Щукина", "Ёлкин",   "Хрущёв",   "Йохн",
      "Смитх",      "Тхомпсон", "Мары",   "Яне",     "Чарлес",   "Смитх-Йонес",
      "Анна-Мария", "Ива́н",     "Іван",   "Иван中",  "Smith",    "Ив",
      "ъ",          "Ьяна",     "2-й",    "и\u0306", "е\u0308ж", "Чарлес-Петров"};
  static const char* const spaces[] = {" ", "  ", "\t", "\u00A0", "\u3000"};
  std::uniform_int_distribution<size_t> piece(0, sizeof pieces / sizeof *pieces - 1),
      space(0, sizeof spaces / sizeof *spaces - 1);
  std::uniform_int_distribution<int> count(1, 3), edge(0, 5);
  std::string name = edge(rng) == 0 ? " " : "";
  for (int n = count(rng); n > 0; --n) {
    name += pieces[piece(rng)];
    if (n > 1) name += spaces[space(rng)];
  }
  if (edge(rng) == 0) name += spaces[space(rng)];
  return U16(name);
}

} // namespace

// The language work makes its all-Russian candidate only when the
// per-token one did not already take every token as Russian. Its results
// equal those of the two candidates made in full (TranslateStuff with
// origin 0 and with 41, the same text keeping only the preferred one), for
// every origin and scheme, on random names.
TEST_F(RuTranslator, SkippedAllRussianCandidateChangesNoResult) {
  std::mt19937 rng(41);
  int merged = 0, both = 0;
  for (int scheme : {1, 3, 16, 101}) {
    std::unique_ptr<qd::kyt::Translator> t = Latin(scheme);
    const RUTranslator& ru = Internal(*t);
    for (int i = 0; i < 600; ++i) {
      const qd_ustring name = RandomName(rng);
      for (unsigned origin : {0u, 41u, 11u}) {
        std::vector<std::unique_ptr<TranslatorResult>> work;
        ru.TranslateName(name.c_str(), 0, origin, 8, work);
        const bool preferred = origin == 41;
        std::vector<std::unique_ptr<TranslatorResult>> full;
        ru.TranslateStuff(name.c_str(), 0, 0, full, preferred ? 0.0 : 1.01);
        ru.TranslateStuff(name.c_str(), 0, 41, full, preferred ? 1.01 : 0.0);
        if (full.size() == 2 && full[0]->TranslatedName() == full[1]->TranslatedName()) {
          full.erase(full.begin() + (preferred ? 0 : 1));
          ++merged;
        } else {
          ++both;
        }
        EXPECT_TRUE(Values(work) == Values(full))
            << Utf8(name) << " origin " << origin << " scheme " << scheme;
      }
    }
  }
  EXPECT_GT(merged, 1000); // one candidate left
  EXPECT_GT(both, 1000);
}
