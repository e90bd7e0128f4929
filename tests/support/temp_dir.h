// A scratch directory for one test, removed with everything in it when the
// object goes away.
#ifndef QD_TEST_SUPPORT_TEMP_DIR_H
#define QD_TEST_SUPPORT_TEMP_DIR_H

#include <string>
#include <string_view>

namespace qdtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Full path of a file inside the directory.
  std::string file(std::string_view name) const;
  // Writes bytes to a file inside the directory and returns its full path.
  std::string write(std::string_view name, std::string_view bytes) const;

 private:
  std::string path_;
};

// Reads a whole file; empty when it cannot be read.
std::string read_file(const std::string& path);

} // namespace qdtest

#endif
