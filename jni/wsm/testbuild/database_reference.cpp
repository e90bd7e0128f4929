// TEST ONLY: natives of qdtest.wsm.Reference about entity databases: the
// same entities built in C++ straight from the Java names (read here with
// look-ups of their own, not the binding's cache), and what a server's
// database holds, read directly.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "qd_language_names.h"
#include "qd_ne_types.h"
#include "qd_nm_match_database.h"
#include "qd_nm_matches.h"
#include "qd_nm_parser_manager.h"
#include "wsm_server.h"

using qd::wsmjni::internal::getServer;

namespace {

// Reads a String field by name through the object's own class. A null field gives an empty text,
// the same as an empty string.
std::u16string text_of(JNIEnv* env, jobject object, const char* field) {
  jclass type = env->GetObjectClass(object);
  auto s = static_cast<jstring>(
      env->GetObjectField(object, env->GetFieldID(type, field, "Ljava/lang/String;")));
  env->DeleteLocalRef(type);
  if (s == nullptr) return std::u16string();
  const jsize length = env->GetStringLength(s);
  std::u16string copy(static_cast<size_t>(length), u'\0');
  // The region copy writes no terminator; the string object already supplies the one that us()
  // relies on.
  if (length > 0) env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(&copy[0]));
  env->DeleteLocalRef(s);
  return copy;
}

jint int_of(JNIEnv* env, jobject object, const char* field) {
  jclass type = env->GetObjectClass(object);
  const jint value = env->GetIntField(object, env->GetFieldID(type, field, "I"));
  env->DeleteLocalRef(type);
  return value;
}

// Borrows the string's buffer without copying. A temporary passed here lives until the end of the
// full expression, so the pointer holds for the call it is an argument of, but must not be stored
// in a variable.
const unsigned short* us(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.c_str());
}

// Builds one name from the fields of a Java Name. Language and scheme are taken as the numbers in
// the fields, whereas x_Loader gets a language code and a scheme name and converts them. The
// caller receives a plain pointer and has to pass it on to an entity.
QDNM::Name* build_name(JNIEnv* env, QDNM::ParserManager& parser, jobject n, jint type) {
  jclass name_class = env->GetObjectClass(n);
  const bool primary = env->GetBooleanField(n, env->GetFieldID(name_class, "primary", "Z"));
  auto list = static_cast<jobjectArray>(
      env->GetObjectField(n, env->GetFieldID(name_class, "transliterations",
                                             "[Lcom/quendalsoft/hqi/match/Transliteration;")));
  // Both field IDs have been fetched by now, and they do not depend on this local reference.
  env->DeleteLocalRef(name_class);
  QDNM::Name* name =
      parser.Parse(us(text_of(env, n, "data")), static_cast<unsigned>(type),
                   static_cast<QD_ISO15924_Code_enum>(int_of(env, n, "scriptForJNI")),
                   QD_LanguageIDFromInt(int_of(env, n, "languageForJNI")));
  name->SetIsPrimary(primary);
  name->SetUniqueID(us(text_of(env, n, "uid")));
  // A null array counts as no transliterations.
  const jsize count = list == nullptr ? 0 : env->GetArrayLength(list);
  for (jsize i = 0; i < count; ++i) {
    jobject t = env->GetObjectArrayElement(list, i);
    name->AddTransliteration(QDNM::NameTransliterationFactory::Create(
        static_cast<QD_ISO15924_Code_enum>(int_of(env, t, "scriptForJNI")),
        static_cast<QD_Xlit_Scheme_enum>(int_of(env, t, "schemeForJNI")),
        us(text_of(env, t, "transliteration"))));
    // Dropped on each round so that a long list does not fill the local reference table.
    env->DeleteLocalRef(t);
  }
  env->DeleteLocalRef(list);
  return name;
}

// NewString wants a length, so the units before the zero are counted first. The text must not be
// null.
jstring java_text(JNIEnv* env, const unsigned short* text) {
  size_t length = 0;
  while (text[length] != 0) ++length;
  return env->NewString(reinterpret_cast<const jchar*>(text), static_cast<jsize>(length));
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_qdtest_wsm_Reference_entityType(JNIEnv* env, jclass, jstring name) {
  const char* chars = env->GetStringUTFChars(name, nullptr);
  const int type = QD_NE_String_To_Type(chars);
  // The characters are needed only for the conversion, so they are given back before the number is
  // returned.
  env->ReleaseStringUTFChars(name, chars);
  return type;
}

// {DumpDatabase, CacheXML} of a database built in C++ from entities given
// as parallel arrays (names[i] may be empty).
JNIEXPORT jobjectArray JNICALL
Java_qdtest_wsm_Reference_databaseTexts(JNIEnv* env, jclass, jstring root, jobjectArray names,
                                        jobjectArray uids, jobjectArray data, jintArray types) {
  const char* root_chars = env->GetStringUTFChars(root, nullptr);
  std::unique_ptr<QDNM::NameMatchDatabase> database(QDNM::NameMatchDatabase::Create(root_chars));
  env->ReleaseStringUTFChars(root, root_chars);
  std::unique_ptr<QDNM::ParserManager> parser(QDNM::ParserManager::Create());
  // The length of names sets the number of entities; uids, data and types must have at least as
  // many elements.
  const jsize entities = env->GetArrayLength(names);
  std::vector<jint> type_values(static_cast<size_t>(entities));
  if (entities > 0) env->GetIntArrayRegion(types, 0, entities, type_values.data());
  for (jsize e = 0; e < entities; ++e) {
    auto list = static_cast<jobjectArray>(env->GetObjectArrayElement(names, e));
    std::vector<const QDNM::Name*> built;
    for (jsize i = 0; i < env->GetArrayLength(list); ++i) {
      jobject n = env->GetObjectArrayElement(list, i);
      // Every name is parsed with the type of its entity, as x_Loader does.
      built.push_back(build_name(env, *parser, n, type_values[static_cast<size_t>(e)]));
      env->DeleteLocalRef(n);
    }
    env->DeleteLocalRef(list);
    jobject uid = env->GetObjectArrayElement(uids, e);
    jobject datum = env->GetObjectArrayElement(data, e);
    // Like text_of, but for a string held directly instead of in a field; null again becomes an
    // empty text.
    auto units = [env](jobject s) {
      std::u16string copy;
      if (s == nullptr) return copy;
      const jsize length = env->GetStringLength(static_cast<jstring>(s));
      copy.resize(static_cast<size_t>(length));
      if (length > 0) {
        env->GetStringRegion(static_cast<jstring>(s), 0, length,
                             reinterpret_cast<jchar*>(&copy[0]));
      }
      return copy;
    };
    // The entity takes over the names and the database takes over the entity, so nothing is
    // deleted here. The two temporary texts last until AddEntity returns. Without names, the array
    // is null and the count 0.
    database->AddEntity(QDNM::EntityFactory::Create(
        static_cast<unsigned>(type_values[static_cast<size_t>(e)]), us(units(uid)),
        us(units(datum)), built.empty() ? nullptr : built.data(),
        static_cast<unsigned>(built.size()), nullptr));
    env->DeleteLocalRef(uid);
    env->DeleteLocalRef(datum);
  }
  // Both calls hand over an array the caller must free, which the array form of unique_ptr does
  // with delete[].
  std::unique_ptr<unsigned short[]> dump(database->DumpDatabase());
  std::unique_ptr<unsigned short[]> cache(database->CacheXML());
  jclass string_class = env->FindClass("java/lang/String");
  jobjectArray result = env->NewObjectArray(2, string_class, nullptr);
  env->DeleteLocalRef(string_class);
  jstring d = java_text(env, dump.get());
  jstring c = java_text(env, cache.get());
  // The order is fixed: index 0 is the dump, index 1 the cache XML.
  env->SetObjectArrayElement(result, 0, d);
  env->SetObjectArrayElement(result, 1, c);
  env->DeleteLocalRef(d);
  env->DeleteLocalRef(c);
  return result;
}

// What a server's database holds: its entity count, description, format
// and gazetteer-wide {type, language, script}.
JNIEXPORT jint JNICALL Java_qdtest_wsm_Reference_serverEntityCount(JNIEnv*, jclass, jlong server) {
  // The handle must be that of a live x_Server; it is only borrowed here.
  return static_cast<jint>(getServer(server)->database->GetNumEntities());
}

JNIEXPORT jstring JNICALL Java_qdtest_wsm_Reference_serverDescription(JNIEnv* env, jclass,
                                                                      jlong server) {
  return java_text(env, getServer(server)->database->GetDescription());
}

JNIEXPORT jstring JNICALL Java_qdtest_wsm_Reference_serverFormat(JNIEnv* env, jclass,
                                                                 jlong server) {
  const char* format = getServer(server)->database->GetFormat();
  // A missing format reaches Java as null, distinct from an empty one.
  return format == nullptr ? nullptr : env->NewStringUTF(format);
}

JNIEXPORT jintArray JNICALL Java_qdtest_wsm_Reference_serverGlobals(JNIEnv* env, jclass,
                                                                    jlong server) {
  const QDNM::NameMatchDatabase& d = *getServer(server)->database;
  // The Java side reads these by position: type, language, script.
  const jint values[3] = {static_cast<jint>(d.GetAllEntityType()),
                          static_cast<jint>(d.GetAllEntityLanguage()),
                          static_cast<jint>(d.GetAllEntityScript())};
  jintArray result = env->NewIntArray(3);
  env->SetIntArrayRegion(result, 0, 3, values);
  return result;
}

// Every name of the server as "language script text" and every
// transliteration after it as "  scheme script text", in order.
JNIEXPORT jobjectArray JNICALL Java_qdtest_wsm_Reference_serverNames(JNIEnv* env, jclass,
                                                                     jlong server) {
  QDNM::Matches matches;
  // Fills the list with the database's entries; only the name of each one is used.
  getServer(server)->database->GetEverythingInDBAsMatches(matches);
  std::vector<std::u16string> lines;
  for (size_t i = 0; i < matches.size(); ++i) {
    const QDNM::Name* name = matches[i].m_name;
    auto number = [](long v) {
      const std::string s = std::to_string(v);
      // Decimal digits and the minus sign are ASCII, so widening char by char gives correct
      // UTF-16.
      return std::u16string(s.begin(), s.end());
    };
    const unsigned short* text = name->Text();
    // With language 20, script 215 and the text "Ann" the line is "20 215 Ann". The text is read
    // up to its zero unit.
    std::u16string line = number(name->Language()) + u" " + number(name->Script()) + u" " +
                          std::u16string(reinterpret_cast<const char16_t*>(text));
    lines.push_back(line);
    unsigned count = 0;
    const QDNM::NameTransliteration* const* all = name->Transliterations(count);
    for (unsigned t = 0; t < count; ++t) {
      // The two leading spaces mark the line as belonging to the name line above it.
      lines.push_back(u"  " + number(all[t]->Scheme()) + u" " + number(all[t]->Script()) + u" " +
                      std::u16string(reinterpret_cast<const char16_t*>(all[t]->Data())));
    }
  }
  jclass string_class = env->FindClass("java/lang/String");
  jobjectArray result =
      env->NewObjectArray(static_cast<jsize>(lines.size()), string_class, nullptr);
  env->DeleteLocalRef(string_class);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Built from the stored length, as each line is already a complete UTF-16 string.
    jstring s = env->NewString(reinterpret_cast<const jchar*>(lines[i].data()),
                               static_cast<jsize>(lines[i].size()));
    env->SetObjectArrayElement(result, static_cast<jsize>(i), s);
    env->DeleteLocalRef(s);
  }
  return result;
}

// A transliteration made here, for the accessors; freed by freeTransliteration.
JNIEXPORT jlong JNICALL Java_qdtest_wsm_Reference_makeTransliteration(JNIEnv*, jclass, jint script,
                                                                      jint scheme) {
  // A one-letter text with its zero unit, enough for reading the accessors back.
  static const unsigned short text[] = {'x', 0};
  // The caller owns the object behind the handle and must free it exactly once.
  return reinterpret_cast<jlong>(QDNM::NameTransliterationFactory::Create(
      static_cast<QD_ISO15924_Code_enum>(script), static_cast<QD_Xlit_Scheme_enum>(scheme), text));
}

JNIEXPORT void JNICALL Java_qdtest_wsm_Reference_freeTransliteration(JNIEnv*, jclass, jlong t) {
  // A handle of 0 does nothing, since deleting a null pointer has no effect.
  delete reinterpret_cast<QDNM::NameTransliteration*>(t);
}

} // extern "C"
