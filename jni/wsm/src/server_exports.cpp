// The server exports: an entity database filled entity by entity from Java
// names, dumped and cached as XML.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "qd_language_names.h"
#include "qd_nm_exceptions.h"
#include "wsm_export_lines.h"
#include "wsm_jni_cache.h"
#include "wsm_jni_failures.h"
#include "wsm_jni_strings.h"
#include "wsm_scorer.h"
#include "wsm_server.h"

using namespace qd::wsmjni::internal;

namespace {

using OwnedName = std::unique_ptr<QDNM::Name>;
using OwnedTransliteration = std::unique_ptr<QDNM::NameTransliteration>;

// The transliterations of a Java Name (null or empty: none).
std::vector<OwnedTransliteration> read_transliterations(JNIEnv* env, jobjectArray array) {
  // Holds owners, so if a later element fails, the transliterations already made are freed while
  // the exception unwinds.
  std::vector<OwnedTransliteration> result;
  if (array == nullptr) return result;
  const jsize count = env->GetArrayLength(array);
  // Most JNI functions must not be called with an exception pending, so a check follows the calls
  // that can raise one before the next step uses their result.
  check_java(env);
  const TransliterationFields& f = theCache().transliteration_fields;
  for (jsize i = 0; i < count; ++i) {
    // Declared inside the loop, so each reference ends with its own pass instead of adding up over
    // a long array.
    LocalRef element(env, env->GetObjectArrayElement(array, i));
    check_java(env);
    if (element.get() == nullptr) {
      raise_null_pointer(env, "a transliteration of a name is null");
      // Raising only marks the exception as pending in Java. The throw is what leaves this helper
      // and read_name as well, so that no half-read name is used.
      throw JavaIsUpset();
    }
    const jint script = env->GetIntField(element.get(), f.scriptForJNI);
    const jint scheme = env->GetIntField(element.get(), f.schemeForJNI);
    LocalRef text(env, env->GetObjectField(element.get(), f.transliteration));
    check_java(env);
    const qd_ustring units = units_from_java(env, static_cast<jstring>(text.get()));
    result.emplace_back(QDNM::NameTransliterationFactory::Create(
        static_cast<QD_ISO15924_Code_enum>(script), static_cast<QD_Xlit_Scheme_enum>(scheme),
        units.c_str()));
  }
  return result;
}

// One Java Name parsed by the server's parser, with its id, primary flag and
// transliterations.
OwnedName read_name(JNIEnv* env, QDNM::ParserManager& parser, jobject name, jint entityType) {
  const NameFields& f = theCache().name_fields;
  const jint language = env->GetIntField(name, f.languageForJNI);
  const jint script = env->GetIntField(name, f.scriptForJNI);
  LocalRef data(env, env->GetObjectField(name, f.data));
  check_java(env);
  const qd_ustring text = units_from_java(env, static_cast<jstring>(data.get()));
  const bool primary = env->GetBooleanField(name, f.primary) == JNI_TRUE;
  LocalRef transliterations(env, env->GetObjectField(name, f.transliterations));
  LocalRef uid(env, env->GetObjectField(name, f.uid));
  check_java(env);
  const qd_ustring id = units_from_java(env, static_cast<jstring>(uid.get()));

  OwnedName parsed;
  try {
    // This call passes no length, so the text ends at its first zero unit; nameCreate passes the
    // size. Only ParserFactoryException is reworded below, and other exceptions go on unchanged.
    parsed.reset(parser.Parse(text.c_str(), static_cast<unsigned>(entityType),
                              static_cast<QD_ISO15924_Code_enum>(script),
                              QD_LanguageIDFromInt(language)));
  } catch (const QDNM::ParserFactoryException& e) {
    throw QDNM::NameMatchingException((std::string("Failed to parse name: ") + e.what()).c_str());
  }
  // A null result is turned into the same kind of exception as a failed parse, so the lines below
  // can use the name without another test.
  if (!parsed) throw QDNM::NameMatchingException("Failed to parse name: no name was made");
  parsed->SetIsPrimary(primary);
  parsed->SetUniqueID(id.c_str());

  // If this throws, parsed still owns the name and frees it.
  std::vector<OwnedTransliteration> held =
      read_transliterations(env, static_cast<jobjectArray>(transliterations.get()));
  // With nothing to set, the name is left as the parser made it.
  if (!held.empty()) {
    std::vector<const QDNM::NameTransliteration*> array;
    for (const OwnedTransliteration& t : held) array.push_back(t.get());
    unsigned count = static_cast<unsigned>(array.size());
    parsed->SetTransliterations(array.data(), count);
    // Given up only after SetTransliterations has returned, since the name owns them from then on.
    // Releasing earlier would leak them if that call threw; not releasing would free them twice.
    for (OwnedTransliteration& t : held) static_cast<void>(t.release());
  }
  return parsed;
}

// Shared by serverDump and serverCacheXML, which differ only in the member function they pass as
// get.
jstring database_text(JNIEnv* env, jlong server,
                      unsigned short* (QDNM::NameMatchDatabase::*get)() const) {
  if (server == 0) {
    raise_null_pointer(env, "server handle is 0");
    return nullptr;
  }
  // The text is an array the caller must free. The [] form of unique_ptr makes that a delete[],
  // even if the conversion to a Java string throws.
  std::unique_ptr<unsigned short[]> text((getServer(server)->database.get()->*get)());
  return java_from_units(env, text.get());
}

} // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_serverCreate(
    JNIEnv* env, jclass, jstring rootDirectory) {
  return guarded(env, kLineServerCreate, jlong(0), [&]() -> jlong {
    const std::string root = getStringUTF8Value(env, rootDirectory);
    // Owned here until both members are set, so a failing Create leaves no half-built server
    // behind. Only the database is given the root directory.
    auto server = std::make_unique<x_Server>();
    server->database.reset(QDNM::NameMatchDatabase::Create(root.c_str()));
    server->parser.reset(QDNM::ParserManager::Create());
    return to_handle(server.release());
  });
}

// Frees the server with its database and parser; the handle is dead afterwards.
JNIEXPORT void JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_serverDestroy(JNIEnv*, jclass,
                                                                                 jlong server) {
  delete getServer(server);
}

// Every name is read and parsed before the entity is made: a name that
// fails leaves nothing behind, and the database is not touched.
JNIEXPORT void JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_serverAddEntity(
    JNIEnv* env, jclass, jlong server, jobjectArray names, jstring uniqueId, jstring associatedData,
    jint entityType) {
  guarded_void(env, kLineServerAddEntity, [&] {
    if (server == 0) {
      raise_null_pointer(env, "server handle is 0");
      return;
    }
    const qd_ustring id = units_from_java(env, uniqueId);
    const qd_ustring data = units_from_java(env, associatedData);
    // A null array is refused with the binding's own exception, but an empty one is accepted: the
    // entity is then made with a null pointer and a count of 0.
    if (names == nullptr) {
      throwWSMException(env, "No names supplied for new entity.", kLineServerAddEntity);
      return;
    }
    x_Server& s = *getServer(server);
    const jsize count = env->GetArrayLength(names);
    check_java(env);
    std::vector<OwnedName> parsed;
    for (jsize i = 0; i < count; ++i) {
      LocalRef element(env, env->GetObjectArrayElement(names, i));
      check_java(env);
      if (element.get() == nullptr) {
        raise_null_pointer(env, ("names[" + std::to_string(i) + "] is null").c_str());
        // A plain return is enough here because this is the export's own body. The names parsed so
        // far are freed with the vector.
        return;
      }
      // The one entity type is used for parsing every name and again for the entity itself.
      parsed.push_back(read_name(env, *s.parser, element.get(), entityType));
    }
    std::vector<const QDNM::Name*> array;
    // Raw pointers in the order of the Java array; parsed keeps the ownership until the entity
    // exists.
    for (const OwnedName& n : parsed) array.push_back(n.get());
    OwnedEntity entity(QDNM::EntityFactory::Create(
        static_cast<unsigned>(entityType), id.c_str(), data.c_str(),
        array.empty() ? nullptr : array.data(), static_cast<unsigned>(array.size()), nullptr));
    // From here the entity owns the names. Nothing that can throw may be put between its creation
    // and this loop, or both the entity and parsed would free them.
    for (OwnedName& n : parsed) static_cast<void>(n.release());
    // The database takes the entity over only when this returns. If it throws, the unique_ptr
    // still frees the entity, which is why the release comes after it.
    s.database->AddEntity(entity.get());
    static_cast<void>(entity.release());
  });
}

JNIEXPORT jstring JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_serverDump(JNIEnv* env,
                                                                                 jclass,
                                                                                 jlong server) {
  // The handle is tested inside database_text, so a handle of 0 raises there and null comes back
  // through guarded.
  return guarded(env, kLineServerDump, jstring(nullptr), [&] {
    return database_text(env, server, &QDNM::NameMatchDatabase::DumpDatabase);
  });
}

JNIEXPORT jstring JNICALL Java_com_quendalsoft_hqi_match_internal_JNI_serverCacheXML(JNIEnv* env,
                                                                                     jclass,
                                                                                     jlong server) {
  return guarded(env, kLineServerCacheXML, jstring(nullptr),
                 [&] { return database_text(env, server, &QDNM::NameMatchDatabase::CacheXML); });
}

} // extern "C"
