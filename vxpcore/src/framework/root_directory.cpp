// The framework's root directory: set once per process, never freed.
#include "qd_log.h"
#include "qd_thread.h"
#include "qd_vxp_environment.h"

#include <atomic>
#include <cstring>
#include <string>

namespace {

QD_UTIL::Mutex& RootMutex() {
  static QD_UTIL::Mutex mutex;
  return mutex;
}

const char* given_root = nullptr;
// Read without the lock: it changes once, from null to its final value.
std::atomic<const char*> framework_root{nullptr};

char* HeapCopy(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

} // namespace

void QD_VXP_Environment::SetQDRootDirectory(const char* root) {
  if (root == nullptr) return;
  QD_UTIL::WithMutex lock(RootMutex());
  if (given_root != nullptr) {
    if (std::strcmp(given_root, root) != 0) {
      QD_Log::LogMsg(QD_Log::kErrorChannel,
                     "Root directory cannot be changed, original: '%s', proposed: '%s'\n",
                     given_root, root);
    }
    return;
  }
  given_root = HeapCopy(root);
  framework_root.store(HeapCopy(std::string(root) + "/vxp"), std::memory_order_release);
}

const char* QD_VXP_Environment::RootDirectory() {
  return framework_root.load(std::memory_order_acquire);
}
