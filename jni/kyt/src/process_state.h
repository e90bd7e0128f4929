// The binding's one process state: the environment's count, the environment
// and factory handles behind it, and the Java classes the binding raises.
// Created once, by the first export called, and never destroyed.
#ifndef QD_KYT_JNI_PROCESS_STATE_H
#define QD_KYT_JNI_PROCESS_STATE_H

#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qd_kyt_environment.h"
#include "qd_kyt_translation_pair.h"
#include "qd_kyt_translator_factory.h"

namespace qd::kytjni::internal {

class ProcessState {
 public:
  // Global references, null for a class that could not be found.
  struct JavaClasses {
    jclass string = nullptr;
    jclass unsupported_translator = nullptr;
    jclass creation_exception = nullptr;
    jclass kyt_exception = nullptr;
    jclass jni = nullptr;
    jclass native_code_internal_error = nullptr;
  };

  explicit ProcessState(JNIEnv* env);
  ProcessState(const ProcessState&) = delete;
  ProcessState& operator=(const ProcessState&) = delete;

  const JavaClasses& classes() const { return classes_; }

  // Opens the environment on the root when none is active (count 0 or
  // below), else counts up and ignores the root. A failed opening keeps
  // nothing of what it obtained and leaves the count as it was.
  void initialize(const std::string& root);
  // Counts down; the closing that finds 1 releases factory and environment.
  void finalize();
  // The registered pairs; false (and no pairs) with no active environment.
  bool getSupportedTranslationPairs(std::vector<qd::kyt::TranslationPair>* pairs);
  // A new translator; throws TranslatorException with no active environment.
  qd::kyt::Translator* createTranslator(const QD_Text_Domain& source, const QD_Text_Domain& target);

 private:
  std::mutex mutex_;
  int count_ = 0;
  std::unique_ptr<qd::kyt::Environment> environment_;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
  JavaClasses classes_;
};

// The process state, created with the caller's JNI environment on first use.
ProcessState& theProcessState(JNIEnv* env);

} // namespace qd::kytjni::internal

#endif
