/*
 * Keeps user words as paths through a tree with one UTF-16 unit per step, and matches them against
 * the start of a text. Insert follows or grows the path of a word and marks its last node
 * terminal; Find walks the same tree, passing over separators and trying the folded form of a unit
 * that has no child as it stands. Each match goes through Hit, which lets the owning dictionary
 * complete the result, so the owner must live as long as lookups are made.
 */
#include "ja_analyzer/jp_keyword_dictionary.h"

#include "qd_japanese_word_info.h"
#include "qd_jp_auxiliary_dictionary.h"

namespace qd::kyt::internal {

unsigned short FoldUserDictionaryUnit(unsigned short u) {
  if (u >= 0xFF01 && u <= 0xFF5E) {
    u = static_cast<unsigned short>(u - 0xFEE0);
  } else if (u == 0x2018) {
    return 0x0060;
  } else if (u == 0x2019) {
    u = 0x0027;
  }
  // Runs after the fullwidth step, so U+FF21 becomes 'A' and then 'a'. The range takes in '[',
  // which folds to '{' in loaded words and in lookups alike.
  if (u >= 0x0041 && u <= 0x005B) u = static_cast<unsigned short>(u + 0x20);
  return u;
}

bool IsSkippedByUserDictionary(unsigned short u) {
  switch (u) {
  case 0x0009:
  case 0x000A:
  case 0x000D:
  case 0x0020:
  case 0x0085:
  case 0x00A0:
  case 0x2028:
  case 0x3000: return true;
  default: return false;
  }
}

uint64_t x_JP_KeywordTreeNode::PatternWord() const {
  switch (pattern) {
  case Pattern::kNotGiven: return QD_JapaneseWordInfo::kPatternNotGiven;
  case Pattern::kNone: return 0;
  case Pattern::kBytes: break;
  }
  // The hit carries the address of the node's own bytes, not a copy. It holds until the pattern is
  // replaced or the dictionary is destroyed.
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(patternBytes.get()));
}

x_JP_KeywordDictionary::x_JP_KeywordDictionary(const QD_JP_AuxiliaryDictionary* owner)
    : owner_(owner) {
  root_ = NewNode();
}

// A growing blocks_ moves only the pointers to the blocks, so the node addresses kept in the tree
// stay good.
x_JP_KeywordTreeNode* x_JP_KeywordDictionary::NewNode() {
  if (used_ == kBlockSize) {
    blocks_.push_back(std::make_unique<x_JP_KeywordTreeNode[]>(kBlockSize));
    used_ = 0;
  }
  return &blocks_.back()[used_++];
}

x_JP_KeywordTreeNode* x_JP_KeywordDictionary::Insert(const unsigned short* units, unsigned length) {
  if (!units || length == 0) return nullptr;
  x_JP_KeywordTreeNode* node = root_;
  for (unsigned i = 0; i < length; ++i) {
    // A reference to the slot in the parent, so that the assignment below links the new node into
    // the tree.
    x_JP_KeywordTreeNode*& child = node->children[units[i]];
    if (!child) child = NewNode();
    node = child;
  }
  node->terminal = true;
  return node;
}

void x_JP_KeywordDictionary::Hit(const x_JP_KeywordTreeNode& node, unsigned length,
                                 QD_Dictionary::WordInfo& info) const {
  info.length = length;
  info.entryIndex = 0xFFFFFFFF;
  info.value = nullptr;
  info.userWord = node.PatternWord();
  info.flag1 = 0;
  info.flag2 = 1;
  QD_JapaneseWordInfo::SetDictionaryIndex(info, -1);
  // Must come last: the owner reads the length and overwrites the value set above.
  owner_->SetLocalData(info);
}

// Lengths count the separators passed over. With the words "ab" and "abc", the text "a bc" gives
// hits of 3 and 4 units for kAll and one of 4 for kLongest.
unsigned x_JP_KeywordDictionary::Find(Walk walk, const unsigned short* text, unsigned length,
                                      QD_Dictionary::WordInfo* info, unsigned count) const {
  const x_JP_KeywordTreeNode* node = root_;
  const x_JP_KeywordTreeNode* longest = nullptr;
  unsigned longestLength = 0;
  unsigned found = 0;
  unsigned i = 0;
  for (; i < length; ++i) {
    const unsigned short u = text[i];
    if (IsSkippedByUserDictionary(u)) continue;
    // Reading a const sparse array never inserts.
    const QD_SparseArray<x_JP_KeywordTreeNode*>& children = node->children;
    const x_JP_KeywordTreeNode* child = children[u];
    // The unit as it stands goes first, and the walk never comes back to try the other branch.
    if (!child) child = children[FoldUserDictionaryUnit(u)];
    if (!child) break;
    node = child;
    if (!node->terminal) continue;
    if (walk == Walk::kAll) {
      Hit(*node, i + 1, info[found++]);
      if (found == count) return found;
    } else {
      longest = node;
      longestLength = i + 1;
    }
  }
  switch (walk) {
  case Walk::kAll: return found;
  case Walk::kLongest:
    if (!longest) return 0;
    Hit(*longest, longestLength, info[0]);
    return 1;
  case Walk::kExact:
    // The walk must have used up the text and ended on a word. Trailing separators do no harm,
    // since they leave the node where it is; a text of separators alone stays at the root and is
    // no match.
    if (i < length || !node->terminal || node == root_) return 0;
    Hit(*node, length, info[0]);
    return 1;
  }
  return 0;
}

} // namespace qd::kyt::internal
