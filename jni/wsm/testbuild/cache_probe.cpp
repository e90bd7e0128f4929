// TEST ONLY: qdtest.wsm.Reference.cachedMembers() lists every class, method
// and field of the binding's cache that equals a fresh look-up by name and
// signature, so the Java test can check the cache holds them all.
#include <jni.h>

#include <string>
#include <vector>

#include "wsm_jni_cache.h"

using namespace qd::wsmjni::internal;

namespace {

// One row of an expected-member table: Owner is the cache struct, Id the JNI ID type, and held
// points to the struct member that should contain the ID. One loop can so check every row of a
// table.
template <typename Owner, typename Id>
struct Member {
  const char* name;
  const char* signature;
  Id Owner::*held;
};

using M = ServerLoaderMethods;
using N = NameFields;
using T = TransliterationFields;

} // namespace

extern "C" {

// Collects one text for each entry that agrees, in the order of the checks below. An entry that
// disagrees is simply absent from the result, which leaves the comparison with the expected list
// to the Java side.
JNIEXPORT jobjectArray JNICALL Java_qdtest_wsm_Reference_cachedMembers(JNIEnv* env, jclass) {
  const JniCache& cache = theCache();
  std::vector<std::string> found;
  // Two references to one class can have different values, so IsSameObject compares them and not
  // ==. A weak reference whose class is gone compares as null and does not match.
  auto same_class = [&](jclass held, const char* name) {
    jclass fresh = env->FindClass(name);
    if (fresh != nullptr && held != nullptr && env->IsSameObject(held, fresh)) {
      found.push_back(std::string("class ") + name);
    }
    env->DeleteLocalRef(fresh);
  };
  same_class(cache.null_pointer_exception, "java/lang/NullPointerException");
  same_class(cache.runtime_exception, "java/lang/RuntimeException");
  same_class(cache.out_of_memory_error, "java/lang/OutOfMemoryError");
  same_class(cache.array_list, "java/util/ArrayList");
  same_class(cache.server_loader, "com/quendalsoft/hqi/match/internal/ServerLoader");
  same_class(cache.name, "com/quendalsoft/hqi/match/Name");
  same_class(cache.transliteration, "com/quendalsoft/hqi/match/Transliteration");

  // The signatures are written out again here instead of being shared with fill_cache, so a wrong
  // ID in the cache shows up as a missing text.
  const Member<M, jmethodID> methods[] = {
      {"nextEntity", "()Z", &M::nextEntity},
      {"nextName", "()Z", &M::nextName},
      {"entityUniqueID", "()Ljava/lang/String;", &M::entityUniqueID},
      {"entityAssociatedData", "()Ljava/lang/String;", &M::entityAssociatedData},
      {"entityType", "()I", &M::entityType},
      {"nameName", "()Ljava/lang/String;", &M::nameName},
      {"nameUniqueID", "()Ljava/lang/String;", &M::nameUniqueID},
      {"nameLanguage", "()Ljava/lang/String;", &M::nameLanguage},
      {"nameScript", "()I", &M::nameScript},
      {"nextTransliteration", "()Z", &M::nextTransliteration},
      {"transliterationScheme", "()Ljava/lang/String;", &M::transliterationScheme},
      {"transliterationData", "()Ljava/lang/String;", &M::transliterationData},
      {"transliterationScript", "()I", &M::transliterationScript},
      {"nameIsPrimary", "()Z", &M::nameIsPrimary},
      {"gazetteerDescription", "()Ljava/lang/String;", &M::gazetteerDescription},
      {"gazetteerFormat", "()Ljava/lang/String;", &M::gazetteerFormat},
      {"gazetteerAllEntitiesType", "()I", &M::gazetteerAllEntitiesType},
      {"gazetteerAllEntitiesLanguage", "()I", &M::gazetteerAllEntitiesLanguage},
      {"gazetteerAllEntitiesScript", "()I", &M::gazetteerAllEntitiesScript},
  };
  for (const auto& m : methods) {
    jmethodID fresh = env->GetMethodID(cache.server_loader, m.name, m.signature);
    // IDs are not references and are compared directly. The expression reads the slot of
    // cache.loader that the row points to; a match adds a text such as "method nextEntity ()Z".
    if (fresh != nullptr && fresh == cache.loader.*m.held) {
      found.push_back(std::string("method ") + m.name + " " + m.signature);
    }
  }
  // Rows for the Name class, looked up through the cached class reference.
  const Member<N, jfieldID> name_fields[] = {
      {"data", "Ljava/lang/String;", &N::data},
      {"uid", "Ljava/lang/String;", &N::uid},
      {"primary", "Z", &N::primary},
      {"languageForJNI", "I", &N::languageForJNI},
      {"scriptForJNI", "I", &N::scriptForJNI},
      {"transliterations", "[Lcom/quendalsoft/hqi/match/Transliteration;", &N::transliterations},
  };
  for (const auto& f : name_fields) {
    jfieldID fresh = env->GetFieldID(cache.name, f.name, f.signature);
    if (fresh != nullptr && fresh == cache.name_fields.*f.held) {
      // The class prefix is needed because scriptForJNI exists in both classes: it is listed as
      // "Name.scriptForJNI" and "Transliteration.scriptForJNI".
      found.push_back(std::string("Name.") + f.name);
    }
  }
  const Member<T, jfieldID> transliteration_fields[] = {
      {"scriptForJNI", "I", &T::scriptForJNI},
      {"schemeForJNI", "I", &T::schemeForJNI},
      {"transliteration", "Ljava/lang/String;", &T::transliteration},
  };
  for (const auto& f : transliteration_fields) {
    jfieldID fresh = env->GetFieldID(cache.transliteration, f.name, f.signature);
    if (fresh != nullptr && fresh == cache.transliteration_fields.*f.held) {
      found.push_back(std::string("Transliteration.") + f.name);
    }
  }

  jclass string_class = env->FindClass("java/lang/String");
  // Sized by what was found: 7 classes, 19 methods, 6 name fields and 3 transliteration fields
  // give 35 elements when everything agrees.
  jobjectArray result =
      env->NewObjectArray(static_cast<jsize>(found.size()), string_class, nullptr);
  env->DeleteLocalRef(string_class);
  for (size_t i = 0; i < found.size(); ++i) {
    jstring s = env->NewStringUTF(found[i].c_str());
    env->SetObjectArrayElement(result, static_cast<jsize>(i), s);
    // The array keeps the string alive, so the local reference can go at once; otherwise one would
    // pile up for each element until the native returns.
    env->DeleteLocalRef(s);
  }
  return result;
}

} // extern "C"
