// TEST ONLY: natives of qdtest.wsm.Reference, the matcher library called
// directly in C++ in the binding's process, for the Java tests to compare
// the binding's answers with; and the Chinese matcher's root fixture.
#include <jni.h>

#include <memory>
#include <string>

#include "qd_language_names.h"
#include "qd_nm_environment.h"
#include "qd_nm_exceptions.h"
#include "qd_nm_match_manager.h"
#include "qd_nm_parser_manager.h"
#include "support/zh_matcher_root.h"

namespace {

std::u16string units(JNIEnv* env, jstring text) {
  const jsize length = env->GetStringLength(text);
  std::u16string copy(static_cast<size_t>(length), u'\0');
  if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&copy[0]));
  return copy;
}

const unsigned short* us(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.c_str());
}

// A C++ failure becomes a RuntimeException "C++: <message>".
template <typename Result, typename Body>
Result reported(JNIEnv* env, Body&& body) {
  try {
    return body();
  } catch (const QDNM::NameMatchingException& e) {
    jclass type = env->FindClass("java/lang/RuntimeException");
    env->ThrowNew(type, (std::string("C++: ") + e.what()).c_str());
    env->DeleteLocalRef(type);
    return Result();
  }
}

QDNM::MatchManager& matcher() {
  static std::unique_ptr<QDNM::MatchManager> m(QDNM::MatchManager::Create());
  return *m;
}

QDNM::ParserManager& parser() {
  static std::unique_ptr<QDNM::ParserManager> p(QDNM::ParserManager::Create());
  return *p;
}

std::unique_ptr<QDNM::Name> parse(JNIEnv* env, jint script, jint language, jint type,
                                  jstring text) {
  const std::u16string t = units(env, text);
  return std::unique_ptr<QDNM::Name>(
      parser().Parse(us(t), static_cast<unsigned>(t.size()), static_cast<unsigned>(type),
                     static_cast<QD_ISO15924_Code_enum>(script), QD_LanguageIDFromInt(language)));
}

} // namespace

extern "C" {

// The directory of a Chinese matcher root made once for the process.
JNIEXPORT jstring JNICALL Java_qdtest_wsm_Reference_chineseRoot(JNIEnv* env, jclass) {
  static const qdwsmtest::ZhMatcherRoot root(
      {"ming2", "hua2", "wei3", "li4", "zhang1", "wang2", "mei3", "zhong1"});
  return env->NewStringUTF(root.path().c_str());
}

// The root of the open matcher environment, or null when none is open.
JNIEXPORT jstring JNICALL Java_qdtest_wsm_Reference_environmentRoot(JNIEnv* env, jclass) {
  try {
    std::unique_ptr<QDNM::Environment> e(QDNM::Environment::Get(true, nullptr));
    return env->NewStringUTF(e->GetRootDirectory());
  } catch (const QDNM::NameMatchingException&) {
    return nullptr;
  }
}

JNIEXPORT jdouble JNICALL Java_qdtest_wsm_Reference_match(JNIEnv* env, jclass, jint type,
                                                          jint script1, jint language1,
                                                          jstring text1, jint script2,
                                                          jint language2, jstring text2) {
  return reported<jdouble>(env, [&] {
    auto first = parse(env, script1, language1, type, text1);
    auto second = parse(env, script2, language2, type, text2);
    return matcher().Match(*first, *second);
  });
}

JNIEXPORT jdouble JNICALL Java_qdtest_wsm_Reference_matchToken(JNIEnv* env, jclass, jstring token1,
                                                               jstring token2) {
  return reported<jdouble>(env, [&] {
    const std::u16string a = units(env, token1);
    const std::u16string b = units(env, token2);
    return matcher().matchToken(us(a), static_cast<unsigned>(a.size()), us(b),
                                static_cast<unsigned>(b.size()));
  });
}

// What a name handle holds: its component count, language and script.
JNIEXPORT jint JNICALL Java_qdtest_wsm_Reference_componentCount(JNIEnv*, jclass, jlong name) {
  unsigned count = 0;
  reinterpret_cast<QDNM::Name*>(name)->Components(count);
  return static_cast<jint>(count);
}

JNIEXPORT jint JNICALL Java_qdtest_wsm_Reference_language(JNIEnv*, jclass, jlong name) {
  return static_cast<jint>(reinterpret_cast<QDNM::Name*>(name)->Language());
}

JNIEXPORT jint JNICALL Java_qdtest_wsm_Reference_script(JNIEnv*, jclass, jlong name) {
  return static_cast<jint>(reinterpret_cast<QDNM::Name*>(name)->Script());
}

} // extern "C"
