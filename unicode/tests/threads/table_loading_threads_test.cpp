// Table libraries loaded from many threads: the first use of a table
// encoding by several threads at once loads it exactly once, a library's
// entry point runs once however often it is loaded, and an entry point may
// call back into the loader.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qd_strings.h"
#include "temp_dir.h"
#include "text_encoding.h"
#include "thread_stress.h"
#include "unicode_lib_loader.h"

namespace {

constexpr int kThreads = 8;

// A copy of one of the tests' table libraries in a directory of its own,
// which is the load directory while the object lives.
class TableDirectory {
 public:
  explicit TableDirectory(const char* library) : library_(library) {
    std::string bytes = qdtest::read_file(std::string(QD_TEST_TABLES_DIR) + "/" + library_ + ".so");
    EXPECT_FALSE(bytes.empty()) << library_;
    path_ = dir_.write(library_ + ".so", bytes);
    UnicodeLibLoader::SetLoadDirectory(dir_.path().c_str());
  }
  ~TableDirectory() { UnicodeLibLoader::SetLoadDirectory(nullptr); }

  const std::string& directory() const { return dir_.path(); }

  // A function that the (already loaded) library exports.
  template <class F>
  F* function(const char* name) const {
    void* handle = dlopen(path_.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) return nullptr;
    void* symbol = dlsym(handle, name);
    dlclose(handle);
    return reinterpret_cast<F*>(symbol);
  }

 private:
  std::string library_;
  qdtest::TempDir dir_;
  std::string path_;
};

int entry_point_runs(const TableDirectory& tables) {
  auto* runs = tables.function<int()>("EntryPointRuns");
  return runs != nullptr ? runs() : -1;
}

// Every byte of code page 1252 through UTF-16 and back.
std::string round_trip(std::string* decoded_out) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  const CharEncoding& cp1252 = CharEncoding::CP1252();
  qd_wstring wide(bytes.data(), bytes.size(), cp1252);
  qd_string back(wide, cp1252);
  if (decoded_out != nullptr) {
    decoded_out->clear();
    for (unsigned long i = 0; i < wide.size(); ++i) *decoded_out += std::to_string(wide[i]) + ",";
  }
  return std::string(back.data(), back.size());
}

} // namespace

TEST(TableLoadingThreads, FirstUseOfATableEncodingFromEightThreadsLoadsOnce) {
  TableDirectory tables("qdlat42");
  ASSERT_FALSE(CharEncoding::CP1252().IsLoaded()) << "must be the first use in this process";
  std::vector<std::string> decoded(kThreads), encoded(kThreads);
  stress::run_or_report_deadlock(kThreads, [&](int t) {
    for (int round = 0; round < 20; ++round) {
      std::string d;
      std::string e = round_trip(&d);
      if (round == 0 || d != decoded[t] || e != encoded[t]) {
        decoded[t] = round == 0 ? d : "changed: " + d;
        encoded[t] = round == 0 ? e : "changed: " + e;
      }
    }
  });
  std::string serial_decoded;
  std::string serial_encoded = round_trip(&serial_decoded);
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(decoded[t], serial_decoded) << "thread " << t;
    EXPECT_EQ(encoded[t], serial_encoded) << "thread " << t;
  }
  EXPECT_EQ(entry_point_runs(tables), 1);
}

TEST(TableLoadingThreads, AnEntryPointRunsOnceHoweverOftenItsLibraryLoads) {
  TableDirectory tables("qdlat42");
  std::vector<int> failures(kThreads, 0);
  stress::run_or_report_deadlock(kThreads, [&](int t) {
    for (int i = 0; i < 25; ++i)
      if (!UnicodeLibLoader::Load("qdlat42")) ++failures[t];
  });
  EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
  EXPECT_EQ(entry_point_runs(tables), 1);
}

TEST(TableLoadingThreads, AnEntryPointMayCallTheLoader) {
  TableDirectory tables("qdreenter");
  bool loaded = false;
  stress::run_or_report_deadlock(1, [&](int) { loaded = UnicodeLibLoader::Load("qdreenter"); });
  EXPECT_TRUE(loaded);
  EXPECT_EQ(entry_point_runs(tables), 1);
  auto* seen = tables.function<const char*()>("SeenLoadDirectory");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(std::string(seen()), tables.directory() + "/");
}
