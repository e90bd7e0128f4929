/*
 * Looks up the Java classes, methods and fields the binding needs and keeps them in one
 * process-wide cache. A load works on a separate cache: class references come first, because the
 * member look-ups need them, and the first failed look-up ends the load by exception. Only a
 * complete result is copied to the shared cache, so other code finds it either empty or filled.
 * fill_cache therefore has to finish before anything reads an ID or class from theCache().
 */
#include "wsm_jni_cache.h"

#include <new>

#include "wsm_jni_failures.h"

namespace qd::wsmjni::internal {

// Built on the first call with every reference null and every ID zero; it stays so until
// fill_cache succeeds.
JniCache& theCache() {
  static JniCache cache;
  return cache;
}

namespace {

// Gives a local reference that the caller must delete; global_class and get_class_weak_ref both do
// so once they have made their longer-lived one.
jclass find_class(JNIEnv* env, const char* name) {
  jclass local = env->FindClass(name);
  check_java(env);
  if (local == nullptr) throw JavaIsUpset();
  return local;
}

// A global reference to the class; the local one is dropped.
jclass global_class(JNIEnv* env, const char* name) {
  jclass local = find_class(env, name);
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  // Dropped before the check, so the local reference goes on the failure path too; this call is
  // allowed while an exception is pending.
  env->DeleteLocalRef(local);
  check_java(env);
  if (global == nullptr) throw std::bad_alloc();
  return global;
}

// A weak global reference to the class; the local one is dropped.
jclass get_class_weak_ref(JNIEnv* env, const char* name) {
  jclass local = find_class(env, name);
  auto weak = static_cast<jclass>(env->NewWeakGlobalRef(local));
  env->DeleteLocalRef(local);
  check_java(env);
  if (weak == nullptr) throw std::bad_alloc();
  return weak;
}

// The ID is a plain value and not a reference, so release_references has nothing to do for it. It
// is valid only while its class stays loaded.
jmethodID method(JNIEnv* env, jclass type, const char* name, const char* signature) {
  jmethodID id = env->GetMethodID(type, name, signature);
  check_java(env); // NoSuchMethodError names the missing member
  return id;
}

jfieldID field(JNIEnv* env, jclass type, const char* name, const char* signature) {
  jfieldID id = env->GetFieldID(type, name, signature);
  check_java(env); // NoSuchFieldError names the missing member
  return id;
}

// The references a cache that was being filled holds, released: a load
// that fails half way leaves none behind.
void release_references(JNIEnv* env, JniCache& cache) {
  // Global and weak references need different delete calls, hence two loops. Null entries are
  // look-ups the load never reached: if ArrayList is not found, the first three exception classes
  // are released here and the other two entries are skipped.
  for (jclass* global :
       {&cache.null_pointer_exception, &cache.runtime_exception, &cache.out_of_memory_error,
        &cache.array_list, &cache.illegal_argument_exception}) {
    if (*global != nullptr) env->DeleteGlobalRef(*global);
    *global = nullptr;
  }
  for (jclass* weak : {&cache.server_loader, &cache.name, &cache.transliteration}) {
    if (*weak != nullptr) env->DeleteWeakGlobalRef(*weak);
    *weak = nullptr;
  }
}

// Declared ahead because fill_cache calls it; the definition is in the second unnamed namespace
// below, which is the same namespace within one source file.
void fill_cache_into(JNIEnv* env, JniCache& cache);

} // namespace

void fill_cache(JNIEnv* env) {
  // JniCache has no destructor, so the assignment at the end simply hands the references over, and
  // a failure has to release them by hand.
  JniCache cache;
  try {
    fill_cache_into(env, cache);
  } catch (...) {
    // The pending Java exception stays what the host sees; the calls
    // that release references may be made with it pending.
    release_references(env, cache);
    throw;
  }
  theCache() = cache;
}

namespace {

void fill_cache_into(JNIEnv* env, JniCache& cache) {
  // Resolved to check they exist; the references to these two are dropped.
  env->DeleteGlobalRef(global_class(env, "java/lang/String"));
  cache.null_pointer_exception = global_class(env, "java/lang/NullPointerException");
  cache.runtime_exception = global_class(env, "java/lang/RuntimeException");
  cache.out_of_memory_error = global_class(env, "java/lang/OutOfMemoryError");
  env->DeleteGlobalRef(global_class(env, "java/lang/InternalError"));
  cache.array_list = global_class(env, "java/util/ArrayList");
  cache.illegal_argument_exception = global_class(env, "java/lang/IllegalArgumentException");

  // Weak, so that the cache alone does not keep these classes from being unloaded.
  cache.server_loader = get_class_weak_ref(env, "com/quendalsoft/hqi/match/internal/ServerLoader");
  cache.name = get_class_weak_ref(env, "com/quendalsoft/hqi/match/Name");
  cache.transliteration = get_class_weak_ref(env, "com/quendalsoft/hqi/match/Transliteration");

  const char* const kBool = "()Z";
  const char* const kString = "()Ljava/lang/String;";
  const char* const kInt = "()I";
  ServerLoaderMethods& m = cache.loader;
  jclass l = cache.server_loader;
  m.nextEntity = method(env, l, "nextEntity", kBool);
  m.nextName = method(env, l, "nextName", kBool);
  m.entityUniqueID = method(env, l, "entityUniqueID", kString);
  m.entityAssociatedData = method(env, l, "entityAssociatedData", kString);
  m.entityType = method(env, l, "entityType", kInt);
  m.nameName = method(env, l, "nameName", kString);
  m.nameUniqueID = method(env, l, "nameUniqueID", kString);
  // A name's language arrives as a string, while the gazetteer-wide language below is an int;
  // x_Loader converts the two in different ways.
  m.nameLanguage = method(env, l, "nameLanguage", kString);
  m.nameScript = method(env, l, "nameScript", kInt);
  m.nextTransliteration = method(env, l, "nextTransliteration", kBool);
  m.transliterationScheme = method(env, l, "transliterationScheme", kString);
  m.transliterationData = method(env, l, "transliterationData", kString);
  m.transliterationScript = method(env, l, "transliterationScript", kInt);
  m.nameIsPrimary = method(env, l, "nameIsPrimary", kBool);
  m.gazetteerDescription = method(env, l, "gazetteerDescription", kString);
  m.gazetteerFormat = method(env, l, "gazetteerFormat", kString);
  m.gazetteerAllEntitiesType = method(env, l, "gazetteerAllEntitiesType", kInt);
  m.gazetteerAllEntitiesLanguage = method(env, l, "gazetteerAllEntitiesLanguage", kInt);
  m.gazetteerAllEntitiesScript = method(env, l, "gazetteerAllEntitiesScript", kInt);
  // Looked up to check the list class is the host's; not kept.
  method(env, cache.array_list, "add", "(Ljava/lang/Object;)Z");

  TransliterationFields& t = cache.transliteration_fields;
  t.scriptForJNI = field(env, cache.transliteration, "scriptForJNI", "I");
  t.schemeForJNI = field(env, cache.transliteration, "schemeForJNI", "I");
  t.transliteration = field(env, cache.transliteration, "transliteration", "Ljava/lang/String;");
  NameFields& n = cache.name_fields;
  n.data = field(env, cache.name, "data", "Ljava/lang/String;");
  n.uid = field(env, cache.name, "uid", "Ljava/lang/String;");
  n.primary = field(env, cache.name, "primary", "Z");
  n.languageForJNI = field(env, cache.name, "languageForJNI", "I");
  n.scriptForJNI = field(env, cache.name, "scriptForJNI", "I");
  n.transliterations =
      field(env, cache.name, "transliterations", "[Lcom/quendalsoft/hqi/match/Transliteration;");
}

} // namespace

void drop_server_loader(JNIEnv* env) {
  JniCache& cache = theCache();
  if (cache.server_loader != nullptr) {
    env->DeleteWeakGlobalRef(cache.server_loader);
    // Cleared so that a second call finds nothing to delete.
    cache.server_loader = nullptr;
  }
}

} // namespace qd::wsmjni::internal
