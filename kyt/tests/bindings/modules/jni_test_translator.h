// The one thing the translator binding's test translator leaves to the
// binding: failure kind 7, the binding's own delayed-load exception, which
// only the binding's sources can name.
#ifndef QD_KYT_TESTS_BINDINGS_MODULES_JNI_TEST_TRANSLATOR_H
#define QD_KYT_TESTS_BINDINGS_MODULES_JNI_TEST_TRANSLATOR_H

namespace qd::kyt::testing {

// Throws the binding's exception for the failure kind; defined by the
// binding's test build.
[[noreturn]] void ThrowBindingFailure(int kind);

} // namespace qd::kyt::testing

#endif
