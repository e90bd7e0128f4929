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
  const int s = static_cast<int>(script);
  const int l = static_cast<int>(language);
  if (l == 24) return JapaneseNameParser::Create();
  if (l == 26) return new KoreanNameParser();
  if (l == 0) {
    if (s == 160) return ArabicNameParser::Create(QD_LANGUAGE_ARABIC);
    if (s == 215) return AfghaniLatinNameParser::Create(language);
    if (s == 286) return new KoreanNameParser();
    if (s == 412) return JapaneseNameParser::Create();
    if (QD_ISO15924_IsHan(script)) return new ChineseNameParser();
    return nullptr;
  }
  if (QD_LanguageIDIsArabicScript(language)) {
    if (s == 160 || s == 998) return ArabicNameParser::Create(language);
    if (s == 215) return AfghaniLatinNameParser::Create(language);
    return nullptr;
  }
  if (l == 6) {
    if (s == 215) return AfghaniLatinNameParser::Create(language);
    if (QD_ISO15924_IsHan(script) || s == 998) return new ChineseNameParser();
    return nullptr;
  }
  if (l == 11 && (s == 215 || s == 998)) return AfghaniLatinNameParser::Create(language);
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
    const char* alpha = QD_ISO15924_NumberToAlpha(script);
    const char* name =
        QD_LanguageIDIsValid(language) ? QD_LanguageNameFromLanguageID(language) : nullptr;
    char message[160];
    std::snprintf(message, sizeof message,
                  "Unsupported domain (script, lang) for parser: (%d['%s'], %d['%s'])",
                  static_cast<int>(script), alpha ? alpha : "Undefined", static_cast<int>(language),
                  name ? name : "NULL");
    throw ParserFactoryException(message);
  }
  return new NameParserAdapter(impl.release());
}

} // namespace QDNM
