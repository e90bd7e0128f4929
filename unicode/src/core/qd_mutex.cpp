#include "qd_mutex.h"

#include <new>

qd_mutex::qd_mutex() : m_mutex(new pthread_mutex_t) {
    if (pthread_mutex_init(m_mutex, nullptr) != 0) {
        delete m_mutex;
        throw std::bad_alloc();
    }
}

qd_mutex::~qd_mutex() {
    pthread_mutex_destroy(m_mutex);
    delete m_mutex;
}

int qd_mutex::lock() { return pthread_mutex_lock(m_mutex); }
int qd_mutex::unlock() { return pthread_mutex_unlock(m_mutex); }
