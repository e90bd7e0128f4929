// The character trie behind the Japanese user dictionary. Nodes come from
// blocks of 100 that live until the dictionary goes; each node keeps its
// children in a sparse array, its terminal flag and the decomposition
// pattern of the word that ends there.
#ifndef QD_KYT_JA_ANALYZER_JP_KEYWORD_DICTIONARY_H
#define QD_KYT_JA_ANALYZER_JP_KEYWORD_DICTIONARY_H

#include "qd_dictionary.h"
#include "qd_sparse_array.h"

#include <cstdint>
#include <memory>
#include <vector>

class QD_JP_AuxiliaryDictionary;

namespace qd::kyt::internal {

struct x_JP_KeywordTreeNode {
  QD_SparseArray<x_JP_KeywordTreeNode*> children{0, 32}; // no room until the first child
  // Not given, none, or the owned byte string [n, d1..dn].
  enum class Pattern : uint8_t { kNotGiven, kNone, kBytes } pattern = Pattern::kNotGiven;
  std::unique_ptr<unsigned char[]> patternBytes;
  bool terminal = false;

  // The pattern word of a hit on this node.
  uint64_t PatternWord() const;
};

class x_JP_KeywordDictionary {
 public:
  enum { kBlockSize = 100 };
  // The lookups a hit list is wanted for.
  enum class Walk { kExact, kLongest, kAll };

  explicit x_JP_KeywordDictionary(const QD_JP_AuxiliaryDictionary* owner);

  // The node of the word, made as needed, marked terminal; null for an
  // empty word.
  x_JP_KeywordTreeNode* Insert(const unsigned short* units, unsigned length);
  // Fills up to count hits (completed by the owner) and returns how many.
  unsigned Find(Walk walk, const unsigned short* text, unsigned length,
                QD_Dictionary::WordInfo* info, unsigned count) const;

 private:
  x_JP_KeywordTreeNode* NewNode();
  void Hit(const x_JP_KeywordTreeNode& node, unsigned length, QD_Dictionary::WordInfo& info) const;

  const QD_JP_AuxiliaryDictionary* owner_;
  x_JP_KeywordTreeNode* root_ = nullptr; // made by the constructor, from the first block
  std::vector<std::unique_ptr<x_JP_KeywordTreeNode[]>> blocks_;
  unsigned used_ = kBlockSize; // nodes taken from the last block
};

// The fold of loading and lookups: fullwidth ASCII to ASCII, U+2018 to "`",
// U+2019 to "'", then U+0041..U+005B up by 0x20.
unsigned short FoldUserDictionaryUnit(unsigned short unit);
// The eight optional separators, which lookups skip.
bool IsSkippedByUserDictionary(unsigned short unit);

} // namespace qd::kyt::internal

#endif
