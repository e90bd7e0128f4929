// The Chinese parser: the Han characters of a name, joined, as one component.
#ifndef QD_WSM_NAMES_PARSERS_CHINESE_NAME_PARSER_H
#define QD_WSM_NAMES_PARSERS_CHINESE_NAME_PARSER_H

#include "names/parsers/name_parser_impl.h"

namespace QDNM {

class ChineseNameParser : public NameParserImpl {
 public:
  Name* Parse(const qd_ustring& text, unsigned entityType) override;
};

} // namespace QDNM

#endif
