// The factory handle over the registry: exact lookup, registration and
// unregistration, listings, the unsupported-pair message.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/framework_fixtures.h"
#include "framework/translator_factory_handle.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator_factory.h"
#include "temp_dir.h"

namespace {

using kyttest::Domain;
using kyttest::ScriptedFactory;
using kyttest::ScriptedTranslator;
using qd::kyt::TranslationPair;

// Persian in Arabic script: the library serves none of its pairs, so the
// scripted factories below neither replace nor, when destroyed, remove a
// library translator (the Arabic name translators serve Arabic itself).
const QD_Text_Domain kArabPes = Domain(160, 61, 1999);
// The messages below print this domain as (Latn, eng, ic), and the scheme listing returns its 3 as
// QD_XLIT_SCHEME_IC.
const QD_Text_Domain kLatnEngIc = Domain(215, 11, 3);

// Members are destroyed in reverse order: the factory handle first, then the environment, then the
// directory that served as its root.
class FactoryHandle : public testing::Test {
 protected:
  // The environment must be open before Create, which throws without one. Each of the two handles
  // holds a reference, so a test starts at a count of 2 and its first translator raises it to 3.
  void SetUp() override {
    env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
    factory_.reset(qd::kyt::TranslatorFactory::Create());
  }
  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> env_;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
};

// A plain TEST, because the fixture would open the environment whose absence is tested. It has its
// own suite name since gtest does not allow TEST and TEST_F to share one.
TEST(FactoryHandleCreate, NeedsAnActiveEnvironment) {
  try {
    std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
    FAIL() << "a factory handle without an environment";
  } catch (const qd::kyt::EnvironmentInitializationException& e) {
    EXPECT_STREQ(e.message,
                 "Call to Environment::Get() with no root directory and no active environment.");
  }
}

// The pair is registered with language 2 but looked up with 11, 2, 11. The scripted translator
// keeps what the factory was handed, so the check shows that the caller's list arrives with its
// order and its duplicate intact.
TEST_F(FactoryHandle, ExactLookupPassesTheCallersLanguages) {
  const unsigned registered[] = {2};
  ScriptedFactory languageFactory({TranslationPair(kArabPes, kLatnEngIc, registered, 1)});
  const unsigned asked[] = {11, 2, 11};
  std::unique_ptr<qd::kyt::Translator> t(
      factory_->CreateTranslator(kArabPes, kLatnEngIc, asked, 3));
  ASSERT_NE(t, nullptr);
  auto* scripted = dynamic_cast<ScriptedTranslator*>(t.get());
  ASSERT_NE(scripted, nullptr);
  EXPECT_EQ(scripted->languages(), (std::vector<unsigned>{11, 2, 11}));
  EXPECT_TRUE(t->GetSourceDomain() == kArabPes);
  EXPECT_TRUE(t->GetTargetDomain() == kLatnEngIc);
  // A translator holds its own environment reference.
  EXPECT_EQ(kyttest::ReferenceCount(), 3);
  // Without languages the translator gets an empty list; the registered language 2 is not filled
  // in.
  std::unique_ptr<qd::kyt::Translator> plain(factory_->CreateTranslator(kArabPes, kLatnEngIc));
  EXPECT_TRUE(dynamic_cast<ScriptedTranslator*>(plain.get())->languages().empty());
}

// Three ways to be unsupported give the same kind of message: a target scheme that is not
// registered, a registered pair whose factory returns null, and codes that have no name. In the
// last, only the scheme's number is printed.
TEST_F(FactoryHandle, UnsupportedPairsNameBothDomains) {
  ScriptedFactory languageFactory({TranslationPair(kArabPes, kLatnEngIc, nullptr, 0)});
  const struct {
    QD_Text_Domain source, target;
    const char* message;
  } cases[] = {
      {kArabPes, Domain(215, 11, 1999),
       "Unsupported domain pair:(Arab, pes, native) -> (Latn, eng, native)"},
      {Domain(160, 61, 1999), Domain(215, 11, 3), // registered, but the factory yields null
       "Unsupported domain pair:(Arab, pes, native) -> (Latn, eng, ic)"},
      {Domain(5, 200, 12345), Domain(-1, -1, -1),
       "Unsupported domain pair:(invalid script, invalid language, invalid scheme(12345)) -> "
       "(invalid script, invalid language, invalid scheme(-1))"},
  };
  languageFactory.returnNull = true;
  for (const auto& c : cases) {
    try {
      std::unique_ptr<qd::kyt::Translator> t(factory_->CreateTranslator(c.source, c.target));
      // Non-fatal, so the remaining cases still run.
      ADD_FAILURE() << c.message;
    } catch (const qd::kyt::TranslatorStartupException& e) {
      EXPECT_STREQ(e.message, c.message);
    }
  }
  // The factory counts a call before it returns null, so 1 means that only the registered pair
  // reached it; the other two were turned away at the lookup.
  EXPECT_EQ(languageFactory.creations, 1);
}

// Registering a pair again hands creation to the newer factory but adds no entry: the total grows
// by one, not two, and the listing keeps the languages given first.
TEST_F(FactoryHandle, SecondRegistrationReplacesOnlyTheFactory) {
  const unsigned first[] = {2}, second[] = {11, 37};
  const size_t before = factory_->GetNumberOfSupportedTranslationPairs();
  ScriptedFactory one({TranslationPair(kArabPes, kLatnEngIc, first, 1)});
  ScriptedFactory two({TranslationPair(kArabPes, kLatnEngIc, second, 2)});
  ASSERT_EQ(factory_->GetNumberOfSupportedTranslationPairs(), before + 1);
  std::unique_ptr<qd::kyt::Translator> t(factory_->CreateTranslator(kArabPes, kLatnEngIc));
  EXPECT_EQ(one.creations, 0);
  EXPECT_EQ(two.creations, 1);
  std::vector<TranslationPair> pairs(before + 1);
  factory_->GetSupportedTranslationPairs(static_cast<unsigned>(pairs.size()), pairs.data());
  bool seen = false;
  for (const auto& pair : pairs) {
    if (pair.GetSourceDomain() == kArabPes && pair.GetTargetDomain() == kLatnEngIc) {
      // Still the first registration's list, not 11 and 37 from the second.
      EXPECT_EQ(pair.GetLanguagesOfOrigin(), std::vector<unsigned>{2});
      seen = true;
    }
  }
  // Without this, a listing that lacked the pair would pass, as the check inside the loop would
  // not run.
  EXPECT_TRUE(seen);
}

// The factory that stays registered shows that destroying the other one removes that factory's
// pairs alone: the total goes from before + 4 to before + 1.
TEST_F(FactoryHandle, UnregisteringAFactoryRemovesAllItsPairs) {
  const size_t before = factory_->GetNumberOfSupportedTranslationPairs();
  ScriptedFactory stays({TranslationPair(Domain(220, 41, 1999), Domain(215, 41, 17), nullptr, 0)});
  {
    ScriptedFactory three({TranslationPair(kArabPes, Domain(215, 11, 0), nullptr, 0),
                           TranslationPair(kArabPes, Domain(215, 11, 1), nullptr, 0),
                           TranslationPair(kArabPes, Domain(215, 2, 4), nullptr, 0)});
    EXPECT_EQ(factory_->GetNumberOfSupportedTranslationPairs(), before + 4);
  }
  EXPECT_EQ(factory_->GetNumberOfSupportedTranslationPairs(), before + 1);
  // A removed pair behaves like one that was not registered, and the lookup does not reach the
  // destroyed factory.
  EXPECT_THROW(factory_->CreateTranslator(kArabPes, Domain(215, 11, 1)),
               qd::kyt::TranslatorStartupException);
}

TEST_F(FactoryHandle, ListingsFollowMapOrderAndRespectTheCapacity) {
  // The library's own scheme pairs are listed too, in the same map order.
  const unsigned library = factory_->GetNumberOfSupportedTranslationPairs();
  std::vector<TranslationPair> expected(library);
  factory_->GetSupportedTranslationPairs(library, expected.data());
  // Registered out of order; the map orders by source, then target.
  ScriptedFactory f({TranslationPair(Domain(220, 41, 1999), Domain(215, 41, 17), nullptr, 0),
                     TranslationPair(kArabPes, Domain(215, 11, 3), nullptr, 0),
                     TranslationPair(kArabPes, Domain(215, 11, 1), nullptr, 0),
                     TranslationPair(kArabPes, Domain(215, 2, 5), nullptr, 0),
                     TranslationPair(Domain(160, 61, 1), Domain(215, 11, 2), nullptr, 0)});
  expected.insert(expected.end(),
                  {TranslationPair(Domain(160, 61, 1), Domain(215, 11, 2), nullptr, 0),
                   TranslationPair(kArabPes, Domain(215, 2, 5), nullptr, 0),
                   TranslationPair(kArabPes, Domain(215, 11, 1), nullptr, 0),
                   TranslationPair(kArabPes, Domain(215, 11, 3), nullptr, 0),
                   TranslationPair(Domain(220, 41, 1999), Domain(215, 41, 17), nullptr, 0)});
  // Sorting merges the five new pairs into the library's own, wherever those fall, so the test
  // does not depend on which pairs the library serves.
  std::sort(expected.begin(), expected.end());
  const unsigned total = library + 5;
  ASSERT_EQ(factory_->GetNumberOfSupportedTranslationPairs(), total);
  // Nothing, a cut-off list, an exact fit, and more room than there are pairs.
  for (unsigned capacity : {0u, 2u, total, total + 3}) {
    // The filler pair marks slots that the call must leave alone. With capacity 2, elements 0 and
    // 1 hold pairs and the rest still hold the filler. The extra three slots keep the largest
    // capacity inside the buffer.
    std::vector<TranslationPair> out(total + 3,
                                     TranslationPair(Domain(1, 1, 1), Domain(1, 1, 1), nullptr, 0));
    factory_->GetSupportedTranslationPairs(capacity, out.data());
    for (unsigned i = 0; i < total + 3; ++i) {
      // The conditional yields a temporary, whose life the const reference extends to the end of
      // the loop body.
      const TranslationPair& want =
          i < std::min(capacity, total)
              ? expected[i]
              : TranslationPair(Domain(1, 1, 1), Domain(1, 1, 1), nullptr, 0);
      EXPECT_TRUE(out[i].SameDomains(want)) << "capacity " << capacity << " element " << i;
    }
  }

  // Target schemes for Arab/pes/native to Latn/eng, whatever scheme the
  // given target carries; source schemes for a target domain.
  for (int givenScheme : {1999, 3, 0}) {
    // Two of the five pairs count, with target schemes 1 and 3. The pair with scheme 5 has another
    // target language, and the one with scheme 2 starts from another source scheme.
    ASSERT_EQ(factory_->GetNumberOfSupportedTargetSchemes(kArabPes, Domain(215, 11, givenScheme)),
              2u);
    // One slot more than there are results, so the last must keep its initial value.
    QD_Xlit_Scheme_enum schemes[3] = {QD_XLIT_SCHEME_NONE, QD_XLIT_SCHEME_NONE,
                                      QD_XLIT_SCHEME_NONE};
    factory_->GetSupportedTargetSchemes(kArabPes, Domain(215, 11, givenScheme), 3, schemes);
    EXPECT_EQ(schemes[0], QD_XLIT_SCHEME_BGN);
    EXPECT_EQ(schemes[1], QD_XLIT_SCHEME_IC);
    EXPECT_EQ(schemes[2], QD_XLIT_SCHEME_NONE);
    // With capacity 1 only the first scheme is written, here into the slot that was left over.
    factory_->GetSupportedTargetSchemes(kArabPes, Domain(215, 11, givenScheme), 1, schemes + 2);
    EXPECT_EQ(schemes[2], QD_XLIT_SCHEME_BGN);
  }
  // The mirror image: the scheme of the given source is ignored, even an unregistered 42, while
  // the target's scheme must match. Only the source with scheme 1 leads to target scheme 2.
  for (int givenScheme : {1999, 42}) {
    ASSERT_EQ(factory_->GetNumberOfSupportedSourceSchemes(Domain(160, 61, givenScheme),
                                                          Domain(215, 11, 2)),
              1u);
    QD_Xlit_Scheme_enum scheme = QD_XLIT_SCHEME_NONE;
    factory_->GetSupportedSourceSchemes(Domain(160, 61, givenScheme), Domain(215, 11, 2), 1,
                                        &scheme);
    EXPECT_EQ(scheme, QD_XLIT_SCHEME_BGN);
  }
  // Here the source scheme does matter: from scheme 1 there is a single target, not the two found
  // from native.
  EXPECT_EQ(factory_->GetNumberOfSupportedTargetSchemes(Domain(160, 61, 1), Domain(215, 11, 0)),
            1u);
  EXPECT_EQ(factory_->GetNumberOfSupportedSourceSchemes(Domain(160, 61, 0), Domain(215, 11, 3)),
            1u);
  // A null array with a capacity above zero is rejected with an exception.
  EXPECT_THROW(factory_->GetSupportedTranslationPairs(1, nullptr),
               qd::kyt::TranslatorComputationException);
}

// Needs no environment, since the text is built from the domain alone.
TEST(DomainText, Parts) {
  EXPECT_EQ(qd::kyt::internal::DomainText(Domain(160, 2, 1999)), "(Arab, ara, native)");
  EXPECT_EQ(qd::kyt::internal::DomainText(Domain(5, 200, 12345)),
            "(invalid script, invalid language, invalid scheme(12345))");
}

} // namespace
