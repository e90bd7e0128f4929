/*
 * Builds a trie in memory from a word list and lays it out as a header, a table of contents, an
 * optional cipher region, an index and data records. WriteTrieFile fills the nodes and data words
 * first, then Writer flattens the nodes depth first into one word array whose levels refer to each
 * other by byte offset. The region offsets are worked out after that, once the sizes are known.
 */
#include "trie_writer.h"

#include <cstring>
#include <map>
#include <memory>

namespace qdtest {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;

struct Node {
  uint32_t data = kNone; // offset of the data record
  std::map<char16_t, std::unique_ptr<Node>> children;
};

class Writer {
 public:
  Writer(const TrieWriterOptions& o) : o_(o) {
    if (o.cipher_length1 && o.cipher_length2) {
      // The seed is fixed, so the same key lengths give the same key words on every run.
      uint32_t x = 0x9E3779B9u;
      for (uint32_t i = 0; i < o.cipher_length1 + o.cipher_length2; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        (i < o.cipher_length1 ? key1_ : key2_).push_back(x);
      }
    }
  }

  // position is the byte offset of the letter's own word within the index. With key lengths 3 and
  // 5, position 8 picks key words 2 and 3. XOR undoes itself, so the same call also restores the
  // letter.
  uint32_t Scramble(uint32_t letter, uint32_t position) const {
    if (key1_.empty()) return letter;
    return letter ^ key1_[position % key1_.size()] ^ key2_[position % key2_.size()];
  }

  // Appends the level of node's children at the given depth; returns its
  // offset. Children follow their parent.
  uint32_t WriteLevel(const Node& node, size_t depth) {
    // Needs at least one entry in kinds.
    const uint32_t kind = o_.kinds[depth < o_.kinds.size() ? depth : o_.kinds.size() - 1];
    const uint32_t at = static_cast<uint32_t>(index_.size() * 4);
    std::vector<std::pair<char16_t, const Node*>> letters;
    for (const auto& [c, child] : node.children) letters.push_back({c, child.get()});
    std::vector<size_t> slots; // word index of each letter's {data, next} pair
    if (kind == 0 && !letters.empty()) {
      const uint32_t first = letters.front().first, last = letters.back().first;
      // The second word is the level's size in bytes, 16 for the header and 8 per slot: letters a
      // to c give 2 * 8 + 24 = 40.
      index_.insert(index_.end(), {0, (last - first) * 8 + 24, 0, 0});
      index_[at / 4 + 2] = Scramble(first, at + 8);
      index_[at / 4 + 3] = Scramble(last, at + 12);
      size_t base = index_.size();
      // Letters in the range that have no child keep kNone in both words.
      index_.resize(base + (last - first + 1) * 2, kNone);
      for (const auto& l : letters) slots.push_back(base + (l.first - first) * 2);
    } else {
      const uint32_t k = kind == 0 ? 1 : kind; // an empty direct level is written linear
      // Here the size is a 12-byte header plus 12 bytes per letter. The map hands the letters over
      // in ascending order, which a sorted level relies on.
      index_.insert(index_.end(), {k, static_cast<uint32_t>(letters.size() * 12 + 12),
                                   static_cast<uint32_t>(letters.size())});
      for (const auto& l : letters) {
        const uint32_t p = static_cast<uint32_t>(index_.size() * 4);
        index_.push_back(Scramble(l.first, p));
        slots.push_back(index_.size());
        index_.push_back(kNone);
        index_.push_back(kNone);
      }
    }
    for (size_t i = 0; i < letters.size(); ++i) {
      const Node& child = *letters[i].second;
      index_[slots[i]] = child.data;
      if (!child.children.empty()) {
        // The recursion grows index_ and may move its storage, so slots holds word indexes, and
        // the result goes into a local before index_ is subscripted.
        const uint32_t next = WriteLevel(child, depth + 1);
        index_[slots[i] + 1] = next;
      }
    }
    return at;
  }

  const TrieWriterOptions& o_;
  std::vector<uint32_t> key1_, key2_;
  std::vector<uint32_t> index_;
};

void Put(std::string& out, uint32_t word) {
  char b[4];
  std::memcpy(b, &word, 4);
  out.append(b, 4);
}

} // namespace

std::string WriteTrieFile(const std::vector<TrieWord>& words, const TrieWriterOptions& options,
                          TrieLayout* layout) {
  Node root;
  std::vector<uint32_t> data;
  for (const TrieWord& w : words) {
    Node* n = &root;
    for (char16_t c : w.word) {
      auto& child = n->children[c];
      if (!child) child = std::make_unique<Node>();
      n = child.get();
    }
    // The empty word ends at the root, which has no slot for data, and is dropped.
    if (n != &root && n->data == kNone) {
      n->data = static_cast<uint32_t>(data.size() * 4);
      data.push_back(w.data);
    }
  }
  Writer writer(options);
  // Must run before the sizes below are read from index_.
  writer.WriteLevel(root, 0);

  std::string out = "TrE";
  out += options.version;
  Put(out, 0xFEFF);
  out.append(options.type, 4);
  Put(out, 0);
  // The header takes 16 bytes for version 2, 20 for 3 and 140 for 4.
  if (options.version != '2') Put(out, 0xFFFFFFFF);
  if (options.version == '4') out.append(std::string(120, ' ').replace(0, 9, "test file"));

  TrieLayout l;
  l.toc = static_cast<uint32_t>(out.size());
  const bool cipher = !writer.key1_.empty();
  // Each entry is three words and the end marker one: 28 bytes without a cipher, 40 with it.
  const uint32_t toc_size = (cipher ? 3 : 2) * 12 + 4;
  uint32_t at = l.toc + toc_size;
  if (cipher) {
    l.cipher = at;
    l.cipher_size = static_cast<uint32_t>(8 + 4 * (writer.key1_.size() + writer.key2_.size()));
    at += l.cipher_size;
  }
  l.index = at;
  l.index_size = static_cast<uint32_t>(writer.index_.size() * 4);
  l.data = l.index + l.index_size;
  l.data_size = static_cast<uint32_t>(data.size() * 4);
  // The zero word written at the end for empty data backs this size.
  if (l.data_size == 0) l.data_size = 4; // the reader wants a data region

  if (cipher) {
    Put(out, 2), Put(out, l.cipher), Put(out, l.cipher_size);
  }
  Put(out, 0), Put(out, l.index), Put(out, l.index_size);
  Put(out, 1), Put(out, l.data), Put(out, l.data_size);
  Put(out, 0xFFFF);
  if (cipher) {
    Put(out, static_cast<uint32_t>(writer.key1_.size()));
    for (uint32_t k : writer.key1_) Put(out, k);
    Put(out, static_cast<uint32_t>(writer.key2_.size()));
    for (uint32_t k : writer.key2_) Put(out, k);
  }
  for (uint32_t w : writer.index_) Put(out, w);
  for (uint32_t w : data) Put(out, w);
  if (data.empty()) Put(out, 0);
  if (layout) *layout = l;
  return out;
}

} // namespace qdtest
