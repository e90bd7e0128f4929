// The character trie behind QD_KeywordDictionary.
//
// Nodes are 12-byte records in one store, linked to their first child and
// to their next sibling by index, so that memory stays proportional to the
// letters of the list (a list of a million short words takes tens of bytes
// per word); a node with a sparse array of its own, which allocates 32
// entries for its first child, took hundreds. A child is found by a linear
// pass over its siblings, as the sparse array's search was.
#ifndef X_KEYWORD_DICTIONARY_H
#define X_KEYWORD_DICTIONARY_H

#include "qd_keyword_dictionary.h"

#include <cstdint>
#include <deque>

struct x_KeywordTreeNode {
  uint32_t first_child = 0;  // index of the first child; 0: none (the root is 0)
  uint32_t next_sibling = 0; // index of the next child of the same parent; 0: none
  uint16_t unit = 0;         // the letter that leads here from the parent
  uint8_t word_ends = 0;     // a word ends at this node
};

class x_KeywordDictionary {
 public:
  explicit x_KeywordDictionary(QD_KeywordDictionary* owner) : owner_(owner), nodes_(1) {}

  // Throws std::bad_alloc when memory runs out, or std::length_error past
  // 2^32 - 1 nodes.
  void Add(const unsigned short* first, const unsigned short* last);

  bool FindExact(const unsigned short* text, unsigned length, QD_Dictionary::WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const;
  bool FindLongest(const unsigned short* text, unsigned length, QD_Dictionary::WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const;
  bool FindAllMatches(const unsigned short* text, unsigned length, QD_Dictionary::WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const;

  size_t NodeCount() const { return nodes_.size(); }

 private:
  // The child of node reached by unit, or 0.
  uint32_t Child(uint32_t node, unsigned short unit) const;
  void Report(QD_Dictionary::WordInfo& info, unsigned length) const;

  QD_KeywordDictionary* owner_;
  std::deque<x_KeywordTreeNode> nodes_; // nodes_[0] is the root
};

#endif
