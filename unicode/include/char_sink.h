// Push sinks of bytes, 16-bit units and 32-bit code points.
#ifndef CHAR_SINK_H
#define CHAR_SINK_H

#include "char_source.h"
#include "qd_strings.h"
#include "qd_unicode_export.h"
#include "unicode_lib_actor.h"

template <class T>
class SinkBase : public UnicodeLibActor {
public:
    using Unit = T;

    virtual void Flush() = 0;
    // Free units, -1 for no limit.
    virtual long RemainingCapacity() const { return -1; }
    virtual void PutBuffer(const T* begin, const T* end) = 0;

    // A null end means begin runs to its zero unit.
    void Put(const T* begin, const T* end) {
        if (end == nullptr) {
            end = begin;
            while (*end != 0)
                ++end;
        }
        PutBuffer(begin, end);
    }
    // Drains a source of the same width into the sink (without flushing).
    void Put(SourceWindow<T>& source) {
        const T* begin;
        const T* end;
        while (source.GetBuffer(begin, end)) {
            PutBuffer(begin, end);
            source.DoneWith(end);
        }
    }

protected:
    SinkBase() = default;
    explicit SinkBase(const UnicodeLibActor& actor) : UnicodeLibActor(actor) {}
    explicit SinkBase(const UnicodeLibActor* actor) : UnicodeLibActor(actor) {}
};

class QD_UNICODE_EXPORT CharSink : public SinkBase<char> {
public:
    virtual void MarkAsTruncated() {}

protected:
    CharSink() = default;
    explicit CharSink(const UnicodeLibActor& actor) : SinkBase<char>(actor) {}
    explicit CharSink(const UnicodeLibActor* actor) : SinkBase<char>(actor) {}
};

class QD_UNICODE_EXPORT Char16Sink : public SinkBase<unsigned short> {
protected:
    Char16Sink() = default;
    explicit Char16Sink(const UnicodeLibActor& actor) : SinkBase<unsigned short>(actor) {}
    explicit Char16Sink(const UnicodeLibActor* actor) : SinkBase<unsigned short>(actor) {}
};

class QD_UNICODE_EXPORT Char32Sink : public SinkBase<unsigned int> {
protected:
    Char32Sink() = default;
    explicit Char32Sink(const UnicodeLibActor& actor) : SinkBase<unsigned int>(actor) {}
    explicit Char32Sink(const UnicodeLibActor* actor) : SinkBase<unsigned int>(actor) {}
};

// Sinks that append everything put into them to a string.
class QD_UNICODE_EXPORT StringCharSink : public CharSink {
public:
    StringCharSink() = default;
    void Flush() override {}
    void PutBuffer(const char* begin, const char* end) override;
    const qd_string& str() const { return m_string; }
    const char* data() const { return m_string.data(); }
    unsigned long size() const { return m_string.size(); }
    const char* c_str() const { return m_string.c_str(); }

private:
    mutable qd_string m_string;
};

class QD_UNICODE_EXPORT StringChar16Sink : public Char16Sink {
public:
    StringChar16Sink() = default;
    void Flush() override {}
    void PutBuffer(const unsigned short* begin, const unsigned short* end) override;
    const qd_wstring& str() const { return m_string; }
    const unsigned short* data() const { return m_string.data(); }
    unsigned long size() const { return m_string.size(); }
    const unsigned short* c_str() const { return m_string.c_str(); }

private:
    mutable qd_wstring m_string;
};

class QD_UNICODE_EXPORT StringChar32Sink : public Char32Sink {
public:
    StringChar32Sink() = default;
    void Flush() override {}
    void PutBuffer(const unsigned int* begin, const unsigned int* end) override;
    const qd_utf32_string& str() const { return m_string; }
    const unsigned int* data() const { return m_string.data(); }
    unsigned long size() const { return m_string.size(); }
    const unsigned int* c_str() const { return m_string.c_str(); }

private:
    mutable qd_utf32_string m_string;
};

// Forwarding sinks that own nothing.
class QD_UNICODE_EXPORT CharProxySink : public CharSink {
public:
    explicit CharProxySink(CharSink* target);
    void SetProxy(CharSink* target);
    void Flush() override;
    long RemainingCapacity() const override;
    void PutBuffer(const char* begin, const char* end) override;
    UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;

private:
    CharSink* m_target;
};

class QD_UNICODE_EXPORT Char16ProxySink : public Char16Sink {
public:
    explicit Char16ProxySink(Char16Sink* target);
    void SetProxy(Char16Sink* target);
    void Flush() override;
    void PutBuffer(const unsigned short* begin, const unsigned short* end) override;
    UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;

private:
    Char16Sink* m_target;
};

class QD_UNICODE_EXPORT Char32ProxySink : public Char32Sink {
public:
    explicit Char32ProxySink(Char32Sink* target);
    void SetProxy(Char32Sink* target);
    void Flush() override;
    void PutBuffer(const unsigned int* begin, const unsigned int* end) override;
    UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;

private:
    Char32Sink* m_target;
};

#endif
