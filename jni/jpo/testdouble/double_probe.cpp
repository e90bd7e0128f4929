// TEST DOUBLE of libpostal: the native methods of qdtest.jpo.PostalDouble,
// through which the Java tests script the double's answers and read what it
// recorded. Lives in the double's library so that both share one state.
#include "double_state.h"

#include <jni.h>

#include <string>
#include <vector>

using namespace qd::jpo::test_double;

namespace {

// Copies the characters before releasing them. No value comes back both for a null string and when
// the JVM could not supply the characters; in the second case an exception is pending.
OptionalText text_of(JNIEnv* env, jstring s) {
  if (s == nullptr) return std::nullopt;
  const char* chars = env->GetStringUTFChars(s, nullptr);
  if (chars == nullptr) return std::nullopt;
  std::string text(chars);
  env->ReleaseStringUTFChars(s, chars);
  return text;
}

// A null array gives no value, while an empty array gives an empty list; the answers scripted from
// it depend on that difference.
std::optional<std::vector<std::string>> texts_of(JNIEnv* env, jobjectArray array) {
  if (array == nullptr) return std::nullopt;
  std::vector<std::string> texts;
  jsize n = env->GetArrayLength(array);
  for (jsize i = 0; i < n; ++i) {
    auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    // A null element becomes an empty text, so positions and the element count are kept.
    texts.push_back(text_of(env, s).value_or(""));
    // Released in each round so that a long array does not fill the local reference table.
    env->DeleteLocalRef(s);
  }
  return texts;
}

// No value becomes a null reference, and an empty text becomes an empty Java string.
jstring java_text(JNIEnv* env, const OptionalText& text) {
  return text ? env->NewStringUTF(text->c_str()) : nullptr;
}

// Builds a String array with one element for each text. If a class, array or string cannot be
// made, the result is null with the JVM's exception pending.
jobjectArray java_texts(JNIEnv* env, const std::vector<std::string>& texts) {
  jclass string_class = env->FindClass("java/lang/String");
  if (string_class == nullptr) return nullptr;
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), string_class, nullptr);
  env->DeleteLocalRef(string_class);
  if (array == nullptr) return nullptr;
  for (size_t i = 0; i < texts.size(); ++i) {
    jstring s = env->NewStringUTF(texts[i].c_str());
    if (s == nullptr) return nullptr;
    env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
    env->DeleteLocalRef(s);
  }
  return array;
}

} // namespace

extern "C" {

// Replaces the whole state, live counts included. A response handed out before the reset and
// destroyed after it would bring the count to -1, so reset belongs where nothing is outstanding.
JNIEXPORT void JNICALL Java_qdtest_jpo_PostalDouble_reset(JNIEnv*, jclass) { state() = State(); }

JNIEXPORT jobjectArray JNICALL Java_qdtest_jpo_PostalDouble_calls(JNIEnv* env, jclass) {
  return java_texts(env, state().calls);
}

// Expects the bare C name, such as libpostal_setup_datadir, since that is what the set-up
// functions compare. Names add up over several calls, and only reset removes them.
JNIEXPORT void JNICALL Java_qdtest_jpo_PostalDouble_failSetup(JNIEnv* env, jclass, jstring name) {
  state().failing_setup.push_back(text_of(env, name).value_or(""));
}

// A null argument scripts a null pointer for that default.
JNIEXPORT void JNICALL Java_qdtest_jpo_PostalDouble_setParserDefaults(JNIEnv* env, jclass,
                                                                      jstring language,
                                                                      jstring country) {
  state().default_language = text_of(env, language);
  state().default_country = text_of(env, country);
}

JNIEXPORT void JNICALL Java_qdtest_jpo_PostalDouble_setExpanderDefaults(JNIEnv* env, jclass,
                                                                        jobjectArray languages,
                                                                        jshort components,
                                                                        jbooleanArray flags) {
  State& s = state();
  s.default_languages = texts_of(env, languages);
  // Java has no unsigned short, so the bits are carried over unchanged: -1 from Java is stored as
  // 65535, and lastExpandComponents turns 65535 back into -1.
  s.default_components = static_cast<uint16_t>(components);
  jboolean values[18] = {};
  // The flags are read only when there are exactly eighteen; a null array or another length
  // scripts them all as false.
  if (flags != nullptr && env->GetArrayLength(flags) == 18)
    env->GetBooleanArrayRegion(flags, 0, 18, values);
  for (int i = 0; i < 18; ++i) s.default_flags[i] = values[i] != JNI_FALSE;
}

// Pairs values with labels by position. Two empty arrays script a response with no components,
// which differs from the null response scripted by passing null.
JNIEXPORT void JNICALL Java_qdtest_jpo_PostalDouble_scriptParse(JNIEnv* env, jclass,
                                                                jobjectArray values,
                                                                jobjectArray labels) {
  State& s = state();
  auto v = texts_of(env, values);
  auto l = texts_of(env, labels);
  // One missing array is enough to drop the answer, after which libpostal_parse_address returns
  // null.
  if (!v || !l) {
    s.parse_answer.reset();
    return;
  }
  s.parse_answer.emplace();
  // The shorter array decides: three values with two labels give two components, and the third
  // value is dropped.
  for (size_t i = 0; i < v->size() && i < l->size(); ++i)
    s.parse_answer->emplace_back((*v)[i], (*l)[i]);
}

JNIEXPORT void JNICALL Java_qdtest_jpo_PostalDouble_scriptExpansions(JNIEnv* env, jclass,
                                                                     jobjectArray texts) {
  // Null makes libpostal_expand_address return null with a count of 0; an empty array makes it
  // return a non-null array with the same count.
  state().expand_answer = texts_of(env, texts);
}

// Hands back raw bytes instead of a String, because NewStringUTF expects modified UTF-8 and would
// not show faithfully what the binding passed. The terminating zero is not part of the result.
JNIEXPORT jbyteArray JNICALL Java_qdtest_jpo_PostalDouble_lastAddress(JNIEnv* env, jclass) {
  const std::string& a = state().last_address;
  jbyteArray bytes = env->NewByteArray(static_cast<jsize>(a.size()));
  if (bytes != nullptr) {
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(a.size()),
                            reinterpret_cast<const jbyte*>(a.data()));
  }
  return bytes;
}

JNIEXPORT jstring JNICALL Java_qdtest_jpo_PostalDouble_lastLanguage(JNIEnv* env, jclass) {
  return java_text(env, state().last_language);
}

JNIEXPORT jstring JNICALL Java_qdtest_jpo_PostalDouble_lastCountry(JNIEnv* env, jclass) {
  return java_text(env, state().last_country);
}

JNIEXPORT jobjectArray JNICALL Java_qdtest_jpo_PostalDouble_lastExpandLanguages(JNIEnv* env,
                                                                                jclass) {
  // Null here means that the languages pointer was null or that no expansion was recorded since
  // the reset.
  const auto& l = state().last_expand.languages;
  return l ? java_texts(env, *l) : nullptr;
}

// Reports the count as it was passed, even where the languages pointer was null and there is no
// list to measure.
JNIEXPORT jlong JNICALL Java_qdtest_jpo_PostalDouble_lastExpandLanguageCount(JNIEnv*, jclass) {
  return static_cast<jlong>(state().last_expand.num_languages);
}

JNIEXPORT jshort JNICALL Java_qdtest_jpo_PostalDouble_lastExpandComponents(JNIEnv*, jclass) {
  return static_cast<jshort>(state().last_expand.address_components);
}

JNIEXPORT jbooleanArray JNICALL Java_qdtest_jpo_PostalDouble_lastExpandFlags(JNIEnv* env, jclass) {
  // Holds eighteen flags after an expansion and none before the first one, so the Java array can
  // have length 0.
  const std::vector<bool>& flags = state().last_expand.flags;
  jbooleanArray array = env->NewBooleanArray(static_cast<jsize>(flags.size()));
  if (array == nullptr) return nullptr;
  // A vector of bool need not store its elements as separate bytes, so they are spread into
  // jboolean values that JNI can copy as one block.
  std::vector<jboolean> values(flags.begin(), flags.end());
  env->SetBooleanArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
  return array;
}

// Zero at the end of a test means that each response handed out since the reset was destroyed.
JNIEXPORT jint JNICALL Java_qdtest_jpo_PostalDouble_liveResponses(JNIEnv*, jclass) {
  return state().live_responses;
}

JNIEXPORT jint JNICALL Java_qdtest_jpo_PostalDouble_liveExpansionArrays(JNIEnv*, jclass) {
  return state().live_expansion_arrays;
}

} // extern "C"
