// The Arabic name translator through the public factory: its 27 pairs, the
// three roads a request takes by pair and option word, the empty name, the
// pair it refuses, and the decoders' search levels.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ar_translator_fixture.h"
#include "arabic_names/ar_translator_factory.h"
#include "qd_kyt_exceptions.h"

namespace {

using armodelstest::U;
using artranslatortest::ARTranslator;
using artranslatortest::Domain;
using artranslatortest::kArabic;
using artranslatortest::kOther;
using artranslatortest::kPerson;
using artranslatortest::Results;
using artranslatortest::S;

// Four bare letters, and the same name with four marks between them: eight UTF-16 units in all.
// Taking the marks out of the second must give the first exactly, because the stripping cases
// compare the two strings.
const std::u16string kMuhammad = u"\u0645\u062D\u0645\u062F";
const std::u16string kMuhammadVocalized = u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F";

// Content() is not overridden here, so the base fixture's lexicon supplies the name. The tests
// below depend on it giving kMuhammad a single reading, with the vocalised form above and the part
// of speech "Name"; a second reading would change both the result count and the 0.9 they expect.
class ArTranslatorRoutes : public artranslatortest::ArTranslatorTest {};

TEST_F(ArTranslatorRoutes, TheTwentySevenPairsInOrderWithTheirLanguages) {
  struct Row {
    int source[3], target[3];
    std::vector<unsigned> languages;
  };
  // The rows are compared with the translator's own list by index, so their order matters,
  // including the unsorted 2, 1, 5, 4 of the second loop. The count is 9 schemes times 2
  // languages, plus 4 times 2, plus the one Arabic pair: 18 + 8 + 1 = 27.
  std::vector<Row> rows;
  for (int scheme : {0, 1, 2, 3, 4, 5, 101, 102, 1997}) {
    rows.push_back({{160, 2, 1999}, {215, 2, scheme}, {2, 11}});
    rows.push_back({{160, 2, 1999}, {215, 11, scheme}, {2, 11}});
  }
  for (int scheme : {2, 1, 5, 4}) {
    rows.push_back({{215, 2, scheme}, {160, 2, 1999}, {2}});
    rows.push_back({{215, 11, scheme}, {160, 2, 1999}, {2}});
  }
  rows.push_back({{160, 2, 1999}, {160, 2, 1999}, {2, 11}});
  ASSERT_EQ(rows.size(), 27u);

  const auto& pairs = qd::kyt::internal::ARTranslationPairs();
  ASSERT_EQ(pairs.size(), rows.size());
  // The buffer is sized from the registry's count before it is filled. The registry may list pairs
  // of other translators too, so each row is searched for instead of being expected at a fixed
  // position.
  std::vector<qd::kyt::TranslationPair> listed(factory_->GetNumberOfSupportedTranslationPairs());
  factory_->GetSupportedTranslationPairs(static_cast<unsigned>(listed.size()), listed.data());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("pair " + std::to_string(i + 1));
    const Row& r = rows[i];
    const QD_Text_Domain source = Domain(r.source[0], r.source[1], r.source[2]);
    const QD_Text_Domain target = Domain(r.target[0], r.target[1], r.target[2]);
    EXPECT_TRUE(pairs[i].GetSourceDomain() == source);
    EXPECT_TRUE(pairs[i].GetTargetDomain() == target);
    EXPECT_EQ(pairs[i].GetLanguagesOfOrigin(), r.languages);
    // The registry lists it once, with its languages, and hands out this
    // translator for it.
    int found = 0;
    // The loop does not stop at the first match: counting on makes a pair registered twice fail
    // the check for one, just as a missing pair does.
    for (const auto& pair : listed) {
      if (!pair.SameDomains(pairs[i])) continue;
      ++found;
      EXPECT_EQ(pair.GetLanguagesOfOrigin(), r.languages);
    }
    EXPECT_EQ(found, 1);
    const std::unique_ptr<ARTranslator> t = Make(source, target);
    ASSERT_NE(t, nullptr);
    // A translator starts with this option word, so a test that never calls SetOptions runs with
    // 0x187.
    EXPECT_EQ(t->GetOptions(), 0x187u);
    EXPECT_EQ(t->GetMinimumConfidence(), 0.0);
    EXPECT_EQ(t->GetGmThreshold(), 0.0);
  }
}

TEST_F(ArTranslatorRoutes, ArabicToArabicEchoesStripsOrVocalisesByOptions) {
  const std::unique_ptr<ARTranslator> t = Make(kArabic, kArabic);
  ASSERT_NE(t, nullptr);
  const std::u16string marked = kMuhammadVocalized;
  // None of these option words has 0x1 or 0x4, the bits that bring Arabic to Arabic onto the
  // dictionary road elsewhere in these tests. The last row shows that 0x80 beside 0x8 does not
  // lead there either.
  struct Case {
    unsigned options;
    std::u16string name, want;
  } echoes[] = {
      {0x0, marked, marked},    // as given, marks and all
      {0x0, u"abc", u"abc"},    // the echo reads nothing
      {0x8, marked, kMuhammad}, // without its vowel marks
      {0x8 | 0x80, marked, kMuhammad},
  };
  for (const Case& c : echoes) {
    // The trace prints the word in decimal, so 0x8 | 0x80 appears as 136 in a failure message.
    SCOPED_TRACE(c.options);
    t->SetOptions(c.options);
    const Results results = Work(*t, c.name);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(S(results[0]->TranslatedName()), c.want);
    EXPECT_EQ(results[0]->GetOverallConfidence(), 1.0);
    EXPECT_TRUE(results[0]->ImprovedName().empty());
    EXPECT_EQ(results[0]->GetImprovementConfidence(), 0.0);
    EXPECT_EQ(results[0]->GetNumIndices(), 0u);
  }

  // Option 0x8 strips only for the native scheme: Buckwalter to itself
  // echoes the marks.
  const qd::kyt::TranslationPair buckwalter(Domain(160, 2, 5), Domain(160, 2, 5), nullptr, 0);
  // Built directly on the pair, since the 27 registered pairs have none with Buckwalter, scheme 5,
  // on both sides.
  ARTranslator same(buckwalter);
  same.SetOptions(0x8);
  const Results kept = Work(same, marked);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(S(kept[0]->TranslatedName()), marked);

  // The default options vocalise by the dictionary: the reading of the
  // person lexicon, weight 0.9 as the only reading, its improved text kept.
  t->SetOptions(0x187);
  const Results vocalised = Work(*t, kMuhammad);
  ASSERT_EQ(vocalised.size(), 1u);
  EXPECT_EQ(S(vocalised[0]->TranslatedName()), kMuhammadVocalized);
  EXPECT_EQ(S(vocalised[0]->ImprovedName()), kMuhammadVocalized);
  EXPECT_DOUBLE_EQ(vocalised[0]->GetOverallConfidence(), 0.9);
  ASSERT_EQ(vocalised[0]->GetNumTokInfo(), 1u);
  EXPECT_EQ(S(vocalised[0]->GetTokInfo()[0].pos), u"Name");
  // Stripping first, then vocalising the bare letters: the same reading.
  t->SetOptions(0x187 | 0x8);
  const Results stripped = Work(*t, kMuhammadVocalized);
  ASSERT_EQ(stripped.size(), 1u);
  EXPECT_EQ(S(stripped[0]->TranslatedName()), kMuhammadVocalized);
}

TEST_F(ArTranslatorRoutes, LatinToArabicTransliteratesWithTheCallersOrigin) {
  // The rows above give these pairs only language 2 as an origin, yet 0, 11 and 41 must come back
  // unchanged as well: the caller's number is reported, not checked against the pair. Option words
  // 0x0 and 0x187 must make no difference on this road.
  for (unsigned language : {2u, 11u}) {
    const std::unique_ptr<ARTranslator> t = Make(Domain(215, language, 5), kArabic);
    ASSERT_NE(t, nullptr);
    for (unsigned options : {0x0u, 0x187u}) {
      t->SetOptions(options);
      for (unsigned origin : {0u, 2u, 11u, 41u}) {
        const Results results = Work(*t, u"mHmd", kPerson, origin);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(S(results[0]->TranslatedName()), kMuhammad);
        EXPECT_EQ(results[0]->GetOverallConfidence(), 1.0);
        // Spans are stored as start and end pairs, so two indices mean one span. Here it runs from
        // 0 to 4, the length of the Arabic output. Origin 0 still gets its span and is not left
        // out.
        ASSERT_EQ(results[0]->GetNumLangOfOriginIndices(), 2u);
        EXPECT_EQ(results[0]->GetLanguageOfOrigin()[0], origin);
        EXPECT_EQ(results[0]->GetLanguageOfOriginIndices()[0], 0u);
        EXPECT_EQ(results[0]->GetLanguageOfOriginIndices()[1], kMuhammad.size());
        EXPECT_EQ(results[0]->GetNumTokInfo(), 0u);
      }
    }
  }
}

TEST_F(ArTranslatorRoutes, ArabicToLatinTakesTheDictionaryUnlessArabicTargetWithoutVocalising) {
  // Target language 2 without 0x1: the scheme engine, one result of 1.0
  // and no token records.
  const std::unique_ptr<ARTranslator> arabicTarget = Make(kArabic, Domain(215, 2, 5));
  ASSERT_NE(arabicTarget, nullptr);
  // 0x186 is 0x187 without its lowest bit, so this request and the first case below differ in 0x1
  // alone, and that bit decides the road.
  arabicTarget->SetOptions(0x186);
  const Results plain = Work(*arabicTarget, kMuhammad);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(S(plain[0]->TranslatedName()), u"mHmd");
  EXPECT_EQ(plain[0]->GetOverallConfidence(), 1.0);
  EXPECT_EQ(plain[0]->GetNumTokInfo(), 0u);

  // With 0x1, and always for target language 11: the dictionary, whose
  // reading carries its token record; 0x1 keeps the vocalised text.
  const std::unique_ptr<ARTranslator> english = Make(kArabic, Domain(215, 11, 5));
  ASSERT_NE(english, nullptr);
  // The pointers are borrowed from the two unique_ptrs above, which outlive the loop. The
  // Arabic-target translator still holds 0x186 from the check before, so each case sets its
  // options again before working.
  struct Case {
    ARTranslator* translator;
    unsigned options;
  } cases[] = {{arabicTarget.get(), 0x187}, {english.get(), 0x186}, {english.get(), 0x187}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    c.translator->SetOptions(c.options);
    const Results results = Work(*c.translator, kMuhammad);
    ASSERT_FALSE(results.empty());
    ASSERT_EQ(results[0]->GetNumTokInfo(), 1u);
    EXPECT_EQ(S(results[0]->GetTokInfo()[0].pos), u"Name");
    EXPECT_DOUBLE_EQ(results[0]->GetOverallConfidence(), 0.9);
    if ((c.options & 0x1) != 0) {
      EXPECT_EQ(S(results[0]->ImprovedName()), kMuhammadVocalized);
    } else {
      EXPECT_TRUE(results[0]->ImprovedName().empty());
      EXPECT_EQ(results[0]->GetImprovementConfidence(), 0.0);
    }
  }
}

TEST_F(ArTranslatorRoutes, AnEmptyNameGivesOneUnknownEmptyResultOnTheDictionaryRoad) {
  // The Arabic pair appears with 0x4 and not 0x0, because at 0x0 it would only echo the name, and
  // an echo reports no unknown span. The Latin pair with target language 11 reaches the dictionary
  // even at 0x0.
  const struct {
    QD_Text_Domain target;
    unsigned options;
  } cases[] = {
      {Domain(215, 11, 1), 0x187}, {Domain(215, 11, 5), 0x0}, {kArabic, 0x187}, {kArabic, 0x4}};
  for (const auto& c : cases) {
    const std::unique_ptr<ARTranslator> t = Make(kArabic, c.target);
    ASSERT_NE(t, nullptr);
    t->SetOptions(c.options);
    for (unsigned type : {kPerson, kOther}) {
      const Results results = Work(*t, u"", type);
      ASSERT_EQ(results.size(), 1u);
      EXPECT_TRUE(results[0]->TranslatedName().empty());
      EXPECT_TRUE(results[0]->ImprovedName().empty());
      EXPECT_EQ(results[0]->GetOverallConfidence(), 0.0);
      EXPECT_EQ(results[0]->GetImprovementConfidence(), 0.0);
      // The one unknown span is the empty one from 0 to 0. It keeps the indices in pairs, so code
      // that walks them two at a time needs no special case for an empty name.
      ASSERT_EQ(results[0]->GetNumIndices(), 2u);
      EXPECT_EQ(results[0]->GetUnknownIndices()[0], 0u);
      EXPECT_EQ(results[0]->GetUnknownIndices()[1], 0u);
      EXPECT_EQ(results[0]->GetNumTokInfo(), 0u);
      EXPECT_EQ(results[0]->GetNumLangOfOriginIndices(), 0u);
    }
  }
  // And through the public entry.
  const std::unique_ptr<ARTranslator> t = Make(kArabic, Domain(215, 11, 1));
  // The public entry fills an array of raw pointers and returns how many it set; the caller owns
  // those results, hence the unique_ptr around out[0]. The name is just its terminating zero, and
  // the options are those the translator was made with.
  qd::kyt::TranslatorResult* out[4] = {};
  const unsigned short empty[] = {0};
  ASSERT_EQ(t->TranslateName(empty, kPerson, 0, 4, out), 1u);
  const std::unique_ptr<qd::kyt::TranslatorResult> result(out[0]);
  EXPECT_EQ(result->GetTranslatedName()[0], 0);
  EXPECT_EQ(result->GetOverallConfidence(), 0.0);
}

TEST_F(ArTranslatorRoutes, OneScriptOnBothSidesWithAnEnglishTargetIsABadPair) {
  // No registered pair has this form; made for it as the factory makes
  // every translator.
  for (const QD_Text_Domain& target : {Domain(160, 11, 1999), Domain(160, 11, 5)}) {
    // One target shares the source's scheme and the other does not; both must be refused. Trying
    // 0x0 as well as 0x187 shows that the refusal depends on the pair and not on the option word.
    const qd::kyt::TranslationPair pair(kArabic, target, nullptr, 0);
    ARTranslator t(pair);
    for (unsigned options : {0x0u, 0x187u}) {
      t.SetOptions(options);
      // C++ takes the first handler that matches, so the computation exception must stay ahead of
      // the general one; behind a handler for its base class it would never be reached. The
      // message is compared by its characters, not by pointer.
      try {
        Work(t, kMuhammad);
        ADD_FAILURE() << "no exception";
      } catch (const qd::kyt::TranslatorComputationException&) {
        ADD_FAILURE() << "a computation failure";
      } catch (const qd::kyt::TranslatorException& e) {
        EXPECT_STREQ(e.message, "Bad domain pair");
      }
    }
  }
  // Registered pairs in one script are not English.
  EXPECT_THROW(factory_->CreateTranslator(kArabic, Domain(160, 11, 1999)),
               qd::kyt::TranslatorStartupException);
}

TEST_F(ArTranslatorRoutes, SetOptionsTunesBothDecodersByTheSearchLevel) {
  const std::unique_ptr<ARTranslator> t = Make(kArabic, Domain(215, 11, 1));
  ASSERT_NE(t, nullptr);
  // As made: level 0.
  EXPECT_EQ(t->TransliterationDecoder().threshold, 0.0001);
  // One field is read from each decoder before any call to SetOptions, which shows that
  // construction already tunes both.
  EXPECT_EQ(t->LocationDecoder().queueLimit, 3000u);
  // Bits 0x20 and 0x40 together select one of four levels, and the other bits do not matter: 0x187
  // and 0x0 give the same values. A lower threshold goes with a longer queue. One translator runs
  // through all rows, and 0x0 after 0x60 must bring back 0.0001 and 3000, so each call replaces
  // the earlier level instead of adding to it.
  const struct {
    unsigned options;
    double threshold;
    size_t limit;
  } levels[] = {{0x187, 0.0001, 3000},    {0x187 | 0x20, 0.1, 1000}, {0x187 | 0x40, 0.00001, 10000},
                {0x60, 0.0000001, 20000}, {0x0, 0.0001, 3000},       {0x20, 0.1, 1000}};
  for (const auto& level : levels) {
    SCOPED_TRACE(level.options);
    EXPECT_TRUE(t->SetOptions(level.options));
    EXPECT_EQ(t->GetOptions(), level.options);
    for (const auto* decoder : {&t->TransliterationDecoder(), &t->LocationDecoder()}) {
      // The doubles are compared exactly, which holds while the decoder is given the same
      // constants. A threshold worked out by arithmetic could differ in its last bit and fail
      // here.
      EXPECT_EQ(decoder->threshold, level.threshold);
      EXPECT_EQ(decoder->queueLimit, level.limit);
    }
  }
}

} // namespace
