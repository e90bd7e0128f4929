// The base behaviour never throws and never skips: input-side problems and
// problems towards 16-bit units become U+FFFD, problems towards bytes become
// the external substitute or the target encoding's substitution bytes.
#include "unicode_lib_behavior.h"

#include <cstring>

#include "qd_mutex.h"
#include "text_encoding.h"

namespace {

char* copy_string(const char* s) {
    if (s == nullptr)
        return nullptr;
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

UnicodeLibBehavior* gGlobalDefaultBehavior = nullptr;

const unsigned short kReplacement16 = 0xFFFD;
const unsigned int kReplacement32 = 0xFFFD;

} // namespace

UnicodeLibBehavior::UnicodeLibBehavior(bool threadSafe)
    : m_displayAutoDetectMessages(false), m_externalSubstitute(nullptr),
      m_autoDetectTieBreakLevel(100), m_mutex(threadSafe ? new qd_mutex : nullptr) {}

UnicodeLibBehavior::UnicodeLibBehavior(const UnicodeLibBehavior& other)
    : UnicodeLibBehavior(other.m_mutex != nullptr) {
    Copy(other);
}

// A null pointer leaves the default settings (without a mutex) rather than
// reading through it.
UnicodeLibBehavior::UnicodeLibBehavior(const UnicodeLibBehavior* other)
    : UnicodeLibBehavior(other != nullptr && other->m_mutex != nullptr) {
    if (other != nullptr)
        Copy(*other);
}

UnicodeLibBehavior::~UnicodeLibBehavior() {
    delete[] m_externalSubstitute;
    delete m_mutex;
}

void UnicodeLibBehavior::Lock() const {
    if (m_mutex != nullptr)
        m_mutex->lock();
}

void UnicodeLibBehavior::Unlock() const {
    if (m_mutex != nullptr)
        m_mutex->unlock();
}

void UnicodeLibBehavior::Copy(const UnicodeLibBehavior& other) {
    if (&other == this)
        return;
    // The mutex itself is never copied: thread safety stays as built.
    char* substitute = copy_string(other.m_externalSubstitute);
    Lock();
    other.Lock();
    m_displayAutoDetectMessages = other.m_displayAutoDetectMessages;
    m_autoDetectTieBreakLevel = other.m_autoDetectTieBreakLevel;
    delete[] m_externalSubstitute;
    m_externalSubstitute = substitute;
    other.Unlock();
    Unlock();
}

void UnicodeLibBehavior::HandleExternalToInternalConversionProblem(CharToChar16ConversionProblem& problem) {
    problem.InsertOutput(&kReplacement16, &kReplacement16 + 1);
}

void UnicodeLibBehavior::HandleCharToChar32ConversionProblem(CharToChar32ConversionProblem& problem) {
    problem.InsertOutput(&kReplacement32, &kReplacement32 + 1);
}

void UnicodeLibBehavior::HandleChar16ToChar32ConversionProblem(Char16ToChar32ConversionProblem& problem) {
    problem.InsertOutput(&kReplacement32, &kReplacement32 + 1);
}

void UnicodeLibBehavior::HandleChar32ToChar16ConversionProblem(Char32ToChar16ConversionProblem& problem) {
    problem.InsertOutput(&kReplacement16, &kReplacement16 + 1);
}

template <class Problem>
void UnicodeLibBehavior::InsertSubstituteBytes(Problem& problem) {
    Lock();
    try {
        if (m_externalSubstitute != nullptr) {
            // Taken to be bytes of the target encoding already.
            problem.InsertOutput(m_externalSubstitute,
                                 m_externalSubstitute + std::strlen(m_externalSubstitute));
        } else {
            const unsigned char* bytes = nullptr;
            unsigned long count =
                problem.OutputEncoding().SubstituteChars(bytes, static_cast<unsigned long>(problem.Mode()));
            const char* first = reinterpret_cast<const char*>(bytes);
            problem.InsertOutput(first, first + count);
        }
    } catch (...) {
        Unlock();
        throw;
    }
    Unlock();
}

void UnicodeLibBehavior::HandleInternalToExternalConversionProblem(Char16ToCharConversionProblem& problem) {
    InsertSubstituteBytes(problem);
}

void UnicodeLibBehavior::HandleChar32ToCharConversionProblem(Char32ToCharConversionProblem& problem) {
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
void UnicodeLibBehavior::HandleNoCharacterDefinedForCodepoint(CharToChar16NoCharacterDefinedForCodepoint& problem) {
    HandleExternalToInternalConversionProblem(problem);
}
void UnicodeLibBehavior::HandleNoCharacterDefinedForCodepoint(CharToChar32NoCharacterDefinedForCodepoint& problem) {
    HandleCharToChar32ConversionProblem(problem);
}
void UnicodeLibBehavior::HandleNoCharacterDefinedForCodepoint(Char16ToChar32NoCharacterDefinedForCodepoint& problem) {
    HandleChar16ToChar32ConversionProblem(problem);
}
void UnicodeLibBehavior::HandleCharacterNotInRepertoire(Char16ToCharCharacterNotInRepertoire& problem) {
    HandleInternalToExternalConversionProblem(problem);
}
void UnicodeLibBehavior::HandleCharacterNotInRepertoire(Char32ToCharCharacterNotInRepertoire& problem) {
    HandleChar32ToCharConversionProblem(problem);
}
void UnicodeLibBehavior::HandleCharacterNotInRepertoire(Char32ToChar16CharacterNotInRepertoire& problem) {
    HandleChar32ToChar16ConversionProblem(problem);
}

bool UnicodeLibBehavior::DisplayAutoDetectMessages() const { return m_displayAutoDetectMessages; }

bool UnicodeLibBehavior::SetDisplayAutoDetectMessages(bool display) {
    bool previous = m_displayAutoDetectMessages;
    m_displayAutoDetectMessages = display;
    return previous;
}

unsigned char UnicodeLibBehavior::AutoDetectTieBreakLevel() const { return m_autoDetectTieBreakLevel; }

unsigned char UnicodeLibBehavior::SetAutoDetectTieBreakLevel(unsigned char level) {
    unsigned char previous = m_autoDetectTieBreakLevel;
    m_autoDetectTieBreakLevel = level > 100 ? 100 : level;
    return previous;
}

void UnicodeLibBehavior::SetExternalSubstitute(const char* substitute) {
    char* copy = copy_string(substitute);
    Lock();
    delete[] m_externalSubstitute;
    m_externalSubstitute = copy;
    Unlock();
}

UnicodeLibBehavior* UnicodeLibBehavior::GetDefaultBehavior() { return SetDefaultBehavior(nullptr); }

UnicodeLibBehavior* UnicodeLibBehavior::SetDefaultBehavior(UnicodeLibBehavior* behavior) {
    qd_mutex& mutex = global_default_behavior_mutex();
    UnicodeLibBehavior& initial = gInitialDefaultBehavior();
    mutex.lock();
    if (gGlobalDefaultBehavior == nullptr)
        gGlobalDefaultBehavior = &initial;
    UnicodeLibBehavior* previous = gGlobalDefaultBehavior;
    if (behavior != nullptr)
        gGlobalDefaultBehavior = behavior;
    mutex.unlock();
    return previous;
}

// ---------------------------------------------------------------------------
// error_count_behavior counts each problem once: the specific handlers whose
// base forwards to a general handler that this class also overrides leave the
// counting to that general handler.

error_count_behavior::error_count_behavior(bool threadSafe) : UnicodeLibBehavior(threadSafe), m_count(0) {}

int error_count_behavior::error_count() const { return m_count; }

void error_count_behavior::HandleExternalToInternalConversionProblem(CharToChar16ConversionProblem& problem) {
    ++m_count;
    UnicodeLibBehavior::HandleExternalToInternalConversionProblem(problem);
}
void error_count_behavior::HandleInternalToExternalConversionProblem(Char16ToCharConversionProblem& problem) {
    ++m_count;
    UnicodeLibBehavior::HandleInternalToExternalConversionProblem(problem);
}
void error_count_behavior::HandleIllegalByteRange(CharToChar16IllegalByteRange& problem) {
    UnicodeLibBehavior::HandleIllegalByteRange(problem);
}
void error_count_behavior::HandleIllegalByteRange(CharToChar32IllegalByteRange& problem) {
    ++m_count;
    UnicodeLibBehavior::HandleIllegalByteRange(problem);
}
void error_count_behavior::HandleIllegalByteRange(Char16ToChar32IllegalByteRange& problem) {
    ++m_count;
    UnicodeLibBehavior::HandleIllegalByteRange(problem);
}
void error_count_behavior::HandleNoCharacterDefinedForCodepoint(CharToChar16NoCharacterDefinedForCodepoint& problem) {
    UnicodeLibBehavior::HandleNoCharacterDefinedForCodepoint(problem);
}
void error_count_behavior::HandleNoCharacterDefinedForCodepoint(CharToChar32NoCharacterDefinedForCodepoint& problem) {
    ++m_count;
    UnicodeLibBehavior::HandleNoCharacterDefinedForCodepoint(problem);
}
void error_count_behavior::HandleNoCharacterDefinedForCodepoint(Char16ToChar32NoCharacterDefinedForCodepoint& problem) {
    ++m_count;
    UnicodeLibBehavior::HandleNoCharacterDefinedForCodepoint(problem);
}
void error_count_behavior::HandleCharacterNotInRepertoire(Char16ToCharCharacterNotInRepertoire& problem) {
    UnicodeLibBehavior::HandleCharacterNotInRepertoire(problem);
}
void error_count_behavior::HandleCharacterNotInRepertoire(Char32ToCharCharacterNotInRepertoire& problem) {
    ++m_count;
    UnicodeLibBehavior::HandleCharacterNotInRepertoire(problem);
}
void error_count_behavior::HandleCharacterNotInRepertoire(Char32ToChar16CharacterNotInRepertoire& problem) {
    ++m_count;
    UnicodeLibBehavior::HandleCharacterNotInRepertoire(problem);
}
