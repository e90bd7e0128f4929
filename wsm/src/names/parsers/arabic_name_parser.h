// The Arabic-script name parser: cuts the text into runs of Arabic letters,
// normalises each word, recognises the particles and fixed words of Arabic
// and Persian names, assigns surname, given-name and honorific roles and
// prepares each word's romanisation generators.
#ifndef QD_WSM_NAMES_PARSERS_ARABIC_NAME_PARSER_H
#define QD_WSM_NAMES_PARSERS_ARABIC_NAME_PARSER_H

#include "names/parsers/name_parser_impl.h"
#include "qd_language_names.h"

namespace QDNM {

class ArabicNameParser : public NameParserImpl {
 public:
  static ArabicNameParser* Create(QD_LanguageID_enum language);
};

class x_ArabicNameParser : public ArabicNameParser {
 public:
  explicit x_ArabicNameParser(QD_LanguageID_enum language) : language_(language) {}
  Name* Parse(const qd_ustring& text, unsigned entityType) override;

 private:
  QD_LanguageID_enum language_;
};

// A unit in U+0620..U+06F9 outside U+066A..U+066F and U+06D6..U+06EF.
bool IsArabicUnit(unsigned short unit);
// The first position at or after from whose Arabic-ness differs from
// arabic, or length.
unsigned SkipArabic(bool arabic, unsigned from, const unsigned short* text, unsigned length);
// Whole-text equality where the word's U+0627 also accepts U+0622, U+0623,
// U+0625 and U+0671 in the text. Both zero-terminated.
bool arCompareWithAlefTricks(const unsigned short* text, const unsigned short* word);
// True when text equals a word of the null-terminated table in that sense.
bool inTableWithAlefTricks(const unsigned short* text, const unsigned short* const* table);
unsigned StringRemoveCharOccurrences(qd_ustring& text, unsigned short unit);
unsigned StringCharReplace(qd_ustring& text, unsigned short from, unsigned short to);

} // namespace QDNM

#endif
