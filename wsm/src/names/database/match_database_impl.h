// The entity database's one implementation. It owns its entities (and,
// through them, their names), a parser manager for query texts, a match
// manager that scores every pair and, when made with a root directory, a
// reference on the matcher environment.
#ifndef QD_WSM_NAMES_DATABASE_MATCH_DATABASE_IMPL_H
#define QD_WSM_NAMES_DATABASE_MATCH_DATABASE_IMPL_H

#include "qd_nm_environment.h"
#include "qd_nm_match_database.h"
#include "qd_nm_match_manager.h"
#include "qd_nm_parser_manager.h"
#include "qd_ustring.h"

#include <memory>
#include <string>
#include <vector>

namespace QDNM {

class NameMatchDatabaseImpl : public NameMatchDatabase {
 public:
  // Takes over the three; the environment handle may be null. Tests pass
  // managers of their own.
  NameMatchDatabaseImpl(std::unique_ptr<ParserManager> parsers,
                        std::unique_ptr<MatchManager> matcher,
                        std::unique_ptr<Environment> environment);
  NameMatchDatabaseImpl(const NameMatchDatabaseImpl&) = delete;
  NameMatchDatabaseImpl& operator=(const NameMatchDatabaseImpl&) = delete;
  ~NameMatchDatabaseImpl() override;

  void Load(NameMatchDatabaseLoader& loader) override;
  unsigned Match(const Name& name, double threshold, Matches& matches) override;
  unsigned Match(const unsigned short* text, unsigned entityType, QD_ISO15924_Code_enum script,
                 QD_LanguageID_enum language, double threshold, Matches& matches) override;
  unsigned GetEverythingInDBAsMatches(Matches& matches) override;
  unsigned GetNumEntities() const override;
  unsigned short* DumpDatabase() const override;
  unsigned short* CacheXML() const override;
  const unsigned short* GetDescription() const override { return description_.c_str(); }
  unsigned GetAllEntityType() const override { return m_all_entity_type; }
  QD_LanguageID_enum GetAllEntityLanguage() const override { return m_all_entity_language; }
  QD_ISO15924_Code_enum GetAllEntityScript() const override { return m_all_entity_script; }
  const char* GetFormat() const override { return format_.c_str(); }

  void GetMatchCriteria(MatchCriteria& criteria, QD_ISO15924_Code_enum script,
                        QD_LanguageID_enum language) override;
  void SetMatchCriteria(const MatchCriteria& criteria, QD_ISO15924_Code_enum script,
                        QD_LanguageID_enum language) override;
  void GetDefaultMatchCriteria(MatchCriteria& criteria, unsigned entityType,
                               QD_ISO15924_Code_enum script, QD_LanguageID_enum language) override;
  void GetMatchCriteria(MatchCriteria& criteria) override;
  void SetMatchCriteria(const MatchCriteria& criteria) override;
  void GetDefaultMatchCriteria(MatchCriteria& criteria) override;
  void GetDefaultMatchCriteria(MatchCriteria& criteria, unsigned entityType) override;

  void AddEntity(Entity* entity) override;

 private:
  // Deleting an entity does not delete its names: this does both.
  struct EntityDeleter {
    void operator()(Entity* entity) const;
  };

  // Throws the message unless both the global script and language are set.
  void RequireGlobalDomain(const char* message) const;

  std::vector<std::unique_ptr<Entity, EntityDeleter>> entities_;
  qd_ustring description_;
  std::string format_;
  unsigned m_all_entity_type = 0;
  QD_LanguageID_enum m_all_entity_language = QD_LANGUAGE_UNKNOWN;
  QD_ISO15924_Code_enum m_all_entity_script = QD_ISO15924_Zyyy;
  std::unique_ptr<ParserManager> parsers_;
  std::unique_ptr<MatchManager> m_match_manager;
  std::unique_ptr<Environment> environment_;
};

} // namespace QDNM

#endif
