// The pattern tree behind QD_AC_Dictionary.
//
// Patterns are stored normalised in a trie of nodes. PrepTree adds, breadth
// first, two links to every node: the fail link, to the node of the longest
// proper suffix of the node's string that is also in the trie, and the
// output (dictionary) link, to the nearest node on the fail chain where a
// pattern ends. A search follows children, falls back along fail links on a
// mismatch, and at every step reports the pattern ending at the current
// node and then, one by one, those ending at its output chain, so patterns
// that are suffixes of a longer partial match are found too.
#ifndef X_AC_TREE_H
#define X_AC_TREE_H

#include "keyword_dictionary/qd_pool.h"
#include "qd_ac_dictionary.h"

#include <cstdint>
#include <map>
#include <vector>

struct x_AC_TreeNode {
  const x_AC_TreeNode* fail = nullptr;
  const x_AC_TreeNode* output = nullptr;
  uint32_t matchId = 0; // 0: no pattern ends here; else 1-based index of the record
  uint16_t letter = 0;  // normalised
  std::map<uint16_t, x_AC_TreeNode*> children;
  uint8_t terminal = 0;

  const x_AC_TreeNode* Child(uint16_t c) const {
    auto it = children.find(c);
    return it == children.end() ? nullptr : it->second;
  }
};

struct x_AC_Match {
  uint32_t fileIndex;
  uint32_t value;
  uint32_t length; // pattern units
};

class x_AC_Tree {
 public:
  explicit x_AC_Tree(const AC_Options& options) : pool_(100, 100), options_(options) {}

  unsigned short Normalize(unsigned short unit) const;

  void Add(unsigned fileIndex, unsigned short* units, unsigned length, unsigned value);
  void AddTag(unsigned fileIndex, const QD_Char16Buf& tag) { tags_.emplace(fileIndex, tag); }
  const QD_Char16Buf* Tag(unsigned fileIndex) const {
    auto it = tags_.find(fileIndex);
    return it == tags_.end() ? nullptr : &it->second;
  }
  void Prepare();

  const x_AC_TreeNode* Root() const { return &root_; }
  const x_AC_Match& Match(const x_AC_TreeNode* node) const { return matches_[node->matchId - 1]; }

  void Dump() const;

 private:
  void DumpNode(const x_AC_TreeNode* node, int level) const;

  x_AC_TreeNode root_;
  QD_Pool<x_AC_TreeNode> pool_;
  uint32_t patterns_ = 0;
  std::vector<x_AC_Match> matches_;
  std::map<unsigned, QD_Char16Buf> tags_;
  AC_Options options_;
};

#endif
