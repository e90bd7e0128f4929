// The failure table of the translator binding (see kyt_jni_failures.h).
#include "kyt_jni_failures.h"

#include <cstdio>
#include <exception>
#include <new>

#include "process_state.h"
#include "qd_kyt_exceptions.h"

namespace qd::kytjni::internal {

namespace {

void raise_runtime(JNIEnv* env, const char* text, int line) {
  raise(env, "java/lang/RuntimeException", line_message(text, line).c_str());
}

// The KYTException family's classes, from the process state.
jclass held_class(JNIEnv* env, jclass ProcessState::JavaClasses::*member) {
  return theProcessState(env).classes().*member;
}

const char kOpening[] = "Java_com_quendalsoft_kyt_JNI_initializeEnvironmentSpecificRootDirectory";

} // namespace

void report_current_failure(JNIEnv* env, const FailureSite& site) {
  using Kind = FailureSite::Kind;
  using Classes = ProcessState::JavaClasses;
  // A pending Java exception is what the host sees; nothing is raised over it
  // and no JNI call but the exception-safe ones is made.
  if (env->ExceptionCheck()) return;
  try {
    throw;
  } catch (const qd::kyt::TranslatorStartupException& e) {
    if (site.kind == Kind::Creation) {
      raise(env, held_class(env, &Classes::kyt_exception),
            (std::string("Failed to create translator: ") + e.what()).c_str());
    } else if (site.kind == Kind::Opening) {
      raise(env, held_class(env, &Classes::native_code_internal_error),
            (std::string("TranslatorException in ") + kOpening + " when using dir:" +
             (site.path ? *site.path : std::string()) + ", what() is :" + e.what())
                .c_str());
    } else {
      raise(env, held_class(env, &Classes::kyt_exception), e.what());
    }
  } catch (const qd::kyt::TranslatorException& e) {
    if (site.kind == Kind::Creation) {
      raise(env, held_class(env, &Classes::creation_exception), e.what());
    } else if (site.kind == Kind::Opening) {
      raise(env, held_class(env, &Classes::native_code_internal_error),
            (std::string("TranslatorException in ") + kOpening + " when using dir:" +
             (site.path ? *site.path : std::string()) + ", what() is :" + e.what())
                .c_str());
    } else {
      raise(env, held_class(env, &Classes::kyt_exception), e.what());
    }
  } catch (const JavaIsUpset&) {
    // Only thrown with an exception pending, which stays what the host sees;
    // the rows below are kept for a marker thrown without one.
    if (site.kind == Kind::Opening) {
      raise(env, held_class(env, &Classes::native_code_internal_error),
            (std::string("JNI error in ") + kOpening +
             " when using dir:" + (site.path ? *site.path : std::string()))
                .c_str());
    } else if (site.kind == Kind::Closing) {
      raise(env, held_class(env, &Classes::native_code_internal_error),
            "JNI error in Java_com_quendalsoft_kyt_JNI_finalizeEnvironment");
    } else {
      raise_runtime(env, "C++ Runtime Exception", site.line);
    }
  } catch (const RepackagedDelayLoadException&) {
    raise_runtime(env, "Delay load exception", site.line);
  } catch (const std::bad_alloc&) {
    char text[64];
    std::snprintf(text, sizeof text, "bad_alloc caught at kyt_jni, line %d", site.line);
    raise(env, "java/lang/OutOfMemoryError", text);
  } catch (const std::bad_exception&) {
    raise_runtime(env, "bad_exception caught at kyt_jni,", site.line);
  } catch (const std::exception&) {
    raise_runtime(env, "some other std::exception caught at kyt_jni", site.line);
  } catch (...) {
    raise_runtime(env, "C++ Runtime Exception", site.line);
  }
}

} // namespace qd::kytjni::internal
