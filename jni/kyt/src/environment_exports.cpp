// The exports that open and close the translator environment, list its
// translation pairs and report the binding's version.
#include <jni.h>

#include <string>
#include <vector>

#include "export_lines.h"
#include "jni_strings.h"
#include "kyt_jni_failures.h"
#include "process_state.h"

using namespace qd::kytjni::internal;

namespace {

// The pairs in the binding's XML form, every number in signed decimal.
std::string PairsXml(const std::vector<qd::kyt::TranslationPair>& pairs) {
  // Appends one pair element for each translation pair, with its source and target domains as
  // attributes and its languages of origin as children. Only numbers are inserted, so nothing
  // needs escaping, and an empty list gives "<pairs></pairs>".
  std::string text = "<pairs>";
  auto number = [&text](long long value) { text += std::to_string(value); };
  for (const qd::kyt::TranslationPair& pair : pairs) {
    const QD_Text_Domain& s = pair.GetSourceDomain();
    const QD_Text_Domain& t = pair.GetTargetDomain();
    text += "<pair sscript='";
    number(static_cast<int>(s.getScript()));
    text += "' slang='";
    number(static_cast<int>(s.getLanguage()));
    text += "' sscheme='";
    number(static_cast<int>(s.getXlitScheme()));
    text += "' tscript='";
    number(static_cast<int>(t.getScript()));
    text += "' tlang='";
    number(static_cast<int>(t.getLanguage()));
    text += "' tscheme='";
    number(static_cast<int>(t.getXlitScheme()));
    text += "'>";
    // The languages of origin arrive unsigned and are cast to int first, so 4294967295 is written
    // as -1.
    for (unsigned language : pair.GetLanguagesOfOrigin()) {
      text += "<languageOfOrigin>";
      number(static_cast<int>(language));
      text += "</languageOfOrigin>";
    }
    text += "</pair>";
  }
  text += "</pairs>";
  return text;
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_4; }

JNIEXPORT void JNICALL JNI_OnUnLoad(JavaVM*, void*) {}

JNIEXPORT jboolean JNICALL Java_com_quendalsoft_kyt_JNI_initializeEnvironmentSpecificRootDirectory(
    JNIEnv* env, jclass, jstring rootDirectory) {
  // A null directory is answered with false before the process state is touched.
  if (rootDirectory == nullptr) return JNI_FALSE;
  // Declared outside the lambda because site keeps its address: the conversion below fills it in,
  // so a failure after that can name the directory, while an earlier one finds it empty.
  std::string path;
  FailureSite site{kLineInitialize, FailureSite::Kind::Opening, &path};
  return guarded(env, site, jboolean(JNI_FALSE), [&]() -> jboolean {
    ProcessState& state = theProcessState(env);
    path = Utf8FromUnits(units_from_java(env, rootDirectory));
    state.initialize(path);
    return JNI_TRUE;
  });
}

JNIEXPORT void JNICALL Java_com_quendalsoft_kyt_JNI_finalizeEnvironment(JNIEnv* env, jclass) {
  guarded_void(env, FailureSite{kLineFinalize, FailureSite::Kind::Closing},
               [&] { theProcessState(env).finalize(); });
}

JNIEXPORT jstring JNICALL
Java_com_quendalsoft_kyt_JNI_getAllSupportedTranslationPairsInXML(JNIEnv* env, jclass) {
  return guarded(env, FailureSite{kLinePairs}, jstring(nullptr), [&]() -> jstring {
    ProcessState& state = theProcessState(env);
    std::vector<qd::kyt::TranslationPair> pairs;
    // The result is only kept at this point. The string has to be made first, because NewStringUTF
    // must not be called while a Java exception is pending, and the pairs are turned into text
    // whether or not an environment is active.
    const bool active = state.getSupportedTranslationPairs(&pairs);
    // The text becomes a Java string before anything is raised.
    jstring text = env->NewStringUTF(PairsXml(pairs).c_str());
    // Checked before raising the inventory error, so that a failed string creation is dealt with
    // first.
    check_java(env);
    if (!active) {
      raise(env, state.classes().kyt_exception,
            "Attempt to inventory translation pairs with no active environment.");
    }
    return text;
  });
}

// Uses no process state, so it can be called before the environment is initialised or after it is
// finalised.
JNIEXPORT jstring JNICALL Java_com_quendalsoft_kyt_JNI_getVersion(JNIEnv* env, jclass) {
  return env->NewStringUTF("7.54.0.c82.0");
}

} // extern "C"
