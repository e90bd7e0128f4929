#include "char_source.h"

namespace {

// A null end means up to (not including) the zero unit; a null begin with a
// null end is an empty window.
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

bool CharSource::GetBuffer(const unsigned char*& begin, const unsigned char*& end) {
    const char* b;
    const char* e;
    if (!GetBuffer(b, e))
        return false;
    begin = reinterpret_cast<const unsigned char*>(b);
    end = reinterpret_cast<const unsigned char*>(e);
    return true;
}

BufferChar16Source::BufferChar16Source(const unsigned short* begin, const unsigned short* end) {
    SetWindow(begin, end_of(begin, end));
}

BufferChar32Source::BufferChar32Source(const unsigned int* begin, const unsigned int* end) {
    SetWindow(begin, end_of(begin, end));
}

// --- proxies ---------------------------------------------------------------

Char32ProxySource::Char32ProxySource(Char32Source* target)
    : Char32Source(static_cast<const UnicodeLibActor*>(target)), m_target(target), m_ended(false) {}

void Char32ProxySource::SetProxy(Char32Source* target) {
    m_target = target;
    if (target != nullptr)
        SetBehavior(target->GetBehavior());
}

// What the reader of the proxy consumed is consumed in the target; the
// target's window becomes the proxy's without copying.
bool Char32ProxySource::FillBuffer() {
    if (m_target == nullptr || m_ended)
        return false;
    m_target->DoneWith(WindowBegin());
    const unsigned int* begin;
    const unsigned int* end;
    if (!m_target->GetBuffer(begin, end)) {
        m_ended = true;
        return false;
    }
    SetWindow(begin, end);
    return true;
}

UnicodeLibBehavior* Char32ProxySource::SetBehavior(UnicodeLibBehavior* behavior) {
    if (m_target != nullptr)
        m_target->SetBehavior(behavior);
    return UnicodeLibActor::SetBehavior(behavior);
}

ToUnicodeProxySource::ToUnicodeProxySource(const TextEncoding& inputEncoding, Char32Source* proxy)
    : ToUnicodeSource(static_cast<const UnicodeLibActor*>(proxy)), UnicodeLibDirector(nullptr, nullptr),
      m_proxy(proxy), m_ended(false), m_inputEncoding(&inputEncoding) {}

void ToUnicodeProxySource::SetProxy(Char32Source* proxy) {
    m_proxy = proxy;
    if (proxy != nullptr)
        SetBehavior(proxy->GetBehavior());
}

bool ToUnicodeProxySource::FillBuffer() {
    if (m_proxy == nullptr || m_ended)
        return false;
    m_proxy->DoneWith(WindowBegin());
    const unsigned int* begin;
    const unsigned int* end;
    if (!m_proxy->GetBuffer(begin, end)) {
        m_ended = true;
        return false;
    }
    SetWindow(begin, end);
    return true;
}

UnicodeLibBehavior* ToUnicodeProxySource::SetBehavior(UnicodeLibBehavior* behavior) {
    if (behavior != nullptr)
        SetBehaviors(*behavior);
    if (m_proxy != nullptr)
        m_proxy->SetBehavior(behavior);
    return UnicodeLibActor::SetBehavior(behavior);
}
