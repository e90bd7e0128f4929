// TEST ONLY: the failure that the test translator (built with the
// translator library's tests) cannot throw itself, as it is the binding's.
#include "jni_test_translator.h"
#include "kyt_jni_failures.h"

namespace qd::kyt::testing {

[[noreturn]] void ThrowBindingFailure(int) {
  throw qd::kytjni::internal::RepackagedDelayLoadException(0xc06d007e, "test delay load");
}

} // namespace qd::kyt::testing
