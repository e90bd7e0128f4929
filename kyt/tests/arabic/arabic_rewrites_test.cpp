// The rewrites behind the numbered schemes: MultiReplace, the lam-alef mark
// order, the deity and construct-state preprocessors, and the IC pipeline
// with its particle joining.
#include <string>

#include <gtest/gtest.h>

#include "arabic/multi_replace.h"
#include "arabic/source_rewrites.h"
#include "arabic/usg1_pipeline.h"
#include "arabic_schemes_util.h"
#include "letter_engine_util.h"

namespace {

using arabic_test::Transliterated;
using arabic_test::Utf8;
using qd::kyt::internal::ARTranslateTble;
using QD_UTIL::GenCStringU16;

GenCStringU16 G(const std::u16string& s) {
  return GenCStringU16(arabic_test::Units(s), arabic_test::Units(s) + s.size());
}
std::u16string S(const GenCStringU16& g) {
  return std::u16string(reinterpret_cast<const char16_t*>(g.data()), g.size());
}

ARTranslateTble Entry(std::u16string_view pattern, std::u16string_view with) {
  ARTranslateTble t{};
  pattern.copy(t.units, 9);
  with.copy(t.units + 10, 9);
  return t;
}

TEST(MultiReplace, OrdinaryAndWordFinalPatterns) {
  struct Case {
    std::u16string text;
    ARTranslateTble entry;
    std::u16string expected;
  } cases[] = {
      // Ordinary: every occurrence, resuming after the replacement.
      {u"aaaa", Entry(u"aa", u"a"), u"aa"},
      {u"a_b_c", Entry(u"_", u""), u"abc"},
      {u"xa", Entry(u"a", u"aa"), u"xaa"},
      // Word-final, replacement without a blank: joined to the next word.
      {u"Ibn Sina", Entry(u"Ibn ", u"Ibn-"), u"Ibn-Sina"},
      {u"Ibn", Entry(u"Ibn ", u"Ibn-"), u"Ibn-"},
      // ... but not inside a longer word.
      {u"Ibnu Sina", Entry(u"Ibn ", u"Ibn-"), u"Ibnu Sina"},
      {u"Ibn\nSina", Entry(u"Ibn ", u"Ibn-"), u"Ibn-\nSina"},
      // Word-final, replacement with a blank: the following unit stays.
      {u"aliyy ben", Entry(u"iyy ", u"i "), u"ali ben"},
      {u"Amrw x Amrw", Entry(u"Amrw ", u"Amr "), u"Amr x Amr"},
  };
  for (auto& c : cases) {
    GenCStringU16 text = G(c.text);
    qd::kyt::internal::MultiReplace(text, &c.entry, 1);
    EXPECT_EQ(Utf8(S(text)), Utf8(c.expected)) << Utf8(c.text);
  }
  GenCStringU16 text = G(u"abc");
  qd::kyt::internal::MultiReplace(text, &cases[0].entry, 0);
  EXPECT_EQ(Utf8(S(text)), "abc");
}

TEST(UnDoLFK, ReordersTheMarksAfterLam) {
  // lam, alef, fatha, shadda, damma, kasra, sukun, alef-hamza-above (AHA),
  // alef-hamza-below (AHB), fathatan.
  struct Case {
    std::u16string in, out;
    bool changed;
  } cases[] = {
      {u"\u0644\u0627\u0651\u064E", u"\u0644\u0651\u064E\u0627", true}, // lam alef shadda fatha
      {u"\u0644\u0627\u064F", u"\u0644\u064F\u0627", true},             // lam alef damma
      {u"\u0644\u0623\u0650\u064E", u"\u0644\u0650\u0623\u064E", true}, // AHA kasra fatha
      {u"\u0644\u0623\u064E\u0650", u"\u0644\u0650\u0623\u064E", true}, // AHA fatha kasra
      {u"\u0644\u0623\u0650", u"\u0644\u0652\u0623\u0650", true},       // AHA kasra, no vowel
      {u"\u0644\u0623\u064E\u0628", u"\u0644\u0652\u0623\u064E\u0628", true}, // AHA fatha
      {u"\u0644\u0623\u0651", u"\u0644\u0623\u0651", false},                  // AHA shadda
      {u"\u0644\u0625\u0650", u"\u0644\u0652\u0625\u0650", true},             // AHB kasra
      {u"\u0644\u0625", u"\u0644\u0625", false},
      {u"\u0643\u0627\u064B", u"\u0643\u064B\u0627", true}, // fathatan before alef
      {u"\u0643\u062A\u0628", u"\u0643\u062A\u0628", false},
  };
  for (const auto& c : cases) {
    GenCStringU16 text = G(c.in);
    EXPECT_EQ(qd::kyt::internal::UnDoLFK(text, 0, -1), c.changed) << Utf8(c.in);
    EXPECT_EQ(S(text), c.out) << Utf8(c.in);
  }
  // The range bounds the rewrite.
  GenCStringU16 text = G(u"\u0644\u0627\u064F \u0644\u0627\u064F");
  qd::kyt::internal::UnDoLFK(text, 3, -1);
  EXPECT_EQ(S(text), u"\u0644\u0627\u064F \u0644\u064F\u0627");
}

TEST(DeityPreprocessor, JoinsOrVocalises) {
  using qd::kyt::internal::ArtransDeityPreprocessor;
  const std::u16string abd_allah = u"\u0639\u0628\u062F \u0627\u0644\u0644\u0647";
  struct Case {
    std::u16string text;
    bool join;
    char16_t vowel;
    std::u16string expected;
  } cases[] = {
      // Joined: fatha (BGN: damma) before the doubled lam, one word.
      {abd_allah, true, 0x064E, u"\u0639\u0628\u062F\u064E\u0644\u0651\u064E\u0627\u0647"},
      {abd_allah, true, 0x064F, u"\u0639\u0628\u062F\u064F\u0644\u0651\u064E\u0627\u0647"},
      // Not joined: two words, the second fully vocalised.
      {abd_allah, false, 0x064E, u"\u0639\u0628\u062F \u0627\u064E\u0644\u0651\u064E\u0627\u0647"},
      // At the text start there is nothing to join to.
      {u"\u0627\u0644\u0644\u0647", true, 0x064E, u"\u0627\u064E\u0644\u0651\u064E\u0627\u0647"},
      // A line break stops the look-back.
      {u"\u0639\u0628\u062F\n\u0627\u0644\u0644\u0647", true, 0x064E,
       u"\u0639\u0628\u062F\n\u0627\u064E\u0644\u0651\u064E\u0627\u0647"},
      // Teh marbuta becomes teh; alef maksura becomes alef (no vowel after
      // it); yeh gets a shadda.
      {u"\u0646\u0639\u0645\u0629 \u0627\u0644\u0644\u0647", true, 0x064E,
       u"\u0646\u0639\u0645\u062A\u064E\u0644\u0651\u064E\u0627\u0647"},
      {u"\u0647\u062F\u0649 \u0627\u0644\u0644\u0647", true, 0x064E,
       u"\u0647\u062F\u0627\u0644\u0651\u064E\u0627\u0647"},
      {u"\u0639\u0628\u064A\u062F \u0627\u0644\u0644\u0647", true, 0x064E,
       u"\u0639\u0628\u064A\u062F\u064E\u0644\u0651\u064E\u0627\u0647"},
      {u"\u0641\u064A \u0627\u0644\u0644\u0647", true, 0x064E,
       u"\u0641\u064A\u0651\u064E\u0644\u0651\u064E\u0627\u0647"},
      // Two occurrences.
      {u"\u0627\u0644\u0644\u0647 \u0627\u0644\u0644\u0647", false, 0x064E,
       u"\u0627\u064E\u0644\u0651\u064E\u0627\u0647 \u0627\u064E\u0644\u0651\u064E\u0627\u0647"},
  };
  for (const auto& c : cases) {
    ArtransDeityPreprocessor deity(arabic_test::Units(c.text), c.text.size(), c.join, c.vowel);
    deity.ProcessAll();
    EXPECT_EQ(Utf8(S(deity.Text())), Utf8(c.expected)) << Utf8(c.text);
  }
  // Abd Allah through the schemes: joining follows the name-style bit.
  EXPECT_EQ(Transliterated(ARTRANS_SCHEME_FBIS, abd_allah), "bd allah");
  arabic_test::SchemeOptions style(ARTRANS_SCHEME_BGN, 0x04000000);
  EXPECT_EQ(Transliterated(ARTRANS_SCHEME_BGN, abd_allah), "`Bdullāh");
}

TEST(MarbutaPreprocessor, ConstructStateReadsAsT) {
  using qd::kyt::internal::MarbutaConstructPreprocessor;
  const std::u16string nimat = u"\u0646\u0639\u0645\u0629";
  struct Case {
    std::u16string text;
    bool converted;
  } cases[] = {
      {nimat + u" \u0627\u0644\u062F\u064A\u0646", true},              // al-din
      {nimat + u"  \u0671\u0644\u062F\u0651\u0650\u064A\u0646", true}, // wasla, shadda
      {nimat + u" \u0627\u0644\u0625\u0633\u0644\u0627\u0645", true},  // al-islam
      {nimat + u" \u0645\u062D\u0645\u062F", false},                   // another word
      {nimat, false},
      {nimat + u"\u064F", true},  // a case vowel
      {nimat + u"\u064C", false}, // tanwin is not one
      // A word that is itself al-din... does not convert before al-din.
      {u"\u0627\u0644\u062F\u064A\u0646\u0629 \u0627\u0644\u062F\u064A\u0646", false},
  };
  for (const auto& c : cases) {
    size_t position = 99;
    EXPECT_EQ(MarbutaConstructPreprocessor::FindConvertibleMarbuta(arabic_test::Units(c.text),
                                                                   c.text.size(), 0, &position),
              c.converted)
        << Utf8(c.text);
    if (c.converted) {
      EXPECT_EQ(c.text[position], u'\u0629');
    }
  }
  EXPECT_EQ(Transliterated(ARTRANS_SCHEME_FBIS, nimat + u" \u0627\u0644\u062F\u064A\u0646"),
            "n`mt al-dyn");
  EXPECT_EQ(Transliterated(ARTRANS_SCHEME_FBIS, nimat + u" \u0645\u062D\u0645\u062F"), "n`mh mhmd");
}

TEST(ICScheme, PipelineJoinsParticlesAndDropsAmrsWaw) {
  struct Case {
    std::u16string text;
    const char* ic;
  } cases[] = {
      // Ibn and Abd joined to the next name.
      {u"\u0627\u0650\u0628\u0652\u0646 \u0633\u0650\u064A\u0646\u064E\u0627", "Ibn-Sina"},
      {u"\u0639\u064E\u0628\u0652\u062F "
       u"\u0627\u0644\u0631\u064E\u0651\u062D\u0652\u0645\u064E\u0646",
       "'Abd-al-Rahman"},
      {u"\u0623\u064E\u0628\u064F\u0648 \u0628\u064E\u0643\u0652\u0631", "Abu-Bakr"},
      // Amr without its final w.
      {u"\u0639\u064E\u0645\u0652\u0631\u0648", "'Amr"},
      // A final particle keeps no hyphen.
      {u"\u0623\u064E\u0628\u064F\u0648", "Abu"},
      // The deity name is always joined.
      {u"\u0639\u064E\u0628\u0652\u062F\u064F \u0627\u0644\u0644\u0647\u0650", "'Abdallah"},
      // Runs of Arabic with Latin between them; whitespace after a run stays.
      {u"x \u0623\u064E\u0628\u064F\u0648  , y", "x Abu  , y"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Transliterated(ARTRANS_SCHEME_IC, c.text), c.ic) << Utf8(c.text);
  }
}

TEST(ICScheme, Capitalisation) {
  struct Case {
    std::u16string in;
    const char* out;
  } cases[] = {
      {u"muhammad ibn 'ali ", "Muhammad Ibn 'Ali "},
      {u"nur al-din ", "Nur-al-Din "},
      {u"al-islam ", "al-Islam "},
      {u"abu bakr ", "Abu-Bakr "},
      {u"alwan ", "Alwan "},
  };
  for (const auto& c : cases) {
    GenCStringU16 text = G(c.in);
    qd::kyt::internal::ICCapitalise(text);
    EXPECT_EQ(Utf8(S(text)), c.out);
  }
}

} // namespace
