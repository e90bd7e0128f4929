// The Korean engine through the registry: the surname split and its field
// types, the foreign-name decision and the model's readings, the Hangul
// target, the BGN dispatch, the options and a decoder failure.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "korean/transliterator_ko.h"
#include "korean_fixtures.h"
#include "qd_kyt_exceptions.h"

namespace {

using translittest::Domain;
using translittest::FromUtf8;
using translittest::ToUtf8;

// In the cases below kPerson, like entity type 0, lets a surname be split off, while kGeoPolitical
// keeps the name whole.
const unsigned kPerson = 0x10000;
const unsigned kGeoPolitical = 0x50000;

// Serves as the source of most translators here and, for the Hangul to Hangul ones, as the target
// too.
const QD_Text_Domain kHangul = Domain(286, 26, 1999);

// One result as plain values, with its annotations.
struct Outcome {
  std::string name;
  double confidence = 0;
  std::string improved;
  double improvement = 0;
  unsigned origin = 0;
  // One type for each pair in fieldOffsets: type i covers the units from fieldOffsets[2i] up to,
  // not including, fieldOffsets[2i + 1] of the name as given.
  std::vector<unsigned> fieldTypes;
  std::vector<size_t> fieldOffsets;
  // Pairs of start and end as well, but counted on the translated name, not on the source.
  std::vector<size_t> unknown;
};

// Runs one translation and copies each result into an Outcome, so that the tests compare plain
// values and have nothing to free. The number of entries is what TranslateName returned, which may
// be less than the capacity.
std::vector<Outcome> Outcomes(const qd::kyt::Translator& translator, const std::string& name,
                              unsigned entityType, unsigned languageOfOrigin,
                              unsigned capacity = 8) {
  // The extra slot keeps data() pointing at a real element when the capacity is 0.
  std::vector<qd::kyt::TranslatorResult*> raw(capacity + 1);
  const qd_ustring text = FromUtf8(name);
  const unsigned n =
      translator.TranslateName(text.c_str(), entityType, languageOfOrigin, capacity, raw.data());
  std::vector<Outcome> out;
  for (unsigned i = 0; i < n; ++i) {
    const qd::kyt::TranslatorResult& r = *raw[i];
    Outcome o;
    o.name = ToUtf8(qd_ustring(r.GetTranslatedName()));
    o.confidence = r.GetOverallConfidence();
    o.improved = ToUtf8(qd_ustring(r.GetImprovedName()));
    o.improvement = r.GetImprovementConfidence();
    // 9999 marks a result without an origin, so a missing one fails the comparison instead of
    // being read through a null pointer. Only the first origin is kept.
    o.origin = r.GetLanguageOfOrigin() != nullptr ? r.GetLanguageOfOrigin()[0] : 9999;
    const size_t offsets = r.GetNumFieldTypeIndices();
    if (offsets > 0) {
      o.fieldOffsets.assign(r.GetFieldTypeIndices(), r.GetFieldTypeIndices() + offsets);
      // The count is of offsets, two to a field, so there are half as many types: four offsets go
      // with two types.
      o.fieldTypes.assign(r.GetFieldTypes(), r.GetFieldTypes() + offsets / 2);
    }
    if (r.GetNumIndices() > 0) {
      o.unknown.assign(r.GetUnknownIndices(), r.GetUnknownIndices() + r.GetNumIndices());
    }
    out.push_back(o);
    delete raw[i];
  }
  return out;
}

class KoreanEngine : public koreantest::WithKoreanData {};

// Each scheme runs with target language 26 and 11 and must give the same text for both, because a
// name that splits as Korean keeps to the scheme. Options 0x200 and 0x400, neither of them part of
// 391, each turn scheme 1 from "Pak Sŏyŏn" to "Bak Seoyeon".
TEST_F(KoreanEngine, SchemesOnASplitPersonName) {
  struct Case {
    int scheme;
    unsigned options;
    const char* latin;
  } cases[] = {
      {1997, 391, "Park Su-yon"}, {3, 391, "Pak So'-yo'n"},        {203, 391, "Pak Sŏyŏn"},
      {1, 391, "Pak Sŏyŏn"},      {1, 391 | 0x200, "Bak Seoyeon"}, {1, 391 | 0x400, "Bak Seoyeon"},
      {101, 391, "Pak Soyon"},    {207, 391, "Bak Seoyeon"},       {200, 391, "Bag Suyun"},
  };
  for (const Case& c : cases) {
    for (int language : {26, 11}) {
      auto translator = Create(kHangul, Domain(215, language, c.scheme));
      ASSERT_NE(translator, nullptr) << c.scheme;
      translator->SetOptions(c.options);
      const std::vector<Outcome> results = Outcomes(*translator, "박서연", kPerson, 0);
      ASSERT_EQ(results.size(), 1u) << c.scheme;
      const Outcome& r = results[0];
      EXPECT_EQ(r.name, c.latin) << c.scheme << " " << language;
      // Type 2 is the surname and type 1 the given name. In 박서연 the surname covers units 0 to 1
      // and the given name 1 to 3, whatever the length of the Latin text.
      EXPECT_EQ(r.fieldTypes, (std::vector<unsigned>{2, 1})) << c.scheme;
      EXPECT_EQ(r.fieldOffsets, (std::vector<size_t>{0, 1, 1, 3})) << c.scheme;
      EXPECT_EQ(r.improved, "박 서연");
      EXPECT_EQ(r.confidence, 1.0);
      EXPECT_EQ(r.improvement, 1.0);
      EXPECT_EQ(r.origin, 26u);
    }
  }
}

TEST_F(KoreanEngine, SplitDecisions) {
  auto moct = Create(kHangul, Domain(215, 26, 207));
  auto hangul = Create(kHangul, kHangul);
  ASSERT_NE(moct, nullptr);
  ASSERT_NE(hangul, nullptr);
  struct Case {
    const char* name;
    unsigned entityType;
    unsigned origin;
    // Chooses the expected confidences below; the texts, types and offsets are spelled out in each
    // case.
    bool split;
    const char* latin;
    std::vector<unsigned> types;
    std::vector<size_t> offsets;
    const char* improved;
  } cases[] = {
      {"박", kPerson, 0, true, "Bak", {2}, {0, 1}, "박"},
      {"박서연", 0, 0, true, "Bak Seoyeon", {2, 1}, {0, 1, 1, 3}, "박 서연"},
      {"남궁민", kPerson, 26, true, "Namgung Min", {2, 1}, {0, 2, 2, 3}, "남궁 민"},
      // The given name keeps its space: two spaces in the improved text,
      // the output tokens still single-spaced, offsets on the text as given.
      {"박 서연", kPerson, 0, true, "Bak Seoyeon", {2, 1}, {0, 1, 1, 4}, "박  서연"},
      {"서연 박", kPerson, 0, true, "Seo Yeon Bak", {2, 1}, {0, 1, 1, 4}, "서 연 박"},
      // Other entity types neither split nor guess.
      {"박서연", kGeoPolitical, 0, false, "Bakseoyeon", {0}, {0, 3}, ""},
      {"존", kGeoPolitical, 0, false, "Jon", {0}, {0, 1}, ""},
  };
  // Every case goes through both translators, and the types must agree, so the split cannot depend
  // on whether the target is Latin or Hangul.
  for (const Case& c : cases) {
    const std::vector<Outcome> latin = Outcomes(*moct, c.name, c.entityType, c.origin);
    ASSERT_EQ(latin.size(), 1u) << c.name;
    EXPECT_EQ(latin[0].name, c.latin) << c.name;
    EXPECT_EQ(latin[0].fieldTypes, c.types) << c.name;
    EXPECT_EQ(latin[0].fieldOffsets, c.offsets) << c.name;
    EXPECT_EQ(latin[0].improved, c.improved) << c.name;
    EXPECT_EQ(latin[0].confidence, 1.0) << c.name;
    EXPECT_EQ(latin[0].improvement, c.split ? 1.0 : 0.0) << c.name;
    EXPECT_EQ(latin[0].origin, 26u) << c.name;

    // The Hangul target gives the (split) name back.
    const std::vector<Outcome> back = Outcomes(*hangul, c.name, c.entityType, c.origin);
    ASSERT_EQ(back.size(), 1u) << c.name;
    // Works out the text the Hangul target should give: the improved text with runs of spaces
    // reduced to one, so "박  서연" becomes "박 서연". A name that was not split has no improved text
    // and is expected back as given.
    std::string single = c.split ? c.improved : c.name;
    for (size_t at; (at = single.find("  ")) != std::string::npos;) single.erase(at, 1);
    EXPECT_EQ(back[0].name, single) << c.name;
    // Giving back an unsplit name unchanged is worth only 0.001; a split raises it to 1.0.
    EXPECT_EQ(back[0].confidence, c.split ? 1.0 : 0.001) << c.name;
    EXPECT_EQ(back[0].fieldTypes, c.types) << c.name;
  }
}

TEST_F(KoreanEngine, WithoutTheSplitOption) {
  for (int targetScript : {215, 286}) {
    auto translator = Create(kHangul, targetScript == 215 ? Domain(215, 26, 207) : kHangul);
    // Clears bit 0x2, which turns 391 into 389 and switches the split off. The person name is then
    // one field of type 0 over units 0 to 3, with no improved text.
    translator->SetOptions(391 & ~0x2u);
    const std::vector<Outcome> r = Outcomes(*translator, "박서연", kPerson, 0);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].name, targetScript == 215 ? "Bakseoyeon" : "박서연");
    EXPECT_EQ(r[0].fieldTypes, std::vector<unsigned>{0});
    EXPECT_EQ(r[0].fieldOffsets, (std::vector<size_t>{0, 3}));
    EXPECT_EQ(r[0].confidence, targetScript == 215 ? 1.0 : 0.001);
    EXPECT_EQ(r[0].improved, "");
    EXPECT_EQ(r[0].improvement, 0.0);
  }
}

// With target language 11 a name taken as foreign goes to the model, which can give several
// readings. Such results carry origin 11 and have neither field types nor an improved text.
TEST_F(KoreanEngine, ForeignNamesToEnglishByTheModel) {
  auto translator = Create(kHangul, Domain(215, 11, 207));
  ASSERT_NE(translator, nullptr);
  // No surname starts it; or two tokens, none a surname. (존 메리박, which the
  // model reads only in part, is romanised by the rules instead:
  // korean_revised_rules_test.cpp.)
  for (const char* name : {"존", "존 메리"}) {
    const std::vector<Outcome> r = Outcomes(*translator, name, kPerson, 0);
    ASSERT_FALSE(r.empty()) << name;
    for (const Outcome& o : r) {
      EXPECT_EQ(o.origin, 11u) << name;
      EXPECT_TRUE(o.fieldTypes.empty()) << name;
      EXPECT_EQ(o.improved, "") << name;
    }
  }
  const std::vector<Outcome> john = Outcomes(*translator, "존", 0, 0);
  ASSERT_GE(john.size(), 2u);
  EXPECT_EQ(john[0].name, "John");
  EXPECT_EQ(john[1].name, "Jon");
  // Readings come best first, which the checks on the first and second entry rely on.
  EXPECT_GT(john[0].confidence, john[1].confidence);
  // A reading from the model is reported as unknown over its whole length, here the four units of
  // "John".
  EXPECT_EQ(john[0].unknown, (std::vector<size_t>{0, 4}));

  const std::vector<Outcome> two = Outcomes(*translator, "존 메리", 0, 0);
  ASSERT_GE(two.size(), 2u);
  EXPECT_EQ(two[0].name, "John Mary");
  EXPECT_EQ(two[1].name, "Jon Mary");
  // One pair for each token, with the space left out: "John" is 0 to 4 and "Mary" 5 to 9.
  EXPECT_EQ(two[0].unknown, (std::vector<size_t>{0, 4, 5, 9}));

  // The caller's maximum bounds the readings; 0 gives none; 16384 the best
  // reading of each token.
  EXPECT_EQ(Outcomes(*translator, "존 메리", 0, 0, 1).size(), 1u);
  EXPECT_TRUE(Outcomes(*translator, "존 메리", 0, 0, 0).empty());
  const std::vector<Outcome> best = Outcomes(*translator, "존 메리", 0, 0, 16384);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].name, "John Mary");

  // A given foreign origin takes the model without looking for a surname.
  const std::vector<Outcome> given = Outcomes(*translator, "존", kPerson, 11);
  ASSERT_FALSE(given.empty());
  EXPECT_EQ(given[0].name, "John");
}

// The same kind of names with target language 26 are romanised by the scheme, so there is exactly
// one result, such as "Jon" where the model gives "John". A foreign origin also stops the split:
// 박서연 with origin 11 stays "Bakseoyeon".
TEST_F(KoreanEngine, ForeignNamesToAKoreanTargetKeepTheScheme) {
  auto translator = Create(kHangul, Domain(215, 26, 207));
  struct Case {
    const char* name;
    unsigned origin;
    const char* latin;
    unsigned resultOrigin;
  } cases[] = {
      {"존", 11, "Jon", 11},
      {"존 메리", 0, "Jon Meri", 11},
      {"박서연", 11, "Bakseoyeon", 11},
      {"존", 2, "Jon", 11},
  };
  for (const Case& c : cases) {
    const std::vector<Outcome> r = Outcomes(*translator, c.name, kPerson, c.origin);
    ASSERT_EQ(r.size(), 1u) << c.name;
    EXPECT_EQ(r[0].name, c.latin) << c.name;
    // The reported origin is 11 for each case, even where the caller passed 2 or left it open with
    // 0.
    EXPECT_EQ(r[0].origin, c.resultOrigin) << c.name;
    EXPECT_EQ(r[0].fieldTypes, std::vector<unsigned>{0}) << c.name;
  }
}

TEST_F(KoreanEngine, OriginDictionaryTokensAreNotUnknown) {
  auto translator = Create(kHangul, Domain(215, 26, 207));
  const std::vector<Outcome> r = Outcomes(*translator, "서울 종로", kGeoPolitical, 26);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].name, "Seoul Jongno");
  // "Seoul" takes units 0 to 5 and the space unit 5, so the one unknown token, "Jongno", runs from
  // 6 to 12.
  EXPECT_EQ(r[0].unknown, (std::vector<size_t>{6, 12})); // 서울 is known
  // McCune-Reischauer's breves: the spans count the composed text.
  auto mcr = Create(kHangul, Domain(215, 26, 203));
  const std::vector<Outcome> m = Outcomes(*mcr, "서연 부산", kGeoPolitical, 26);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].name, "Sŏyŏn Pusan");
  // "Sŏyŏn" is five units when composed but seven with its breves as separate marks, so a span
  // counted before composition would end at 7.
  EXPECT_EQ(m[0].unknown, (std::vector<size_t>{0, 5}));
}

TEST_F(KoreanEngine, LongNamesKeepTheirSpansOnTheComposedText) {
  auto mcr = Create(kHangul, Domain(215, 26, 203));
  std::string name;
  // Half of the 5000 tokens are 서연, so 2500 spans, or 5000 offsets, are expected. An error in
  // moving the offsets would add up along the text and show in the later spans.
  for (int i = 0; i < 5000; ++i) name += i % 2 == 0 ? "서연 " : "부산 ";
  const std::vector<Outcome> r = Outcomes(*mcr, name, kGeoPolitical, 26);
  ASSERT_EQ(r.size(), 1u);
  const qd_ustring out = FromUtf8(r[0].name);
  ASSERT_EQ(r[0].unknown.size(), 5000u); // every 서연; 부산 is known
  for (size_t i = 0; i < r[0].unknown.size(); i += 2) {
    EXPECT_EQ(ToUtf8(out.substr(r[0].unknown[i], r[0].unknown[i + 1] - r[0].unknown[i])), "Sŏyŏn")
        << i;
  }
}

// Random texts of Hangul syllables, jamo, compatibility jamo, Hanja, Latin
// letters, digits, spaces, combining marks, lone surrogates and NUL units
// through every kind of Korean translator: every span and field offset lies
// inside its text, and the only failure is the decoder's refusal.
TEST_F(KoreanEngine, RandomNamesStayInBounds) {
  // Covers seven Latin schemes from Hangul, two other source scripts, Hangul to itself and Latin
  // back to Hangul. The translators live through all rounds, so each one meets many names and
  // option sets in turn.
  std::vector<std::unique_ptr<qd::kyt::Translator>> translators;
  for (int scheme : {1, 3, 101, 200, 203, 207, 1997}) {
    translators.push_back(Create(kHangul, Domain(215, 11, scheme)));
  }
  translators.push_back(Create(Domain(500, 26, 1999), Domain(215, 26, 207)));
  translators.push_back(Create(Domain(287, 26, 1999), kHangul));
  translators.push_back(Create(kHangul, kHangul));
  translators.push_back(Create(Domain(215, 26, 203), kHangul));
  translators.push_back(Create(Domain(215, 11, 1), kHangul));
  // No length is passed with the name, so a drawn NUL unit ends it early, and a leading one makes
  // it empty. The space is listed twice to make names of several tokens more frequent.
  const unsigned short pool[] = {0xAC00, 0xBC15, 0xC11C, 0xC5F0, 0xB0A8, 0xAD81, 0xD7A3, 0x1100,
                                 0x1161, 0x11A8, 0x11C2, 0x3131, 0x3135, 0x6734, 0x745E, 'a',
                                 'K',    '\'',   0x2019, '-',    '1',    ' ',    ' ',    0x0306,
                                 0xD800, 0xDC00, 0,      0x110C, 0x1169, 0x11AB};
  uint64_t state = 12345;
  auto next = [&state](size_t bound) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<size_t>((state >> 33) % bound);
  };
  for (int round = 0; round < 1000; ++round) {
    qd_ustring text;
    const size_t length = 1 + next(12);
    for (size_t i = 0; i < length; ++i) text += pool[next(sizeof pool / sizeof pool[0])];
    const unsigned entityTypes[] = {0, kPerson, kGeoPolitical, kGeoPolitical | 3, 7};
    const unsigned origins[] = {0, 26, 11, 2};
    const unsigned capacities[] = {0, 1, 3, 16384};
    const unsigned entityType = entityTypes[next(5)];
    const unsigned origin = origins[next(4)];
    const unsigned capacity = capacities[next(4)];
    auto& translator = *translators[next(translators.size())];
    // Options stay on a translator between calls, so they are drawn anew each round, from 0 to
    // 0x7FF.
    translator.SetOptions(static_cast<unsigned>(next(0x800)));
    std::vector<qd::kyt::TranslatorResult*> raw(capacity == 16384 ? 64 : capacity + 1);
    unsigned n = 0;
    try {
      n = translator.TranslateName(text.c_str(), entityType, origin,
                                   capacity == 16384 ? 64 : capacity, raw.data());
    } catch (const qd::kyt::TranslatorComputationException&) {
      continue;
    }
    for (unsigned i = 0; i < n; ++i) {
      const size_t size = qd_ustring(raw[i]->GetTranslatedName()).size();
      for (size_t k = 0; k < raw[i]->GetNumIndices(); ++k) {
        EXPECT_LE(raw[i]->GetUnknownIndices()[k], size)
            << round << " " << ToUtf8(text) << " -> " << ToUtf8(raw[i]->GetTranslatedName()) << " "
            << translator.GetSourceDomain().getScript() << "/"
            << translator.GetTargetDomain().getXlitScheme() << " size " << size << " origin "
            << origin << " et " << entityType << " conf " << raw[i]->GetOverallConfidence();
      }
      // Checks that no span ends before it starts; the step of two keeps each start with its own
      // end.
      for (size_t k = 0; k + 1 < raw[i]->GetNumIndices(); k += 2) {
        EXPECT_LE(raw[i]->GetUnknownIndices()[k], raw[i]->GetUnknownIndices()[k + 1]) << round;
      }
      delete raw[i];
    }
  }
}

TEST_F(KoreanEngine, DecoderSettingsByOption) {
  auto translator = Create(kHangul, Domain(215, 11, 207));
  // The decoder's settings can be read only through the concrete class, not through Translator,
  // hence the cast.
  auto* engine = dynamic_cast<qd::kyt::internal::Transliterator_ko*>(translator.get());
  ASSERT_NE(engine, nullptr);
  // These are the values before any SetOptions call, the same as with both option bits clear.
  EXPECT_EQ(engine->decoderThreshold(), 0.0001);
  EXPECT_EQ(engine->decoderQueueLimit(), 3000u);
  struct Case {
    unsigned options;
    double threshold;
    size_t limit;
  } cases[] = {{0x60, 1e-07, 20000}, {0x20, 0.1, 1000}, {0x40, 1e-05, 10000}, {0x0, 0.0001, 3000}};
  // Bits 0x20 and 0x40 pick the pair of settings together, and having both set is a choice of its
  // own, not a sum. The case of 0 comes last, after the others have changed the settings, so it
  // also shows that clearing the bits restores the defaults.
  for (const Case& c : cases) {
    EXPECT_TRUE(translator->SetOptions(c.options));
    EXPECT_EQ(translator->GetOptions(), c.options);
    EXPECT_EQ(engine->decoderThreshold(), c.threshold) << c.options;
    EXPECT_EQ(engine->decoderQueueLimit(), c.limit) << c.options;
  }
}

TEST_F(KoreanEngine, DecoderFailureIsAComputationFailure) {
  auto translator = Create(kHangul, Domain(215, 11, 207));
  // Too long for the garbage model's table: the decoder refuses it.
  std::string jamo;
  // U+110C is a leading consonant with no vowel after it, so nothing composes and the name keeps
  // its full 200000 units.
  for (size_t i = 0; i < 200000; ++i) jamo += "\u110C";
  std::vector<qd::kyt::TranslatorResult*> raw(4, nullptr);
  const qd_ustring text = FromUtf8(jamo);
  EXPECT_THROW(translator->TranslateName(text.c_str(), kPerson, 0, 4, raw.data()),
               qd::kyt::TranslatorComputationException);
  // The slots were null before the call and must still be, so a caller that catches the exception
  // has no results to free.
  for (auto* r : raw) EXPECT_EQ(r, nullptr);
}

} // namespace
