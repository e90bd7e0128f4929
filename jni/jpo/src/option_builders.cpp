// The native setDefaultOptions methods of ParserOptions.Builder and
// ExpanderOptions.Builder: libpostal's defaults copied into the builder's
// fields. A missing field gives -1 at once, leaving the fields before it set.
#include <jni.h>
#include <libpostal/libpostal.h>

#include <cstdint>

#include "expander_flags.h"
#include "jni_support.h"

using namespace qd::jpo::internal;

namespace {

// Sets the String field to the text (null for none); false when the class
// lacks the field or the string cannot be made.
bool set_text_field(JNIEnv* env, jobject object, jclass cls, const char* name, const char* text) {
  jfieldID field = find_field(env, cls, name, "Ljava/lang/String;");
  if (field == nullptr) return false;
  LocalRef value(env, text ? env->NewStringUTF(text) : nullptr);
  if (text != nullptr && value.get() == nullptr) return false;
  env->SetObjectField(object, field, value.get());
  return true;
}

// A new String[] of the default languages, or null for none; false when it
// cannot be made.
bool default_languages(JNIEnv* env, const libpostal_normalize_options_t& defaults, jobject* out) {
  *out = nullptr;
  if (defaults.languages == nullptr || defaults.num_languages == 0) return true;
  if (defaults.num_languages > static_cast<size_t>(INT32_MAX)) return false;
  LocalRef string_type(env, env->FindClass("java/lang/String"));
  if (string_type.get() == nullptr) return false;
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(defaults.num_languages),
                                           static_cast<jclass>(string_type.get()), nullptr);
  if (array == nullptr) return false;
  for (size_t i = 0; i < defaults.num_languages; ++i) {
    const char* language = defaults.languages[i];
    LocalRef text(env, language ? env->NewStringUTF(language) : nullptr);
    if (language != nullptr && text.get() == nullptr) {
      env->DeleteLocalRef(array);
      return false;
    }
    env->SetObjectArrayElement(array, static_cast<jsize>(i), text.get());
  }
  *out = array;
  return true;
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL
Java_com_quendalsoft_hqi_addresses_jpostal_ParserOptions_00024Builder_setDefaultOptions(
    JNIEnv* env, jobject builder) {
  libpostal_address_parser_options_t defaults = libpostal_get_address_parser_default_options();
  LocalRef type(env, env->GetObjectClass(builder));
  auto cls = static_cast<jclass>(type.get());
  if (!set_text_field(env, builder, cls, "language", defaults.language)) return -1;
  if (!set_text_field(env, builder, cls, "country", defaults.country)) return -1;
  return 0;
}

JNIEXPORT jint JNICALL
Java_com_quendalsoft_hqi_addresses_jpostal_ExpanderOptions_00024Builder_setDefaultOptions(
    JNIEnv* env, jobject builder) {
  libpostal_normalize_options_t defaults = libpostal_get_default_options();
  LocalRef type(env, env->GetObjectClass(builder));
  auto cls = static_cast<jclass>(type.get());

  jfieldID languages_field = find_field(env, cls, "languages", "[Ljava/lang/String;");
  if (languages_field == nullptr) return -1;
  jobject languages = nullptr;
  if (!default_languages(env, defaults, &languages)) return -1;
  LocalRef languages_ref(env, languages);
  env->SetObjectField(builder, languages_field, languages);

  jfieldID components_field = find_field(env, cls, "addressComponents", "S");
  if (components_field == nullptr) return -1;
  env->SetShortField(builder, components_field, static_cast<jshort>(defaults.address_components));

  for (const ExpanderFlag& flag : kExpanderFlags) {
    jfieldID field = find_field(env, cls, flag.java_name, "Z");
    if (field == nullptr) return -1;
    env->SetBooleanField(builder, field, defaults.*flag.member ? JNI_TRUE : JNI_FALSE);
  }
  return 0;
}

} // extern "C"
