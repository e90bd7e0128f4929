// The Java classes, methods and fields the matcher binding uses, looked up
// once by JNI_OnLoad and read-only afterwards.
#ifndef QD_WSM_JNI_CACHE_H
#define QD_WSM_JNI_CACHE_H

#include <jni.h>

namespace qd::wsmjni::internal {

// The instance methods of com/quendalsoft/hqi/match/internal/ServerLoader,
// in the order they are looked up.
struct ServerLoaderMethods {
  jmethodID nextEntity;
  jmethodID nextName;
  jmethodID entityUniqueID;
  jmethodID entityAssociatedData;
  jmethodID entityType;
  jmethodID nameName;
  jmethodID nameUniqueID;
  jmethodID nameLanguage;
  jmethodID nameScript;
  jmethodID nextTransliteration;
  jmethodID transliterationScheme;
  jmethodID transliterationData;
  jmethodID transliterationScript;
  jmethodID nameIsPrimary;
  jmethodID gazetteerDescription;
  jmethodID gazetteerFormat;
  jmethodID gazetteerAllEntitiesType;
  jmethodID gazetteerAllEntitiesLanguage;
  jmethodID gazetteerAllEntitiesScript;
};

struct NameFields {
  jfieldID data;             // String: the name text
  jfieldID uid;              // String: unique id
  jfieldID primary;          // boolean
  jfieldID languageForJNI;   // int: language identifier
  jfieldID scriptForJNI;     // int: ISO 15924 number
  jfieldID transliterations; // Transliteration[]
};

struct TransliterationFields {
  jfieldID scriptForJNI;    // int
  jfieldID schemeForJNI;    // int: scheme number
  jfieldID transliteration; // String: the transliterated text
};

struct JniCache {
  // Global references, held until the process ends.
  jclass null_pointer_exception = nullptr;
  jclass runtime_exception = nullptr;
  jclass out_of_memory_error = nullptr;
  jclass illegal_argument_exception = nullptr;
  jclass array_list = nullptr; // held but not used
  // Weak global references.
  jclass server_loader = nullptr;
  jclass name = nullptr;
  jclass transliteration = nullptr;

  ServerLoaderMethods loader{};
  NameFields name_fields{};
  TransliterationFields transliteration_fields{};
};

// The process-wide cache.
JniCache& theCache();

// Fills the cache; JavaIsUpset (with the host's error pending) when a class
// or member is missing.
void fill_cache(JNIEnv* env);

// Drops the weak reference to the ServerLoader class (library unload).
void drop_server_loader(JNIEnv* env);

} // namespace qd::wsmjni::internal

#endif
