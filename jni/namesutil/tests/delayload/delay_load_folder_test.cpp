/*
 * Checks how DelayLoadFolder turns an application directory or a module's file name into a folder
 * with backslashes, and how it then joins a library name to that folder. A folder must be recorded
 * before preLoadDelayedLibraryPath gives a path, and a failed recording clears the earlier one.
 * The cases sit around the limit of 259 characters, where a folder is refused but a full path is
 * cut.
 */
#include "delay_load_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qd::namesutil::internal::DelayLoadFolder;
using qd::namesutil::internal::kDelayLoadPathBytes;

// 23 characters long, so the longest directory that fits is 259 - 23 = 236 characters, and 237 is
// refused.
const std::string kSuffix = "\\bin\\amd64-w64-msvc120\\";

// When recorded is false the expected folder is empty.
struct FolderCase {
  const char* what;
  std::string directory;
  bool recorded;
  std::string folder;
};

TEST(DelayLoadFolder, FromDirectory) {
  // The longest directory whose folder still fits the 259 characters.
  std::string longest(259 - kSuffix.size(), 'd');
  const FolderCase cases[] = {
      {"forward slashes", "C:/app", true, "C:\\app\\bin\\amd64-w64-msvc120\\"},
      {"backslashes", "D:\\Program Files\\qd", true, "D:\\Program Files\\qd" + kSuffix},
      {"mixed", "//server/share\\x", true, "\\\\server\\share\\x" + kSuffix},
      {"longest that fits", longest, true, longest + kSuffix},
      {"one more", longest + "d", false, ""},
      {"259 characters", std::string(259, 'd'), false, ""},
      {"beyond the buffer", std::string(1000, 'd'), false, ""},
  };
  for (const FolderCase& c : cases) {
    // A fresh object for each case, so a refused directory cannot pass on the strength of an
    // earlier folder.
    DelayLoadFolder f;
    EXPECT_EQ(c.recorded, f.initializeDelayLoadFolder(c.directory.c_str())) << c.what;
    EXPECT_EQ(c.recorded, f.recorded()) << c.what;
    EXPECT_EQ(c.folder, f.folder()) << c.what;
    // Strictly less, which leaves room for the terminating zero.
    EXPECT_LT(std::string(f.folder()).size(), kDelayLoadPathBytes) << c.what;
  }
}

TEST(DelayLoadFolder, LaterDirectoryReplacesOrForgetsTheFolder) {
  DelayLoadFolder f;
  ASSERT_TRUE(f.initializeDelayLoadFolder("C:/a"));
  ASSERT_TRUE(f.initializeDelayLoadFolder("C:/b"));
  EXPECT_STREQ(("C:\\b" + kSuffix).c_str(), f.folder());
  // A folder that cannot be recorded whole leaves none, never the earlier one.
  EXPECT_FALSE(f.initializeDelayLoadFolder(std::string(300, 'x').c_str()));
  EXPECT_FALSE(f.recorded());
  EXPECT_FALSE(f.preLoadDelayedLibraryPath(1, "qdkyt.dll").has_value());
  EXPECT_FALSE(f.initializeDelayLoadFolder(nullptr));
}

struct ModuleCase {
  const char* what;
  std::string file_name;
  bool recorded;
  std::string folder;
};

TEST(DelayLoadFolder, FromModuleFileName) {
  // 3 + 250 + 6 characters. The "cut by the loader" case below has 3 + 257 + 6 = 266 and is
  // refused, although its folder has a separator to end at.
  std::string deep = "C:\\" + std::string(250, 'p') + "\\b.dll"; // 259 characters
  const ModuleCase cases[] = {
      {"binding", "C:\\x\\y\\binding.dll", true, "C:\\x\\y\\"},
      {"forward slashes", "C:/x/y/binding.dll", true, "C:\\x\\y\\"},
      {"at the root", "C:\\binding.dll", true, "C:\\"},
      {"longest file name", deep, true, "C:\\" + std::string(250, 'p') + "\\"},
      {"empty file name", "", false, ""},
      {"no separator", "binding.dll", false, ""},
      {"cut by the loader", "C:\\" + std::string(257, 'p') + "\\b.dll", false, ""},
  };
  for (const ModuleCase& c : cases) {
    DelayLoadFolder f;
    EXPECT_EQ(c.recorded, f.recordModuleFolder(c.file_name.c_str())) << c.what;
    EXPECT_EQ(c.recorded, f.recorded()) << c.what;
    EXPECT_EQ(c.folder, f.folder()) << c.what;
  }
  DelayLoadFolder f;
  EXPECT_FALSE(f.recordModuleFolder(nullptr));
}

TEST(DelayLoadFolder, PreLoadPath) {
  DelayLoadFolder f;
  EXPECT_FALSE(f.preLoadDelayedLibraryPath(1, "qdkyt.dll").has_value()) << "no folder recorded";
  ASSERT_TRUE(f.initializeDelayLoadFolder("C:/app"));
  std::string folder = "C:\\app" + kSuffix;
  EXPECT_EQ(folder + "qdkyt.dll", f.preLoadDelayedLibraryPath(1, "qdkyt.dll").value());
  // Of the values 0 to 5 only 1 gives a path, even with a folder recorded.
  for (unsigned other : {0u, 2u, 3u, 4u, 5u}) {
    EXPECT_FALSE(f.preLoadDelayedLibraryPath(other, "qdkyt.dll").has_value()) << other;
  }
  std::string long_name(300, 'n');
  // A long library name is cut, not refused: the folder takes 6 + 23 = 29 characters, so 230 of
  // the 300 letters remain.
  EXPECT_EQ((folder + long_name).substr(0, 259),
            f.preLoadDelayedLibraryPath(1, long_name.c_str()).value());
  // Exactly those 230 letters, so the path reaches 259 with nothing lost.
  std::string exact(259 - folder.size(), 'n');
  EXPECT_EQ(folder + exact, f.preLoadDelayedLibraryPath(1, exact.c_str()).value());
  EXPECT_FALSE(f.preLoadDelayedLibraryPath(1, nullptr).has_value());
}

} // namespace
