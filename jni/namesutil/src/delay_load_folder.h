// The folder from which a Windows build of a binding loads the libraries
// whose loading it deferred, and the path its pre-load hook loads each one
// from. The logic is portable and tested on every platform; the Windows
// glue (the module's file name, the hook variable, LoadLibraryExA and the
// debugger output) calls it with what the loader gives.
//
// Each binding library image has its own DelayLoadFolder. A folder that
// cannot be recorded whole (too long for the 260-byte buffer, an empty or
// relative module file name) is not recorded at all: a cut folder would
// make the hook load libraries from another folder than the one meant,
// while no folder leaves the platform's default search in place.
#ifndef QD_NAMESUTIL_DELAY_LOAD_FOLDER_H
#define QD_NAMESUTIL_DELAY_LOAD_FOLDER_H

#include <cstddef>
#include <optional>
#include <string>

namespace qd::namesutil::internal {

// The loader's path buffers: 260 bytes, the terminating zero included.
constexpr std::size_t kDelayLoadPathBytes = 260;
// The folder below "<directory>\bin\" that holds this build's libraries: it
// names the platform and tool set the Windows build is made with.
constexpr const char* kDelayLoadPlatformFolder = "amd64-w64-msvc120\\";
// The loader's notification that a delayed library is about to be loaded.
constexpr unsigned kDelayLoadPreLoadLibrary = 1;

class DelayLoadFolder {
 public:
  // Records "<directory>\bin\<platform folder>" with every "/" turned into
  // "\". False, and no folder recorded (an earlier one is forgotten), when
  // the directory is null or the folder does not fit the buffer.
  bool initializeDelayLoadFolder(const char* directory);

  // Records the folder of the library's own file (its text up to and with
  // the last separator, "/" turned into "\"). False, and no folder
  // recorded, when the file name is null, empty, as long as the buffer (the
  // loader cut it), or holds no separator.
  bool recordModuleFolder(const char* module_file_name);

  // Whether a folder is recorded: the hook is installed only then.
  bool recorded() const { return recorded_; }
  // The recorded folder, with its trailing "\"; empty when none.
  const char* folder() const { return folder_; }

  // The path the pre-load hook loads a requested library from: the folder
  // followed by the library's file name, cut at the buffer's 259
  // characters. None for any other notification than the pre-load one, and
  // when no folder is recorded (the platform's default action applies).
  std::optional<std::string> preLoadDelayedLibraryPath(unsigned notification,
                                                       const char* library_file_name) const;

 private:
  void forget();

  char folder_[kDelayLoadPathBytes] = {};
  bool recorded_ = false;
};

} // namespace qd::namesutil::internal

#endif
