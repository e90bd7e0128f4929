/*
 * Keeps one folder in a fixed buffer and builds library paths from it. Either recording method
 * replaces the folder, and the pre-load lookup then only reads it. A failed recording leaves none,
 * so the lookup returns nothing.
 */
#include "delay_load_folder.h"

#include <algorithm>
#include <cstring>

namespace qd::namesutil::internal {

namespace {

void to_backslashes(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text == '/') *text = '\\';
  }
}

} // namespace

void DelayLoadFolder::forget() {
  folder_[0] = '\0';
  recorded_ = false;
}

bool DelayLoadFolder::initializeDelayLoadFolder(const char* directory) {
  forget();
  if (directory == nullptr) return false;
  std::string folder = std::string(directory) + "\\bin\\" + kDelayLoadPlatformFolder;
  // Leaves room for the terminating zero: 259 characters fit, 260 do not.
  if (folder.size() >= kDelayLoadPathBytes) return false;
  std::memcpy(folder_, folder.c_str(), folder.size() + 1);
  to_backslashes(folder_);
  recorded_ = true;
  return true;
}

bool DelayLoadFolder::recordModuleFolder(const char* module_file_name) {
  forget();
  if (module_file_name == nullptr) return false;
  std::size_t length = std::strlen(module_file_name);
  if (length == 0 || length >= kDelayLoadPathBytes) return false;
  char name[kDelayLoadPathBytes];
  std::memcpy(name, module_file_name, length + 1);
  to_backslashes(name);
  char* last_separator = std::strrchr(name, '\\');
  if (last_separator == nullptr) return false;
  // Ends the text just after the last separator: "C:/app/kyt.dll" becomes "C:\app\".
  last_separator[1] = '\0';
  std::memcpy(folder_, name, std::strlen(name) + 1);
  recorded_ = true;
  return true;
}

std::optional<std::string> DelayLoadFolder::preLoadDelayedLibraryPath(
    unsigned notification, const char* library_file_name) const {
  if (notification != kDelayLoadPreLoadLibrary || !recorded_ || library_file_name == nullptr) {
    return std::nullopt;
  }
  std::string path = std::string(folder_) + library_file_name;
  // resize also cuts, here to at most 259 characters.
  path.resize(std::min(path.size(), kDelayLoadPathBytes - 1));
  return path;
}

} // namespace qd::namesutil::internal
