/* A native method that misuses JNI on purpose, for the harness's own tests:
 * it leaves more local references than a native frame may hold, so the
 * harness's count (and the JNI checker of older JDKs) prints a warning,
 * which must fail the test. */
#include <jni.h>

JNIEXPORT void JNICALL Java_qd_testing_selftest_Misuse_leakLocalReferences(JNIEnv* env,
                                                                           jclass type) {
  (void)type;
  for (int i = 0; i < 100; ++i) {
    if ((*env)->NewStringUTF(env, "leaked") == NULL) return;
  }
}
