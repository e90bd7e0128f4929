// x_Loader: the entity source that lets a server's database pull its
// entities from a Java ServerLoader object during one serverLoad call.
#ifndef QD_WSM_JNI_X_LOADER_H
#define QD_WSM_JNI_X_LOADER_H

#include <jni.h>

#include <memory>
#include <string>

#include "qd_nm_match_database.h"
#include "qd_nm_parser_manager.h"
#include "qd_ustring.h"

namespace qd::wsmjni::internal {

class x_Loader : public QDNM::NameMatchDatabaseLoader {
 public:
  // The environment and the loader object of the calling thread's
  // serverLoad; valid for that call only.
  x_Loader(JNIEnv* env, jobject loader);

  const unsigned short* Description() const override;
  const unsigned short* Description(unsigned& length) const override;
  unsigned AllEntitiesType() const override;
  QD_LanguageID_enum AllEntitiesLanguage() const override;
  QD_ISO15924_Code_enum AllEntitiesScript() const override;
  const char* Format() const override;
  // Failures are raised in Java here and end the load (false); the entities
  // handed out before stay.
  bool Next(QDNM::Entity*& entity) override;

 private:
  jint call_int(jmethodID method) const;
  bool call_bool(jmethodID method) const;
  qd_ustring call_string(jmethodID method) const;
  // The entity of the loader's current position (true), or false at the end.
  bool read_entity(QDNM::Entity*& entity);

  JNIEnv* env_;
  jobject loader_;
  std::unique_ptr<QDNM::ParserManager> parser_;
  // Filled by the const accessors the database calls.
  mutable qd_ustring description_;
  mutable std::string format_;
};

} // namespace qd::wsmjni::internal

#endif
