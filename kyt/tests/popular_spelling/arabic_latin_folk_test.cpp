// The popular Latin spellings of Arabic-script names: the Arabic-script
// service's variants, one result each.
#include <vector>

#include <gtest/gtest.h>

#include "arabic/arab_singleton.h"
#include "arabic_voc_root.h"
#include "popular_spelling/arabic_latin_folk.h"
#include "translit/translit_fixtures.h"

namespace {

using translittest::Domain;
using translittest::U;

class ArabicLatinFolk : public translittest::WithFactory {};

TEST_F(ArabicLatinFolk, PopularSpellingsAreTheServicesVariants) {
  const qd::kyt::internal::Transliterator_Arab_to_Latn_folk folk(Domain(160, 37, 1999),
                                                                 Domain(215, 37, 1997));
  const qd_ustring name = U(u"\u0639\u0644\u06CC \u0631\u0636\u0627"); // Ali Reza
  // The public path first offers the name to the Persian vocalisations and
  // model, which here know neither word: the name stays its one candidate.
  qdtest::WriteVocDictionary(root_.path(), "pes", qdtest::kVocalisations,
                             {{u"\u0642\u0642", qdtest::VocValue({u"\u0642\u064E\u0642"})}});
  qdtest::WriteVocModel(root_.path(), "pes", {u"\u0642\u064E\u0642"});
  std::vector<qd_ustring> expected, outputs;
  qd::kyt::internal::ArabSingleton::GetTheSingleton()->GenerateVariants(QD_LANGUAGE_PERSIAN, name,
                                                                        expected);
  std::vector<size_t> spans;
  folk.Transliterate(name, 0, spans, outputs, false);
  EXPECT_GT(outputs.size(), 1u);
  EXPECT_EQ(outputs, expected);
  // Through the public path each spelling is one result.
  EXPECT_EQ(translittest::Translate(folk, name, 64).size(), expected.size());
}

} // namespace
