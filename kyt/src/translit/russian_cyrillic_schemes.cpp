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
#include <utility>
#include <vector>

#include "builtin_translators.h"
#include "framework/prepare_words.h"
#include "translit/russian_cyrillic_tables.h"
#include "qd_arabic_letters.h"
#include "qd_iso15924.h"
#include "translit/cyrillic_word_scheme.h"
#include "translit/transliterator_factory.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

SimpleXLitSingleton iso9Singleton;
SimpleXLitSingleton icSingleton;
SimpleXLitSingleton bgnSingleton;
SimpleXLitSingleton undBgnSingleton;

const QD_Xlit_Scheme_enum UND_BGN = static_cast<QD_Xlit_Scheme_enum>(101);

} // namespace

bool HoldsUnmappedLetter(const qd_ustring& text) {
  for (unsigned short unit : text) {
    // Below U+0100 every unit is Latin or common, and the combining marks
    // U+0300 to U+036F are all inherited: the tables' output needs no
    // lookup.
    if (unit < 0x0100 || (unit >= 0x0300 && unit <= 0x036F)) continue;
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(unit, &status);
    if (U_FAILURE(status)) return true;
    if (script != USCRIPT_LATIN && script != USCRIPT_COMMON && script != USCRIPT_INHERITED) {
      return true;
    }
  }
  return false;
}

void CyrillicWordScheme::process(const std::vector<KYTToken>& input, unsigned entityType,
                                 std::vector<KYTToken>& output) const {
  const size_t first = output.size();
  WordScheme::process(input, entityType, output);
  for (size_t i = first; i < output.size(); ++i) {
    if (HoldsUnmappedLetter(output[i].text)) output[i].known = false;
  }
}

// The steps of the shared path for a name of one token, in its order:
// the script test, the preparation, the token steps, the join, the
// confidence of appendResults, the composition of postTranslateProcess.
// A name of one result keeps its confidence through the ranking (1 stays
// 1 when the confidences are divided by their sum).
bool CyrillicWordScheme::RomaniseToken(const qd_ustring& token, unsigned entityType,
                                       RomanisedToken& out) const {
  for (unsigned short unit : token) {
    if (unit == 0 || IsTokenSeparator(unit)) return false;
  }
  QD_ISO15924_Code_enum found;
  if (!QD_ISO15924_IsStringInScript(token.c_str(), GetSourceDomain().getScript(), &found)) {
    out.text = token;
    out.confidence = 0.0;
    out.known = true;
    return true;
  }
  const qd_ustring prepared = preTranslateProcess(token.c_str());
  for (unsigned short unit : prepared) {
    if (unit == 0 || unit == qd::arabic::kKasra || IsTokenSeparator(unit)) return false;
  }
  std::vector<KYTToken> tokens(1);
  tokens[0].text = prepared;
  preProcess(tokens, entityType);
  std::vector<KYTToken> output;
  output.reserve(2);
  process(tokens, entityType, output);
  postProcess(output, entityType);
  qd_ustring joined;
  bool known = true;
  for (KYTToken& piece : output) {
    if (GetTargetDomain().getXlitScheme() == UND_BGN) {
      std::vector<unsigned short> plain(piece.text.size() + 1);
      const unsigned n = DeDiacritizeString(piece.text.data(),
                                            static_cast<unsigned>(piece.text.size()), plain.data());
      piece.text.assign(plain.data(), n);
    }
    if (!piece.known && !piece.text.empty()) known = false;
    if (output.size() == 1) {
      joined = std::move(piece.text);
    } else {
      joined += piece.text;
    }
  }
  if (joined.find(static_cast<unsigned short>(0)) != qd_ustring::npos) return false;
  out.confidence = joined == prepared ? 0.0 : 1.0;
  out.text = orderLogically(compose(std::move(joined)), GetTargetDomain().getScript());
  out.known = known;
  return true;
}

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
