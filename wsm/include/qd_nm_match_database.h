// The entity database: an in-memory gazetteer that a caller fills with
// entities (each owning its parsed names), one by one or from a loader, and
// searches with a query name or text above a score threshold. Every stored
// name is scored against the query by the database's match manager; hits
// scoring above 0 and at least the threshold are appended to a match list
// in entity order, then name order. The database exports its content as a
// gazetteer document that its XML loader reads back (CacheXML) and as a
// diagnostic listing with each name's components (DumpDatabase).
//
// Searches may run on several threads at once; filling and deleting must not
// overlap any other call on the same database. Failures throw members of the
// NameMatchingException family (qd_nm_exceptions.h).
#ifndef QD_NM_MATCH_DATABASE_H
#define QD_NM_MATCH_DATABASE_H

#include "qd_iso15924.h"
#include "qd_language_names.h"
#include "qd_nm_match_criteria.h"
#include "qd_nm_matches.h"
#include "qd_nm_name.h"
#include "qd_wsm_export.h"

namespace QDNM {

// A source of entities with the header values that apply to all of them.
class QD_WSM_EXPORT NameMatchDatabaseLoader {
 public:
  // Zero-terminated UTF-16, owned by the loader.
  virtual const unsigned short* Description() const = 0;
  // The description's units and their count (not necessarily terminated).
  virtual const unsigned short* Description(unsigned& length) const = 0;
  virtual unsigned AllEntitiesType() const = 0;                // 0 when not set
  virtual QD_LanguageID_enum AllEntitiesLanguage() const = 0;  // 0 when not set
  virtual QD_ISO15924_Code_enum AllEntitiesScript() const = 0; // 998 when not set
  // Zero-terminated 8-bit text owned by the loader, or null for none.
  virtual const char* Format() const = 0;
  // True with a new entity that the caller owns, false when none is left.
  virtual bool Next(Entity*& entity) = 0;
  virtual ~NameMatchDatabaseLoader() = default;
};

// A loader over a whole gazetteer document (the name-list format of
// qd_nm_xml_list_parser.h), parsed when it is created; each name is parsed
// by a parser manager as its entity is handed out. A document that is not
// well formed, or that the reader finds fault with (unknown codes, names
// without a character of their script), throws NameMatchingDatabaseException
// and no loader is made. The caller deletes the loader.
QD_WSM_EXPORT NameMatchDatabaseLoader* CreateUTF8XMLNameMatchDatabaseLoader(const char* utf8,
                                                                            unsigned length);
// The same for UTF-16 text (a leading U+FEFF is skipped by the XML reader).
QD_WSM_EXPORT NameMatchDatabaseLoader* CreateUTF8XMLNameMatchDatabaseLoader(
    const unsigned short* utf16, unsigned length);

class QD_WSM_EXPORT NameMatchDatabase {
 public:
  // An empty database. Matchers that read data files need an open matcher
  // environment (qd_nm_environment.h), which the caller keeps open.
  static NameMatchDatabase* Create();
  // An empty database holding a reference on the matcher environment
  // (Environment::Get(true, root)) until it is deleted.
  static NameMatchDatabase* Create(const char* root);
  // Frees the process-wide data of the matchers; only while nothing matches.
  static void Shutdown();

  // Takes the loader's header values and every entity it yields; a global
  // value that differs from the one held throws InternalException (the
  // entities added before stay); an entity that AddEntity refuses is
  // deleted and throws as there.
  virtual void Load(NameMatchDatabaseLoader& loader) = 0;
  // The number of hits appended to matches (the list is not cleared).
  virtual unsigned Match(const Name& name, double threshold, Matches& matches) = 0;
  // Parses the zero-terminated text in the domain (the entity type is the
  // parser's hint) and searches with the parsed name.
  virtual unsigned Match(const unsigned short* text, unsigned entityType,
                         QD_ISO15924_Code_enum script, QD_LanguageID_enum language,
                         double threshold, Matches& matches) = 0;
  // Appends every name of every entity with score 1; returns the list's size.
  virtual unsigned GetEverythingInDBAsMatches(Matches& matches) = 0;
  virtual unsigned GetNumEntities() const = 0;
  // New zero-terminated UTF-16 texts that the caller frees with delete[].
  virtual unsigned short* DumpDatabase() const = 0;
  virtual unsigned short* CacheXML() const = 0;
  // Owned by the database; valid until the next Load.
  virtual const unsigned short* GetDescription() const = 0;
  virtual unsigned GetAllEntityType() const = 0;
  virtual QD_LanguageID_enum GetAllEntityLanguage() const = 0;
  virtual QD_ISO15924_Code_enum GetAllEntityScript() const = 0;
  virtual const char* GetFormat() const = 0;

  // The criteria of one domain's matcher, through the match manager.
  virtual void GetMatchCriteria(MatchCriteria& criteria, QD_ISO15924_Code_enum script,
                                QD_LanguageID_enum language) = 0;
  virtual void SetMatchCriteria(const MatchCriteria& criteria, QD_ISO15924_Code_enum script,
                                QD_LanguageID_enum language) = 0;
  virtual void GetDefaultMatchCriteria(MatchCriteria& criteria, unsigned entityType,
                                       QD_ISO15924_Code_enum script,
                                       QD_LanguageID_enum language) = 0;
  // The same in the database's global script and language (and, for the
  // one-argument default, its global entity type); both must be set.
  virtual void GetMatchCriteria(MatchCriteria& criteria) = 0;
  virtual void SetMatchCriteria(const MatchCriteria& criteria) = 0;
  virtual void GetDefaultMatchCriteria(MatchCriteria& criteria) = 0;
  virtual void GetDefaultMatchCriteria(MatchCriteria& criteria, unsigned entityType) = 0;

  // Takes over a non-null entity and its names. An entity that the cache
  // could not give back throws NameMatchingDatabaseException naming the
  // value, and stays the caller's: a text (ids, associated data, name
  // texts and components, transliterations) holding a C0 control other than
  // tab, line feed and carriage return, U+FFFE, U+FFFF or an unpaired
  // surrogate; a name or transliteration with no character of its script,
  // or with a script without an ISO 15924 code. (The cache writes an entity
  // type without a name as its number, and a transliteration scheme
  // without a name as the unknown scheme, which is what comes back.) Load
  // refuses such entities (and such a description) in
  // the same way, keeping those added before.
  virtual void AddEntity(Entity* entity) = 0;
  // Deletes every entity with its names.
  virtual ~NameMatchDatabase() = default;
};

} // namespace QDNM

#endif
