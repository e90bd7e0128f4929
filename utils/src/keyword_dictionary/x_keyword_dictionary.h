// The character trie behind QD_KeywordDictionary. Nodes come from a pool;
// each node's children are a sparse array keyed by UTF-16 unit.
#ifndef X_KEYWORD_DICTIONARY_H
#define X_KEYWORD_DICTIONARY_H

#include "keyword_dictionary/qd_pool.h"
#include "keyword_dictionary/qd_sparse_array.h"
#include "qd_keyword_dictionary.h"

#include <cstdint>

struct x_KeywordTreeNode {
  QD_SparseArray<x_KeywordTreeNode*> children{0, 32};
  uint8_t word_ends = 0;  // a word ends at this node
};

class x_KeywordDictionary {
public:
  explicit x_KeywordDictionary(QD_KeywordDictionary* owner) : owner_(owner), pool_(100, 100) {}

  void Add(const unsigned short* first, const unsigned short* last);

  bool FindExact(const unsigned short* text, unsigned length, QD_Dictionary::WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const;
  bool FindLongest(const unsigned short* text, unsigned length, QD_Dictionary::WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const;
  bool FindAllMatches(const unsigned short* text, unsigned length,
                      QD_Dictionary::WordInfo* info, unsigned& count,
                      const QD_LookupOptions* options) const;

private:
  void Report(QD_Dictionary::WordInfo& info, unsigned length) const;

  QD_KeywordDictionary* owner_;
  x_KeywordTreeNode root_;
  QD_Pool<x_KeywordTreeNode> pool_;
};

#endif
