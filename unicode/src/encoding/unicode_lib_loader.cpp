// Opening table libraries with the dynamic loader.
#include "unicode_lib_loader.h"

#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <set>

#include "encoding/table_load_lock.h"
#include "qd_mutex.h"

namespace {

#if defined(__APPLE__)
const char kSuffix[] = ".dylib";
#else
const char kSuffix[] = ".so";
#endif

qd_mutex& lib_directory_mutex() {
  static qd_mutex mutex;
  return mutex;
}

// Empty, or an absolute directory ending in '/'.
char* load_directory() {
  static char directory[UnicodeLibLoader::kPathSize] = "";
  return directory;
}

class Lock {
 public:
  Lock() { lib_directory_mutex().lock(); }
  ~Lock() { lib_directory_mutex().unlock(); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};


// The libraries whose entry point has run (or is running): the dynamic
// loader gives one handle per library however often it is opened.
std::set<void*>& initialized_libraries() {
  static std::set<void*> handles;
  return handles;
}

// The directory of the file that holds this code, up to and including its
// last '/'; false unless that file has an absolute path.
bool own_directory(char* buffer, std::size_t size) {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&own_directory), &info) == 0 || info.dli_fname == nullptr ||
      info.dli_fname[0] != '/')
    return false;
  const char* slash = std::strrchr(info.dli_fname, '/');
  std::size_t length = static_cast<std::size_t>(slash - info.dli_fname) + 1;
  if (length >= size) return false;
  std::memcpy(buffer, info.dli_fname, length);
  buffer[length] = 0;
  return true;
}

bool valid_library_name(const char* name) {
  return name != nullptr && name[0] != 0 && std::strchr(name, '/') == nullptr &&
         std::strchr(name, '\\') == nullptr;
}

} // namespace

// Serialises the loads, entry points included. It is not the directory's
// mutex, so that an entry point may ask for the load directory.
std::recursive_mutex& qd::unicode::internal::TableLoadMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

void UnicodeLibLoader::SetLoadDirectory(const char* directory) {
  Lock lock;
  char* stored = load_directory();
  if (directory == nullptr || directory[0] == 0) {
    stored[0] = 0;
    return;
  }
  std::size_t length = std::strlen(directory);
  // Only '/' separates directories here; a backslash is part of a name.
  bool slash = directory[length - 1] == '/';
  if (directory[0] != '/' || length + (slash ? 0 : 1) >= static_cast<std::size_t>(kPathSize))
    return;
  std::memcpy(stored, directory, length);
  if (!slash) stored[length++] = '/';
  stored[length] = 0;
}

void UnicodeLibLoader::GetLoadDirectory(char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  Lock lock;
  std::strncpy(buffer, load_directory(), static_cast<std::size_t>(size));
  buffer[size - 1] = 0;
}

bool UnicodeLibLoader::Load(const char* library) {
  if (!valid_library_name(library)) return false;
  char path[kPathSize];
  {
    Lock lock;
    const char* stored = load_directory();
    if (std::strlen(library) + std::strlen(stored) >= static_cast<std::size_t>(kPathSize))
      return false;
    if (stored[0] != 0)
      std::strcpy(path, stored);
    else if (!own_directory(path, sizeof path))
      return false;
  }
  if (std::strlen(path) + std::strlen(library) + sizeof kSuffix > sizeof path) return false;
  std::strcat(path, library);
  std::strcat(path, kSuffix);

  std::lock_guard<std::recursive_mutex> lock(qd::unicode::internal::TableLoadMutex());
  void* handle = dlopen(path, RTLD_LAZY);
  if (handle == nullptr) return false;
  auto initialize = reinterpret_cast<void (*)()>(dlsym(handle, "InitializeLibrary"));
  if (initialize == nullptr) {
    dlclose(handle);
    return false;
  }
  // The entry point runs once per library: running it again would rebuild
  // tables that other threads are converting with.
  if (!initialized_libraries().insert(handle).second) {
    dlclose(handle);  // the first open keeps the library
    return true;
  }
  // The library stays open: the tables it installed live in it.
  initialize();
  return true;
}

bool UnicodeLibLoader::IsLoadable(const char* library) { return Load(library); }
