// The Latin-to-Hangul schemes and their registration at library load, for
// Korean and English Latin sources.
#include "korean/latin_hangul_schemes.h"

#include <memory>

#include "framework/translator_options.h"
#include "korean/latin_hangul_tables.h"
#include "translit/russian_cyrillic_tables.h"
#include "translit/transliterator_factory.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const unsigned short kRightSingleQuote = 0x2019;
const unsigned short kApostrophe = 0x0027;

// One per scheme: each is filled from one table, so mapWith must be given the same pair of
// singleton and table every time.
SimpleXLitSingleton mcrSingleton;
SimpleXLitSingleton moctSingleton;

qd_ustring mapWith(const Transliterator& scheme, SimpleXLitSingleton& singleton,
                   const SimpleXLitMappingTable* main, const qd_ustring& text) {
  // Must come before the maps are read. Only the main table has rows, as the keys themselves tell
  // a syllable's start from its end.
  singleton.FullyInitialize(x_EMPTY_TABLE, main, x_EMPTY_TABLE, x_EMPTY_TABLE);
  return scheme.map(text, singleton.initialMap(), singleton.mainMap(), singleton.finalMap(),
                    singleton.entireMap());
}

} // namespace

void Transliterator_Latn_to_Hang::preProcess(std::vector<KYTToken>& tokens, unsigned) const {
  for (KYTToken& token : tokens) {
    lowercase(token.text);
    for (unsigned short& unit : token.text) {
      // The table keys are spelt with U+0027, so without this a k followed by U+2019 would miss
      // the k' rows.
      if (unit == kRightSingleQuote) unit = kApostrophe;
    }
  }
}

void Transliterator_Latn_to_Hang::postProcess(std::vector<KYTToken>& tokens, unsigned) const {
  // Written as i + 1 < size() because size() - 1 would wrap round on an empty list.
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (!tokens[i].text.empty()) tokens[i].text += SPACE;
  }
}

void Transliterator_Latn_to_Hang_ko::preProcess(std::vector<KYTToken>& tokens,
                                                unsigned entityType) const {
  Transliterator_Latn_to_Hang::preProcess(tokens, entityType);
}

void Transliterator_Latn_to_Hang_ko::postProcess(std::vector<KYTToken>& tokens,
                                                 unsigned entityType) const {
  Transliterator_Latn_to_Hang::postProcess(tokens, entityType);
}

void Transliterator_Latn_to_Hang_ko::process(const std::vector<KYTToken>& input,
                                             unsigned entityType,
                                             std::vector<KYTToken>& output) const {
  // Read on each call, so changed options take effect at the next name. The temporary scheme only
  // maps: its preProcess and postProcess are not called here, so no token is treated twice. Both
  // classes override process, so the call does not come back to this method.
  if ((GetOptions() & kRevisedOptions) != 0) {
    Transliterator_Latn_to_Hang_ko_moct(GetSourceDomain(), GetTargetDomain())
        .process(input, entityType, output);
  } else {
    Transliterator_Latn_to_Hang_ko_mcr(GetSourceDomain(), GetTargetDomain())
        .process(input, entityType, output);
  }
}

void Transliterator_Latn_to_Hang_ko_mcr::process(const std::vector<KYTToken>& input, unsigned,
                                                 std::vector<KYTToken>& output) const {
  const SimpleXLitMappingTable* table = LatinToHangulMcrTable();
  for (const KYTToken& token : input) {
    // The halves are mapped apart so that no key reaches across the hyphen: han-a is read as han
    // and a, where hana would be read as ha and na.
    const size_t hyphen = token.text.find(HYPHEN);
    qd_ustring text;
    if (hyphen == qd_ustring::npos) {
      text = mapWith(*this, mcrSingleton, table, token.text);
    } else {
      text = mapWith(*this, mcrSingleton, table, token.text.substr(0, hyphen)) +
             mapWith(*this, mcrSingleton, table, token.text.substr(hyphen + 1));
    }
    output.push_back({text, token.known});
  }
}

void Transliterator_Latn_to_Hang_ko_moct::process(const std::vector<KYTToken>& input, unsigned,
                                                  std::vector<KYTToken>& output) const {
  const SimpleXLitMappingTable* table = LatinToHangulMoctTable();
  for (const KYTToken& token : input) {
    // Hyphens need no cut here, as this table has a row that turns one into nothing.
    output.push_back({mapWith(*this, moctSingleton, table, token.text), token.known});
  }
}

namespace {

const unsigned kKoreanOnly[] = {QD_LANGUAGE_KOREAN};

// Made on first use, so registration during library load does not depend on the order in which
// statics are initialised. The list owns the factories.
std::vector<std::unique_ptr<TranslatorFactory>>& factories() {
  static std::vector<std::unique_ptr<TranslatorFactory>> list;
  return list;
}

// From the scheme's Korean and English Latin sources to Hangul.
template <class T>
void registerToHangul(int scheme) {
  const QD_Text_Domain hangul(QD_ISO15924_Hang, QD_LANGUAGE_KOREAN,
                              static_cast<QD_Xlit_Scheme_enum>(1999));
  for (QD_LanguageID_enum language : {QD_LANGUAGE_KOREAN, QD_LANGUAGE_ENGLISH}) {
    const QD_Text_Domain latin(QD_ISO15924_Latn, language,
                               static_cast<QD_Xlit_Scheme_enum>(scheme));
    factories().push_back(std::make_unique<TransliteratorFactory<T>>(
        qd::kyt::TranslationPair(latin, hangul, kKoreanOnly, 1)));
  }
}

} // namespace

// Adds six factories, three schemes by two source languages, without looking for earlier ones, so
// a second call would add them all again.
void RegisterLatinHangulSchemes() {
  registerToHangul<Transliterator_Latn_to_Hang_ko>(1);
  registerToHangul<Transliterator_Latn_to_Hang_ko_mcr>(203);
  registerToHangul<Transliterator_Latn_to_Hang_ko_moct>(207);
}

} // namespace internal
} // namespace kyt
} // namespace qd
