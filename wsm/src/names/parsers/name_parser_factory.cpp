// Which script parser serves which (script, language) domain.
#include "names/parsers/afghani_latin_name_parser.h"
#include "names/parsers/arabic_name_parser.h"
#include "names/parsers/chinese_name_parser.h"
#include "names/parsers/japanese_name_parser.h"
#include "names/parsers/korean_name_parser.h"
#include "names/parsers/name_parser_impl.h"

#include "qd_nm_exceptions.h"

#include <cstdio>
#include <memory>

namespace QDNM {
namespace {

// The script parser, or null when no parser serves the domain.
NameParserImpl* CreateImpl(QD_ISO15924_Code_enum script, QD_LanguageID_enum language) {
  // These two languages are settled before any script is looked at. ParserManagerImpl looks up the
  // script and language of a returned name, and the Japanese parser sets no script while the
  // Korean one may set Latin.
  if (language == QD_LANGUAGE_JAPANESE) return JapaneseNameParser::Create();
  if (language == QD_LANGUAGE_KOREAN) return new KoreanNameParser();
  if (language == QD_LANGUAGE_UNKNOWN) {
    // With the language unknown the script decides alone. Arabic script is taken as the Arabic
    // language, while the Latin parser is handed the unknown language as it is.
    if (script == QD_ISO15924_Arab) return ArabicNameParser::Create(QD_LANGUAGE_ARABIC);
    if (script == QD_ISO15924_Latn) return AfghaniLatinNameParser::Create(language);
    if (script == QD_ISO15924_Hang) return new KoreanNameParser();
    if (script == QD_ISO15924_Hrkt) return JapaneseNameParser::Create();
    if (QD_ISO15924_IsHan(script)) return new ChineseNameParser();
    return nullptr;
  }
  if (QD_LanguageIDIsArabicScript(language)) {
    if (script == QD_ISO15924_Arab || script == QD_ISO15924_Zyyy)
      return ArabicNameParser::Create(language);
    // Needed for the second lookup too: ArabicNameParser marks a text without Arabic letters as
    // Latin, and that pair must find this parser rather than throw.
    if (script == QD_ISO15924_Latn) return AfghaniLatinNameParser::Create(language);
    return nullptr;
  }
  if (language == QD_LANGUAGE_CHINESE) {
    if (script == QD_ISO15924_Latn) return AfghaniLatinNameParser::Create(language);
    if (QD_ISO15924_IsHan(script) || script == QD_ISO15924_Zyyy) return new ChineseNameParser();
    return nullptr;
  }
  if (language == QD_LANGUAGE_ENGLISH && (script == QD_ISO15924_Latn || script == QD_ISO15924_Zyyy))
    return AfghaniLatinNameParser::Create(language);
  return nullptr;
}

} // namespace

NameParser* NameParserFactory::Create(QD_ISO15924_Code_enum script, QD_LanguageID_enum language) {
  return CreateParser(script, language);
}

NameParser* NameParserFactory::CreateParser(QD_ISO15924_Code_enum script,
                                            QD_LanguageID_enum language) {
  std::unique_ptr<NameParserImpl> impl(CreateImpl(script, language));
  if (!impl) {
    // Either name can be missing, and a null must not reach %s, hence the substitutes in the call
    // below.
    const char* alpha = QD_ISO15924_NumberToAlpha(script);
    const char* name =
        QD_LanguageIDIsValid(language) ? QD_LanguageNameFromLanguageID(language) : nullptr;
    char message[160];
    // A message longer than the buffer is cut at 159 characters.
    std::snprintf(message, sizeof message,
                  "Unsupported domain (script, lang) for parser: (%d['%s'], %d['%s'])",
                  static_cast<int>(script), alpha ? alpha : "Undefined", static_cast<int>(language),
                  name ? name : "NULL");
    throw ParserFactoryException(message);
  }
  // The adapter owns the implementation from here on, and the caller owns the adapter.
  return new NameParserAdapter(impl.release());
}

} // namespace QDNM
