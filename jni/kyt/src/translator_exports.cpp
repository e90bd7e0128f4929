// The exports that create and destroy translators and read and set their
// options and minimum confidence. Handle 0 stands for no translator and is
// ignored by all of them.
#include <jni.h>

#include <cstdint>

#include "export_lines.h"
#include "kyt_jni_failures.h"
#include "process_state.h"
#include "qd_kyt_translator.h"

using namespace qd::kytjni::internal;

namespace {

// A handle is the translator's address held in a jlong; the step through intptr_t gives it pointer
// width first. It must come from createBasicTranslator and not have been destroyed yet.
qd::kyt::Translator* FromHandle(jlong handle) {
  return reinterpret_cast<qd::kyt::Translator*>(static_cast<intptr_t>(handle));
}

// The Java numbers are cast straight to the library's enums, with no mapping or range test in
// between.
QD_Text_Domain Domain(jint script, jint language, jint scheme) {
  return QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(script),
                        static_cast<QD_LanguageID_enum>(language),
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}

} // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_com_quendalsoft_kyt_JNI_createBasicTranslator(
    JNIEnv* env, jclass, jint sourceScript, jint sourceLanguage, jint sourceScheme,
    jint targetScript, jint targetLanguage, jint targetScheme) {
  // The Creation kind selects the wording for failed creations. The fallback 0 is the handle that
  // the other exports ignore.
  return guarded(env, FailureSite{kLineCreate, FailureSite::Kind::Creation}, jlong(0),
                 [&]() -> jlong {
                   // Throws TranslatorException when no environment is active, so the environment
                   // has to be initialized first.
                   qd::kyt::Translator* translator = theProcessState(env).createTranslator(
                       Domain(sourceScript, sourceLanguage, sourceScheme),
                       Domain(targetScript, targetLanguage, targetScheme));
                   // Ownership passes to the Java side with the handle; destroyBasicTranslator is
                   // what deletes the object.
                   return static_cast<jlong>(reinterpret_cast<intptr_t>(translator));
                 });
}

JNIEXPORT void JNICALL Java_com_quendalsoft_kyt_JNI_destroyBasicTranslator(JNIEnv*, jclass,
                                                                           jlong translator) {
  // Deleting null does nothing, so handle 0 needs no test here. The handle must not be used after
  // this call.
  delete FromHandle(translator);
}

JNIEXPORT void JNICALL Java_com_quendalsoft_kyt_JNI_setBasicTranslatorOptions(JNIEnv* env, jclass,
                                                                              jlong translator,
                                                                              jint options) {
  if (translator == 0) return;
  // The cast keeps the bit pattern: -1 from Java arrives as 0xFFFFFFFF.
  guarded_void(env, FailureSite{kLineSetOptions},
               [&] { FromHandle(translator)->SetOptions(static_cast<unsigned>(options)); });
}

JNIEXPORT jint JNICALL Java_com_quendalsoft_kyt_JNI_getBasicTranslatorOptions(JNIEnv* env, jclass,
                                                                              jlong translator) {
  if (translator == 0) return 0;
  // Options with the top bit set read as negative in Java. A 0 may also mean a failure, in which
  // case a Java exception is pending.
  return guarded(env, FailureSite{kLineGetOptions}, jint(0),
                 [&]() -> jint { return static_cast<jint>(FromHandle(translator)->GetOptions()); });
}

JNIEXPORT void JNICALL Java_com_quendalsoft_kyt_JNI_setBasicTranslatorMinimumConfidence(
    JNIEnv* env, jclass, jlong translator, jdouble minimumConfidence) {
  if (translator == 0) return;
  // The value holds until it is set again, which each basicTranslatorTranslateName call on this
  // handle also does.
  guarded_void(env, FailureSite{kLineSetMinimumConfidence},
               [&] { FromHandle(translator)->SetMinimumConfidence(minimumConfidence); });
}

JNIEXPORT jdouble JNICALL Java_com_quendalsoft_kyt_JNI_getBasicTranslatorMinimumConfidence(
    JNIEnv* env, jclass, jlong translator) {
  if (translator == 0) return 0.0;
  // As with the options, a failure returns 0.0 with a Java exception pending.
  return guarded(env, FailureSite{kLineGetMinimumConfidence}, jdouble(0.0),
                 [&]() -> jdouble { return FromHandle(translator)->GetMinimumConfidence(); });
}

} // extern "C"
