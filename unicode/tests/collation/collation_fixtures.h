// A writer of small collation data files for the tests: elements of single
// characters (one element, or an expansion), two-character contractions,
// the rearrangement list and the backwards levels, laid out as the reader
// expects (header, tables, a three-level trie).
#ifndef QD_UNICODE_TESTS_COLLATION_COLLATION_FIXTURES_H
#define QD_UNICODE_TESTS_COLLATION_COLLATION_FIXTURES_H

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace collation_fixtures {

// Turns maps from characters to collation elements into the flat array of words that the tests
// either hand to a CollationSequence directly or write to disk. Words() first gives each character
// one word, an element or a tagged index into a side table, then builds the trie over those words
// and joins the tables behind a header of offsets. It works on local tables and leaves the fields
// alone, so a test can change a field and call it again. BytesOf() serializes the result in either
// byte order.
struct CollationFile {
  unsigned int signature = 0x51444301;
  unsigned int alternate = 1;
  unsigned int top = 0;
  std::vector<unsigned int> rearrangement;
  std::vector<unsigned int> backwards = {0}; // the table: count, then a flag per level
  std::map<unsigned int, std::vector<unsigned int>> singles;
  std::map<std::pair<unsigned int, unsigned int>, std::vector<unsigned int>> pairs;

  std::vector<unsigned int> Words() const {
    std::vector<unsigned int> expansions, followers, values;
    // A lone element is stored as itself. Other lists go to the expansions, closed by 0xFFFFFFFF,
    // and the value is their start index under the tag 0xFFE. The index has to stay below
    // 0x100000, or it would change the tag.
    auto value_of = [&](const std::vector<unsigned int>& es) -> unsigned int {
      if (es.size() == 1) return es[0];
      unsigned int k = static_cast<unsigned int>(expansions.size());
      expansions.insert(expansions.end(), es.begin(), es.end());
      expansions.push_back(0xFFFFFFFF);
      return 0xFFE00000 | k;
    };
    std::map<unsigned int, unsigned int> mapping;
    // A character that only begins a pair needs a trie entry too; its value alone is then
    // 0xFFFFFFFF.
    std::set<unsigned int> firsts;
    for (const auto& [cp, es] : singles) firsts.insert(cp);
    for (const auto& [pair, es] : pairs) firsts.insert(pair.first);
    for (unsigned int cp : firsts) {
      auto single = singles.find(cp);
      unsigned int alone = single != singles.end() ? value_of(single->second) : 0xFFFFFFFF;
      std::vector<std::pair<unsigned int, unsigned int>> next;
      for (const auto& [pair, es] : pairs)
        if (pair.first == cp) next.emplace_back(pair.second, value_of(es));
      if (next.empty()) {
        mapping[cp] = alone;
        continue;
      }
      // Both tables grow in step, so one index serves both: the count sits opposite the value of
      // the character alone, each follower opposite its pair's value. With c and ch, followers get
      // {1, 'h'} and values {c, ch}.
      unsigned int k = static_cast<unsigned int>(followers.size());
      followers.push_back(static_cast<unsigned int>(next.size()));
      values.push_back(alone);
      for (const auto& [c, v] : next) {
        followers.push_back(c);
        values.push_back(v);
      }
      mapping[cp] = 0xFFF00000 | k;
    }
    // Trie: the top array, one middle array per plane in use (and an empty
    // one), one leaf per block of 256 in use (and an empty one).
    std::map<unsigned int, std::map<unsigned int, std::vector<unsigned int>>> planes;
    for (const auto& [cp, v] : mapping) {
      auto& leaf = planes[cp >> 16][(cp >> 8) & 0xFF];
      if (leaf.empty()) leaf.assign(256, 0xFFFFFFFF);
      leaf[cp & 0xFF] = v;
    }
    // Offsets count from the start of the trie, and 256 is the empty middle array, whose entries
    // all lead to the empty leaf. Planes index this array, so characters must be below 0x1000000.
    std::vector<unsigned int> trie(256, 256);
    std::vector<unsigned int> leaves(256, 0xFFFFFFFF);
    unsigned int middleCount = 1 + static_cast<unsigned int>(planes.size());
    unsigned int leafBase = 256 + 256 * middleCount;
    std::vector<unsigned int> middleWords(256 * middleCount, leafBase);
    // Number 0 is the empty array of each kind. With plane 0 alone in use, leafBase is 768,
    // trie[0] is 512 and the first used leaf starts at 1024.
    unsigned int m = 1, l = 1;
    for (const auto& [plane, blocks] : planes) {
      trie[plane] = 256 + 256 * m;
      for (const auto& [block, leaf] : blocks) {
        middleWords[256 * m + block] = leafBase + 256 * l++;
        leaves.insert(leaves.end(), leaf.begin(), leaf.end());
      }
      ++m;
    }
    trie.insert(trie.end(), middleWords.begin(), middleWords.end());
    trie.insert(trie.end(), leaves.begin(), leaves.end());

    std::vector<unsigned int> r = {static_cast<unsigned int>(rearrangement.size())};
    r.insert(r.end(), rearrangement.begin(), rearrangement.end());
    unsigned int R = 11, B = R + static_cast<unsigned int>(r.size());
    unsigned int T = B + static_cast<unsigned int>(backwards.size());
    unsigned int X = T + static_cast<unsigned int>(trie.size());
    // The extra word here and in Q is the closing word pushed after each table below; it also
    // gives an empty table a word to point at.
    unsigned int C = X + static_cast<unsigned int>(expansions.size()) + 1;
    unsigned int Q = C + static_cast<unsigned int>(followers.size()) + 1;
    std::vector<unsigned int> w = {0xFEFF, signature, 0, alternate, top, R, B, T, X, C, Q};
    w.insert(w.end(), r.begin(), r.end());
    w.insert(w.end(), backwards.begin(), backwards.end());
    w.insert(w.end(), trie.begin(), trie.end());
    w.insert(w.end(), expansions.begin(), expansions.end());
    w.push_back(0xFFFFFFFF);
    w.insert(w.end(), followers.begin(), followers.end());
    w.push_back(0);
    w.insert(w.end(), values.begin(), values.end());
    w.push_back(0xFFFFFFFF);
    return w;
  }
};

inline std::string BytesOf(const std::vector<unsigned int>& words, bool bigEndian = false) {
  std::string out;
  for (unsigned int w : words)
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<char>(w >> (bigEndian ? 24 - 8 * i : 8 * i)));
  return out;
}

} // namespace collation_fixtures

#endif
