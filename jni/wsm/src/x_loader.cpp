/*
 * Feeds a match database with entities read through callbacks on a Java loader object. The Java
 * object is a cursor: Next moves it to an entity, then read_entity walks that entity's names and,
 * within each name, its transliterations. Values are read from the current position, so the order
 * of calls matters. A Java exception becomes a C++ one in the call helpers; Next catches and
 * reports it, while the other accessors let it pass to their caller.
 */
#include "x_loader.h"

#include <vector>

#include "qd_language_names.h"
#include "qd_nm_exceptions.h"
#include "qd_xlit_scheme.h"
#include "qd_xwchar.h"
#include "wsm_export_lines.h"
#include "wsm_jni_cache.h"
#include "wsm_jni_failures.h"
#include "wsm_jni_strings.h"
#include "wsm_server.h"

namespace qd::wsmjni::internal {

x_Loader::x_Loader(JNIEnv* env, jobject loader)
    : env_(env), loader_(loader), parser_(QDNM::ParserManager::Create()) {}

// Every call into Java is followed by a check: a Java exception leaves
// through the marker before any further JNI call.
jint x_Loader::call_int(jmethodID method) const {
  const jint value = env_->CallIntMethod(loader_, method);
  check_java(env_);
  return value;
}

bool x_Loader::call_bool(jmethodID method) const {
  const jboolean value = env_->CallBooleanMethod(loader_, method);
  check_java(env_);
  return value == JNI_TRUE;
}

qd_ustring x_Loader::call_string(jmethodID method) const {
  LocalRef text(env_, env_->CallObjectMethod(loader_, method));
  check_java(env_);
  return units_from_java(env_, static_cast<jstring>(text.get()));
}

// Makes no call into Java: it gives the text stored by the last call of the overload with a
// length, or an empty text before that.
const unsigned short* x_Loader::Description() const { return description_.c_str(); }

const unsigned short* x_Loader::Description(unsigned& length) const {
  LocalRef text(env_, env_->CallObjectMethod(loader_, theCache().loader.gazetteerDescription));
  check_java(env_);
  // A null from Java keeps the text already held. The returned pointer refers to this member, so
  // it is good only until the next call changes it. The length counts UTF-16 units: "Cities" gives
  // 6.
  if (text.get() != nullptr) description_ = units_from_java(env_, static_cast<jstring>(text.get()));
  length = static_cast<unsigned>(description_.size());
  return description_.c_str();
}

const char* x_Loader::Format() const {
  LocalRef text(env_, env_->CallObjectMethod(loader_, theCache().loader.gazetteerFormat));
  check_java(env_);
  // Kept in a member so that the returned pointer outlives this call; null leaves the earlier
  // value.
  if (text.get() != nullptr) format_ = getStringUTF8Value(env_, static_cast<jstring>(text.get()));
  return format_.c_str();
}

unsigned x_Loader::AllEntitiesType() const {
  return static_cast<unsigned>(call_int(theCache().loader.gazetteerAllEntitiesType));
}

QD_LanguageID_enum x_Loader::AllEntitiesLanguage() const {
  // The language number goes through a conversion function, whereas the script number below is
  // cast as it is.
  return QD_LanguageIDFromInt(call_int(theCache().loader.gazetteerAllEntitiesLanguage));
}

QD_ISO15924_Code_enum x_Loader::AllEntitiesScript() const {
  return static_cast<QD_ISO15924_Code_enum>(call_int(theCache().loader.gazetteerAllEntitiesScript));
}

// False means either the end or a failure; only the pending Java exception tells them apart. In
// both cases entity is left unassigned.
bool x_Loader::Next(QDNM::Entity*& entity) {
  try {
    run_test_failure_hook(env_, kLineLoaderNext);
    return read_entity(entity);
  } catch (...) {
    report_current_failure(env_, kLineLoaderNext);
    return false;
  }
}

namespace {

QD_Xlit_Scheme_enum scheme_number(const qd_ustring& name) {
  // A UTF-16 unit needs at most three UTF-8 bytes, and a surrogate pair needs four for its two
  // units. For five units the buffer has 19 bytes and 18 are offered, which keeps one for the
  // terminator.
  std::vector<char> utf8(3 * name.size() + 4);
  const size_t written =
      qd_xutf16toutf8_lengths(utf8.data(), utf8.size() - 1, name.data(), name.size(), nullptr);
  utf8[written] = '\0';
  return QD_Xlit_Scheme_NameToNumber(utf8.data());
}

} // namespace

// Each inner loop runs until its cursor call says false. With two names, the first having one
// transliteration, nextName is called three times and nextTransliteration three times in all.
bool x_Loader::read_entity(QDNM::Entity*& entity) {
  const ServerLoaderMethods& m = theCache().loader;
  if (!call_bool(m.nextEntity)) return false;
  // Read once and used twice: for parsing every name and for the entity itself.
  const jint type = call_int(m.entityType);
  const qd_ustring id = call_string(m.entityUniqueID);
  const qd_ustring data = call_string(m.entityAssociatedData);

  // Owned here until the entity takes them, so that a failure part way
  // leaves nothing behind.
  std::vector<std::unique_ptr<QDNM::Name>> names;
  while (call_bool(m.nextName)) {
    std::string language;
    {
      LocalRef code(env_, env_->CallObjectMethod(loader_, m.nameLanguage));
      check_java(env_);
      language = getStringUTF8Value(env_, static_cast<jstring>(code.get()));
    }
    const jint script = call_int(m.nameScript);
    const qd_ustring text = call_string(m.nameName);
    std::unique_ptr<QDNM::Name> name(parser_->Parse(text.c_str(), static_cast<unsigned>(type),
                                                    static_cast<QD_ISO15924_Code_enum>(script),
                                                    QD_LanguageIDFromISO639(language.c_str())));
    // Next turns this into the Java matcher exception, so a name without a result ends the load.
    if (!name) throw QDNM::NameMatchingException("Failed to parse name: no name was made");
    name->SetUniqueID(call_string(m.nameUniqueID).c_str());
    name->SetIsPrimary(call_bool(m.nameIsPrimary));
    while (call_bool(m.nextTransliteration)) {
      const QD_Xlit_Scheme_enum scheme = scheme_number(call_string(m.transliterationScheme));
      const jint t_script = call_int(m.transliterationScript);
      const qd_ustring t_text = call_string(m.transliterationData);
      name->AddTransliteration(QDNM::NameTransliterationFactory::Create(
          static_cast<QD_ISO15924_Code_enum>(t_script), scheme, t_text.c_str()));
    }
    names.push_back(std::move(name));
  }

  std::vector<const QDNM::Name*> array;
  for (const auto& n : names) array.push_back(n.get());
  // An entity without names passes a null array with count 0.
  entity = QDNM::EntityFactory::Create(static_cast<unsigned>(type), id.c_str(), data.c_str(),
                                       array.empty() ? nullptr : array.data(),
                                       static_cast<unsigned>(array.size()), nullptr);
  // Ownership is given up only after Create has returned; had it thrown, the vector would still
  // delete the names.
  for (auto& n : names) static_cast<void>(n.release());
  return true;
}

} // namespace qd::wsmjni::internal
