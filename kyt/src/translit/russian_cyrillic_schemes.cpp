// The four Russian Cyrillic to Latin schemes and their registration at
// library load: ISO 9, IC, BGN, and BGN without diacritics.
//
// A character that no table row covers is copied into the output as it
// stands. When it is a letter of a script other than Latin (a Cyrillic
// letter the scheme has no row for, such as ISO 9's small shcha or the
// Ukrainian letters, or a Han character), the token could not be
// romanised: its span is reported as unknown, so that a caller can tell
// such a token from one the tables wrote.
#include <unicode/uscript.h>

#include <memory>
#include <vector>

#include "builtin_translators.h"
#include "framework/prepare_words.h"
#include "translit/russian_cyrillic_tables.h"
#include "translit/transliterator_factory.h"
#include "translit/word_scheme.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

SimpleXLitSingleton iso9Singleton;
SimpleXLitSingleton icSingleton;
SimpleXLitSingleton bgnSingleton;
SimpleXLitSingleton undBgnSingleton;

// Whether the rewritten token still holds a unit that is neither Latin nor
// common to all scripts (digits, punctuation, spaces) nor a combining mark:
// the table replacements hold none, so such a unit was copied unmapped.
bool HoldsUnmappedLetter(const qd_ustring& text) {
  for (unsigned short unit : text) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(unit, &status);
    if (U_FAILURE(status)) return true;
    if (script != USCRIPT_LATIN && script != USCRIPT_COMMON && script != USCRIPT_INHERITED) {
      return true;
    }
  }
  return false;
}

} // namespace

// The word scheme with unmapped tokens marked unknown.
class CyrillicWordScheme : public WordScheme {
 public:
  using WordScheme::WordScheme;

  void process(const std::vector<KYTToken>& input, unsigned entityType,
               std::vector<KYTToken>& output) const override {
    const size_t first = output.size();
    WordScheme::process(input, entityType, output);
    for (size_t i = first; i < output.size(); ++i) {
      if (HoldsUnmappedLetter(output[i].text)) output[i].known = false;
    }
  }
};

class Transliterator_Cyrl_to_Latn_ru_iso9_1995 : public CyrillicWordScheme {
 public:
  Transliterator_Cyrl_to_Latn_ru_iso9_1995(const QD_Text_Domain& source,
                                           const QD_Text_Domain& target)
      : CyrillicWordScheme(
            source, target, iso9Singleton,
            {x_EMPTY_TABLE, x_CYRL_to_LATN_RU_ISO9_1995, x_EMPTY_TABLE, x_EMPTY_TABLE}) {}
};

class Transliterator_Cyrl_to_Latn_ru_ic : public CyrillicWordScheme {
 public:
  Transliterator_Cyrl_to_Latn_ru_ic(const QD_Text_Domain& source, const QD_Text_Domain& target)
      : CyrillicWordScheme(
            source, target, icSingleton,
            {x_CYRL_to_LATN_RU_IC_INITIAL, x_CYRL_to_LATN_RU_IC, x_EMPTY_TABLE, x_EMPTY_TABLE}) {}
};

class Transliterator_Cyrl_to_Latn_ru_bgn : public CyrillicWordScheme {
 public:
  Transliterator_Cyrl_to_Latn_ru_bgn(const QD_Text_Domain& source, const QD_Text_Domain& target)
      : CyrillicWordScheme(
            source, target, bgnSingleton,
            {x_CYRL_to_LATN_RU_BGN_INITIAL, x_CYRL_to_LATN_RU_BGN, x_EMPTY_TABLE, x_EMPTY_TABLE}) {}
};

// BGN with the diacritics removed (ë becomes e); apostrophes and quotation
// marks stay.
class Transliterator_Cyrl_to_Latn_ru_und_bgn : public CyrillicWordScheme {
 public:
  Transliterator_Cyrl_to_Latn_ru_und_bgn(const QD_Text_Domain& source, const QD_Text_Domain& target)
      : CyrillicWordScheme(
            source, target, undBgnSingleton,
            {x_CYRL_to_LATN_RU_BGN_INITIAL, x_CYRL_to_LATN_RU_BGN, x_EMPTY_TABLE, x_EMPTY_TABLE}) {}

  void postProcess(std::vector<KYTToken>& tokens, unsigned) const override {
    for (KYTToken& token : tokens) {
      std::vector<unsigned short> out(token.text.size() + 1);
      const unsigned n = DeDiacritizeString(token.text.data(),
                                            static_cast<unsigned>(token.text.size()), out.data());
      token.text.assign(out.data(), n);
    }
  }
};

namespace {

const unsigned kRussianAndEnglish[] = {QD_LANGUAGE_RUSSIAN, QD_LANGUAGE_ENGLISH};

qd::kyt::TranslationPair RussianPair(int scheme) {
  return qd::kyt::TranslationPair(QD_Text_Domain(QD_LANGUAGE_RUSSIAN),
                                  QD_Text_Domain(QD_ISO15924_Latn, QD_LANGUAGE_RUSSIAN,
                                                 static_cast<QD_Xlit_Scheme_enum>(scheme)),
                                  kRussianAndEnglish, 2);
}

} // namespace

void RegisterRussianCyrillicSchemes() {
  // Registered at library load, unregistered at unload.
  static const auto iso9Factory =
      std::make_unique<TransliteratorFactory<Transliterator_Cyrl_to_Latn_ru_iso9_1995>>(
          RussianPair(16));
  static const auto icFactory =
      std::make_unique<TransliteratorFactory<Transliterator_Cyrl_to_Latn_ru_ic>>(RussianPair(3));
  static const auto bgnFactory =
      std::make_unique<TransliteratorFactory<Transliterator_Cyrl_to_Latn_ru_bgn>>(RussianPair(1));
  static const auto undBgnFactory =
      std::make_unique<TransliteratorFactory<Transliterator_Cyrl_to_Latn_ru_und_bgn>>(
          RussianPair(101));
}

} // namespace internal
} // namespace kyt
} // namespace qd
