// The Latin chain translators through the registry and the capitalisation
// helpers. The chain's first stage is the real popular-spelling translator
// over a small models root written here; its second stage, Arabic script to
// Latin by a scheme, is either a stand-in registered here or, through the
// public factory, the real Arabic name translator.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_models_root.h"
#include "folk_model_writer.h"
#include "framework/base_translator.h"
#include "framework/registered_singleton.h"
#include "framework/registry.h"
#include "framework/translator_result.h"
#include "popular_spelling/latin_arabic_folk_translator.h"
#include "popular_spelling/popular_spelling_factories.h"
#include "qd_kyt_exceptions.h"
#include "translit/latin_capitalization.h"
#include "translit/latin_chain_translators.h"
#include "translit_fixtures.h"

namespace {

using qd::kyt::internal::TranslatorResult;
using translittest::Domain;
using translittest::Result;
using translittest::U;

const QD_Text_Domain kLatnNative = Domain(215, 11, 1999);
const QD_Text_Domain kLatnBgn = Domain(215, 11, 1);
const QD_Text_Domain kLatnUndBgn = Domain(215, 11, 101);
const QD_Text_Domain kFolk = Domain(215, 2, 1997);
const QD_Text_Domain kArab = Domain(160, 2, 1999);
// The chain's second stage romanises the Arabic spelling by the chain's
// target scheme. The Arabic name translators serve Arabic script to every
// scheme the registry lists chains for, and a stand-in registered over one
// of their pairs would replace them and, when it goes, remove the pair; so
// the chains with a stand-in second stage are made directly for a scheme no
// factory serves from Arabic script.
const QD_Text_Domain kLatnWws = Domain(215, 11, 17);

// What a stand-in stage answers and what it was asked.
struct StageScript {
  std::vector<std::pair<std::u16string, double>> outputs;
  std::vector<qd_ustring> asked;
};

// A stage that answers from its script; each result carries an unknown
// span, so a chain that passed on the span count would show it.
class StandInStage : public qd::kyt::internal::BaseTranslator {
 public:
  using BaseTranslator::TranslateName;
  StandInStage(const QD_Text_Domain& source, const QD_Text_Domain& target, StageScript& script)
      : BaseTranslator(source, target), script_(script) {}
  void TranslateName(const unsigned short* name, unsigned, unsigned, unsigned,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override {
    script_.asked.push_back(qd_ustring(name));
    const size_t span[] = {0, 1, 2, 3};
    for (const auto& output : script_.outputs) {
      const qd_ustring text = U(output.first);
      auto result = std::make_unique<TranslatorResult>(text.c_str(), output.second, nullptr, 0.0);
      result->setUnknownIndices(span, 4);
      results.push_back(std::move(result));
    }
  }

 private:
  StageScript& script_;
};

// Registers stand-ins for one pair for the life of the object.
class StandInFactory : public qd::kyt::internal::TranslatorFactory {
 public:
  StandInFactory(const QD_Text_Domain& source, const QD_Text_Domain& target, StageScript& script)
      : script_(script) {
    qd::kyt::internal::Singleton::GetTheSingleton()->RegisterFactory(
        qd::kyt::TranslationPair(source, target, nullptr, 0), this);
  }
  ~StandInFactory() override {
    qd::kyt::internal::Singleton::GetTheSingleton()->UnregisterFactory(this);
  }
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override {
    return new StandInStage(pair.GetSourceDomain(), pair.GetTargetDomain(), script_);
  }

 private:
  StageScript& script_;
};

// Registers, for the life of the object, a factory for one pair that
// fails as a translator whose model file is missing does.
class MissingModelFactory : public qd::kyt::internal::TranslatorFactory {
 public:
  MissingModelFactory(const QD_Text_Domain& source, const QD_Text_Domain& target) {
    qd::kyt::internal::Singleton::GetTheSingleton()->RegisterFactory(
        qd::kyt::TranslationPair(source, target, nullptr, 0), this);
  }
  ~MissingModelFactory() override {
    qd::kyt::internal::Singleton::GetTheSingleton()->UnregisterFactory(this);
  }
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair&) override {
    throw qd::kyt::QD_KYT_FileNotFoundException("Unable to open file: /root/stage_model.txt");
  }
};

// What the first stage needs: the Arabic models, whose grammar dictionary
// knows "mohamad" as محمد (vocalised مُحَمَّد by the person lexicon), and
// the Latin-to-Arabic model.
void WriteFolkStageRoot(const std::string& root) {
  qdtest::ArabicModelsContent content;
  content.grammarEntries = {{u"mohamad", {u"\u0645\u062D\u0645\u062F"}}};
  qdtest::WriteArabicModelsRoot(content, root);
  qdtest::WriteFolkModel(root, "latn_ara",
                         qdtest::FolkSpellingModel({{"\u0632", "z"}}, {{"\u0632"}}));
}

// A stand-in in place of the first stage removes the real factory when it
// goes; this puts a factory of the real translator back for the tests that
// follow in the same process.
void RestoreFolkStage() {
  static qd::kyt::internal::LatnToArabArFolkTranslatorFactory* restored = nullptr;
  if (restored == nullptr) {
    restored = new qd::kyt::internal::LatnToArabArFolkTranslatorFactory(); // registers itself
  } else {
    qd::kyt::internal::RegisterFolkPairs(*restored, 160, 2, {2});
  }
}

class LatinChains : public translittest::WithFactory {
 protected:
  std::unique_ptr<qd::kyt::Translator> Chain() {
    return std::make_unique<qd::kyt::internal::TranslatorLatnNativeToLatnEn>(kLatnNative, kLatnWws);
  }
};

TEST_F(LatinChains, BgnToUndBgnDropsDiacriticsAndGivesOneResult) {
  const auto t = Create(kLatnBgn, kLatnUndBgn);
  ASSERT_TRUE(t->GetTargetDomain() == kLatnUndBgn);
  struct Case {
    std::u16string_view name, want;
  } cases[] = {
      {u"Ren\u00E9", u"Rene"},     {u"Rene\u0301", u"Rene"},
      {u"O'Neil", u"O'Neil"},      {u"\u2018Ali", u"`Ali"},
      {u"Ma\u02BCmun", u"Ma`mun"}, {u"Smith", u"Smith"}, // nothing to drop: still one result of 1.0
  };
  for (const Case& c : cases) {
    const std::vector<Result> results = translittest::Translate(*t, U(c.name));
    ASSERT_EQ(results.size(), 1u) << translittest::ToUtf8(U(c.name));
    EXPECT_EQ(results[0].name, U(c.want));
    EXPECT_EQ(results[0].improved, U(c.want));
    EXPECT_EQ(results[0].confidence, 1.0);
    EXPECT_EQ(results[0].improvementConfidence, 0.0);
  }
}

TEST_F(LatinChains, NativeToBgnTranslatesTheFirstArabicSpellingOnly) {
  WriteFolkStageRoot(root_.path());
  StageScript arabic{{{u"Muhammad", 0.6}, {u"Mohammed", 0.3}}, {}};
  StandInFactory arabicStage(kArab, kLatnWws, arabic);
  const auto t = Chain();

  // The first stage's own first result is what the second stage is asked.
  const auto folk = Create(kFolk, kArab);
  const qd_ustring first = Best(*folk, U(u"mohamad"));
  ASSERT_EQ(first, U(u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F"));

  const std::vector<Result> results = translittest::Translate(*t, U(u"mohamad"));
  ASSERT_EQ(arabic.asked, std::vector<qd_ustring>{first});
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].name, U(u"Muhammad"));
  EXPECT_EQ(results[0].confidence, 0.6);
  EXPECT_EQ(results[1].name, U(u"Mohammed"));
  for (const Result& r : results) {
    EXPECT_TRUE(r.improved.empty());
    EXPECT_EQ(r.improvementConfidence, 0.0); // not the second stage's span count
  }

  // A word the first stage does not know comes back as its echo, and that
  // is what the second stage is asked.
  arabic.asked.clear();
  translittest::Translate(*t, U(u"xyz"));
  EXPECT_EQ(arabic.asked, std::vector<qd_ustring>{U(u"Xyz")});
}

TEST_F(LatinChains, AFirstStageWithoutSpellingsGivesTheNameItself) {
  // The real first stage always answers (its echo at least); a stand-in
  // that finds nothing shows the chain's own answer then.
  {
    StageScript folk{{}, {}};
    StageScript arabic{{{u"Ali", 1.0}}, {}};
    StandInFactory folkStage(kFolk, kArab, folk);
    StandInFactory arabicStage(kArab, kLatnWws, arabic);
    const auto t = Chain();
    const std::vector<Result> none = translittest::Translate(*t, U(u"xyz"));
    ASSERT_EQ(folk.asked, std::vector<qd_ustring>{U(u"xyz")});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].name, U(u"xyz"));
    EXPECT_EQ(none[0].confidence, 0.0);
    EXPECT_EQ(none[0].improvementConfidence, 0.0);
    EXPECT_TRUE(arabic.asked.empty());
  }
  RestoreFolkStage();
}

TEST_F(LatinChains, AMissingStageIsReportedAndFailsTranslation) {
  // Both stages registered: through the public factory, on a root that holds
  // the Latin-to-Arabic model but not the Arabic models, the first stage is
  // made (it loads those models when it first looks a word up) and the
  // Arabic name translator cannot start its analyzers. And, for a chain made
  // directly for a scheme no factory serves from Arabic script, a second
  // stage that is not registered.
  struct Case {
    bool registered;
    const char* missing; // the stage the error must name
    const char* cause;   // the start of the stage's own failure
  } cases[] = {{true, "(Arab, ara, native) -> (Latn, eng, bgn)", "Arabic analysis problem with "},
               {false, "(Arab, ara, native) -> (Latn, eng, wws)", "Unsupported domain pair:"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    if (c.registered) {
      qdtest::WriteFolkModel(root_.path(), "latn_ara",
                             qdtest::FolkSpellingModel({{"\u0632", "z"}}, {{"\u0632"}}));
    } else {
      WriteFolkStageRoot(root_.path());
    }
    testing::internal::CaptureStderr();
    const auto t = c.registered ? Create(kLatnNative, kLatnBgn) : Chain();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string reported = std::string("KYT Name Translator creation failed: ") + c.cause;
    EXPECT_EQ(err.rfind(reported, 0), 0u) << err;
    // The analyzers name their file under the root; the registry names the pair.
    const std::string named = c.registered ? root_.path() + "/" : std::string(c.missing);
    EXPECT_NE(err.find(named), std::string::npos) << err;
    EXPECT_LE(err.size(), 256u);
    try {
      translittest::Translate(*t, U(u"ali"));
      ADD_FAILURE() << "no exception";
    } catch (const qd::kyt::TranslatorComputationException& e) {
      const std::string message = e.message;
      EXPECT_NE(message.find(std::string("the stage ") + c.missing), std::string::npos) << message;
      EXPECT_NE(message.find(c.cause), std::string::npos) << message;
    }
  }
}

// A stage whose data file is missing: translating reports the missing file
// as the stage did, with the stage named, for either stage. The first
// stage misses its model because the root lacks it.
TEST_F(LatinChains, AStageWithoutItsDataFileFailsTranslationNamingTheFile) {
  struct Case {
    bool firstMissing;
    const char* stage;
    const char* file;
  } cases[] = {{true, "(Latn, ara, folk) -> (Arab, ara, native)",
                "/vxpnc/data/kyt/ref/latn_ara/qd_latn_ara_model.txt"},
               {false, "(Arab, ara, native) -> (Latn, eng, wws)", "/root/stage_model.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // The first case runs on the empty root; the second writes the first
    // stage's data into it.
    if (!c.firstMissing) WriteFolkStageRoot(root_.path());
    std::unique_ptr<MissingModelFactory> missing;
    if (!c.firstMissing) missing = std::make_unique<MissingModelFactory>(kArab, kLatnWws);
    testing::internal::CaptureStderr();
    const auto t = Chain();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
    try {
      translittest::Translate(*t, U(u"ali"));
      ADD_FAILURE() << "no exception";
    } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
      const std::string message = e.message;
      EXPECT_NE(message.find(c.stage), std::string::npos) << message;
      EXPECT_NE(message.find(c.file), std::string::npos) << message;
    }
  }
}

// Over both real stages: a fixture spelling gives the Arabic name
// translator's romanisations, by the target scheme, of the popular-spelling
// translator's first Arabic result, each with improvement confidence 0.0.
TEST_F(LatinChains, OverTheRealStagesTheSecondRomanisesTheFirstsBestSpelling) {
  WriteFolkStageRoot(root_.path());
  const auto folk = Create(kFolk, kArab);
  const qd_ustring arabic = Best(*folk, U(u"mohamad"));
  ASSERT_FALSE(arabic.empty());
  for (int scheme : {1, 2, 3}) { // the chain's three target schemes
    SCOPED_TRACE(scheme);
    const auto romaniser = Create(kArab, Domain(215, 11, scheme));
    const std::vector<Result> expected = translittest::Translate(*romaniser, arabic);
    const auto chain = Create(kLatnNative, Domain(215, 11, scheme));
    const std::vector<Result> got = translittest::Translate(*chain, U(u"mohamad"));
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].name, expected[k].name);
      EXPECT_EQ(got[k].confidence, expected[k].confidence);
      EXPECT_EQ(got[k].improvementConfidence, 0.0);
    }
  }
}

TEST_F(LatinChains, RegisteredForTheirPairs) {
  std::vector<qd::kyt::TranslationPair> pairs(factory_->GetNumberOfSupportedTranslationPairs());
  factory_->GetSupportedTranslationPairs(static_cast<unsigned>(pairs.size()), pairs.data());
  struct Want {
    QD_Text_Domain source, target;
    std::vector<unsigned> languages;
  } wants[] = {
      {kLatnNative, Domain(215, 11, 3), {2}},
      {kLatnNative, Domain(215, 11, 1), {2}},
      {kLatnNative, Domain(215, 11, 2), {2}},
      {kLatnBgn, kLatnUndBgn, {11, 2, 36, 56, 60, 61, 37, 41, 6, 26}},
  };
  for (const Want& want : wants) {
    int found = 0;
    for (const auto& p : pairs) {
      if (!p.SameDomains(qd::kyt::TranslationPair(want.source, want.target, nullptr, 0))) continue;
      ++found;
      EXPECT_EQ(p.GetLanguagesOfOrigin(), want.languages);
    }
    EXPECT_EQ(found, 1);
  }
}

TEST(LatinCapitalization, FirstLetterOfTextAndOfEachToken) {
  using qd::kyt::internal::capitalizeFirstLatinLetter;
  using qd::kyt::internal::lowercaseFirstLatinLetter;
  struct Case {
    std::u16string_view text, want;
    unsigned short changed;
  } cases[] = {
      {u"\u00E9ric", u"\u00C9ric", 'e'}, // precomposed again after the change
      {u"(abc", u"(abc", 0},
      {u"123 x", u"123 X", 'x'},
      {u"Already", u"Already", 'A'},
      {u"", u"", 0},
      {u"e\u0301", u"\u00C9", 'e'}, // NFC even where the input was decomposed
  };
  for (const Case& c : cases) {
    qd_ustring text = U(c.text);
    EXPECT_EQ(capitalizeFirstLatinLetter(text), c.changed) << translittest::ToUtf8(U(c.text));
    EXPECT_EQ(text, U(c.want));
  }
  qd_ustring text = U(u"\u00C9ric");
  EXPECT_EQ(lowercaseFirstLatinLetter(text), 'E');
  EXPECT_EQ(text, U(u"\u00E9ric"));

  qd_ustring tokens = U(u"  al\thasan ");
  qd::kyt::internal::capitalizeFirstLatinLetterEachToken(tokens);
  EXPECT_EQ(tokens, U(u"Al Hasan"));
}

} // namespace
