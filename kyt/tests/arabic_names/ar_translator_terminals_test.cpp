// The terminals the Arabic name translator makes of each token, seen
// through its candidates: a one-token name vocalised within Arabic script
// gives one candidate per terminal (its text, weight and token record), and
// the English road shows the terminals' translations. The root adds to the
// default one a name of four readings (two plain names, a foreign name, a
// title), a name of four foreign readings, a general HMM that decodes
// "بب" as "bb" and a location HMM that decodes it as "vv".
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ar_translator_fixture.h"
#include "arabic_names/dict_result.h"
#include "translit/latin_capitalization.h"

namespace {

using armodelstest::U;
using artranslatortest::ARTranslator;
using artranslatortest::Domain;
using artranslatortest::kArabic;
using artranslatortest::kLocation;
using artranslatortest::kOther;
using artranslatortest::kPerson;
using artranslatortest::Results;
using artranslatortest::S;
using qd::kyt::internal::DictResult;

const std::u16string kKarim = u"\u0643\u0631\u064A\u0645"; // four readings
const std::u16string kJack = u"\u062C\u0627\u0643";        // four foreign readings
const std::u16string kUnknown = u"\u0642\u0642\u0642";     // no reading
const std::u16string kDecoded = u"\u0628\u0628";           // no reading; decoded
const std::u16string kMuhammad = u"\u0645\u062D\u0645\u062F";

// Beh repeated by one cloud; names of one and two clouds.
qdtest::HmmModelDef BehModel(const std::string& prefix, const std::string& symbol) {
  qdtest::HmmModelDef def;
  def.transition_stem = prefix + "trans";
  def.observation_stem = prefix + "obs";
  def.path_stem = prefix + "path";
  def.name_list_stem = prefix + "names";
  def.topologies = {{{0, 1}, {1, 2}}};
  def.clouds = {{symbol, 0, ""}};
  def.observations = {"\u0628"};
  def.transitions[{2, 0, 1}] = 1.0;
  def.transitions[{2, 1, 2}] = 1.0;
  def.emissions[{2, 1, 0x0628}] = 1.0;
  def.paths[{0, 2}] = 1.0;
  def.paths[{2, 2}] = 0.5;
  def.paths[{2, 1}] = 0.5;
  def.names = {{{2}, {}}, {{2, 2}, {}}};
  return def;
}

class ArTranslatorTerminals : public artranslatortest::ArTranslatorTest {
 protected:
  qdtest::ArabicModelsContent Content() const override {
    qdtest::ArabicModelsContent content;
    using qdtest::ArabicReading;
    const uint16_t n = static_cast<uint16_t>(kKarim.size());
    content.personLexicon.Add(
        qdtest::ArabicKind::kStem, kKarim,
        {ArabicReading(21, {{n, 0x0619}}, u"\u0643\u064E\u0631\u0650\u064A\u0645", u"Karim"),
         ArabicReading(21, {{n, 0x0619}}, u"\u0643\u064F\u0631\u064E\u064A\u0652\u0645",
                       u"Kurayim|en@"),
         ArabicReading(21, {{n, 0x0619}}, u"\u0643\u064E\u0631\u0651\u064E\u064A\u0645",
                       u"Karrim^")});
    const uint16_t j = static_cast<uint16_t>(kJack.size());
    std::vector<ArabicReading> jack;
    for (const char16_t* v : {u"\u062C\u064E\u0627\u0643", u"\u062C\u064F\u0627\u0643",
                              u"\u062C\u0650\u0627\u0643", u"\u062C\u0627\u0643\u0652"})
      jack.push_back(ArabicReading(21, {{j, 0x0619}}, v, u"Jack|en@"));
    content.personLexicon.Add(qdtest::ArabicKind::kStem, kJack, jack);
    content.transliterationModel = BehModel("", "b");
    content.locationModel = BehModel("loc_", "v");
    return content;
  }

  std::vector<DictResult> Readings(const std::u16string& token) {
    std::vector<DictResult> results;
    models_->ComputeDictResultsForToken(U(token), results, kPerson);
    return results;
  }

  // Arabic to Arabic with the options (0x1 or 0x4 among them).
  Results Vocalised(const std::u16string& name, unsigned options, unsigned origin = 0,
                    unsigned type = kPerson, unsigned maxResults = 100) {
    const std::unique_ptr<ARTranslator> t = Make(kArabic, kArabic);
    t->SetOptions(options);
    return Work(*t, name, type, origin, maxResults);
  }
};

TEST_F(ArTranslatorTerminals, ReadingsWeighByTheirRankAndAreSkippedByOrigin) {
  const std::vector<DictResult> readings = Readings(kKarim);
  ASSERT_EQ(readings.size(), 4u);
  const double weights[] = {0.975, 0.95, 0.925, 0.9};
  for (unsigned origin : {0u, 2u, 11u, 41u}) {
    SCOPED_TRACE(origin);
    // The readings kept, in order, with the weight of their rank.
    struct Want {
      qd_ustring text;
      double weight;
      qd_ustring pos;
    };
    std::vector<Want> wants;
    for (size_t k = 0; k < readings.size(); ++k) {
      const DictResult& r = readings[k];
      const bool foreign = qd::kyt::internal::SameText(r.pos, qd::kyt::internal::FOREIGN_NAME_POS);
      const bool title = qd::kyt::internal::SameText(r.pos, qd::kyt::internal::TITLE_POS);
      const bool native = !foreign && !title;
      if (foreign && origin == 2) continue;
      if (native && origin != 0 && origin != 2) continue;
      wants.push_back({r.vocalized, weights[k], r.pos});
    }
    const Results results = Vocalised(kKarim, 0x187, origin);
    ASSERT_EQ(results.size(), wants.size());
    for (size_t i = 0; i < wants.size(); ++i) {
      EXPECT_EQ(results[i]->TranslatedName(), wants[i].text) << i;
      EXPECT_DOUBLE_EQ(results[i]->GetOverallConfidence(), wants[i].weight) << i;
      ASSERT_EQ(results[i]->GetNumTokInfo(), 1u);
      EXPECT_EQ(results[i]->GetTokInfo()[0].pos, wants[i].pos) << i;
      EXPECT_EQ(results[i]->GetNumIndices(), 0u); // dictionary readings are known
    }
  }
}

TEST_F(ArTranslatorTerminals, TranslationsOfForeignNamesAndTitlesIntoEnglish) {
  const std::unique_ptr<ARTranslator> t = Make(kArabic, Domain(215, 11, 5));
  t->SetOptions(0x186);
  auto names = [&](unsigned origin) {
    std::vector<std::u16string> out;
    for (const auto& r : Work(*t, kKarim, kPerson, origin)) out.push_back(S(r->TranslatedName()));
    return out;
  };
  auto has = [](const std::vector<std::u16string>& v, const std::u16string& s) {
    for (const auto& x : v)
      if (x == s) return true;
    return false;
  };
  // Any origin but Arabic: the foreign name's gloss and the marked title.
  for (unsigned origin : {0u, 11u}) {
    const std::vector<std::u16string> got = names(origin);
    EXPECT_TRUE(has(got, u"Kurayim")) << origin;
    EXPECT_TRUE(has(got, u"Karrim")) << origin;
  }
  // Arabic origin: no foreign reading, and the title transliterated.
  const std::vector<std::u16string> arabic = names(2);
  EXPECT_FALSE(has(arabic, u"Kurayim"));
  EXPECT_FALSE(has(arabic, u"Karrim"));
  EXPECT_FALSE(arabic.empty());
}

TEST_F(ArTranslatorTerminals, TokensWithoutAKeptReadingFallBack) {
  ASSERT_EQ(Readings(kJack).size(), 4u);
  ASSERT_TRUE(Readings(kUnknown).empty());
  struct Case {
    const char* what;
    std::u16string name;
    unsigned options, origin, type;
    double weight;
  } cases[] = {
      // Without classifying (no 0x80, or a type neither person nor
      // location): one native reading, 1.0, or 0.0 when vocalising.
      {"no 0x80", kUnknown, 0x4, 0, kPerson, 1.0},
      {"no 0x80, vocalising", kUnknown, 0x5, 0, kPerson, 0.0},
      {"other type", kUnknown, 0x84, 0, kOther, 1.0},
      {"other type, vocalising", kUnknown, 0x85, 0, kOther, 0.0},
      {"all readings foreign, Arabic origin, no 0x80", kJack, 0x4, 2, kPerson, 1.0},
      // Classified native (Arabic origin): the last weight computed.
      {"all readings foreign, Arabic origin", kJack, 0x84, 2, kPerson, 0.9},
      {"no reading, Arabic origin", kUnknown, 0x84, 2, kPerson, 1.0},
      {"no reading, Arabic origin, location", kUnknown, 0x84, 2, kLocation, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Results results = Vocalised(c.name, c.options, c.origin, c.type);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_DOUBLE_EQ(results[0]->GetOverallConfidence(), c.weight);
    ASSERT_EQ(results[0]->GetNumTokInfo(), 1u);
    EXPECT_EQ(S(results[0]->GetTokInfo()[0].pos), u"Name");
    // Not from the dictionary: the whole text is unknown.
    ASSERT_EQ(results[0]->GetNumIndices(), 2u);
    EXPECT_EQ(results[0]->GetUnknownIndices()[1], results[0]->TranslatedName().size());
  }
}

TEST_F(ArTranslatorTerminals, ForeignTokensAreDecodedByTheModelOfTheEntityType) {
  // Foreign origin, classifying, into English without vocalising: the
  // token's one terminal carries the capitalised decoding.
  const std::unique_ptr<ARTranslator> t = Make(kArabic, Domain(215, 11, 5));
  t->SetOptions(0x186);
  const struct {
    unsigned type;
    const char16_t* want;
  } models[] = {{kPerson, u"Bb"}, {kLocation, u"Vv"}};
  for (const auto& m : models) {
    const Results results = Work(*t, kDecoded, m.type, 11);
    ASSERT_EQ(results.size(), 1u) << m.type;
    EXPECT_EQ(S(results[0]->TranslatedName()), m.want);
    ASSERT_EQ(results[0]->GetNumTokInfo(), 1u);
    EXPECT_EQ(S(results[0]->GetTokInfo()[0].pos), u"Foreign name");
    // A reading made by the model: all of it unknown.
    ASSERT_EQ(results[0]->GetNumIndices(), 2u);
  }

  // Vocalising: each decoding gives a terminal of 0.5 whose gloss is the
  // capitalised decoding. The decoders run with the garbage model and keep
  // its candidate, so even a token outside the names decodes (to the
  // garbage model's letters) and takes this road too.
  for (const std::u16string& token : {kDecoded, kUnknown}) {
    std::vector<std::pair<qd_ustring, double>> decodings;
    ASSERT_TRUE(t->getForeignTranslation(U(token), decodings, kPerson));
    ASSERT_EQ(decodings.size(), 1u);
    qd_ustring gloss = decodings[0].first;
    qd::kyt::internal::capitalizeFirstLatinLetter(gloss);
    const Results decoded = Vocalised(token, 0x187, 11);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_DOUBLE_EQ(decoded[0]->GetOverallConfidence(), 0.5);
    ASSERT_EQ(decoded[0]->GetNumTokInfo(), 1u);
    EXPECT_EQ(S(decoded[0]->GetTokInfo()[0].pos), u"Foreign name");
    EXPECT_EQ(decoded[0]->GetTokInfo()[0].gloss, gloss);
    if (token == kDecoded) {
      EXPECT_EQ(S(gloss), u"Bb");
    }
  }
}

TEST_F(ArTranslatorTerminals, ADecoderFailureIsAComputationFailureWithItsMessage) {
  // A foreign token too long for the garbage model's table.
  const std::u16string huge(3000000, u'\u0628');
  std::string message;
  try {
    Vocalised(huge, 0x187, 11);
  } catch (const qd::kyt::TranslatorComputationException& e) {
    message = e.message;
  } catch (const qd::kyt::TranslatorException& e) {
    ADD_FAILURE() << "not a computation failure: " << e.message;
  }
  EXPECT_EQ(message, "Token too long for the garbage model: 3000000 units");
}

TEST_F(ArTranslatorTerminals, MoreThanTwentyTokensKeepOneReadingEach) {
  // Tokens count the spaces: ten names each followed by a space are 20,
  // eleven names between ten spaces 21.
  std::u16string twenty, twentyOne = kKarim;
  for (int i = 0; i < 10; ++i) {
    twenty += kKarim + u" ";
    twentyOne += u" " + kKarim;
  }
  for (const auto& name : {twenty, twentyOne}) {
    std::vector<std::unique_ptr<qd::kyt::internal::TokenAndDictResult>> tokens;
    models_->ComputeDictResultsForName(U(name), tokens, kPerson);
    ASSERT_EQ(tokens.size(), name == twenty ? 20u : 21u);
  }
  // Four readings for each of ten names: more sequences than are kept.
  const Results all = Vocalised(twenty, 0x187, 0, kPerson, 5000);
  EXPECT_EQ(all.size(), 2048u);
  // One reading each, the first: one candidate of the first readings.
  const Results first = Vocalised(twentyOne, 0x187, 0, kPerson, 5000);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NEAR(first[0]->GetOverallConfidence(), std::pow(0.975, 11), 1e-12);
}

} // namespace
