#include "char_sink.h"

void StringCharSink::PutBuffer(const char* begin, const char* end) {
    if (end > begin)
        m_string.append(begin, static_cast<unsigned long>(end - begin));
}

void StringChar16Sink::PutBuffer(const unsigned short* begin, const unsigned short* end) {
    if (end > begin)
        m_string.append(begin, static_cast<unsigned long>(end - begin));
}

void StringChar32Sink::PutBuffer(const unsigned int* begin, const unsigned int* end) {
    if (end > begin)
        m_string.append(begin, static_cast<unsigned long>(end - begin));
}

namespace {

template <class T>
const T* end_of(const T* begin, const T* end) {
    if (end != nullptr || begin == nullptr)
        return end == nullptr ? begin : end;
    const T* p = begin;
    while (*p != 0)
        ++p;
    return p;
}

} // namespace

Char16ProxySink::Char16ProxySink(Char16Sink* target)
    : Char16Sink(static_cast<const UnicodeLibActor*>(target)), m_target(target) {}

void Char16ProxySink::SetProxy(Char16Sink* target) {
    m_target = target;
    if (target != nullptr)
        SetBehavior(target->GetBehavior());
}

void Char16ProxySink::Flush() {
    if (m_target != nullptr)
        m_target->Flush();
}

void Char16ProxySink::PutBuffer(const unsigned short* begin, const unsigned short* end) {
    if (m_target != nullptr)
        m_target->PutBuffer(begin, end_of(begin, end));
}

UnicodeLibBehavior* Char16ProxySink::SetBehavior(UnicodeLibBehavior* behavior) {
    if (m_target != nullptr)
        m_target->SetBehavior(behavior);
    return UnicodeLibActor::SetBehavior(behavior);
}

Char32ProxySink::Char32ProxySink(Char32Sink* target)
    : Char32Sink(static_cast<const UnicodeLibActor*>(target)), m_target(target) {}

void Char32ProxySink::SetProxy(Char32Sink* target) {
    m_target = target;
    if (target != nullptr)
        SetBehavior(target->GetBehavior());
}

void Char32ProxySink::Flush() {
    if (m_target != nullptr)
        m_target->Flush();
}

void Char32ProxySink::PutBuffer(const unsigned int* begin, const unsigned int* end) {
    if (m_target != nullptr)
        m_target->PutBuffer(begin, end_of(begin, end));
}

UnicodeLibBehavior* Char32ProxySink::SetBehavior(UnicodeLibBehavior* behavior) {
    if (m_target != nullptr)
        m_target->SetBehavior(behavior);
    return UnicodeLibActor::SetBehavior(behavior);
}

CharProxySink::CharProxySink(CharSink* target)
    : CharSink(static_cast<const UnicodeLibActor*>(target)), m_target(target) {}

void CharProxySink::SetProxy(CharSink* target) {
    m_target = target;
    if (target != nullptr)
        SetBehavior(target->GetBehavior());
}

void CharProxySink::Flush() {
    if (m_target != nullptr)
        m_target->Flush();
}

long CharProxySink::RemainingCapacity() const { return m_target != nullptr ? m_target->RemainingCapacity() : -1; }

void CharProxySink::PutBuffer(const char* begin, const char* end) {
    if (m_target != nullptr)
        m_target->PutBuffer(begin, end_of(begin, end));
}

UnicodeLibBehavior* CharProxySink::SetBehavior(UnicodeLibBehavior* behavior) {
    if (m_target != nullptr)
        m_target->SetBehavior(behavior);
    return UnicodeLibActor::SetBehavior(behavior);
}
