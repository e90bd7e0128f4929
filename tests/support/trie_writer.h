// Test-only writer of trie dictionary files in each of the three layouts
// ("TrE2", "TrE3", "TrE4"), independent of the library's builder, so that
// the reader can be checked against files it did not write itself. Every
// word gets a 4-byte data record holding its data word.
#ifndef QD_TEST_SUPPORT_TRIE_WRITER_H
#define QD_TEST_SUPPORT_TRIE_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace qdtest {

struct TrieWord {
  std::u16string word;
  uint32_t data;
};

struct TrieWriterOptions {
  char version = '4';
  // Level kinds by depth: 0 direct, 1 linear, 2 sorted; the last one given
  // is used for all deeper levels.
  std::vector<uint32_t> kinds = {0, 1, 2};
  // Key lengths of the cipher; no cipher region when either is 0.
  uint32_t cipher_length1 = 0;
  uint32_t cipher_length2 = 0;
  char type[4] = {'T', 'E', 'S', 'T'};
};

// Where the writer put things, for tests that corrupt a file.
struct TrieLayout {
  uint32_t toc = 0; // first table-of-contents word
  uint32_t index = 0, index_size = 0;
  uint32_t data = 0, data_size = 0;
  uint32_t cipher = 0, cipher_size = 0;
};

// The file's bytes. Words listed twice keep the first data word.
std::string WriteTrieFile(const std::vector<TrieWord>& words, const TrieWriterOptions& options,
                          TrieLayout* layout = nullptr);

} // namespace qdtest

#endif
