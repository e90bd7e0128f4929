/*
 * Keeps the cells behind a pthread key whose destructor, free_cell, deletes a cell when its thread
 * ends. pthread_once makes racing first callers of get() share one key, and gKeyCreated records
 * whether that worked. After gKeyDeletor has run, get() returns null, because create_key does not
 * run again.
 */
#include "runtime/qd_per_thread.h"

#include <pthread.h>

#include <new>

namespace {

pthread_key_t gKey;
pthread_once_t gOnce = PTHREAD_ONCE_INIT;
bool gKeyCreated = false;

void free_cell(void* cell) { delete static_cast<void**>(cell); }

void create_key() { gKeyCreated = pthread_key_create(&gKey, free_cell) == 0; }

// At unload: the unloading thread's cell is freed and the key deleted.
struct pthread_key_deletor {
  ~pthread_key_deletor() {
    if (!gKeyCreated) return;
    free_cell(pthread_getspecific(gKey));
    pthread_setspecific(gKey, nullptr);
    pthread_key_delete(gKey);
    gKeyCreated = false;
  }
} gKeyDeletor;

} // namespace

void** QDUnicodePerThread::get() {
  pthread_once(&gOnce, create_key);
  if (!gKeyCreated) return nullptr;
  void** cell = static_cast<void**>(pthread_getspecific(gKey));
  if (cell == nullptr) {
    cell = new (std::nothrow) void*(nullptr);
    // An unregistered cell is deleted here, since the key's destructor would not see it.
    if (cell == nullptr || pthread_setspecific(gKey, cell) != 0) {
      delete cell;
      return nullptr;
    }
  }
  return cell;
}
