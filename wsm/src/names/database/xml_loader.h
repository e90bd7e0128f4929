// The gazetteer-document loader of the entity database. The whole document
// is read by the name-list reader when the loader is made; Next then turns
// one entity record at a time into an entity, parsing each name with the
// loader's parser manager in the name's domain (the header script and
// language stand in for a name's unset ones).
#ifndef QD_WSM_NAMES_DATABASE_XML_LOADER_H
#define QD_WSM_NAMES_DATABASE_XML_LOADER_H

#include "qd_nm_match_database.h"
#include "qd_nm_parser_manager.h"
#include "qd_nm_xml_list_parser.h"

#include <memory>

namespace QDNM {

class x_XML_Loader : public NameMatchDatabaseLoader {
 public:
  // Parses the length bytes as the whole document, in one call; throws
  // NameMatchingDatabaseException for XML that is not well formed or for
  // the reader's own findings. The parser manager is made afterwards
  // unless one is given (tests give their own).
  x_XML_Loader(const char* utf8, unsigned length, std::unique_ptr<ParserManager> parsers = nullptr);
  ~x_XML_Loader() override;

  const unsigned short* Description() const override;
  const unsigned short* Description(unsigned& length) const override;
  unsigned AllEntitiesType() const override;
  QD_LanguageID_enum AllEntitiesLanguage() const override;
  QD_ISO15924_Code_enum AllEntitiesScript() const override;
  const char* Format() const override;
  // A name record that the parser manager gives no name for throws
  // NameMatchingDatabaseException "Unable to parse name."; exceptions of
  // the parser manager pass through. Either way the record is consumed.
  bool Next(Entity*& entity) override;

 private:
  std::unique_ptr<NameListXMLParser> reader_;
  unsigned next_ = 0;
  std::unique_ptr<ParserManager> parsers_;
};

} // namespace QDNM

#endif
