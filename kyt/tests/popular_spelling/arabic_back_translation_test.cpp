// The candidates against the registry's own Arabic-to-Latin translators:
// every candidate that one of them (every scheme but SATTS, Buckwalter and
// the popular spelling, options 384) writes back as the spelling is marked
// roundTrip (a candidate with a particle: its looked-up part as that part's
// spelling), and the translator ranks those first.
// The Arabic name translator's factory serves those pairs; with no such
// translator the check would hold vacuously, so the test insists on at
// least one.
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

TEST_F(RegisteredBackTranslators, CandidatesTheyWriteBackAreMarkedAndRankFirst) {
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

  // Whether some back-translator writes the form as the spelling (ASCII
  // capitals lowered).
  auto writesBack = [&back](const qd_ustring& form, const qd_ustring& spelling) {
    for (const auto& b : back) {
      qd::kyt::TranslatorResult* r = nullptr;
      if (b->TranslateName(form.c_str(), 0x10000, 2, 1, &r) == 0) continue;
      qd_ustring name(r->GetTranslatedName());
      delete r;
      for (auto& u : name)
        if (u >= 'A' && u <= 'Z') u = static_cast<unsigned short>(u - 'A' + 'a');
      if (name == spelling) return true;
    }
    return false;
  };

  // A candidate made of a particle and a looked-up part carries the mark of
  // that part against the spelling it was looked up under: the rest after a
  // leading particle, the head before a trailing one. The whole token is
  // looked up too; its candidates are judged against the token.
  const qd_ustring abu = Q(u"\u0623\u064E\u0628\u064F\u0648 ");
  const qd_ustring adDin = Q(u" \u0627\u064E\u0644\u062F\u0651\u0650\u064A\u0646");
  struct Case {
    const char* spelling;
    const char* part; // the looked-up part, or null
    bool leading;     // the particle comes first (Abu) or last (AdDin)
  } cases[] = {{"hasan", nullptr, false},  {"hassan", nullptr, false}, {"nur", nullptr, false},
               {"rahman", nullptr, false}, {"shams", nullptr, false},  {"zaid", nullptr, false},
               {"nuruddin", "nur", false}, {"abuhasan", "hasan", true}};
  const auto t = Make(2);
  int marked = 0, composed = 0;
  for (const Case& c : cases) {
    const char* spelling = c.spelling;
    SCOPED_TRACE(spelling);
    const std::string s = spelling;
    const qd_ustring token(s.begin(), s.end());
    qd::kyt::internal::TranslatorLatnFolkToArabArNativeState state;
    t->ComputeOneFuzromajiPossibilitySet(token, state);
    for (const auto& d : state.candidates) {
      if (d.pos == Q(u"Foreign name")) continue;
      qd_ustring form = d.vocalized, lookedUp = token;
      const qd_ustring& particle = c.leading ? abu : adDin;
      if (c.part != nullptr && form.size() > particle.size()) {
        const size_t at = c.leading ? 0 : form.size() - particle.size();
        if (form.compare(at, particle.size(), particle) == 0) {
          form.erase(at, particle.size());
          const std::string part = c.part;
          lookedUp.assign(part.begin(), part.end());
          ++composed;
        }
      }
      EXPECT_EQ(d.roundTrip, writesBack(form, lookedUp)) << latnaratest::Utf8(d.vocalized);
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
  EXPECT_GT(composed, 1); // both particle cases were seen
}

} // namespace
