// The Korean parser: Hangul syllables, Hanja (read through HjHgMap) and
// sequences of conjoining letters become syllable components that carry
// their letters.
#ifndef QD_WSM_NAMES_PARSERS_KOREAN_NAME_PARSER_H
#define QD_WSM_NAMES_PARSERS_KOREAN_NAME_PARSER_H

#include "names/parsers/name_parser_impl.h"

namespace QDNM {

class KoreanNameParser : public NameParserImpl {
 public:
  Name* Parse(const qd_ustring& text, unsigned entityType) override;
};

bool IsKoreanUnit(unsigned short unit);
unsigned SkipKorean(bool korean, unsigned from, const unsigned short* text, unsigned length);

} // namespace QDNM

#endif
