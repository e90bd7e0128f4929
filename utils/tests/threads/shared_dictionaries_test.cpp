// The dictionaries documented as shareable, each read by eight threads at
// once: every thread's answers equal a serial run's. Run under
// ThreadSanitizer by the CI.
#include "qd_dictionary.h"
#include "qd_error_string.h"
#include "qd_keyword_dictionary.h"
#include "qd_rook7_dictionary.h"
#include "qd_trie_dictionary.h"
#include "rook7_writer.h"
#include "temp_dir.h"
#include "trie/trie_oracle.h"
#include "trie_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;

// Every answer of the three lookups over each word followed by "xyz", as
// text: lengths and entry numbers.
std::string Answers(const QD_Dictionary& d, const std::vector<std::u16string>& words) {
  std::string out;
  for (const std::u16string& w : words) {
    const std::u16string text = w + u"xyz";
    const auto* units = reinterpret_cast<const unsigned short*>(text.data());
    const unsigned n = static_cast<unsigned>(text.size());
    for (QD_Dictionary::FindType type : {QD_Dictionary::FIND_EXACT, QD_Dictionary::FIND_LONGEST,
                                         QD_Dictionary::FIND_ALL_MATCHES}) {
      QD_Dictionary::WordInfo info[8] = {}; // what a dictionary leaves is 0
      // Declared inside the loop so that each lookup starts with the full capacity of info and
      // with no entries from the lookup before.
      unsigned count = 8;
      // An exact lookup must see the word alone, so the three units of "xyz" are left out: for a
      // five-unit word n is 8 and length is 5.
      const unsigned length = type == QD_Dictionary::FIND_EXACT ? n - 3 : n;
      const bool found = d.Find(type, units, length, nullptr, info, count, nullptr);
      // The sign and the closing semicolon keep lookups apart in the text: a miss gives "-;", and
      // one match of length 5 with entry 12 gives "+5:12,;".
      out += found ? "+" : "-";
      if (found)
        for (unsigned i = 0; i < count; ++i)
          out += std::to_string(info[i].length) + ":" + std::to_string(info[i].entryIndex) + ",";
      out += ";";
    }
  }
  return out;
}

// Runs Answers on kThreads threads released together.
std::vector<std::string> FromThreads(const QD_Dictionary& d,
                                     const std::vector<std::u16string>& words) {
  // Sized before the threads start, so each thread writes its own element without a lock and
  // nothing is reallocated meanwhile.
  std::vector<std::string> seen(kThreads);
  std::atomic<int> waiting(kThreads);
  std::vector<std::thread> pool;
  for (int t = 0; t < kThreads; ++t)
    pool.emplace_back([&, t] {
      // Each thread counts itself in and then yields until the count is 0, which the last arrival
      // brings about. The starting count must equal the number of threads, or they would wait
      // forever.
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      seen[t] = Answers(d, words);
    });
  // The threads hold references to locals of this function, so they must all end before it
  // returns.
  for (std::thread& thread : pool) thread.join();
  return seen;
}

} // namespace

TEST(DictionaryThreads, EightReadersOfEachDictionaryAgreeWithASerialRun) {
  const std::vector<std::u16string> words = trietest::RandomWords(3, 400, 7);
  qdtest::TempDir dir;

  std::vector<qdtest::TrieWord> trieWords;
  std::vector<qdtest::Rook7Entry> rookWords;
  std::vector<std::u16string> unique;
  for (const std::u16string& w : words) {
    bool seen = false;
    for (const std::u16string& u : unique) seen = seen || u == w;
    if (seen) continue;
    // Added before its number is taken, so numbers start at 1 and repeats use none up: the words
    // a, b, a give a the number 1 and b the number 2.
    unique.push_back(w);
    trieWords.push_back({w, static_cast<uint32_t>(unique.size())});
    rookWords.push_back({w, qdtest::Rook7Value32(static_cast<uint32_t>(unique.size()))});
  }

  int result = 0;
  std::unique_ptr<QD_TrieDictionary> trie(QD_TrieDictionary::Create(
      dir.write("t.dic", qdtest::WriteTrieFile(trieWords, qdtest::TrieWriterOptions{})).c_str(),
      result));
  ASSERT_TRUE(trie);

  qdtest::Rook7Writer writer;
  writer.AddEntryPoint("main", rookWords);
  QD_Rook7Dictionary* rook = nullptr;
  ASSERT_EQ(QD_Rook7Dictionary::Create(dir.write("r.bin", writer.Build()).c_str(),
                                       sizeof(QD_Dictionary::WordInfo), 4, rook, "main"),
            1);
  // Destroy serves as the deleter, and the table below only borrows the raw pointer.
  std::unique_ptr<QD_Rook7Dictionary, void (*)(QD_Rook7Dictionary*)> rookOwner(
      rook, QD_Rook7Dictionary::Destroy);

  QD_KeywordDictionary keywords;
  // Each w is a copy, so buf points at writable units that are separate from unique.
  for (std::u16string w : unique) {
    QD_Char16Buf buf(reinterpret_cast<unsigned short*>(w.data()), static_cast<unsigned>(w.size()));
    ASSERT_EQ(keywords.AddLexeme(buf), QD_RESULT_OK);
  }

  const struct {
    const char* name;
    const QD_Dictionary* dictionary;
  } dictionaries[] = {{"trie", trie.get()}, {"compact", rook}, {"keyword", &keywords}};
  for (const auto& d : dictionaries) {
    // The threads run before the serial pass, so a dictionary's first lookups here are concurrent
    // ones; the other order would hide a race in anything set up on first use.
    const std::vector<std::string> seen = FromThreads(*d.dictionary, words);
    const std::string serial = Answers(*d.dictionary, words);
    for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(seen[t] == serial) << d.name << " thread " << t;
  }
}
