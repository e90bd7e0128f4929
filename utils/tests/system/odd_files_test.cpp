// Every reader of files meets files that are not regular: a directory, a
// FIFO without a writer, /dev/zero. Each ends at once with its own error,
// never blocking on the FIFO nor reading /dev/zero without end.
#include "legacy/qd_charset_tables.h"
#include "qd_charset.h"
#include "qd_error_string.h"
#include "qd_filemap.h"
#include "qd_fst_lookup.h"
#include "qd_fst_network.h"
#include "qd_keyword_dictionary.h"
#include "qd_opts.h"
#include "qd_regular_file.h"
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

// One row per reader; the function turns that reader's own way of reporting failure into a single
// bool.
struct Reader {
  const char* name;
  // True when the reader refused the file.
  std::function<bool(const std::string& path)> refuses;
};

// Cuts at the last slash: "/dev/zero" gives "/dev" and "zero". Without a slash, both parts would
// be the whole path.
std::string Split(const std::string& path, std::string* file) {
  const size_t slash = path.rfind('/');
  *file = path.substr(slash + 1);
  return path.substr(0, slash);
}

} // namespace

TEST(OddFiles, EveryReaderRefusesFilesThatAreNotRegular) {
  qdtest::TempDir dir;
  const std::string fifo = dir.file("fifo");
  // Nothing opens the FIFO for writing, so a plain blocking open for reading would wait forever.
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
         // Starts at 0 so that the -1 tested below must come from Create.
         int result = 0;
         std::unique_ptr<QD_TrieDictionary> d(QD_TrieDictionary::Create(p.c_str(), result));
         return !d && result == -1 && !QD_TrieDictionary::Sniff(p.c_str());
       }},
      {"compact dictionary",
       [](const std::string& p) {
         QD_Rook7Dictionary* d = nullptr;
         const int rc = QD_Rook7Dictionary::Create(p.c_str(), 64, 4, d, "main");
         // Only an unexpected success leaves something to release.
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
         // This loader takes directory and file name separately.
         const std::string directory = Split(p, &file);
         void* block = nullptr;
         const int rc = qd_legacy::LoadTableFile(directory.c_str(), file.c_str(), true, 1, &block);
         std::free(block);
         // Only this code counts as a refusal; another load error fails the test.
         return rc == QD_CHARSET_LOAD_CANNOT_OPEN;
       }},
      {"transducer network",
       [](const std::string& p) { return qd::fst::SplitBufferNetwork().read(p) != 1; }},
      {"lookup script",
       [](const std::string& p) { return qd::fst::FstLookupSet().loadFromFile("/", p) != 1; }},
      {"whole-file read",
       [](const std::string& p) {
         std::string text;
         // The text must stay empty too, so bytes read before giving up would be noticed.
         return !QD_ReadRegularFile(p.c_str(), text) && text.empty();
       }},
      {"regular stream",
       [](const std::string& p) {
         std::FILE* file = QD_OpenRegularFile(p.c_str());
         if (file) std::fclose(file);
         return file == nullptr;
       }},
  };

  // A reader that blocks would hang the test: a watchdog names it instead.
  std::atomic<const char*> current{""};
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    // 300 waits of 100 ms allow about 30 seconds for all readers together, not for each. Polling
    // the flag lets the thread end soon after the loop is done.
    for (int i = 0; i < 300 && !done; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!done) {
      std::fprintf(stderr, "blocked: %s\n", current.load());
      // The test thread is stuck in a reader and cannot be joined, so the process ends without
      // running destructors or exit handlers.
      std::_Exit(1);
    }
  });
  for (const Reader& r : readers)
    for (const std::string& path : odd) {
      // Set before the call, so the watchdog names the reader in progress. The names are string
      // literals, so the pointer stays valid.
      current = r.name;
      // EXPECT rather than ASSERT: an early return would destroy the watchdog while still
      // joinable, which terminates the program.
      EXPECT_TRUE(r.refuses(path)) << r.name << " on " << path;
    }
  // Must come before the join, or the watchdog would run out its time and end the process.
  done = true;
  watchdog.join();
}

// A whole-file read gives the file's bytes, from a stream's position on.
TEST(OddFiles, WholeFileReadsGiveTheFile) {
  qdtest::TempDir dir;
  // The explicit length keeps the bytes after the embedded null; "\r\n" would reveal any newline
  // translation.
  const std::string bytes("ab\0cd\r\n", 7);
  const std::string path = dir.write("f", bytes);
  std::string text = "old";
  ASSERT_TRUE(QD_ReadRegularFile(path.c_str(), text));
  EXPECT_EQ(text, bytes);
  // An empty file is a success, and it must clear the seven bytes left from the previous read.
  ASSERT_TRUE(QD_ReadRegularFile(dir.write("empty", "").c_str(), text));
  EXPECT_EQ(text, "");
  std::FILE* file = QD_OpenRegularFile(path.c_str());
  ASSERT_NE(file, nullptr);
  // Moves the position to 1, so the stream read below must give the remaining six bytes.
  ASSERT_EQ(std::fgetc(file), 'a');
  ASSERT_TRUE(QD_ReadRegularStream(file, text));
  EXPECT_EQ(text, bytes.substr(1));
  std::fclose(file);
  EXPECT_FALSE(QD_ReadRegularFile(dir.file("missing").c_str(), text));
  EXPECT_FALSE(QD_ReadRegularFile(nullptr, text));
}
