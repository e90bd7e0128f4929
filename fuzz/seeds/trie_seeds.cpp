// Writes the seed corpus of fuzz_trie_dictionary (fuzz/corpus/trie_dictionary/)
// with the test suite's trie writer: small files of the three layouts, with
// and without cipher keys, over each level encoding. Build and run by hand:
//   g++ -std=c++17 -Itests/support fuzz/seeds/trie_seeds.cpp tests/support/trie_writer.cpp -o /tmp/trie_seeds
//   /tmp/trie_seeds fuzz/corpus/trie_dictionary
#include <fstream>
#include <string>
#include <vector>

#include "trie_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  const std::vector<qdtest::TrieWord> words = {
      {u"a", 1}, {u"ab", 2}, {u"abc", 4}, {u"abd", 8}, {u"b", 1}, {u"\u00e9\u4e00", 2}, {u"a-b", 4}};
  struct Seed {
    const char* name;
    char version;
    std::vector<uint32_t> kinds;
    uint32_t key1, key2;
  } seeds[] = {
      {"v2_mixed", '2', {0, 1, 2}, 0, 0},   {"v3_linear", '3', {1}, 0, 0},
      {"v4_sorted_keys", '4', {2}, 3, 5},  {"v4_direct_keys", '4', {0}, 7, 11},
      {"v4_mixed_keys", '4', {0, 1, 2}, 2, 3},
  };
  for (const Seed& s : seeds) {
    qdtest::TrieWriterOptions o;
    o.version = s.version;
    o.kinds = s.kinds;
    o.cipher_length1 = s.key1;
    o.cipher_length2 = s.key2;
    std::ofstream out(dir + "/" + s.name, std::ios::binary);
    out << qdtest::WriteTrieFile(words, o);
  }
  return 0;
}
