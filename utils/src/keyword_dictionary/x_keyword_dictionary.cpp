/*
 * Stores words as paths from the root of a trie and finds them by following text letter by letter.
 * Add creates the missing nodes of a path and marks its last node. The lookups share Child for
 * each step and Report for each result, and differ in which marked nodes they accept. Node links
 * are indexes into one store, and nodes are only ever added.
 */
#include "keyword_dictionary/x_keyword_dictionary.h"

#include <stdexcept>

namespace {

// Null options skip nothing.
bool Skipped(const QD_LookupOptions* options, unsigned short u) {
  return options && options->Exists(u);
}

} // namespace

// The root is no node's child, so index 0 is free to mean that there is none.
uint32_t x_KeywordDictionary::Child(uint32_t node, unsigned short unit) const {
  for (uint32_t c = nodes_[node].first_child; c != 0; c = nodes_[c].next_sibling)
    if (nodes_[c].unit == unit) return c;
  return 0;
}

// Words share the nodes of a common beginning: "car" and then "cat" create four nodes, c, a, r and
// t. Adding a word again creates none and sets the same mark.
void x_KeywordDictionary::Add(const unsigned short* first, const unsigned short* last) {
  uint32_t node = 0;
  for (const unsigned short* p = first; p < last; ++p) {
    uint32_t child = Child(node, *p);
    if (child == 0) {
      // The new index is the current size and must fit in 32 bits. A word cut short by an
      // exception leaves nodes without an end mark, so it is not found.
      if (nodes_.size() >= UINT32_MAX) throw std::length_error("keyword dictionary too large");
      child = static_cast<uint32_t>(nodes_.size());
      x_KeywordTreeNode fresh;
      fresh.unit = *p;
      // The new child goes in front of its siblings, so it must take over the old first child
      // before the parent is pointed at it.
      fresh.next_sibling = nodes_[node].first_child;
      nodes_.push_back(fresh);
      nodes_[node].first_child = child;
    }
    node = child;
  }
  nodes_[node].word_ends = 1;
}

void x_KeywordDictionary::Report(QD_Dictionary::WordInfo& info, unsigned length) const {
  info.length = length;
  info.value = nullptr;
  info.format = 0;
  info.userWord = ~uint64_t(0);
  info.flag1 = 0;
  info.flag2 = 0;
  info.setIndex = 0xFFFF;
  owner_->SetLocalData(info);
}

bool x_KeywordDictionary::FindExact(const unsigned short* text, unsigned length,
                                    QD_Dictionary::WordInfo* info, unsigned& count,
                                    const QD_LookupOptions* options) const {
  uint32_t node = 0;
  for (unsigned i = 0; i < length; ++i) {
    // A skipped unit does not move through the trie but still counts in the reported length. With
    // '-' skipped, "co-op" matches the word "coop" with length 5.
    if (Skipped(options, text[i])) continue;
    node = Child(node, text[i]);
    if (node == 0) return false;
  }
  if (!nodes_[node].word_ends) return false;
  Report(info[0], length);
  count = 1;
  return true;
}

bool x_KeywordDictionary::FindLongest(const unsigned short* text, unsigned length,
                                      QD_Dictionary::WordInfo* info, unsigned& count,
                                      const QD_LookupOptions* options) const {
  uint32_t node = 0;
  unsigned longest = 0;
  for (unsigned i = 0; i < length; ++i) {
    if (Skipped(options, text[i])) continue;
    node = Child(node, text[i]);
    if (node == 0) break;
    // Skipped units after the last matched letter stay outside the length: "co-op-" still gives 5
    // here, where FindExact would report 6.
    if (nodes_[node].word_ends) longest = i + 1;
  }
  if (longest == 0) return false;
  Report(info[0], longest);
  count = 1;
  return true;
}

bool x_KeywordDictionary::FindAllMatches(const unsigned short* text, unsigned length,
                                         QD_Dictionary::WordInfo* info, unsigned& count,
                                         const QD_LookupOptions* options) const {
  // The room must be saved before count is overwritten with the result.
  const unsigned capacity = count;
  unsigned written = 0;
  uint32_t node = 0;
  for (unsigned i = 0; i < length && written < capacity; ++i) {
    if (Skipped(options, text[i])) continue;
    node = Child(node, text[i]);
    if (node == 0) break;
    // Matches come out shortest first. With the words "a", "ab" and "abc", the text "abcd" and
    // room for 2, the lengths are 1 and 2 and the search stops.
    if (nodes_[node].word_ends) Report(info[written++], i + 1);
  }
  count = written;
  return written != 0;
}
