// The failure table of the matcher binding (see wsm_jni_failures.h).
#include "wsm_jni_failures.h"

#include <cstdio>
#include <exception>
#include <new>

#include "wsm_jni_cache.h"
#include "qd_nm_exceptions.h"

namespace qd::wsmjni::internal {

FailureHook test_failure_hook = nullptr;

void throwWSMException(JNIEnv* env, const char* message, int line) {
  // The class is given by name because the cache holds no reference to it; the other rows pass a
  // cached class.
  raise(env, "com/quendalsoft/hqi/match/NameMatchingException",
        line_message(message, line).c_str());
}

void raise_null_pointer(JNIEnv* env, const char* message) {
  // Needs a filled cache, as the class reference is null before fill_cache has succeeded.
  raise(env, theCache().null_pointer_exception, message);
}

namespace {

void raise_runtime(JNIEnv* env, const char* text, int line) {
  raise(env, theCache().runtime_exception, line_message(text, line).c_str());
}

} // namespace

void report_current_failure(JNIEnv* env, int line, MatcherExceptionRow row) {
  // A pending Java exception is what the host sees; nothing is raised over it.
  if (env->ExceptionCheck()) return;
  // Rethrows the exception being handled so that the catch clauses can sort it by type. bad_alloc
  // and bad_exception must stand before std::exception, their base, or its row would take them.
  try {
    throw;
  } catch (const QDNM::NameMatchingException& thrown) {
    const QDNM::NameMatchingException e(thrown);
    if (row == MatcherExceptionRow::Bare) {
      raise(env, theCache().runtime_exception, e.what());
    } else {
      throwWSMException(env, e.what(), line);
    }
  } catch (const JavaIsUpset&) {
    // Thrown only with an exception pending (handled above).
  } catch (const RepackagedDelayLoadException&) {
    raise_runtime(env, "Delay load exception", line);
  } catch (const std::bad_alloc&) {
    // Formatted on the stack, since memory has just run out. The fixed text is 34 characters, so
    // even an 11-character number and the terminator fit in 64.
    char text[64];
    std::snprintf(text, sizeof text, "bad_alloc caught at hqi_jni, line %d", line);
    raise(env, theCache().out_of_memory_error, text);
  } catch (const std::bad_exception&) {
    raise_runtime(env, "bad_exception caught at hqi_jni,", line);
  } catch (const std::exception&) {
    raise_runtime(env, "some other std::exception caught at hqi_jni", line);
  } catch (...) {
    raise_runtime(env, "C++ Runtime Exception", line);
  }
}

} // namespace qd::wsmjni::internal
