// The Latin-script parser (named Afghani-Latin; it serves every language
// whose names arrive romanised): runs of word units become components, a
// run starting with a full stop marks the word before it as abbreviated.
#ifndef QD_WSM_NAMES_PARSERS_AFGHANI_LATIN_NAME_PARSER_H
#define QD_WSM_NAMES_PARSERS_AFGHANI_LATIN_NAME_PARSER_H

#include "names/parsers/name_parser_impl.h"
#include "qd_language_names.h"

namespace QDNM {

class AfghaniLatinNameParser : public NameParserImpl {
 public:
  static AfghaniLatinNameParser* Create(QD_LanguageID_enum language);
  // Language 36 (Pushto).
  static AfghaniLatinNameParser* Create();
};

class x_AfghaniLatinNameParser : public AfghaniLatinNameParser {
 public:
  explicit x_AfghaniLatinNameParser(QD_LanguageID_enum language) : language_(language) {}
  Name* Parse(const qd_ustring& text, unsigned entityType) override;

 private:
  QD_LanguageID_enum language_;
};

// The first position at or after from whose being a word unit (above
// U+0020 and not U+002D) differs from word, or length.
unsigned SkipLatin(bool word, unsigned from, const unsigned short* text, unsigned length);

} // namespace QDNM

#endif
