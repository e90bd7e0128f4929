// The parser manager: a cache of one parser per text domain, filled on
// first use under the manager's mutex; parsing runs outside the lock.
#ifndef QD_WSM_NAMES_PARSERS_PARSER_MANAGER_IMPL_H
#define QD_WSM_NAMES_PARSERS_PARSER_MANAGER_IMPL_H

#include "qd_nm_parser_manager.h"
#include "qd_text_domain.h"
#include "qd_thread.h"

#include <map>
#include <memory>

namespace QDNM {

class ParserManagerImpl : public ParserManager {
 public:
  ParserManagerImpl();
  ~ParserManagerImpl() override;

  Name* Parse(const unsigned short* text, unsigned entityType, QD_ISO15924_Code_enum script,
              QD_LanguageID_enum language) override;
  Name* Parse(const unsigned short* text, unsigned length, unsigned entityType,
              QD_ISO15924_Code_enum script, QD_LanguageID_enum language) override;

  // The cached parser of the domain, created when missing.
  NameParser* getNameParser(QD_ISO15924_Code_enum script, QD_LanguageID_enum language);

 private:
  std::unique_ptr<NameParserFactory> factory_;
  QD_UTIL::Mutex mutex_;
  std::map<QD_Text_Domain, std::unique_ptr<NameParser>> parsers_;
};

} // namespace QDNM

#endif
