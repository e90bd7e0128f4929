// Whole-file read-only mappings and their failures.
#include "dictionary/error_log_capture.h"
#include "qd_filemap.h"
#include "qd_unixfilemap.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

TEST(FileMap, MapsWholeFiles) {
  qdtest::TempDir dir;
  std::string bytes;
  // The pattern repeats after 256 bytes, and the length is no multiple of a 4 KiB page, so the
  // comparison also covers a partly filled last page.
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7);
  const std::string path = dir.write("data.bin", bytes);
  std::unique_ptr<QD_FileMap> map(QD_FileMap::GetPlatformFileMap(path.c_str()));
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->GetSize(), bytes.size());
  // The descriptor is closed; the bytes stay readable, even after the file
  // itself is gone.
  ::unlink(path.c_str());
  EXPECT_EQ(std::memcmp(map->GetBasePtr(), bytes.data(), bytes.size()), 0);
  // The system may refuse to lock memory, for instance because of a process limit, so -100 is
  // accepted besides 1. Unlocking has to succeed only if the lock did.
  const int locked = map->LockMap();
  EXPECT_TRUE(locked == 1 || locked == -100);
  EXPECT_TRUE(map->UnlockMap() == 1 || locked == -100);
  EXPECT_EQ(static_cast<const char*>(map->GetBasePtr())[69999], bytes[69999]);

  // The temporary path string lives until the end of the full expression, so its c_str() stays
  // valid during the call.
  std::unique_ptr<QD_FileMap> again(
      QD_FileMap::GetPlatformFileMap(dir.write("b", "xyz").c_str(), true, 7));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetSize(), 3u);
}

TEST(FileMap, FailuresGiveNullAndLogMappingFailures) {
  qdtest::TempDir dir;
  // A missing file fails at open and logs nothing. The other two open but cannot be mapped: mmap
  // rejects a length of zero with EINVAL and a directory with ENODEV, and that text is logged.
  const struct {
    const char* name;
    std::string path;
    std::vector<std::string> log;
  } cases[] = {
      {"missing", dir.file("missing"), {}},
      {"empty",
       dir.write("empty", ""),
       {"File mapping failure on " + dir.file("empty") + " for mmap: Invalid argument\n"}},
      {"directory",
       dir.path(),
       {"File mapping failure on " + dir.path() + " for mmap: No such device\n"}},
  };
  dicttest::ErrorLogCapture log;
  EXPECT_EQ(QD_FileMap::GetPlatformFileMap(nullptr), nullptr);
  for (const auto& t : cases) {
    EXPECT_EQ(QD_FileMap::GetPlatformFileMap(t.path.c_str()), nullptr) << t.name;
    // Take empties the capture, so each case sees only its own lines.
    EXPECT_EQ(log.Take(), t.log) << t.name;
  }
}

TEST(FileMap, ConstructorThrowsByCause) {
  qdtest::TempDir dir;
  try {
    QD_UnixFileMap map(dir.file("missing").c_str());
    FAIL() << "no exception";
  } catch (QD_FileNotFoundException& e) {
    EXPECT_EQ(e.Error(), ENOENT);
    EXPECT_STREQ(e.what(), "file not found");
    // The text depends on the type through which what() is called: the derived class gives a fixed
    // phrase, the base class the system's text for the error code.
    EXPECT_STREQ(static_cast<const QD_FileSystemException&>(e).what(), std::strerror(ENOENT));
  }
  // An empty file does open, so its failure is a mapping error and not a missing file.
  EXPECT_THROW(QD_UnixFileMap map(dir.write("empty", "").c_str()), QD_FileMappingException);
}

// A file of 4 GiB or more does not fit the 32-bit length: refused rather
// than mapped in part. Sparse files keep this cheap where the file system
// allows them.
TEST(FileMap, RefusesFilesOf4GiBOrMore) {
  qdtest::TempDir dir;
  // 0xFFFFFFFF is the largest size that 32 bits can hold. Cut to 32 bits, 1 << 32 would become 0
  // and (1 << 32) + 5 would become 5, which could pass for a valid five-byte file.
  const struct {
    off_t size;
    bool maps;
  } cases[] = {{off_t{0xFFFFFFFF}, true}, {off_t{1} << 32, false}, {(off_t{1} << 32) + 5, false}};
  for (const auto& t : cases) {
    const std::string path = dir.file("sparse");
    // The same path serves each case, so O_TRUNC drops the previous size before ftruncate sets the
    // new one.
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    const bool made = ::ftruncate(fd, t.size) == 0;
    ::close(fd);
    // The skip returns from the test at once, which is why the descriptor is closed before it.
    if (!made) GTEST_SKIP() << "the file system cannot hold a sparse file of this size";
    dicttest::ErrorLogCapture log;
    std::unique_ptr<QD_FileMap> map(QD_FileMap::GetPlatformFileMap(path.c_str()));
    EXPECT_EQ(map != nullptr, t.maps) << t.size;
    const std::vector<std::string> refused{"File mapping failure on " + path +
                                           " for mmap: File too large\n"};
    EXPECT_EQ(log.Take(), t.maps ? std::vector<std::string>{} : refused);
    if (map) {
      EXPECT_EQ(map->GetSize(), 0xFFFFFFFFu);
    }
  }
}

// Adds nothing, so the calls below reach the base definitions: no address, size 0, and -4 for both
// lock calls.
class NoLocking : public QD_FileMap {};

TEST(FileMap, BaseCannotLock) {
  NoLocking map;
  EXPECT_EQ(map.LockMap(), -4);
  EXPECT_EQ(map.UnlockMap(), -4);
  EXPECT_EQ(map.GetBasePtr(), nullptr);
  EXPECT_EQ(map.GetSize(), 0u);
}

} // namespace
