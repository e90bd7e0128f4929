// Opening table libraries with the dynamic loader.
#include "unicode_lib_loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <limits.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <set>
#include <string>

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

// The directory as an absolute path ending in '/': a relative one is put
// after the current directory, less its leading "./" steps.
std::string absolute_directory(const char* directory) {
  std::string path;
  if (directory[0] != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr)
      throw UnusableLoadDirectory(directory,
                                  "it is relative and the current directory cannot be read");
    path = cwd;
    if (path.back() != '/') path += '/';
    const char* rest = directory;
    while (rest[0] == '.' && (rest[1] == '/' || rest[1] == 0)) {
      rest += rest[1] == 0 ? 1 : 2;
      while (*rest == '/') ++rest;
    }
    path += rest;
  } else {
    path = directory;
  }
  if (path.back() != '/') path += '/';
  return path;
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

UnusableLoadDirectory::UnusableLoadDirectory(const char* directory, const char* reason)
    : message_(qd_string("The code-page table directory \"") + (directory ? directory : "") +
               "\" cannot be used: " + reason) {}

const char* UnusableLoadDirectory::what() const { return message_.c_str(); }

void UnicodeLibLoader::SetLoadDirectory(const char* directory) {
  if (directory == nullptr || directory[0] == 0) {
    Lock lock;
    load_directory()[0] = 0;
    return;
  }
  // A directory cut to fit would be another directory: refused instead.
  const std::string path = absolute_directory(directory);
  if (path.size() >= static_cast<std::size_t>(kPathSize))
    throw UnusableLoadDirectory(directory, ("with its final '/' its absolute path is longer than " +
                                            std::to_string(kPathSize - 1) + " bytes")
                                               .c_str());
  Lock lock;
  std::memcpy(load_directory(), path.c_str(), path.size() + 1);
}

void UnicodeLibLoader::GetLoadDirectory(char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  Lock lock;
  std::strncpy(buffer, load_directory(), static_cast<std::size_t>(size));
  buffer[size - 1] = 0;
}

namespace {

// Whether the file at path is a whole shared object of this host's kind, as
// far as dlopen will read it: a table library is input from outside, and
// dlopen blocks on a FIFO and crashes on a file cut short (its segments are
// mapped past the end). A regular file, opened without blocking, with an
// ELF header for a 64-bit little-endian shared object of this machine,
// whose program headers, loadable segments and section headers all lie
// inside the file.
bool IsWholeSharedObject(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const unsigned long long size = static_cast<unsigned long long>(st.st_size);
  auto read_at = [fd](void* into, std::size_t length, unsigned long long offset) {
    return ::pread(fd, into, length, static_cast<off_t>(offset)) == static_cast<ssize_t>(length);
  };
  auto inside = [size](unsigned long long offset, unsigned long long length) {
    return offset <= size && length <= size - offset;
  };
  Elf64_Ehdr header;
  if (size < sizeof header || !read_at(&header, sizeof header, 0)) return false;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_type != ET_DYN)
    return false;
#if defined(__x86_64__)
  if (header.e_machine != EM_X86_64) return false;
#elif defined(__aarch64__)
  if (header.e_machine != EM_AARCH64) return false;
#endif
  if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0 ||
      !inside(header.e_phoff, static_cast<unsigned long long>(header.e_phnum) * sizeof(Elf64_Phdr)))
    return false;
  if (header.e_shnum != 0 &&
      (header.e_shentsize != sizeof(Elf64_Shdr) ||
       !inside(header.e_shoff,
               static_cast<unsigned long long>(header.e_shnum) * sizeof(Elf64_Shdr))))
    return false;
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    if (!read_at(&segment, sizeof segment, header.e_phoff + i * sizeof(Elf64_Phdr))) return false;
    if (segment.p_type == PT_LOAD && !inside(segment.p_offset, segment.p_filesz)) return false;
  }
  return true;
}

} // namespace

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
  if (!IsWholeSharedObject(path)) return false;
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
    dlclose(handle); // the first open keeps the library
    return true;
  }
  // The library stays open: the tables it installed live in it.
  initialize();
  return true;
}

bool UnicodeLibLoader::IsLoadable(const char* library) { return Load(library); }
