// A transcoder made of two: the first stage turns In into Mid, the second
// Mid into Out, through a buffer of 2048 Mid units inside the object (so a
// chain allocates nothing per call). An encoding defined on top of another
// one builds its converters this way from its parent's.
//
// Result codes: a problem of the first stage (3 to 7) is held back until
// the second stage has converted everything produced before it and is then
// reported as 3; a problem of the second stage (3 to 6) is reported at once,
// also as 3. The first stage never gets a limit; the caller's limit is the
// second stage's.
#ifndef COMPOSITE_TRANSCODER_H
#define COMPOSITE_TRANSCODER_H

#include "qd_unicode_export.h"
#include "transcoder.h"

// Base is the transcoder of In and Out to derive from (Transcoder<In, Out>
// or one of the block-converter bases), First transcodes In to Mid, Second
// Mid to Out. Both stages are owned and deleted, first then second.
template <class Base, class First, class Second, class In, class Mid, class Out>
class QD_UNICODE_EXPORT CompositeTranscoder : public Base {
public:
    static const int kBufferUnits = 2048;

    CompositeTranscoder(First* first, Second* second)
        : m_first(first), m_second(second), m_read(m_buffer), m_end(m_buffer) {}

    ~CompositeTranscoder() override {
        delete m_first;
        delete m_second;
    }

    CompositeTranscoder(const CompositeTranscoder&) = delete;
    CompositeTranscoder& operator=(const CompositeTranscoder&) = delete;

    int Convert(const In*& in, const In* inEnd, Out*& out, const Out* outEnd, long limit) override {
        bool hasData = m_read < m_end;
        for (;;) {
            int a = 2;
            if (!hasData && !m_pendingProblem) {
                m_read = m_buffer;
                Mid* w = m_buffer;
                a = m_first->Convert(in, inEnd, w, m_buffer + kBufferUnits, -1);
                m_end = w;
                if (a >= 3 && a <= 7)
                    m_pendingProblem = true;
                if (a == 2 && w == m_buffer)
                    return 2; // a step larger than the whole buffer: no progress possible
            }
            const Mid* r = m_read;
            int d = m_second->Convert(r, m_end, out, outEnd, limit);
            m_read = const_cast<Mid*>(r);
            hasData = m_read < m_end;
            switch (d) {
            case 0:
            case 1:
                if (m_pendingProblem) {
                    m_pendingProblem = false;
                    return 3;
                }
                if (a <= 1)
                    return 1;
                break; // the buffer was full, or buffered units were waiting
            case 2:
                return 2; // the buffered rest waits for the next call
            case 3:
            case 4:
            case 5:
            case 6:
                return 3;
            case 7:
                return 7;
            default:
                return 0;
            }
        }
    }

    // Flushes both stages. When the caller's output is full (2), the state
    // is kept and the next Finish goes on where this one stopped; a problem
    // of the second stage (3 to 6) likewise leaves the rest for the next
    // call. Otherwise the composite is reset.
    int Finish(Out*& out, const Out* outEnd, long limit) override {
        if (m_pendingProblem) {
            Reset();
            return 3;
        }
        for (;;) {
            if (!m_firstFinished) {
                if (m_read >= m_end)
                    m_read = m_end = m_buffer;
                Mid* w = m_end;
                int b = m_first->Finish(w, m_buffer + kBufferUnits, limit);
                bool stuck = b == 2 && w == m_end && m_read >= m_end; // even an empty buffer is too small
                m_end = w;
                if (b != 2 || stuck) {
                    m_firstFinished = true;
                    m_firstResult = b;
                }
            }
            if (m_read < m_end) {
                const Mid* r = m_read;
                int c = m_second->Convert(r, m_end, out, outEnd, limit);
                m_read = const_cast<Mid*>(r);
                if (c == 2 || (c >= 3 && c <= 6))
                    return c;
                if (c >= 7) {
                    Reset();
                    return c;
                }
            }
            if (m_firstFinished)
                break;
            // The first stage had more to flush than the buffer held.
        }
        int e = m_second->Finish(out, outEnd, limit);
        if (e == 2)
            return 2;
        int b = m_firstResult;
        Reset();
        if (b >= 2)
            return b;
        return e == 1 ? 0 : e;
    }

    void Reset() override {
        m_first->Reset();
        m_second->Reset();
        m_read = m_end = m_buffer;
        m_pendingProblem = false;
        m_firstFinished = false;
        m_firstResult = 0;
    }

private:
    First* m_first;
    Second* m_second;
    Mid m_buffer[kBufferUnits];
    Mid* m_read;
    Mid* m_end;
    bool m_pendingProblem = false;
    // Set while a Finish that could not complete is waiting to go on.
    bool m_firstFinished = false;
    int m_firstResult = 0;
};

// The chains over the plain transcoder interfaces.
template <class In, class Mid, class Out>
using CompositeOf = CompositeTranscoder<Transcoder<In, Out>, Transcoder<In, Mid>, Transcoder<Mid, Out>, In, Mid, Out>;

#define QD_COMPOSITE_INSTANCE(In, Mid, Out) \
    CompositeTranscoder<Transcoder<In, Out>, Transcoder<In, Mid>, Transcoder<Mid, Out>, In, Mid, Out>
#define QD_COMPOSITE_INSTANCES(Mid)                                                  \
    extern template class QD_COMPOSITE_INSTANCE(char, Mid, char);                     \
    extern template class QD_COMPOSITE_INSTANCE(char, Mid, unsigned short);           \
    extern template class QD_COMPOSITE_INSTANCE(char, Mid, unsigned int);             \
    extern template class QD_COMPOSITE_INSTANCE(unsigned short, Mid, char);           \
    extern template class QD_COMPOSITE_INSTANCE(unsigned short, Mid, unsigned short); \
    extern template class QD_COMPOSITE_INSTANCE(unsigned short, Mid, unsigned int);   \
    extern template class QD_COMPOSITE_INSTANCE(unsigned int, Mid, char);             \
    extern template class QD_COMPOSITE_INSTANCE(unsigned int, Mid, unsigned short);   \
    extern template class QD_COMPOSITE_INSTANCE(unsigned int, Mid, unsigned int);
QD_COMPOSITE_INSTANCES(unsigned short)
QD_COMPOSITE_INSTANCES(unsigned int)
#undef QD_COMPOSITE_INSTANCES
// QD_COMPOSITE_INSTANCE stays defined for the explicit instantiations.

#endif
