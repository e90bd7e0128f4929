// Vocalised names at work: the diacritisation service's Arabic path (the
// Arabic-to-Arabic conversion, which gives nothing), the scheme
// transliterators' improvement step and helper translator, and the dialect
// vocalising translator, over Urdu vocalisations and a model that the
// tests write.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic/arab_singleton.h"
#include "arabic/arabic_latin_schemes.h"
#include "arabic_names/ar_singleton.h"
#include "arabic_names/arabic_dialect_voc.h"
#include "arabic_voc_root.h"
#include "framework/registry.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_translation_pair.h"
#include "qd_kyt_translator_factory.h"
#include "temp_dir.h"
#include "translit/translit_fixtures.h"

namespace {

using qd::kyt::internal::ArabSingleton;
using qd::kyt::internal::ImprovedResult;
using qd::kyt::internal::TranslatorResult;
using translittest::Domain;
using translittest::U;
using Results = std::vector<std::unique_ptr<TranslatorResult>>;

// Urdu words and their vocalisations.
const std::u16string kImran = u"\u0639\u0645\u0631\u0627\u0646";
const std::u16string kImranV = u"\u0639\u0650\u0645\u0631\u0627\u0646";
const std::u16string kKhan = u"\u062E\u0627\u0646";
const std::u16string kKhanV = u"\u062E\u064E\u0627\u0646";
const std::u16string kAli = u"\u0639\u0644\u06CC";
const std::u16string kAliV[] = {u"\u0639\u064E\u0644\u06CC", u"\u0639\u064E\u0644\u0650\u06CC",
                                u"\u0639\u064F\u0644\u06CC"};
// In no dictionary; the model, which was trained on it, marks it.
const std::u16string kUmar = u"\u0639\u0645\u0631";
const std::u16string kUmarV = u"\u0639\u064F\u0645\u064E\u0631";
// In no dictionary, and nothing the model knows.
const std::u16string kUnknown = u"\u0698\u0698";

qd_ustring Q(const std::u16string& text) { return U(text); }

// A scheme class with Latin forms of the letters used here, the marks as
// vowels.
template <class Base>
class Letters : public Base {
 public:
  using Base::Base;
  void process(const std::vector<qd::kyt::internal::KYTToken>& input, unsigned,
               std::vector<qd::kyt::internal::KYTToken>& output) const override {
    static const std::u16string from =
        u"\u0639\u0645\u0631\u0627\u0646\u062E\u0644\u06CC\u064E\u0650\u064F\u0634\u0633\u062F";
    static const char* const to[] = {"'", "m", "r", "a", "n",  "kh", "l",
                                     "i", "a", "i", "u", "sh", "s",  "d"};
    for (const auto& token : input) {
      qd_ustring latin;
      for (unsigned short u : token.text) {
        const size_t at = from.find(static_cast<char16_t>(u));
        if (at == std::u16string::npos) {
          latin += u;
        } else {
          for (const char* c = to[at]; *c != 0; ++c) latin += static_cast<unsigned short>(*c);
        }
      }
      output.push_back({latin, token.known});
    }
  }
};

class Vocalisation : public testing::Test {
 protected:
  void SetUp() override {
    qdtest::WriteVocDictionary(root_.path(), "urd", qdtest::kVocalisations,
                               {{kImran, qdtest::VocValue({kImranV})},
                                {kKhan, qdtest::VocValue({kKhanV})},
                                {kAli, qdtest::VocValue({kAliV[0], kAliV[1], kAliV[2]})}});
    qdtest::WriteVocModel(root_.path(), "urd",
                          {kImranV, kKhanV, kAliV[0], kAliV[1], kAliV[2], kUmarV});
    environment_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
    service_ = ArabSingleton::GetTheSingleton();
  }
  void TearDown() override { environment_.reset(); }

  std::vector<ImprovedResult> Candidates(const std::u16string& name, bool infer = true) {
    std::vector<ImprovedResult> candidates;
    service_->DiacritizeName(QD_LANGUAGE_URDU, Q(name), 0, 8, candidates, infer);
    return candidates;
  }

  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> environment_;
  ArabSingleton* service_ = nullptr;
};

TEST_F(Vocalisation, ArabicNamesGetNoFormAndOpenNothing) {
  qd::kyt::internal::ARSingleton* models = qd::kyt::internal::ARSingleton::GetTheSingleton();
  const unsigned opens = service_->dictionaryOpens();
  const unsigned loads = models->loads();
  const qd_ustring name = Q(u"\u0645\u062D\u0645\u062F \u0639\u0644\u064A");
  for (bool infer : {false, true}) {
    std::vector<qd_ustring> forms;
    service_->GetDiacritizationFromDictionary(QD_LANGUAGE_ARABIC, Q(u"\u0645\u062D\u0645\u062F"),
                                              0x10000, 8, forms);
    EXPECT_TRUE(forms.empty());
    std::vector<ImprovedResult> candidates;
    service_->DiacritizeName(QD_LANGUAGE_ARABIC, name, 0x10000, 8, candidates, infer);
    EXPECT_TRUE(candidates.empty()) << infer;
  }
  // The root has no Arabic models at all: nothing was asked of it.
  EXPECT_EQ(service_->dictionaryOpens(), opens);
  EXPECT_EQ(models->loads(), loads);
  EXPECT_FALSE(models->isInitialized());
}

// The Urdu scheme class on Urdu domains, built directly (with letters).
class Improvement : public Vocalisation {
 protected:
  void SetUp() override {
    Vocalisation::SetUp();
    scheme_ = std::make_unique<Letters<qd::kyt::internal::Transliterator_Arab_to_Latn_ur>>(
        Domain(160, 56, 1999), Domain(215, 56, 1999));
  }
  void TearDown() override {
    scheme_.reset();
    Vocalisation::TearDown();
  }
  Results Translate(const std::u16string& name, unsigned capacity = 8) {
    Results results;
    scheme_->TranslateName(Q(name).c_str(), 0, 0, capacity, results);
    return results;
  }
  // The scheme's own output for a text, without improvement.
  qd_ustring Plain(const qd_ustring& text) {
    std::vector<size_t> spans;
    std::vector<qd_ustring> outputs;
    scheme_->Transliterate(text, 0, spans, outputs, false);
    return outputs.at(0);
  }

  std::unique_ptr<Letters<qd::kyt::internal::Transliterator_Arab_to_Latn_ur>> scheme_;
};

TEST_F(Improvement, EachCandidateOfTheServiceBecomesAResult) {
  const std::u16string name = kAli + u" " + kKhan;
  const std::vector<ImprovedResult> candidates = Candidates(name);
  ASSERT_EQ(candidates.size(), 3u);
  const Results results = Translate(name);
  ASSERT_EQ(results.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const qd_ustring improved = qd::kyt::internal::BaseTranslator::compose(candidates[i].text);
    EXPECT_EQ(qd_ustring(results[i]->GetImprovedName()), improved);
    EXPECT_EQ(results[i]->GetImprovementConfidence(), 1.0);
    EXPECT_EQ(results[i]->GetOverallConfidence(), 1.0);
    EXPECT_EQ(qd_ustring(results[i]->GetTranslatedName()),
              qd::kyt::internal::BaseTranslator::compose(Plain(candidates[i].text)));
    // Every word came from the dictionary.
    EXPECT_EQ(results[i]->GetNumIndices(), 0u);
  }
  // The capacity bounds the candidates and the results.
  EXPECT_EQ(Translate(name, 2).size(), 2u);
}

TEST_F(Improvement, AWordOnlyTheModelVocalisesIsReportedByItsSpan) {
  const std::u16string name = kImran + u" " + kUmar;
  const std::vector<ImprovedResult> candidates = Candidates(name);
  ASSERT_EQ(candidates.size(), 1u);
  ASSERT_NE(candidates[0].text, Q(kImranV + u" " + kUmar)) << "the model marks nothing";
  const Results results = Translate(name);
  ASSERT_EQ(results.size(), 1u);
  const qd_ustring output = results[0]->GetTranslatedName();
  const qd_ustring first = qd::kyt::internal::BaseTranslator::compose(Plain(Q(kImranV)));
  ASSERT_EQ(results[0]->GetNumIndices(), 2u);
  const size_t* span = results[0]->GetUnknownIndices();
  // The span is the second word's output: after the first word and the
  // space, to the end.
  EXPECT_EQ(span[0], first.size() + 1) << translittest::ToUtf8(output);
  EXPECT_EQ(span[1], output.size()) << translittest::ToUtf8(output);
}

TEST_F(Improvement, WithoutTheBitOrACandidateTheNameIsItsOwnCandidate) {
  const std::u16string name = kImran + u" " + kKhan;
  const struct {
    unsigned options;
    std::u16string name;
  } cases[] = {
      {391u & ~0x1u, name},                        // no improvement asked for
      {391u & ~0x80u, kUnknown + u" " + kUnknown}, // nothing vocalises it
      {0x2, name},                                 // other bits ask, only 0x1 improves
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    scheme_->SetOptions(c.options);
    const Results results = Translate(c.name);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(qd_ustring(results[0]->GetTranslatedName()),
              qd::kyt::internal::BaseTranslator::compose(Plain(Q(c.name))));
    EXPECT_EQ(qd_ustring(results[0]->GetImprovedName()), qd_ustring());
    EXPECT_EQ(results[0]->GetImprovementConfidence(), 0.0);
  }
}

// A transliterator that writes every name in capitals of its Latin
// letters; a helper must be one.
class Marker : public qd::kyt::internal::Transliterator {
 public:
  using Transliterator::Transliterator;
  void process(const std::vector<qd::kyt::internal::KYTToken>& input, unsigned,
               std::vector<qd::kyt::internal::KYTToken>& output) const override {
    for (const auto& token : input) {
      qd::kyt::internal::KYTToken out = token;
      // Sheen becomes seen: the helper's mark on the name.
      for (auto& u : out.text) {
        if (u == 0x0634) u = 0x0633;
      }
      if (!output.empty()) output.push_back({U(u" "), true});
      output.push_back(out);
    }
  }
};

class MarkerFactory : public qd::kyt::internal::TranslatorFactory {
 public:
  explicit MarkerFactory(bool transliterator) : transliterator_(transliterator) {}
  ~MarkerFactory() override {
    qd::kyt::internal::Singleton::GetTheSingleton()->UnregisterFactory(this);
  }
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override {
    if (transliterator_) return new Marker(pair.GetSourceDomain(), pair.GetTargetDomain());
    return new qd::kyt::internal::ArabicDialectVoc(pair.GetSourceDomain(), pair.GetTargetDomain());
  }

 private:
  bool transliterator_;
};

TEST_F(Vocalisation, PersianNamesGoThroughARegisteredHelperFirst) {
  qdtest::WriteVocDictionary(root_.path(), "pes", qdtest::kVocalisations,
                             {{u"\u0642\u0642", qdtest::VocValue({u"\u0642\u064E\u0642"})}});
  qdtest::WriteVocModel(root_.path(), "pes", {u"\u0642\u064E\u0642"});
  const QD_Text_Domain source = Domain(160, 37, 1999), target = Domain(215, 37, 101);
  const qd_ustring name = U(u"\u0634\u0627\u062F");
  using Fa = Letters<qd::kyt::internal::Transliterator_Arab_to_Latn_fa>;
  // No factory serves the helper's pair: no helper, and the class is made.
  const Fa plain(source, target);
  EXPECT_EQ(plain.helper(), nullptr);
  const std::vector<translittest::Result> without = translittest::Translate(plain, name);
  ASSERT_EQ(without.size(), 1u);

  // Persian reaches the Western Farsi helper, und_bgn its BGN scheme.
  const qd::kyt::TranslationPair helperPair(Domain(160, 61, 199), Domain(160, 61, 1), nullptr, 0);
  {
    MarkerFactory factory(true);
    qd::kyt::internal::Singleton::GetTheSingleton()->RegisterFactory(helperPair, &factory);
    const Fa helped(source, target);
    ASSERT_NE(helped.helper(), nullptr);
    EXPECT_EQ(helped.helper()->GetOptions(), 384u);
    const std::vector<translittest::Result> with = translittest::Translate(helped, name);
    ASSERT_EQ(with.size(), 1u);
    // The helper put seen for sheen before the scheme ran.
    EXPECT_EQ(with[0].name, translittest::Translate(plain, U(u"\u0633\u0627\u062F"))[0].name);
    EXPECT_NE(with[0].name, without[0].name);
    // Arabic sources and Arabic-script targets take no helper.
    EXPECT_EQ(Fa(Domain(160, 2, 1999), target).helper(), nullptr);
    EXPECT_EQ(Fa(source, Domain(160, 37, 1)).helper(), nullptr);
  }
  {
    // A translator that is no transliterator cannot rewrite candidates.
    MarkerFactory factory(false);
    qd::kyt::internal::Singleton::GetTheSingleton()->RegisterFactory(helperPair, &factory);
    EXPECT_EQ(Fa(source, target).helper(), nullptr);
  }
}

// The dialect translator through the registry, under a pair the test
// registers for it.
class DialectVoc : public Vocalisation {
 protected:
  void SetUp() override {
    Vocalisation::SetUp();
    qd::kyt::internal::Singleton::GetTheSingleton()->RegisterFactory(
        qd::kyt::TranslationPair(kUrdu, kUrdu, nullptr, 0),
        &qd::kyt::internal::TheArabicDialectVocFactory());
    factory_.reset(qd::kyt::TranslatorFactory::Create());
    translator_.reset(factory_->CreateTranslator(kUrdu, kUrdu));
  }
  void TearDown() override {
    translator_.reset();
    factory_.reset();
    qd::kyt::internal::Singleton::GetTheSingleton()->UnregisterFactory(
        &qd::kyt::internal::TheArabicDialectVocFactory());
    Vocalisation::TearDown();
  }
  Results Own(const std::u16string& name) {
    Results results;
    dynamic_cast<const qd::kyt::internal::ArabicDialectVoc&>(*translator_)
        .TranslateName(Q(name).c_str(), 0, 0, 8, results);
    return results;
  }

  const QD_Text_Domain kUrdu = Domain(160, 56, 1999);
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
  std::unique_ptr<qd::kyt::Translator> translator_;
};

TEST_F(DialectVoc, CandidatesShareTheConfidence) {
  ASSERT_NE(translator_, nullptr);
  EXPECT_EQ(translator_->GetOptions(), 391u);
  // One form per word: one result, certain, all words from the dictionary.
  const std::vector<translittest::Result> one =
      translittest::Translate(*translator_, Q(kImran + u" " + kKhan));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].name, qd::kyt::internal::BaseTranslator::compose(Q(kImranV + u" " + kKhanV)));
  EXPECT_EQ(one[0].improved, one[0].name);
  EXPECT_EQ(one[0].confidence, 1.0);
  EXPECT_EQ(Own(kImran + u" " + kKhan).at(0)->GetNumIndices(), 0u);
  // Three candidates: a third each before the ranking.
  const Results three = Own(kAli + u" " + kKhan);
  ASSERT_EQ(three.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(three[i]->GetOverallConfidence(), 1.0 / 3);
    EXPECT_EQ(qd_ustring(three[i]->GetTranslatedName()),
              qd::kyt::internal::BaseTranslator::compose(Q(kAliV[i] + u" " + kKhanV)));
    EXPECT_EQ(three[i]->GetImprovementConfidence(), 0.0);
  }
  // A word the model vocalised is reported by its span.
  const Results modelled = Own(kImran + u" " + kUmar);
  ASSERT_EQ(modelled.size(), 1u);
  ASSERT_EQ(modelled[0]->GetNumIndices(), 2u);
  EXPECT_EQ(modelled[0]->GetUnknownIndices()[0], kImranV.size() + 1);
}

TEST_F(DialectVoc, NamesItCannotVocaliseComeBackAsTheyWere) {
  const std::u16string marked = kUnknown + u"\u064E " + kUnknown;
  const std::u16string bare = kUnknown + u" " + kUnknown;
  const struct {
    unsigned options;
    std::u16string name;
    std::u16string translated, improved;
    double confidence;
  } cases[] = {
      // No vocalising step: the name, certain, not improved.
      {391u & ~0x1u, kImran, kImran, u"", 1.0},
      {(391u & ~0x1u) | 0x8u, kImranV, kImran, u"", 1.0},
      // The step ran and found nothing: the echo, with confidence 0.
      {391u & ~0x80u, marked, marked, marked, 0.0},
      {(391u & ~0x80u) | 0x8u, marked, bare, bare, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    translator_->SetOptions(c.options);
    const Results results = Own(c.name);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(qd_ustring(results[0]->GetTranslatedName()), Q(c.translated));
    EXPECT_EQ(qd_ustring(results[0]->GetImprovedName()), Q(c.improved));
    EXPECT_EQ(results[0]->GetOverallConfidence(), c.confidence);
    EXPECT_EQ(results[0]->GetNumIndices(), 0u);
  }
  // Only an Urdu target language or the vocalised scheme vocalises.
  const QD_Text_Domain persian = Domain(160, 37, 1999);
  qd::kyt::internal::ArabicDialectVoc other(kUrdu, persian);
  Results results;
  other.TranslateName(Q(kImran).c_str(), 0, 0, 8, results);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(qd_ustring(results[0]->GetTranslatedName()), Q(kImran));
  EXPECT_EQ(results[0]->GetOverallConfidence(), 1.0);
  qd::kyt::internal::ArabicDialectVoc vocalised(kUrdu, Domain(160, 37, 199));
  results.clear();
  vocalised.TranslateName(Q(kImran).c_str(), 0, 0, 8, results);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(qd_ustring(results[0]->GetTranslatedName()),
            qd::kyt::internal::BaseTranslator::compose(Q(kImranV)));
}

} // namespace
