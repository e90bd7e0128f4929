// The concrete sinks: growing strings, fixed caller buffers, stdio files and
// the proxies that forward to another sink.
#include "char_sink.h"

#include "converting_stage.h"
#include "strings/zero_terminated.h"
#include "text_encoding.h"
#include "utf_encodings.h"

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

using zero_terminated::end_of;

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

// --- buffer sinks ------------------------------------------------------------

namespace {

// Keeps what fits, sets the flag when a range does not, and terminates the
// contents while there is room. Once truncated nothing more is taken.
template <class T>
void put_into_buffer(T*& current, T* limit, bool& truncated, const T* begin, const T* end) {
    if (truncated || begin == nullptr)
        return;
    long n = end > begin ? static_cast<long>(end - begin) : 0;
    long room = static_cast<long>(limit - current);
    if (n > room) {
        truncated = true;
        n = room;
    }
    for (long i = 0; i < n; ++i)
        *current++ = begin[i];
    if (current < limit)
        *current = 0;
}

template <class T>
void start_buffer(T* buffer, long capacity, T*& start, T*& current, T*& limit) {
    if (buffer == nullptr || capacity < 0)
        capacity = 0;
    start = current = buffer;
    limit = buffer + capacity;
    if (capacity > 0)
        *buffer = 0;
}

template <class T>
const T* terminate(T* start, T* current, T* limit) {
    if (current < limit)
        *current = 0;
    return start;
}

} // namespace

BufferCharSink::BufferCharSink(char* buffer, long capacity) : m_truncated(false) {
    start_buffer(buffer, capacity, m_start, m_current, m_limit);
}

BufferCharSink::BufferCharSink(unsigned char* buffer, long capacity)
    : BufferCharSink(reinterpret_cast<char*>(buffer), capacity) {}

void BufferCharSink::PutBuffer(const char* begin, const char* end) {
    put_into_buffer(m_current, m_limit, m_truncated, begin, end_of(begin, end));
}

const char* BufferCharSink::c_str() const { return terminate(m_start, m_current, m_limit); }

BufferChar16Sink::BufferChar16Sink(unsigned short* buffer, long capacity) : m_truncated(false) {
    start_buffer(buffer, capacity, m_start, m_current, m_limit);
}

void BufferChar16Sink::PutBuffer(const unsigned short* begin, const unsigned short* end) {
    put_into_buffer(m_current, m_limit, m_truncated, begin, end_of(begin, end));
}

const unsigned short* BufferChar16Sink::c_str() const { return terminate(m_start, m_current, m_limit); }

BufferChar32Sink::BufferChar32Sink(unsigned int* buffer, long capacity) : m_truncated(false) {
    start_buffer(buffer, capacity, m_start, m_current, m_limit);
}

void BufferChar32Sink::PutBuffer(const unsigned int* begin, const unsigned int* end) {
    put_into_buffer(m_current, m_limit, m_truncated, begin, end_of(begin, end));
}

const unsigned int* BufferChar32Sink::c_str() const { return terminate(m_start, m_current, m_limit); }

// --- file sinks ----------------------------------------------------------------

FileCharSink::FileCharSink(FILE* file, WriteFunction write, FlushFunction flush)
    : m_file(file), m_write(write), m_flush(flush) {}

void FileCharSink::Flush() {
    if (m_file != nullptr && m_flush != nullptr)
        m_flush(m_file);
}

void FileCharSink::PutBuffer(const char* begin, const char* end) {
    end = end_of(begin, end);
    if (m_file != nullptr && m_write != nullptr && end > begin)
        m_write(begin, 1, static_cast<std::size_t>(end - begin), m_file);
}

FileChar16Sink::FileChar16Sink(FILE* file) : m_file(file) {}

void FileChar16Sink::Flush() {
    if (m_file != nullptr)
        std::fflush(m_file);
}

void FileChar16Sink::PutBuffer(const unsigned short* begin, const unsigned short* end) {
    end = end_of(begin, end);
    if (m_file != nullptr && end > begin)
        std::fwrite(begin, 2, static_cast<std::size_t>(end - begin), m_file);
}

FileChar32Sink::FileChar32Sink(FILE* file) : m_file(file) {}

void FileChar32Sink::Flush() {
    if (m_file != nullptr)
        std::fflush(m_file);
}

void FileChar32Sink::PutBuffer(const unsigned int* begin, const unsigned int* end) {
    end = end_of(begin, end);
    if (m_file != nullptr && end > begin)
        std::fwrite(begin, 4, static_cast<std::size_t>(end - begin), m_file);
}

// --- code points into a 16-bit sink ------------------------------------------

// The stage that UTF-16's from-Unicode source is, built on the stack: code
// points become UTF-16 units window by window; problems go to the source's
// behaviour.
void Char16Sink::Put(Char32Source& source) {
    CharSource_32_to_16 stage(source, Char32Encoding::UTF32(), new UTF32ToUTF16Converter,
                              Char16Encoding::UTF16());
    Put(static_cast<SourceWindow<unsigned short>&>(stage));
}
