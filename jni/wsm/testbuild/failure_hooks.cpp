// TEST ONLY: natives of qdtest.wsm.Hooks. arm(kind, line) makes the next
// guarded export with that number throw one kind of failure, so that each
// row of the binding's failure table is reached from Java:
//   1 QDNM::InternalException "test matcher failure"
//   2 a pending java/lang/IllegalStateException "test pending exception",
//     then the marker
//   3 RepackagedDelayLoadException
//   4 std::bad_alloc
//   5 std::bad_exception
//   6 std::runtime_error
//   7 an int
#include <jni.h>

#include <exception>
#include <new>
#include <stdexcept>

#include "qd_nm_exceptions.h"
#include "wsm_jni_failures.h"

using namespace qd::wsmjni::internal;

namespace {

int armed_kind = 0;
int armed_line = -1;

void throw_armed(JNIEnv* env, int line) {
  if (armed_kind == 0 || line != armed_line) return;
  const int kind = armed_kind;
  armed_kind = 0;
  switch (kind) {
  case 1: throw QDNM::InternalException("test matcher failure");
  case 2:
    raise(env, "java/lang/IllegalStateException", "test pending exception");
    throw JavaIsUpset();
  case 3: throw RepackagedDelayLoadException(0xc06d007e);
  case 4: throw std::bad_alloc();
  case 5: throw std::bad_exception();
  case 6: throw std::runtime_error("test runtime error");
  default: throw kind;
  }
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_qdtest_wsm_Hooks_arm(JNIEnv*, jclass, jint kind, jint line) {
  test_failure_hook = throw_armed;
  armed_kind = kind;
  armed_line = line;
}

} // extern "C"
