// The Chinese translators' factory and object: the 38 pairs in their
// order, which pairs the registry serves, and the decoder tuning by the
// option word.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/registry.h"
#include "name_translators/zh_translator.h"
#include "name_translators/zh_translator_factory.h"
#include "qd_kyt_exceptions.h"
#include "zh_translator_fixtures.h"

namespace {

using qd::kyt::internal::ZHTranslator;
using zhtest::Domain;

// Checks the Chinese translators from the outside in. A typed table of source and target domains
// is compared with the pair list and with the registry, and each row is then opened through the
// fixture's factory. The later tests look at single objects: one translates a name and shows that
// the reverse pair is refused, the other sets option words and reads the tuning back from the two
// decoders. The tables are in a fixed order, and the option rows also share one translator, so a
// row starts from the state the row before it left.
struct PairRow {
  int source[3];
  int target[3];
};

// The table of pairs, in registration order.
const PairRow kPairs[] = {
    {{500, 6, 1999}, {215, 6, 300}},  {{500, 6, 1999}, {215, 11, 300}},
    {{500, 6, 1999}, {215, 6, 301}},  {{500, 6, 1999}, {215, 11, 301}},
    {{500, 6, 1999}, {215, 6, 302}},  {{500, 6, 1999}, {215, 11, 302}},
    {{501, 6, 1999}, {215, 6, 300}},  {{501, 6, 1999}, {215, 11, 300}},
    {{501, 6, 1999}, {215, 6, 301}},  {{501, 6, 1999}, {215, 11, 301}},
    {{501, 6, 1999}, {215, 6, 302}},  {{501, 6, 1999}, {215, 11, 302}},
    {{502, 6, 1999}, {215, 6, 300}},  {{502, 6, 1999}, {215, 11, 300}},
    {{502, 6, 1999}, {215, 6, 301}},  {{502, 6, 1999}, {215, 11, 301}},
    {{502, 6, 1999}, {215, 6, 302}},  {{502, 6, 1999}, {215, 11, 302}},
    {{500, 6, 1999}, {215, 6, 1}},    {{500, 6, 1999}, {215, 11, 1}},
    {{501, 6, 1999}, {215, 6, 1}},    {{501, 6, 1999}, {215, 11, 1}},
    {{502, 6, 1999}, {215, 6, 1}},    {{502, 6, 1999}, {215, 11, 1}},
    {{500, 6, 1999}, {215, 6, 101}},  {{500, 6, 1999}, {215, 11, 101}},
    {{501, 6, 1999}, {215, 6, 101}},  {{501, 6, 1999}, {215, 11, 101}},
    {{502, 6, 1999}, {215, 6, 101}},  {{502, 6, 1999}, {215, 11, 101}},
    {{500, 6, 1999}, {215, 6, 3}},    {{500, 6, 1999}, {215, 11, 3}},
    {{501, 6, 1999}, {215, 6, 3}},    {{501, 6, 1999}, {215, 11, 3}},
    {{502, 6, 1999}, {215, 6, 3}},    {{502, 6, 1999}, {215, 11, 3}},
    {{502, 6, 1999}, {501, 6, 1999}}, {{500, 6, 1999}, {500, 6, 1999}},
};

// The parameter is a reference to an array of exactly three ints, so a domain with a number
// missing from its declared length does not compile.
QD_Text_Domain Of(const int (&d)[3]) { return Domain(d[0], d[1], d[2]); }

class ZhTranslatorObject : public zhtest::ZhRoot {};

TEST_F(ZhTranslatorObject, RegistersTheThirtyEightPairsInOrderAndServesEach) {
  const auto& pairs = qd::kyt::internal::ZHTranslationPairs();
  // Stops the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(pairs.size(), std::size(kPairs));
  const auto registered =
      qd::kyt::internal::Singleton::GetTheSingleton()->GetSupportedTranslationPairs();
  for (size_t i = 0; i < pairs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(pairs[i].GetSourceDomain() == Of(kPairs[i].source));
    EXPECT_TRUE(pairs[i].GetTargetDomain() == Of(kPairs[i].target));
    EXPECT_EQ(pairs[i].GetLanguagesOfOrigin(), (std::vector<unsigned>{6, 11}));
    // Only presence in the registry is required here, not position; the order is checked on the
    // pair list above.
    const auto found = std::find_if(registered.begin(), registered.end(),
                                    [&](const auto& p) { return p.SameDomains(pairs[i]); });
    ASSERT_NE(found, registered.end());
    EXPECT_EQ(found->GetLanguagesOfOrigin(), (std::vector<unsigned>{6, 11}));
    auto translator = Create(Of(kPairs[i].source), Of(kPairs[i].target));
    ASSERT_NE(translator, nullptr);
    EXPECT_NE(dynamic_cast<ZHTranslator*>(translator.get()), nullptr);
    // 391 is 0x187: bit 0x1 is set, while 0x20 and 0x40, which the tuning test varies, are clear.
    EXPECT_EQ(translator->GetOptions(), 391u);
  }
}

TEST_F(ZhTranslatorObject, TraditionalToSimplifiedOnlyOneWay) {
  auto toSimplified = Create(Domain(502, 6, 1999), Domain(501, 6, 1999));
  ASSERT_NE(toSimplified, nullptr);
  // Its results are the name cut into tokens, in simplified characters.
  EXPECT_EQ(zhtest::TranslatedNames(*toSimplified, zhtest::U16("張偉"), 0, 6),
            (std::vector<std::string>{"张 伟"}));
  try {
    // Must throw. If it returns, the next line records the failure, and an exception of another
    // type is not caught here and fails the test too.
    Create(Domain(501, 6, 1999), Domain(502, 6, 1999));
    ADD_FAILURE() << "simplified to traditional is served";
  } catch (const qd::kyt::TranslatorStartupException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Unsupported domain pair:", 0), 0u) << e.what();
  }
}

TEST_F(ZhTranslatorObject, OptionBitsTuneBothDecoders) {
  auto translator = Create(Domain(500, 6, 1999), Domain(215, 11, 300));
  auto* zh = dynamic_cast<ZHTranslator*>(translator.get());
  ASSERT_NE(zh, nullptr);
  struct Row {
    std::vector<unsigned> words; // set in turn
    double threshold;
    size_t limit;
  };
  // The empty first row checks the decoders as built. {0x20, 0} shows that clearing the bit
  // restores the defaults, and 0x60 has values of its own rather than those of either single bit.
  const Row rows[] = {
      {{}, 0.001, 3000},        {{0x20, 0}, 0.001, 3000},   {{0x20}, 0.1, 1000},
      {{0x40}, 0.00001, 10000}, {{0x60}, 0.0000001, 20000}, {{0x60, 0x187}, 0.001, 3000},
  };
  for (const Row& row : rows) {
    for (unsigned word : row.words) EXPECT_TRUE(zh->SetOptions(word));
    for (const auto* decoder : {&zh->GeneralDecoder(), &zh->LocationDecoder()}) {
      EXPECT_EQ(decoder->threshold, row.threshold);
      EXPECT_EQ(decoder->queueLimit, row.limit);
    }
  }
  // Bit 0x1 was read when the decoders were built, from the default word.
  EXPECT_TRUE(zh->DecodersUseGarbageModel());
  // The last row left 0x187, which has bit 0x1 set, so the check above would also pass if the flag
  // followed the current word. Clearing the bit here tells the two apart.
  zh->SetOptions(0);
  EXPECT_TRUE(zh->DecodersUseGarbageModel());
  EXPECT_EQ(zh->GetOptions(), 0u);
}

} // namespace
