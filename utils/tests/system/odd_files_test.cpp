// Every reader of files meets files that are not regular: a directory, a
// FIFO without a writer, /dev/zero. Each ends at once with its own error,
// never blocking on the FIFO nor reading /dev/zero without end.
#include "legacy/qd_charset_tables.h"
#include "qd_charset.h"
#include "qd_error_string.h"
#include "qd_filemap.h"
#include "qd_keyword_dictionary.h"
#include "qd_opts.h"
#include "qd_rook7_dictionary.h"
#include "qd_trie_dictionary.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

class IgnoringHandler : public QD_OptionsHandler {
 public:
  void ProcessOption(const QD_Option&) const override {}
};

struct Reader {
  const char* name;
  // True when the reader refused the file.
  std::function<bool(const std::string& path)> refuses;
};

std::string Split(const std::string& path, std::string* file) {
  const size_t slash = path.rfind('/');
  *file = path.substr(slash + 1);
  return path.substr(0, slash);
}

} // namespace

TEST(OddFiles, EveryReaderRefusesFilesThatAreNotRegular) {
  qdtest::TempDir dir;
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string odd[] = {dir.path(), fifo, "/dev/zero"};

  const Reader readers[] = {
      {"options",
       [](const std::string& p) {
         IgnoringHandler handler;
         return !QD_OptionsParser(p.c_str(), handler).IsValid();
       }},
      {"keyword list",
       [](const std::string& p) {
         QD_KeywordDictionary d;
         return d.InitializeFromLDF(p.c_str()) != QD_RESULT_OK;
       }},
      {"trie dictionary",
       [](const std::string& p) {
         int result = 0;
         std::unique_ptr<QD_TrieDictionary> d(QD_TrieDictionary::Create(p.c_str(), result));
         return !d && result == -1 && !QD_TrieDictionary::Sniff(p.c_str());
       }},
      {"compact dictionary",
       [](const std::string& p) {
         QD_Rook7Dictionary* d = nullptr;
         const int rc = QD_Rook7Dictionary::Create(p.c_str(), 64, 4, d, "main");
         if (d) QD_Rook7Dictionary::Destroy(d);
         return rc != 1 && d == nullptr;
       }},
      {"file map",
       [](const std::string& p) {
         std::unique_ptr<QD_FileMap> map(QD_FileMap::GetPlatformFileMap(p.c_str()));
         return !map;
       }},
      {"charset table",
       [](const std::string& p) {
         std::string file;
         const std::string directory = Split(p, &file);
         void* block = nullptr;
         const int rc = qd_legacy::LoadTableFile(directory.c_str(), file.c_str(), true, 1, &block);
         std::free(block);
         return rc == QD_CHARSET_LOAD_CANNOT_OPEN;
       }},
  };

  // A reader that blocks would hang the test: a watchdog names it instead.
  std::atomic<const char*> current{""};
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 300 && !done; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!done) {
      std::fprintf(stderr, "blocked: %s\n", current.load());
      std::_Exit(1);
    }
  });
  for (const Reader& r : readers)
    for (const std::string& path : odd) {
      current = r.name;
      EXPECT_TRUE(r.refuses(path)) << r.name << " on " << path;
    }
  done = true;
  watchdog.join();
}
