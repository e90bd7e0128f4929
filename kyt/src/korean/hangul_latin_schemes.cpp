// The Hangul-to-Latin schemes' own steps and the registration, at library
// load, of every Korean translator: the seven schemes from Hangul, Hanja and
// mixed script to Korean and English Latin targets, and the engine itself
// for the three sources with a Hangul target.
#include "korean/hangul_latin_schemes.h"

#include <memory>

#include "builtin_translators.h"
#include "framework/prepare_words.h"
#include "korean/latin_hangul_schemes.h"
#include "translit/transliterator_factory.h"

namespace qd {
namespace kyt {
namespace internal {

void Transliterator_Hang_to_Latn_ko::preProcess(std::vector<KYTToken>& tokens,
                                                unsigned entityType) const {
  Transliterator::preProcess(tokens, entityType);
}

void Transliterator_Hang_to_Latn_ko::postProcess(std::vector<KYTToken>& tokens,
                                                 unsigned entityType) const {
  Transliterator_ko::postProcess(tokens, entityType);
}

void Transliterator_Hang_to_Latn_ko_und_bgn::postProcess(std::vector<KYTToken>& tokens,
                                                         unsigned entityType) const {
  // Combining marks dropped (the breves), accented letters by their plain
  // letter; apostrophes stay.
  for (KYTToken& token : tokens) {
    qd_ustring plain(token.text.size(), 0);
    plain.resize(
        DeDiacritizeString(token.text.data(), static_cast<unsigned>(token.text.size()), &plain[0]));
    token.text.swap(plain);
  }
  Transliterator_Hang_to_Latn_ko::postProcess(tokens, entityType);
}

namespace {

const int kNative = 1999;
const unsigned kKoreanAndEnglish[] = {QD_LANGUAGE_KOREAN, QD_LANGUAGE_ENGLISH};

QD_Text_Domain KoreanDomain(int script, int language, int scheme) {
  return QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(script),
                        static_cast<QD_LanguageID_enum>(language),
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}

// One factory per pair, kept for the life of the library.
std::vector<std::unique_ptr<TranslatorFactory>>& factories() {
  static std::vector<std::unique_ptr<TranslatorFactory>> list;
  return list;
}

template <class T>
void registerPair(const QD_Text_Domain& source, const QD_Text_Domain& target) {
  factories().push_back(std::make_unique<TransliteratorFactory<T>>(
      qd::kyt::TranslationPair(source, target, kKoreanAndEnglish, 2)));
}

// Every Korean source to the scheme's Korean and English Latin targets.
template <class T>
void registerFromKorean(int scheme) {
  for (QD_ISO15924_Code_enum script : {QD_ISO15924_Hang, QD_ISO15924_Hani, QD_ISO15924_Kore}) {
    for (QD_LanguageID_enum language : {QD_LANGUAGE_KOREAN, QD_LANGUAGE_ENGLISH}) {
      registerPair<T>(KoreanDomain(script, QD_LANGUAGE_KOREAN, kNative),
                      KoreanDomain(QD_ISO15924_Latn, language, scheme));
    }
  }
}

void registerKoreanSchemes() {
  registerFromKorean<Transliterator_Hang_to_Latn_ko>(1);
  registerFromKorean<Transliterator_Hang_to_Latn_ko_mcr>(203);
  registerFromKorean<Transliterator_Hang_to_Latn_ko_korda>(200);
  registerFromKorean<Transliterator_Hang_to_Latn_ko_und_bgn>(101);
  registerFromKorean<Transliterator_Hang_to_Latn_ko_moct>(207);
  registerFromKorean<Transliterator_Hang_to_Latn_ko_ic>(3);
  registerFromKorean<Transliterator_Hang_to_Latn_ko_folk>(1997);
  // The engine alone gives the name back in Hangul.
  for (QD_ISO15924_Code_enum script : {QD_ISO15924_Hani, QD_ISO15924_Hang, QD_ISO15924_Kore}) {
    registerPair<Transliterator_ko>(KoreanDomain(script, QD_LANGUAGE_KOREAN, kNative),
                                    KoreanDomain(QD_ISO15924_Hang, QD_LANGUAGE_KOREAN, kNative));
  }
}

} // namespace

void RegisterKoreanTranslators() {
  registerKoreanSchemes();
  RegisterLatinHangulSchemes();
}

} // namespace internal
} // namespace kyt
} // namespace qd
