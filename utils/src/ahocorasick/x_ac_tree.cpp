/*
 * Builds the pattern trie, links it for searching and writes it to the log. Add extends the trie
 * from the root and appends one match record for each pattern. Prepare then sets the fail and
 * output links, and has to run again after a later Add, since new nodes start with null links.
 */
#include "ahocorasick/x_ac_tree.h"

#include "qd_log.h"
#include "qd_xwchar.h"

#include <deque>

void x_AC_Tree::Add(unsigned fileIndex, unsigned short* units, unsigned length, unsigned value) {
  x_AC_TreeNode* node = &root_;
  for (unsigned i = 0; i < length; ++i) {
    const unsigned short c = units[i] = Normalize(units[i]);
    // A reference to the map slot, so that assigning the new node below also hangs it into the
    // trie.
    x_AC_TreeNode*& child = node->children[c];
    if (!child) {
      child = pool_.Alloc();
      child->letter = c;
    }
    node = child;
  }
  // A pattern added twice keeps its newer id; the older record stays unused.
  node->terminal = 1;
  // Ids and records grow together: the first pattern gets id 1 and record 0, which is why Match
  // subtracts 1.
  node->matchId = ++patterns_;
  matches_.push_back({fileIndex, value, length});
}

// Breadth-first order matters: a fail link leads to a shallower node, whose own links are already
// final when they are read here. With "she" and "he" stored, "sh" fails to "h", which has a child
// for "e", so "she" gets "he" as both fail and output link.
void x_AC_Tree::Prepare() {
  root_.fail = nullptr;
  root_.output = nullptr;
  std::deque<x_AC_TreeNode*> queue;
  for (auto& [c, child] : root_.children) {
    child->fail = &root_;
    child->output = nullptr;
    queue.push_back(child);
  }
  while (!queue.empty()) {
    x_AC_TreeNode* node = queue.front();
    queue.pop_front();
    for (auto& [c, child] : node->children) {
      const x_AC_TreeNode* f = node->fail;
      while (f && !f->Child(c)) f = f->fail;
      child->fail = f ? f->Child(c) : &root_;
      // Every node gets the link, whether or not a pattern ends at it: a
      // partial match can hold a whole shorter pattern as its suffix. The
      // root is never an output (an empty pattern matches nothing).
      const x_AC_TreeNode* fail = child->fail;
      child->output = (fail != &root_ && fail->matchId) ? fail : fail->output;
      queue.push_back(child);
    }
  }
}

namespace {

// A UTF-8 rendering of units for the dump, at most 255 bytes.
struct Utf8 {
  Utf8(const unsigned short* units, unsigned length) {
    // The conversion writes no terminator; the zeroed last byte that is held back here ends the
    // string, and longer text is cut.
    qd_xutf16toutf8_lengths(text, sizeof text - 1, units, length, nullptr);
  }
  char text[256] = {};
};

} // namespace

void x_AC_Tree::Dump() const {
  const int info = QD_Log::kInfoChannel;
  QD_Log::LogMsg(info, "=== DumpTree ===\n");
  // Tags are listed from 0 up to the first id without one, so with tags 0, 1 and 3 the last is not
  // printed.
  for (unsigned id = 0;; ++id) {
    const QD_Char16Buf* tag = Tag(id);
    if (!tag) break;
    QD_Log::LogMsg(info, "FileId=%d gazetteer name=%s\n", static_cast<int>(id),
                   Utf8(tag->buffer, tag->buffer ? tag->length : 0).text);
  }
  for (size_t i = 0; i < matches_.size(); ++i)
    QD_Log::LogMsg(info, "Node[%d] Len=%d FileId=%d FileNameId %d\n", static_cast<int>(i),
                   static_cast<int>(matches_[i].length), static_cast<int>(matches_[i].fileIndex),
                   static_cast<int>(matches_[i].value));
  DumpNode(&root_, 0);
}

// Recurses once per trie level, so the depth of the calls follows the longest pattern.
void x_AC_Tree::DumpNode(const x_AC_TreeNode* node, int level) const {
  const int info = QD_Log::kInfoChannel;
  QD_Log::LogMsg(info, ">>> Level %d\n", level);
  QD_Log::LogMsg(info, "Node: %p ", static_cast<const void*>(node));
  QD_Log::LogMsg(info, "char=%s ", Utf8(&node->letter, node->letter ? 1 : 0).text);
  QD_Log::LogMsg(info, "terminal=%d ", node->terminal);
  QD_Log::LogMsg(info, "matchId=%d ", static_cast<int>(node->matchId));
  QD_Log::LogMsg(info, "children=%d ", static_cast<int>(node->children.size()));
  QD_Log::LogMsg(info, "FailLink=%p ", static_cast<const void*>(node->fail));
  QD_Log::LogMsg(info, "OutLink=%p\n", static_cast<const void*>(node->output));
  if (node->children.empty()) return;
  QD_Log::LogMsg(info, "=== DumpChildren Start===\n");
  QD_Log::LogMsg(info, "Parent=%p\n", static_cast<const void*>(node));
  for (const auto& [c, child] : node->children) {
    QD_Log::LogMsg(info, "Child=%p\n", static_cast<const void*>(child));
    DumpNode(child, level + 1);
  }
  QD_Log::LogMsg(info, "=== DumpChildren End===\n");
}
