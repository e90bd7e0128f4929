// The front end of the name parsers: a ParserManager keeps one parser per
// text domain (script, language), creates parsers on first use through the
// NameParserFactory and parses again when a parser reports another domain
// than the one asked for. Names returned belong to the caller.
#ifndef QD_NM_PARSER_MANAGER_H
#define QD_NM_PARSER_MANAGER_H

#include "qd_iso15924.h"
#include "qd_language_names.h"
#include "qd_nm_name.h"
#include "qd_wsm_export.h"

namespace QDNM {

class QD_WSM_EXPORT NameParser {
 public:
  virtual ~NameParser() = default;
  // A new name owned by the caller; the entity type is a hint.
  virtual Name* Parse(const unsigned short* text, unsigned entityType) = 0;
};

class QD_WSM_EXPORT NameParserFactory {
 public:
  // A new parser for the domain, owned by the caller; ParserFactoryException
  // for a domain no parser serves.
  NameParser* Create(QD_ISO15924_Code_enum script, QD_LanguageID_enum language);

 private:
  static NameParser* CreateParser(QD_ISO15924_Code_enum script, QD_LanguageID_enum language);
};

class QD_WSM_EXPORT ParserManager {
 public:
  // A new manager with an empty parser cache; the caller deletes it.
  static ParserManager* Create();
  virtual ~ParserManager() = default;
  // Zero-terminated text; a null text gives null.
  virtual Name* Parse(const unsigned short* text, unsigned entityType, QD_ISO15924_Code_enum script,
                      QD_LanguageID_enum language) = 0;
  // The first length units; the parsers stop at an embedded 0 unit.
  virtual Name* Parse(const unsigned short* text, unsigned length, unsigned entityType,
                      QD_ISO15924_Code_enum script, QD_LanguageID_enum language) = 0;
};

} // namespace QDNM

#endif
