// Filling, searching and the criteria of the entity database. The search is
// a linear scan without an index or early exit: every stored name is scored
// once per query by the match manager, the query first.
#include "names/database/match_database_impl.h"
#include "names/database/cacheable_entity.h"

#include "qd_nm_exceptions.h"
#include "qd_nm_util.h"

namespace QDNM {

namespace {

const char kFile[] = "nm_match_server";

} // namespace

NameMatchDatabase* NameMatchDatabase::Create() {
  // Without a root there is no environment to hold, so that handle stays null.
  return new NameMatchDatabaseImpl(std::unique_ptr<ParserManager>(ParserManager::Create()),
                                   std::unique_ptr<MatchManager>(MatchManager::Create()), nullptr);
}

NameMatchDatabase* NameMatchDatabase::Create(const char* root) {
  // A failing Get makes no database.
  std::unique_ptr<Environment> environment(Environment::Get(true, root));
  return new NameMatchDatabaseImpl(std::unique_ptr<ParserManager>(ParserManager::Create()),
                                   std::unique_ptr<MatchManager>(MatchManager::Create()),
                                   std::move(environment));
}

void NameMatchDatabase::Shutdown() { MatchManager::Shutdown(); }

// The names go first, while the entity is still there to reach them through.
void NameMatchDatabaseImpl::EntityDeleter::operator()(Entity* entity) const {
  entity->DeleteAllNames();
  delete entity;
}

NameMatchDatabaseImpl::NameMatchDatabaseImpl(std::unique_ptr<ParserManager> parsers,
                                             std::unique_ptr<MatchManager> matcher,
                                             std::unique_ptr<Environment> environment)
    : parsers_(std::move(parsers)),
      m_match_manager(std::move(matcher)),
      environment_(std::move(environment)) {}

// Left alone, the members would be destroyed in reverse order of declaration, the environment
// before both managers, so the order is set by hand.
NameMatchDatabaseImpl::~NameMatchDatabaseImpl() {
  // The managers and the environment reference go first, then the entities
  // in their order.
  m_match_manager.reset();
  parsers_.reset();
  environment_.reset();
  // The loop fixes the order from first to last, which the vector's own destructor does not
  // promise.
  for (auto& entity : entities_) entity.reset();
}

void NameMatchDatabaseImpl::AddEntity(Entity* entity) {
  if (entity == nullptr) ThrowAssert("e!=NULL", kFile, 510);
  // Refused before it is taken over: the entity stays the caller's.
  CheckCacheableEntity(*entity);
  std::unique_ptr<Entity, EntityDeleter> owned(entity);
  entities_.push_back(std::move(owned));
}

// May be called for several loaders in turn: descriptions and entities accumulate, a later format
// replaces the earlier one, and the global type, language and script must agree once set. Entities
// added before a refused one stay in the database.
void NameMatchDatabaseImpl::Load(NameMatchDatabaseLoader& loader) {
  unsigned length = 0;
  const unsigned short* description = loader.Description(length);
  if (length != 0) {
    if (description == nullptr) ThrowAssert("description!=NULL", kFile, 213);
    // The check reads up to a terminating zero, which a text given with its length need not have,
    // so it is run on a string copy.
    CheckCacheableText(qd_ustring(description, length).c_str(), "description");
    description_.append(description, length);
  }
  // A null format keeps the one from an earlier load.
  if (const char* format = loader.Format()) format_ = format;

  // 0 stands for not yet set. Loads with types 0, 3 and 3 pass in that order; after them a loader
  // with 5 fails, and so does one with 0, because the stored 3 differs.
  if (m_all_entity_type == 0) {
    m_all_entity_type = loader.AllEntitiesType();
  } else if (m_all_entity_type != loader.AllEntitiesType()) {
    ThrowAssert("m_all_entity_type == loader.AllEntitiesType()", kFile, 222);
  }
  // Unknown language, and Zyyy for the script below, play the part that 0 plays for the type. They
  // are also the values RequireGlobalDomain refuses.
  if (m_all_entity_language == QD_LANGUAGE_UNKNOWN) {
    m_all_entity_language = loader.AllEntitiesLanguage();
  } else if (m_all_entity_language != loader.AllEntitiesLanguage()) {
    ThrowAssert("m_all_entity_language == loader.AllEntitiesLanguage()", kFile, 227);
  }
  if (m_all_entity_script == QD_ISO15924_Zyyy) {
    m_all_entity_script = loader.AllEntitiesScript();
  } else if (m_all_entity_script != loader.AllEntitiesScript()) {
    ThrowAssert("m_all_entity_script == loader.AllEntitiesScript()", kFile, 233);
  }

  Entity* entity = nullptr;
  while (loader.Next(entity)) {
    // The loader handed the entity over: a refused one is deleted here.
    std::unique_ptr<Entity, EntityDeleter> owned(entity);
    // Cleared before the next call to Next, so that a loader which returns true without setting it
    // runs into the null test in AddEntity and not into the previous entity.
    entity = nullptr;
    AddEntity(owned.get());
    // The entity now belongs to entities_, so the local pointer lets go of it without deleting.
    static_cast<void>(owned.release());
  }
}

// Appends to matches without clearing it and returns the number of hits added by this call.
// Results follow the order of entities and their names, not the score.
unsigned NameMatchDatabaseImpl::Match(const Name& query, double threshold, Matches& matches) {
  unsigned hits = 0;
  for (const auto& entity : entities_) {
    unsigned count = 0;
    const Name* const* names = entity->Names(count);
    for (unsigned i = 0; i < count; ++i) {
      if (names[i] == nullptr) continue;
      const double score = m_match_manager->Match(query, *names[i]);
      // The first test matters when the threshold is 0 or less: a score of 0 would pass the second
      // one, and names with nothing in common would become hits.
      if (score > 0 && score >= threshold) {
        // The entity and name pointers refer to objects the database still owns and deletes in its
        // destructor.
        matches.push_back(NameMatch{entity.get(), names[i], score});
        ++hits;
      }
    }
  }
  return hits;
}

unsigned NameMatchDatabaseImpl::Match(const unsigned short* text, unsigned entityType,
                                      QD_ISO15924_Code_enum script, QD_LanguageID_enum language,
                                      double threshold, Matches& matches) {
  if (text == nullptr) {
    throw NameMatchingDatabaseException(
        "Illegal argument to NameMatchDatabase::Match, input cannot be NILL.");
  }
  // The parsed query belongs to this call: it lives through the scan and is freed on return or on
  // a throw.
  std::unique_ptr<Name> name(parsers_->Parse(text, entityType, script, language));
  if (!name) throw NameMatchingDatabaseException("Unable to parse name.");
  return Match(*name, threshold, matches);
}

// Lists every stored name with score 1.0 without asking the match manager. The result is the size
// of the whole list, so entries already in it count too: two from before and three stored names
// give 5.
unsigned NameMatchDatabaseImpl::GetEverythingInDBAsMatches(Matches& matches) {
  for (const auto& entity : entities_) {
    unsigned count = 0;
    const Name* const* names = entity->Names(count);
    for (unsigned i = 0; i < count; ++i) {
      if (names[i] != nullptr) matches.push_back(NameMatch{entity.get(), names[i], 1.0});
    }
  }
  return static_cast<unsigned>(matches.size());
}

unsigned NameMatchDatabaseImpl::GetNumEntities() const {
  return static_cast<unsigned>(entities_.size());
}

// Passes straight to the match manager with the caller's script and language, so it works without
// the global attributes that the shorter overload needs.
void NameMatchDatabaseImpl::GetMatchCriteria(MatchCriteria& criteria, QD_ISO15924_Code_enum script,
                                             QD_LanguageID_enum language) {
  m_match_manager->GetMatchCriteria(criteria, script, language);
}

void NameMatchDatabaseImpl::SetMatchCriteria(const MatchCriteria& criteria,
                                             QD_ISO15924_Code_enum script,
                                             QD_LanguageID_enum language) {
  m_match_manager->SetMatchCriteria(criteria, script, language);
}

void NameMatchDatabaseImpl::GetDefaultMatchCriteria(MatchCriteria& criteria, unsigned entityType,
                                                    QD_ISO15924_Code_enum script,
                                                    QD_LanguageID_enum language) {
  m_match_manager->GetDefaultMatchCriteria(criteria, entityType, script, language);
}

// One missing attribute is enough to throw. The caller supplies the message so that it can name
// the method that was used.
void NameMatchDatabaseImpl::RequireGlobalDomain(const char* message) const {
  if (m_all_entity_language == QD_LANGUAGE_UNKNOWN || m_all_entity_script == QD_ISO15924_Zyyy) {
    throw NameMatchingDatabaseException(message);
  }
}

void NameMatchDatabaseImpl::GetMatchCriteria(MatchCriteria& criteria) {
  RequireGlobalDomain(
      "To use GetMatchCriteria(MatchCriteria& criteria) your Gazetteer must define both script "
      "and language global attributes.  Otherwise, you can use the API methods that specify "
      "them.");
  // Load sets these two from the loaders, so this overload can be used once a loader has supplied
  // both.
  GetMatchCriteria(criteria, m_all_entity_script, m_all_entity_language);
}

void NameMatchDatabaseImpl::SetMatchCriteria(const MatchCriteria& criteria) {
  RequireGlobalDomain(
      "To use SetMatchCriteria(MatchCriteria& criteria) your Gazetteer must define at least one "
      "of the global script and language attributes.  Otherwise, you can use the API methods "
      "that specify them.");
  // Sets the criteria for the one pair of global script and language; other pairs need the longer
  // overload.
  SetMatchCriteria(criteria, m_all_entity_script, m_all_entity_language);
}

namespace {

// Shared by the two short overloads below, which have the same requirement.
const char kDefaultCriteriaMessage[] =
    "To use GetDefaultMatchCriteria(MatchCriteria& criteria) your Gazetteer must define both "
    "script and language global attributes.  Otherwise, you can use the API methods that "
    "specify them.";

} // namespace

void NameMatchDatabaseImpl::GetDefaultMatchCriteria(MatchCriteria& criteria) {
  RequireGlobalDomain(kDefaultCriteriaMessage);
  // The type is not part of the requirement, so 0 is passed on when no loader has set one.
  GetDefaultMatchCriteria(criteria, m_all_entity_type, m_all_entity_script, m_all_entity_language);
}

void NameMatchDatabaseImpl::GetDefaultMatchCriteria(MatchCriteria& criteria, unsigned entityType) {
  RequireGlobalDomain(kDefaultCriteriaMessage);
  // The type comes from the caller here, and the global one is not consulted.
  GetDefaultMatchCriteria(criteria, entityType, m_all_entity_script, m_all_entity_language);
}

} // namespace QDNM
