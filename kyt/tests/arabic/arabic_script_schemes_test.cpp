// The Arabic-script scheme classes, step by step on token lists, and two of
// them end to end on Arabic-language domains.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic/arabic_latin_schemes.h"
#include "arabic/latin_arabic_schemes.h"
#include "arabic_voc_root.h"
#include "translit/token_lists.h"
#include "translit/translit_fixtures.h"

namespace {

using qd::kyt::internal::KYTToken;
using qd::kyt::internal::Transliterator_Arab_to_Latn;
using qd::kyt::internal::Transliterator_Latn_to_Arab;
using qd::kyt::internal::Transliterator_Latn_to_Arab_fa;
using translittest::Domain;
using translittest::ToUtf8;
using translittest::U;

using translittest::Make;
using translittest::Texts;
using translittest::Tokens;
using translittest::Utf8s;

// A few letters as their Latin forms, for the steps that ask the scheme.
template <class Base>
class WithLetters : public Base {
 public:
  using Base::Base;
  void process(const Tokens& input, unsigned, Tokens& output) const override {
    for (const KYTToken& token : input) {
      qd_ustring latin;
      for (unsigned short u : token.text) {
        if (u == 0x0634)
          latin += U(u"sh");
        else if (u == 0x062F)
          latin += 'd';
        else if (u == 0x0645)
          latin += 'm';
        else
          latin += u;
      }
      output.push_back({latin, token.known});
    }
  }
};

class ArabicScriptSchemes : public translittest::WithFactory {
 protected:
  // Vocalisation dictionaries and models of one unrelated word, so that
  // the scheme classes' names meet vocalisations that do not know them.
  void WriteUnrelatedVocalisations(std::initializer_list<const char*> codes) {
    for (const char* code : codes) {
      qdtest::WriteVocDictionary(root_.path(), code, qdtest::kVocalisations,
                                 {{u"\u0642\u0642", qdtest::VocValue({u"\u0642\u064E\u0642"})}});
      qdtest::WriteVocModel(root_.path(), code, {u"\u0642\u064E\u0642"});
    }
  }

  QD_Text_Domain Arab() { return Domain(160, 2, 1999); }
  QD_Text_Domain Latn() { return Domain(215, 2, 1999); }
};

TEST_F(ArabicScriptSchemes, ArticleIsSplitOffExceptForDeityForms) {
  Tokens tokens = Make({u"\u0627\u064E\u0644\u0652\u0628\u064E\u064A\u0652\u062A",
                        u"\u0627\u064E\u0644\u0644\u0651\u0670\u0647", u"\u0627\u064F\u0644\u0643",
                        u"\u0627\u064E\u0644"});
  Transliterator_Arab_to_Latn::unglomDefiniteArticle(tokens);
  EXPECT_EQ(Texts(tokens), Utf8s({u"\u0627\u064E\u0644\u0652", u"\u0628\u064E\u064A\u0652\u062A",
                                  u"\u0627\u064E\u0644\u0644\u0651\u0670\u0647",
                                  u"\u0627\u064F\u0644", u"\u0643", u"\u0627\u064E\u0644"}));
  EXPECT_EQ(Transliterator_Arab_to_Latn::findDefiniteArticlePrefixInArab(U(u"\u0627\u064E")),
            qd_ustring::npos);
  EXPECT_TRUE(Transliterator_Arab_to_Latn::isDeity(U(u"\u0627\u0644\u0644\u0647")));
}

TEST_F(ArabicScriptSchemes, SunLettersAssimilateAndShaddaDoublesShortLetters) {
  const WithLetters<qd::kyt::internal::Transliterator_Arab_to_Latn_xx> scheme(Arab(), Latn());
  // al-shams: the lam becomes sheen, the noun's shadda goes; sheen stays
  // single; a doubled dal and meem are written twice.
  Tokens tokens = Make({u"\u0627\u064E\u0644\u0652", u"\u0634\u0651\u064E\u0645\u0652\u0633",
                        u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F",
                        u"\u0634\u064E\u062F\u0651", u"\u0634\u0651\u064E"});
  scheme.assimilateAndGeminate(tokens, 0);
  EXPECT_EQ(Texts(tokens), Utf8s({u"\u0627\u064E\u0634\u0652", u"\u0634\u064E\u0645\u0652\u0633",
                                  u"\u0645\u064F\u062D\u064E\u0645\u0645\u064E\u062F",
                                  u"\u0634\u064E\u062F\u062F", u"\u0634\u064E"}));
  EXPECT_EQ(ToUtf8(scheme.shaddaToGeminates(U(u"\u062F\u062F\u0651"), 0)),
            ToUtf8(U(u"\u062F\u062F")));
  EXPECT_EQ(ToUtf8(scheme.shaddaToGeminates(U(u"\u062F\u0651"), 0x0652)),
            ToUtf8(U(u"\u062F\u0652\u062F")));
}

TEST_F(ArabicScriptSchemes, CapitalsSpareAnAssimilatedArticleUnlessLast) {
  const WithLetters<qd::kyt::internal::Transliterator_Arab_to_Latn_xx> scheme(Arab(), Latn());
  Tokens tokens = Make({u"an", u"nil", u"ab", u"ad"});
  scheme.postProcess(tokens, 0);
  EXPECT_EQ(Texts(tokens), (std::vector<std::string>{"an ", "Nil ", "Ab ", "Ad"}));
}

TEST_F(ArabicScriptSchemes, LatinTokensArePrepared) {
  const WithLetters<Transliterator_Latn_to_Arab> scheme(Latn(), Arab());
  Tokens tokens = Make({u"Jalala\u0304ba\u0304d", u"Abdolla\u0304h", u"a\u0304ba\u0304d"});
  scheme.preProcess(tokens, 0);
  EXPECT_EQ(Texts(tokens),
            Utf8s({u"jalal", u"a\u0304ba\u0304d", u"abd", u"al", u"lah", u"a\u0304ba\u0304d"}));
}

TEST_F(ArabicScriptSchemes, ArabicPassesInTheirOrder) {
  using L = Transliterator_Latn_to_Arab;
  // The article glued back: assimilated and plain.
  Tokens tokens = Make({u"\u0627\u064E\u062F", u"\u062F\u064E\u0627\u0631", u"\u0627\u064F\u0644",
                        u"\u0628\u064E\u064A\u062A", u"\u0627\u0650\u0644", u"\u0643"});
  L::glomDefiniteArticle(tokens);
  EXPECT_EQ(Texts(tokens), Utf8s({u"", u"\u0627\u064E\u0644\u062F\u0651\u064E\u0627\u0631", u"",
                                  u"\u0627\u064F\u0644\u0628\u064E\u064A\u062A",
                                  u"\u0627\u0650\u0644", u"\u0643"}));
  const struct {
    qd_ustring (*step)(const qd_ustring&);
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {L::giveInitialVowelMarksALEFCarrier, u"\u064E\u0628", u"\u0627\u064E\u0628"},
      {L::giveInitialVowelMarksALEFCarrier, u"\u0628\u064E", u"\u0628\u064E"},
      {L::turnTrailingVowelMarksIntoLongVowel, u"\u0628\u064E", u"\u0628\u064E\u0627"},
      {L::turnTrailingVowelMarksIntoLongVowel, u"\u0628\u064B", u"\u0628\u064B\u0627"},
      {L::turnTrailingVowelMarksIntoLongVowel, u"\u0628\u064F", u"\u0628\u0648"},
      {L::turnTrailingVowelMarksIntoLongVowel, u"\u0628\u064C", u"\u0628\u0648"},
      {L::geminatesToShadda, u"\u0628\u0628\u064E", u"\u0628\u0651\u064E"},
      {L::geminatesToShadda, u"\u0628\u064E\u064E", u"\u0628\u064E"},
      {L::geminatesToShadda, u"\u0628\u0628\u0651", u"\u0628\u0651"},
      {L::eliminateSpuriousSukuns, u"\u0628\u064E\u0652", u"\u0628\u064E"},
      {L::eliminateSpuriousSukuns, u"\u0628\u0652\u0650", u"\u0628\u0650"},
      {L::eliminateSpuriousSukuns, u"\u0628\u0652\u0652", u"\u0628\u0652"},
      {L::eliminateSpuriousSukuns, u"\u0628\u064E\u0650", u"\u0628\u064E\u0650"},
      // Kaf before teh and teh at the end take a sukun, alef does not; a
      // letter before a yeh takes one when the yeh has a vowel (a
      // consonant) and not when a letter follows it (a long vowel).
      {L::insertAbsentSukuns, u"\u0628\u064E\u0643\u062A", u"\u0628\u064E\u0643\u0652\u062A\u0652"},
      {L::insertAbsentSukuns, u"\u0628\u064E\u0627\u0628\u064E", u"\u0628\u064E\u0627\u0628\u064E"},
      {L::insertAbsentSukuns, u"\u0643\u064A\u064E", u"\u0643\u0652\u064A\u064E"},
      {L::insertAbsentSukuns, u"\u0643\u064A\u0643", u"\u0643\u064A\u0643\u0652"},
      {Transliterator_Latn_to_Arab_fa::FarsifyAppropriateYEHs, u"\u0639\u0644\u064A ",
       u"\u0639\u0644\u06CC "},
      {Transliterator_Latn_to_Arab_fa::FarsifyAppropriateYEHs,
       u"\u0645\u064A\u200C\u0631\u0648\u064A\u0645",
       u"\u0645\u06CC\u200C\u0631\u0648\u064A\u0645"},
      {Transliterator_Latn_to_Arab_fa::HAMZAtoYEH_WITH_HAMZA, u"\u0628\u0621\u064A",
       u"\u0628\u0626\u064A"},
      {Transliterator_Latn_to_Arab_fa::HAMZAtoYEH_WITH_HAMZA, u"\u0628\u0621\u064E",
       u"\u0628\u0621\u064E"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToUtf8(c.step(U(c.in))), ToUtf8(U(c.out))) << ToUtf8(U(c.in));
}

TEST_F(ArabicScriptSchemes, HamzaSeatsWithThePashtoException) {
  const WithLetters<Transliterator_Latn_to_Arab> arabic(Latn(), Arab());
  const WithLetters<qd::kyt::internal::Transliterator_Latn_to_Arab_ps> pashto(Latn(), Arab());
  // su'aal: the hamza after damma with its own fatha sits on waw.
  EXPECT_EQ(ToUtf8(arabic.fixHamzaOrthography(U(u"\u0633\u064F\u0621\u064E\u0627\u0644"))),
            ToUtf8(U(u"\u0633\u064F\u0624\u064E\u0627\u0644")));
  // A yeh seat where the rules want an alef: changed, except in Pashto.
  const qd_ustring yeh_seat = U(u"\u0633\u064E\u0626\u064E\u0644\u064E");
  EXPECT_EQ(ToUtf8(arabic.fixHamzaOrthography(yeh_seat)),
            ToUtf8(U(u"\u0633\u064E\u0623\u064E\u0644\u064E")));
  EXPECT_EQ(ToUtf8(pashto.fixHamzaOrthography(yeh_seat)), ToUtf8(yeh_seat));
  EXPECT_EQ(ToUtf8(pashto.fixHamzaOrthography(U(u"\u0633\u064F\u0621\u064E\u0627\u0644"))),
            ToUtf8(U(u"\u0633\u064F\u0624\u064E\u0627\u0644")));
}

TEST_F(ArabicScriptSchemes, TableDrivenClassesEndToEnd) {
  const qd::kyt::internal::Transliterator_Arab_to_Latn_xx_melts melts(Arab(), Latn());
  // Digits and separators of both Arabic-Indic sets.
  EXPECT_EQ(ToUtf8(Best(melts, U(u"\u06F1\u06F2\u066B\u0665"))), "12.5");
  // The article split off and assimilated, the doubled dal written twice, a
  // capital on each token.
  EXPECT_EQ(ToUtf8(Best(melts, U(u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F"))),
            "Mohammad");
  const qd::kyt::internal::Transliterator_Latn_to_Arab_ur_ic urdu(Latn(), Arab());
  const std::string aslam = ToUtf8(Best(urdu, U(u"Aslam")));
  EXPECT_EQ(aslam, ToUtf8(U(u"\u0622\u0633\u0652\u0644\u064E\u0645\u0652")));
}

TEST_F(ArabicScriptSchemes, PersianFamilySourcesTakeThePersianLetterForms) {
  // kaf, yeh, tatweel, teh marbuta, alef maksura, and the lam-alef ligature
  // that NFKD decomposes (the marks in logical order for an Arabic source).
  const qd_ustring name = U(u"\u0643\u064A\u0640\u0629\u0649 \uFEFB\u0628\u064E\u0651");
  const qd_ustring letters = U(u"\u0643\u064A\u0640\u0629\u0649 \u0644\u0627\u0628");
  const qd_ustring persian = U(u"\u06A9\u06CC\u0647\u06CC \u0644\u0627\u0628");
  const qd_ustring marks = U(u"\u0651\u064E");
  for (int language : {36, 37, 60, 61, 56, 2}) {
    const qd_ustring want =
        language != QD_LANGUAGE_URDU && language != QD_LANGUAGE_ARABIC ? persian : letters;
    const WithLetters<Transliterator_Arab_to_Latn> fromArabic(Domain(160, language, 1999),
                                                              Domain(215, language, 1999));
    const WithLetters<Transliterator_Latn_to_Arab> toArabic(Domain(215, language, 1999),
                                                            Domain(160, language, 1999));
    EXPECT_EQ(ToUtf8(fromArabic.preTranslateProcess(name.c_str())), ToUtf8(want + marks))
        << language;
    EXPECT_EQ(ToUtf8(toArabic.preTranslateProcess(letters.c_str())), ToUtf8(want)) << language;
  }
}

TEST_F(ArabicScriptSchemes, AnEzafeAddsASecondResultInTheJoinedForm) {
  // The names are first offered to the Persian vocalisations, which know
  // none of their words.
  WriteUnrelatedVocalisations({"pes"});
  const WithLetters<Transliterator_Arab_to_Latn> scheme(Domain(160, 37, 1999),
                                                        Domain(215, 37, 1999));
  // shad with a final kasra, then md: the plain result, then the ezafe form.
  std::vector<std::string> names;
  for (const auto& r : translittest::Translate(scheme, U(u"\u0634\u0627\u062F\u0650 \u0645\u062F")))
    names.push_back(ToUtf8(r.name));
  EXPECT_EQ(names, Utf8s({u"Sh\u0627d\u0650 Md", u"Sh\u0627d-e Md"}));
  // A kasra on the last token or on a short token is no ezafe.
  EXPECT_EQ(translittest::Translate(scheme, U(u"\u0634\u0627\u062F \u0645\u062F\u0650")).size(),
            1u);
  EXPECT_EQ(translittest::Translate(scheme, U(u"\u0634\u0650 \u0645\u062F")).size(), 1u);
}

TEST_F(ArabicScriptSchemes, PersianSourcesLoseTrailingVowelMarks) {
  // shad with a final damma, then md with a final fatha.
  const qd_ustring name = U(u"\u0634\u0627\u062F\u064F \u0645\u062F\u064E");
  WriteUnrelatedVocalisations({"pes", "prs"});
  const struct {
    int language;
    std::u16string_view want;
  } cases[] = {{37, u"Sh\u0627d Md"},
               {61, u"Sh\u0627d Md"},
               {2, u"Sh\u0627d\u064F Md\u064E"},
               {60, u"Sh\u0627d\u064F Md\u064E"}};
  for (const auto& c : cases) {
    const WithLetters<Transliterator_Arab_to_Latn> scheme(Domain(160, c.language, 1999),
                                                          Domain(215, c.language, 1999));
    EXPECT_EQ(ToUtf8(Best(scheme, name)), ToUtf8(U(c.want))) << c.language;
  }
}

} // namespace
