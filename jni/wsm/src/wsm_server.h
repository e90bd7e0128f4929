// The native objects behind the server handles, and the casts of the entity
// loader handles.
#ifndef QD_WSM_JNI_SERVER_H
#define QD_WSM_JNI_SERVER_H

#include <jni.h>

#include <memory>

#include "qd_nm_match_database.h"
#include "qd_nm_parser_manager.h"

namespace qd::wsmjni::internal {

struct x_Server {
  std::unique_ptr<QDNM::NameMatchDatabase> database;
  std::unique_ptr<QDNM::ParserManager> parser;
};

inline x_Server* getServer(jlong handle) { return reinterpret_cast<x_Server*>(handle); }
inline QDNM::NameMatchDatabaseLoader* getLoader(jlong handle) {
  return reinterpret_cast<QDNM::NameMatchDatabaseLoader*>(handle);
}
inline QDNM::Entity* getEntity(jlong handle) { return reinterpret_cast<QDNM::Entity*>(handle); }
inline QDNM::NameTransliteration* getTransliteration(jlong handle) {
  return reinterpret_cast<QDNM::NameTransliteration*>(handle);
}

// Deletes an entity that no database took, with its names (an entity alone
// does not delete them).
struct EntityWithNamesDeleter {
  void operator()(QDNM::Entity* entity) const {
    entity->DeleteAllNames();
    delete entity;
  }
};
using OwnedEntity = std::unique_ptr<QDNM::Entity, EntityWithNamesDeleter>;

} // namespace qd::wsmjni::internal

#endif
