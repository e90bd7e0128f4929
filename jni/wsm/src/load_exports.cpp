// The library's load and unload hooks.
#include <jni.h>

#include "wsm_export_lines.h"
#include "wsm_jni_cache.h"
#include "wsm_shutdown.h"
#include "wsm_jni_failures.h"

using namespace qd::wsmjni::internal;

extern "C" {

// Fills the cache; 0, with the host's error about the missing class or
// member pending, refuses the load.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK || env == nullptr) {
    return 0;
  }
  return guarded(env, kLineOnLoad, jint(0), [&]() -> jint {
    fill_cache(env);
    return JNI_VERSION_1_4;
  });
}

JNIEXPORT void JNICALL JNI_OnUnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  shutdown_matcher_statics();
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK && env != nullptr) {
    drop_server_loader(env);
  }
}

// The spelling the JVM looks up when it unloads the library; the hook above
// keeps the name callers of the binding know.
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved) { JNI_OnUnLoad(vm, reserved); }

} // extern "C"
