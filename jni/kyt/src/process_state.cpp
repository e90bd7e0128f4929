#include "process_state.h"

#include "qd_kyt_exceptions.h"

namespace qd::kytjni::internal {

namespace {

// A global reference to the class; null, with nothing left pending, when it
// cannot be found (the binding then raises no exception of that class).
jclass global_class(JNIEnv* env, const char* name) {
  jclass local = env->FindClass(name);
  if (local == nullptr) {
    env->ExceptionClear();
    return nullptr;
  }
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return global;
}

} // namespace

ProcessState::ProcessState(JNIEnv* env) {
  classes_.string = global_class(env, "java/lang/String");
  classes_.unsupported_translator =
      global_class(env, "com/quendalsoft/kyt/UnsupportedBasicTranslatorException");
  classes_.creation_exception =
      global_class(env, "com/quendalsoft/kyt/NativeTranslatorInternalCreationException");
  classes_.kyt_exception = global_class(env, "com/quendalsoft/kyt/KYTException");
  classes_.jni = global_class(env, "com/quendalsoft/kyt/JNI");
  classes_.native_code_internal_error =
      global_class(env, "com/quendalsoft/kyt/NativeCodeInternalError");
}

void ProcessState::initialize(const std::string& root) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (count_ > 0) {
    ++count_;
    return;
  }
  std::unique_ptr<qd::kyt::Environment> environment(qd::kyt::Environment::Get(false, root.c_str()));
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  factory_ = std::move(factory);
  environment_ = std::move(environment);
  count_ = 1;
}

void ProcessState::finalize() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (count_ == 1) {
    factory_.reset();
    environment_.reset();
  }
  --count_;
}

bool ProcessState::getSupportedTranslationPairs(std::vector<qd::kyt::TranslationPair>* pairs) {
  std::lock_guard<std::mutex> lock(mutex_);
  pairs->clear();
  if (count_ <= 0 || !factory_) return false;
  pairs->resize(factory_->GetNumberOfSupportedTranslationPairs());
  factory_->GetSupportedTranslationPairs(static_cast<unsigned>(pairs->size()), pairs->data());
  return true;
}

qd::kyt::Translator* ProcessState::createTranslator(const QD_Text_Domain& source,
                                                    const QD_Text_Domain& target) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (count_ <= 0 || !factory_) {
    throw qd::kyt::TranslatorException("Attempt to create translator with no active environment.");
  }
  return factory_->CreateTranslator(source, target);
}

ProcessState& theProcessState(JNIEnv* env) {
  // Created once whatever the number of threads calling in first, and never
  // destroyed: the Java host may still call in while the process exits, and
  // the handles must not be released after the translator library's own
  // statics are gone.
  union Holder {
    explicit Holder(JNIEnv* e) : state(e) {}
    ~Holder() {}
    ProcessState state;
  };
  static Holder holder(env);
  return holder.state;
}

} // namespace qd::kytjni::internal
