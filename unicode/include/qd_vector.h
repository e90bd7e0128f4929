// The growable pointer list of the encoding registry and the variations:
// {capacity, count, data}, created with room for 10 and grown by the
// library's factor 1.6180339 (at least one more slot) when full.
#ifndef QD_VECTOR_H
#define QD_VECTOR_H

#include <cstring>

template <class T>
class qd_vector {
public:
    static const unsigned long kInitialCapacity = 10;

    qd_vector() : m_capacity(kInitialCapacity), m_count(0), m_data(new T[kInitialCapacity]) {}
    ~qd_vector() { delete[] m_data; }
    qd_vector(const qd_vector&) = delete;
    qd_vector& operator=(const qd_vector&) = delete;

    void push_back(const T& value) {
        if (m_count + 1 > m_capacity) {
            unsigned long grown = static_cast<unsigned long>(static_cast<double>(m_capacity) * 1.6180339);
            unsigned long capacity = grown > m_count + 1 ? grown : m_count + 1;
            T* data = new T[capacity];
            std::memcpy(data, m_data, m_count * sizeof(T));
            delete[] m_data;
            m_data = data;
            m_capacity = capacity;
        }
        m_data[m_count++] = value;
    }

    unsigned long size() const { return m_count; }
    unsigned long capacity() const { return m_capacity; }
    T& operator[](unsigned long i) { return m_data[i]; }
    const T& operator[](unsigned long i) const { return m_data[i]; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_count; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_count; }

private:
    unsigned long m_capacity;
    unsigned long m_count;
    T* m_data;
};

#endif
