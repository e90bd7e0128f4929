// The Latin spellings of Arabic-script names: the name matcher's generator
// of the language, or the name itself; made again after a release.
#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "arabic/arab_singleton.h"
#include "framework/base_translator.h"
#include "popular_spelling/arabic_spelling_variants.h"
#include "qd_nm_variant_generator.h"

namespace {

using qd::kyt::internal::ArabicSpellingVariants;
using qd::kyt::internal::ArabSingleton;
using qd::kyt::internal::BaseTranslator;

qd_ustring U(std::u16string_view text) { return qd_ustring(text.begin(), text.end()); }

TEST(ArabicSpellingVariants, LatinVariantsComeFromTheLanguagesGenerator) {
  const qd_ustring name = U(u"\u0639\u0644\u06CC \u0631\u0636\u0627"); // Ali Reza
  // The Persian generator's own spellings, decomposed.
  std::unique_ptr<QDNM::VariantGenerator> generator(
      QDNM::VariantGeneratorFactory::Create(QD_ISO15924_Arab, QD_LANGUAGE_PERSIAN));
  std::vector<qd_ustring> expected;
  qd::kyt::internal::KYTVarProducer producer(expected);
  generator->ProduceVariants(BaseTranslator::compose(name).c_str(), producer);
  ASSERT_GT(expected.size(), 1u);
  for (auto& e : expected) e = BaseTranslator::decomposeKD(e);

  // Through the Arabic-script service's GenerateVariants, and again after
  // the generators were released.
  std::vector<qd_ustring> variants;
  ArabSingleton::GetTheSingleton()->GenerateVariants(QD_LANGUAGE_PERSIAN, name, variants);
  EXPECT_EQ(variants, expected);
  ArabicSpellingVariants::GetTheSingleton()->Finalize();
  variants.clear();
  ArabicSpellingVariants::GetTheSingleton()->GenerateVariants(QD_LANGUAGE_PERSIAN, name, variants);
  EXPECT_EQ(variants, expected);
  // Dari has no generator: the name itself, decomposed.
  variants.clear();
  const qd_ustring composed = U(u"\u0622\u0628"); // alef with madda, beh
  ArabSingleton::GetTheSingleton()->GenerateVariants(QD_LANGUAGE_DARI, composed, variants);
  EXPECT_EQ(variants, std::vector<qd_ustring>{U(u"\u0627\u0653\u0628")});
}

} // namespace
