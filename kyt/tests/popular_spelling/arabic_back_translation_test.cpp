// The candidates against the registry's own Arabic-to-Latin translators:
// every candidate that one of them (every scheme but SATTS, Buckwalter and
// the popular spelling, options 384) writes back as the spelling is marked
// roundTrip, and the translator ranks those first.
//
// Disabled until the Arabic name translator's factory registers its pairs
// from (Arab, ara, native) to Latin: with no such translator the check
// would hold vacuously, so the test insists on at least one.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "latin_arabic_folk_fixture.h"
#include "qd_kyt_translator_factory.h"
#include "qd_kyt_translator_result.h"

namespace {

using latnaratest::Domain;
using latnaratest::Q;

using RegisteredBackTranslators = latnaratest::LatinArabicFolk;

TEST_F(RegisteredBackTranslators, DISABLED_CandidatesTheyWriteBackAreMarkedAndRankFirst) {
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  const QD_Text_Domain arabic = Domain(160, 2, 1999), latin = Domain(215, 2, 1997);
  const unsigned count = factory->GetNumberOfSupportedTargetSchemes(arabic, latin);
  std::vector<QD_Xlit_Scheme_enum> schemes(count);
  if (count > 0) factory->GetSupportedTargetSchemes(arabic, latin, count, schemes.data());
  std::vector<std::unique_ptr<qd::kyt::Translator>> back;
  for (QD_Xlit_Scheme_enum s : schemes) {
    if (s == 4 || s == 5 || s == 1997) continue;
    back.emplace_back(factory->CreateTranslator(arabic, Domain(215, 2, s)));
    back.back()->SetOptions(384);
  }
  ASSERT_FALSE(back.empty()) << "no Arabic-to-Latin translator is registered";

  const auto t = Make(2);
  int marked = 0;
  for (const char* spelling : {"hasan", "hassan", "nur", "rahman", "shams", "zaid", "nuruddin"}) {
    SCOPED_TRACE(spelling);
    const std::string s = spelling;
    const qd_ustring token(s.begin(), s.end());
    qd::kyt::internal::TranslatorLatnFolkToArabArNativeState state;
    t->ComputeOneFuzromajiPossibilitySet(token, state);
    for (const auto& d : state.candidates) {
      if (d.pos == Q(u"Foreign name")) continue;
      bool expected = false;
      for (const auto& b : back) {
        qd::kyt::TranslatorResult* r = nullptr;
        if (b->TranslateName(d.vocalized.c_str(), 0x10000, 2, 1, &r) == 0) continue;
        qd_ustring name(r->GetTranslatedName());
        delete r;
        for (auto& u : name)
          if (u >= 'A' && u <= 'Z') u = static_cast<unsigned short>(u - 'A' + 'a');
        if (name == token) expected = true;
      }
      EXPECT_EQ(d.roundTrip, expected) << latnaratest::Utf8(d.vocalized);
      marked += d.roundTrip;
    }
    // In the word's results the marked candidates come first.
    std::vector<std::unique_ptr<qd::kyt::internal::TranslatorResult>> results;
    bool article = false;
    t->TranslateNameToken(token, 0x10000, 0, 16, results, article);
    bool seenUnmarked = false;
    for (const auto& r : results) {
      bool isMarked = false;
      for (const auto& d : state.candidates)
        if (d.vocalized == r->TranslatedName() && d.roundTrip) isMarked = true;
      EXPECT_FALSE(isMarked && seenUnmarked) << latnaratest::Utf8(r->TranslatedName());
      seenUnmarked = seenUnmarked || !isMarked;
    }
  }
  EXPECT_GT(marked, 0);
}

} // namespace
