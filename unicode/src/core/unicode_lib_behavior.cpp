// The base behaviour never throws and never skips: input-side problems and
// problems towards 16-bit units become U+FFFD, problems towards bytes become
// the external substitute or the target encoding's substitution bytes.
#include "unicode_lib_behavior.h"

#include <atomic>
#include <cstring>

#include "qd_mutex.h"
#include "text_encoding.h"

namespace {

char* copy_string(const char* s) {
  if (s == nullptr) return nullptr;
  std::size_t n = std::strlen(s) + 1;
  char* copy = new char[n];
  std::memcpy(copy, s, n);
  return copy;
}

qd_mutex& global_default_behavior_mutex() {
  static qd_mutex mutex;
  return mutex;
}

// Built thread-safe with the default settings; a caller may replace the
// default but never this object.
UnicodeLibBehavior& gInitialDefaultBehavior() {
  static UnicodeLibBehavior behavior(true);
  return behavior;
}

// Set under the mutex; read without it, since every source and transform
// built without a behaviour asks for it (a name per call builds several).
std::atomic<UnicodeLibBehavior*> gGlobalDefaultBehavior{nullptr};

const unsigned short kReplacement16 = 0xFFFD;
const unsigned int kReplacement32 = 0xFFFD;

} // namespace

UnicodeLibBehavior::UnicodeLibBehavior(bool threadSafe)
    : displayAutoDetectMessages_(false),
      externalSubstitute_(nullptr),
      autoDetectTieBreakLevel_(100),
      mutex_(threadSafe ? new qd_mutex : nullptr) {}

UnicodeLibBehavior::UnicodeLibBehavior(const UnicodeLibBehavior& other)
    : UnicodeLibBehavior(other.mutex_ != nullptr) {
  Copy(other);
}

// A null pointer leaves the default settings (without a mutex) rather than
// reading through it.
UnicodeLibBehavior::UnicodeLibBehavior(const UnicodeLibBehavior* other)
    : UnicodeLibBehavior(other != nullptr && other->mutex_ != nullptr) {
  if (other != nullptr) Copy(*other);
}

UnicodeLibBehavior::~UnicodeLibBehavior() {
  delete[] externalSubstitute_;
  delete mutex_;
}

void UnicodeLibBehavior::Lock() const {
  if (mutex_ != nullptr) mutex_->lock();
}

void UnicodeLibBehavior::Unlock() const {
  if (mutex_ != nullptr) mutex_->unlock();
}

// A snapshot of the other's settings is taken under the other's lock alone,
// then installed under this one's: never holding both, a.Copy(b) and
// b.Copy(a) in two threads cannot deadlock, and the other's substitute is
// never read while a SetExternalSubstitute frees it.
void UnicodeLibBehavior::Copy(const UnicodeLibBehavior& other) {
  if (&other == this) return;
  // The mutex itself is never copied: thread safety stays as built.
  other.Lock();
  char* substitute;
  try {
    substitute = copy_string(other.externalSubstitute_);
  } catch (...) {
    other.Unlock();
    throw;
  }
  bool display = other.displayAutoDetectMessages_;
  unsigned char level = other.autoDetectTieBreakLevel_;
  other.Unlock();

  Lock();
  displayAutoDetectMessages_ = display;
  autoDetectTieBreakLevel_ = level;
  delete[] externalSubstitute_;
  externalSubstitute_ = substitute;
  Unlock();
}

void UnicodeLibBehavior::HandleExternalToInternalConversionProblem(
    CharToChar16ConversionProblem& problem) {
  problem.InsertOutput(&kReplacement16, &kReplacement16 + 1);
}

void UnicodeLibBehavior::HandleCharToChar32ConversionProblem(
    CharToChar32ConversionProblem& problem) {
  problem.InsertOutput(&kReplacement32, &kReplacement32 + 1);
}

void UnicodeLibBehavior::HandleChar16ToChar32ConversionProblem(
    Char16ToChar32ConversionProblem& problem) {
  problem.InsertOutput(&kReplacement32, &kReplacement32 + 1);
}

void UnicodeLibBehavior::HandleChar32ToChar16ConversionProblem(
    Char32ToChar16ConversionProblem& problem) {
  problem.InsertOutput(&kReplacement16, &kReplacement16 + 1);
}

template <class Problem>
void UnicodeLibBehavior::InsertSubstituteBytes(Problem& problem) {
  Lock();
  try {
    if (externalSubstitute_ != nullptr) {
      // Taken to be bytes of the target encoding already.
      problem.InsertOutput(externalSubstitute_,
                           externalSubstitute_ + std::strlen(externalSubstitute_));
    } else {
      const unsigned char* bytes = nullptr;
      unsigned long count = problem.OutputEncoding().SubstituteChars(
          bytes, static_cast<unsigned long>(problem.Mode()));
      const char* first = reinterpret_cast<const char*>(bytes);
      problem.InsertOutput(first, first + count);
    }
  } catch (...) {
    Unlock();
    throw;
  }
  Unlock();
}

void UnicodeLibBehavior::HandleInternalToExternalConversionProblem(
    Char16ToCharConversionProblem& problem) {
  InsertSubstituteBytes(problem);
}

void UnicodeLibBehavior::HandleChar32ToCharConversionProblem(
    Char32ToCharConversionProblem& problem) {
  InsertSubstituteBytes(problem);
}

void UnicodeLibBehavior::HandleIllegalByteRange(CharToChar16IllegalByteRange& problem) {
  HandleExternalToInternalConversionProblem(problem);
}
void UnicodeLibBehavior::HandleIllegalByteRange(CharToChar32IllegalByteRange& problem) {
  HandleCharToChar32ConversionProblem(problem);
}
void UnicodeLibBehavior::HandleIllegalByteRange(Char16ToChar32IllegalByteRange& problem) {
  HandleChar16ToChar32ConversionProblem(problem);
}
void UnicodeLibBehavior::HandleNoCharacterDefinedForCodepoint(
    CharToChar16NoCharacterDefinedForCodepoint& problem) {
  HandleExternalToInternalConversionProblem(problem);
}
void UnicodeLibBehavior::HandleNoCharacterDefinedForCodepoint(
    CharToChar32NoCharacterDefinedForCodepoint& problem) {
  HandleCharToChar32ConversionProblem(problem);
}
void UnicodeLibBehavior::HandleNoCharacterDefinedForCodepoint(
    Char16ToChar32NoCharacterDefinedForCodepoint& problem) {
  HandleChar16ToChar32ConversionProblem(problem);
}
void UnicodeLibBehavior::HandleCharacterNotInRepertoire(
    Char16ToCharCharacterNotInRepertoire& problem) {
  HandleInternalToExternalConversionProblem(problem);
}
void UnicodeLibBehavior::HandleCharacterNotInRepertoire(
    Char32ToCharCharacterNotInRepertoire& problem) {
  HandleChar32ToCharConversionProblem(problem);
}
void UnicodeLibBehavior::HandleCharacterNotInRepertoire(
    Char32ToChar16CharacterNotInRepertoire& problem) {
  HandleChar32ToChar16ConversionProblem(problem);
}

// The settings are guarded as the substitute is, so that Copy reads them
// whole from a behaviour that another thread changes.
bool UnicodeLibBehavior::DisplayAutoDetectMessages() const {
  Lock();
  bool display = displayAutoDetectMessages_;
  Unlock();
  return display;
}

bool UnicodeLibBehavior::SetDisplayAutoDetectMessages(bool display) {
  Lock();
  bool previous = displayAutoDetectMessages_;
  displayAutoDetectMessages_ = display;
  Unlock();
  return previous;
}

unsigned char UnicodeLibBehavior::AutoDetectTieBreakLevel() const {
  Lock();
  unsigned char level = autoDetectTieBreakLevel_;
  Unlock();
  return level;
}

unsigned char UnicodeLibBehavior::SetAutoDetectTieBreakLevel(unsigned char level) {
  Lock();
  unsigned char previous = autoDetectTieBreakLevel_;
  autoDetectTieBreakLevel_ = level > 100 ? 100 : level;
  Unlock();
  return previous;
}

void UnicodeLibBehavior::SetExternalSubstitute(const char* substitute) {
  char* copy = copy_string(substitute);
  Lock();
  delete[] externalSubstitute_;
  externalSubstitute_ = copy;
  Unlock();
}

UnicodeLibBehavior* UnicodeLibBehavior::GetDefaultBehavior() {
  UnicodeLibBehavior* current = gGlobalDefaultBehavior.load(std::memory_order_acquire);
  return current != nullptr ? current : SetDefaultBehavior(nullptr);
}

UnicodeLibBehavior* UnicodeLibBehavior::SetDefaultBehavior(UnicodeLibBehavior* behavior) {
  qd_mutex& mutex = global_default_behavior_mutex();
  UnicodeLibBehavior& initial = gInitialDefaultBehavior();
  mutex.lock();
  UnicodeLibBehavior* previous = gGlobalDefaultBehavior.load(std::memory_order_relaxed);
  if (previous == nullptr) previous = &initial;
  gGlobalDefaultBehavior.store(behavior != nullptr ? behavior : previous,
                               std::memory_order_release);
  mutex.unlock();
  return previous;
}

// ---------------------------------------------------------------------------
// error_count_behavior counts each problem once (an atomic count, so that no
// count is lost when threads share the behaviour): the specific handlers whose
// base forwards to a general handler that this class also overrides leave the
// counting to that general handler.

error_count_behavior::error_count_behavior(bool threadSafe)
    : UnicodeLibBehavior(threadSafe), count_(0) {}

int error_count_behavior::error_count() const { return count_.load(); }

void error_count_behavior::HandleExternalToInternalConversionProblem(
    CharToChar16ConversionProblem& problem) {
  ++count_;
  UnicodeLibBehavior::HandleExternalToInternalConversionProblem(problem);
}
void error_count_behavior::HandleInternalToExternalConversionProblem(
    Char16ToCharConversionProblem& problem) {
  ++count_;
  UnicodeLibBehavior::HandleInternalToExternalConversionProblem(problem);
}
void error_count_behavior::HandleIllegalByteRange(CharToChar16IllegalByteRange& problem) {
  UnicodeLibBehavior::HandleIllegalByteRange(problem);
}
void error_count_behavior::HandleIllegalByteRange(CharToChar32IllegalByteRange& problem) {
  ++count_;
  UnicodeLibBehavior::HandleIllegalByteRange(problem);
}
void error_count_behavior::HandleIllegalByteRange(Char16ToChar32IllegalByteRange& problem) {
  ++count_;
  UnicodeLibBehavior::HandleIllegalByteRange(problem);
}
void error_count_behavior::HandleNoCharacterDefinedForCodepoint(
    CharToChar16NoCharacterDefinedForCodepoint& problem) {
  UnicodeLibBehavior::HandleNoCharacterDefinedForCodepoint(problem);
}
void error_count_behavior::HandleNoCharacterDefinedForCodepoint(
    CharToChar32NoCharacterDefinedForCodepoint& problem) {
  ++count_;
  UnicodeLibBehavior::HandleNoCharacterDefinedForCodepoint(problem);
}
void error_count_behavior::HandleNoCharacterDefinedForCodepoint(
    Char16ToChar32NoCharacterDefinedForCodepoint& problem) {
  ++count_;
  UnicodeLibBehavior::HandleNoCharacterDefinedForCodepoint(problem);
}
void error_count_behavior::HandleCharacterNotInRepertoire(
    Char16ToCharCharacterNotInRepertoire& problem) {
  UnicodeLibBehavior::HandleCharacterNotInRepertoire(problem);
}
void error_count_behavior::HandleCharacterNotInRepertoire(
    Char32ToCharCharacterNotInRepertoire& problem) {
  ++count_;
  UnicodeLibBehavior::HandleCharacterNotInRepertoire(problem);
}
void error_count_behavior::HandleCharacterNotInRepertoire(
    Char32ToChar16CharacterNotInRepertoire& problem) {
  ++count_;
  UnicodeLibBehavior::HandleCharacterNotInRepertoire(problem);
}
