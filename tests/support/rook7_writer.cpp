/*
 * Builds a complete dictionary image in memory from the added entry points and metadata. Build
 * first gives every entry its index, by sorted order for the trie or by hash slot for the perfect
 * hash, then appends names, metadata, values, key checks and search structures to one growing
 * buffer. Header and entry-point records are reserved at the start but filled last, since they
 * hold offsets known only by then. A trie passes through Insert, CountKeys, Choose, Place and
 * Write in that order, because the later steps read what the earlier ones stored in its nodes.
 */
#include "rook7_writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>

namespace qdtest {

namespace {

constexpr uint16_t kPad = 0xFFFF;

// Little-endian image under construction.
class Image {
 public:
  uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }
  void align(uint32_t n) {
    while (bytes_.size() % n) bytes_.push_back(0);
  }
  // Grows the image by n zero bytes and returns the offset of the first. Fields that are not
  // written afterwards therefore read as 0, and callers keep offsets rather than pointers because
  // growth can move the buffer.
  uint32_t reserve(uint32_t n) {
    uint32_t at = size();
    bytes_.resize(bytes_.size() + n, 0);
    return at;
  }
  void put16(uint32_t at, uint16_t v) { std::memcpy(&bytes_[at], &v, 2); }
  void put32(uint32_t at, uint32_t v) { std::memcpy(&bytes_[at], &v, 4); }
  void put32_be(uint32_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>(v >> (24 - 8 * i));
  }
  void put_bytes(uint32_t at, const std::string& s) {
    if (!s.empty()) std::memcpy(&bytes_[at], s.data(), s.size());
  }
  uint32_t append(const std::string& s) {
    uint32_t at = reserve(static_cast<uint32_t>(s.size()));
    put_bytes(at, s);
    return at;
  }
  // The extra unit stays 0 from reserve and is the terminator, so u"en" takes 6 bytes and an empty
  // string 2.
  uint32_t append_text(const std::u16string& s) { // with its terminator
    uint32_t at = reserve(static_cast<uint32_t>(2 * (s.size() + 1)));
    for (size_t i = 0; i < s.size(); ++i) put16(at + 2 * static_cast<uint32_t>(i), s[i]);
    return at;
  }
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Each size ends right after the last header field Build writes for that version: at 0x503 that
// field is at offset 112, giving 116. A new header field needs its size raised here, or it would
// overwrite the records that follow.
uint32_t HeaderSize(uint32_t version) {
  if (version >= 0x506) return 136;
  if (version >= 0x504) return 124;
  if (version >= 0x503) return 116;
  if (version >= 0x502) return 108;
  if (version >= 0x501) return 84;
  return 60;
}

// ---- Trie -----------------------------------------------------------------

struct TrieNode {
  bool ends = false;
  uint32_t keys = 0; // keys in this subtree, this node included
  std::vector<std::pair<uint16_t, std::unique_ptr<TrieNode>>> children; // sorted
  // Chosen encoding and where it went.
  uint16_t type = 0;
  uint32_t pos = 0;
};

// Looks only at the last child for a shared prefix, so keys must arrive in code-unit order. Adding
// "ab", "b", "ac" would create a second child for 'a', while sorted input reuses the first and
// keeps the children sorted.
void Insert(TrieNode* root, const std::u16string& key) {
  TrieNode* n = root;
  for (char16_t unit : key) {
    if (n->children.empty() || n->children.back().first != unit) {
      n->children.emplace_back(static_cast<uint16_t>(unit), std::make_unique<TrieNode>());
    }
    n = n->children.back().second.get();
  }
  n->ends = true;
}

// Fills keys bottom-up for the whole subtree; Write turns these counts into the index increments
// on the edges.
uint32_t CountKeys(TrieNode* n) {
  n->keys = n->ends ? 1 : 0;
  for (auto& c : n->children) n->keys += CountKeys(c.second.get());
  return n->keys;
}

// Counts the runs of consecutive letters, relying on sorted children: a, b, d gives 2.
uint32_t Runs(const TrieNode& n) {
  uint32_t runs = 0;
  for (size_t i = 0; i < n.children.size(); ++i) {
    if (i == 0 || n.children[i].first != n.children[i - 1].first + 1) ++runs;
  }
  return runs;
}

// Smallest t with 2^t at least v: 5 gives 3, while 0 and 1 both give 0.
uint32_t CeilLog2(uint32_t v) {
  uint32_t t = 0;
  while ((1u << t) < v) ++t;
  return t;
}

// Node types able to hold a node with this fan-out.
std::vector<uint16_t> CandidateTypes(const TrieNode& n, bool ranges) {
  const uint32_t f = static_cast<uint32_t>(n.children.size());
  if (f == 0) return {17, 34};
  // Type 68 takes any fan-out from one up. With 5 children and no ranges the choices are 68, 3 (8
  // slots), 22 and 39 (5 slots each).
  std::vector<uint16_t> types{68};
  if (f == 1) types.push_back(0);
  if (f >= 2 && f <= 65536) types.push_back(static_cast<uint16_t>(CeilLog2(f)));
  if (f <= 16) types.push_back(static_cast<uint16_t>(17 + f));
  if (f <= 16) types.push_back(static_cast<uint16_t>(34 + f));
  if (ranges) types.push_back(static_cast<uint16_t>(51 + CeilLog2(Runs(n))));
  return types;
}

uint16_t CompactType(const TrieNode& n) {
  const uint32_t f = static_cast<uint32_t>(n.children.size());
  if (f == 0) return 17;
  if (f == 1) return 0;
  if (f <= 16) return static_cast<uint16_t>(34 + f);
  return static_cast<uint16_t>(CeilLog2(f));
}

// Slots (letters and padding) and edge records of a node of this type.
struct NodeSize {
  uint32_t edges;
  uint32_t above; // bytes from the type field on
};

// Must agree with CandidateTypes and CompactType, since Place reserves exactly this much and Write
// fills it. Types 41 and 42 round 7 or 8 children up to 8 slots, and 43 to 50 round 9 to 16
// children up to 16. So 7 children in type 41 get 8 edge records, one of them padding, and 2 + 16
// = 18 bytes from the type field on.
NodeSize SizeOf(const TrieNode& n) {
  const uint32_t f = static_cast<uint32_t>(n.children.size());
  const uint16_t t = n.type;
  if (t == 17 || t == 34) return {0, 2};
  if (t == 68) return {f + 1, 2 + 2 * (f + 1)};
  if (t >= 51) return {f, 2 + 6 * (1u << (t - 51))};
  uint32_t slots;
  if (t == 0)
    slots = 1;
  else if (t <= 16)
    slots = 1u << t;
  else if (t <= 33)
    slots = t - 17u;
  else if (t <= 40)
    slots = t - 34u;
  else if (t <= 42)
    slots = 8;
  else
    slots = 16;
  return {slots, 2 + 2 * slots};
}

class TrieLayout {
 public:
  // Build makes one object per entry point, so the random choices restart from the same seed for
  // each, and equal options and input give equal images.
  TrieLayout(const Rook7Writer::Options& o, Rook7Layout* layout)
      : options_(o), layout_(layout), rng_(o.seed) {}

  void Choose(TrieNode* n) {
    if (options_.nodes == Rook7Writer::Nodes::kCompact) {
      n->type = CompactType(*n);
    } else {
      std::vector<uint16_t> types = CandidateTypes(*n, options_.range_nodes);
      n->type = types[rng_() % types.size()];
    }
    for (auto& c : n->children) Choose(c.second.get());
  }

  // Parents before children, so every child lies after its parent.
  void Place(Image& image, TrieNode* n) {
    const NodeSize s = SizeOf(*n);
    // Edge records lie below the type field and letters above it, so pos points into the middle of
    // the node. Every part has an even size, which keeps positions even and leaves bit 0 of a
    // child offset free for the end flag.
    image.reserve(8 * s.edges);
    n->pos = image.reserve(s.above);
    layout_->nodes.push_back(n->pos);
    layout_->node_types.push_back(n->type);
    for (auto& c : n->children) Place(image, c.second.get());
  }

  // Needs Place to have set the position of every node first, since edges store the distance from
  // parent to child.
  void Write(Image& image, const TrieNode& n) const {
    const uint32_t marker = options_.version <= 0x504 ? 0 : 0xFFFFFFFF;
    const NodeSize s = SizeOf(n);
    image.put16(n.pos, n.type);
    auto edge = [&](uint32_t k, uint32_t child, uint32_t increment) {
      image.put32(n.pos - 8 * k, child);
      image.put32(n.pos - 8 * k + 4, increment);
    };
    uint32_t before = 0; // keys in the subtrees of earlier children
    uint32_t k = 0;
    for (const auto& c : n.children) {
      ++k;
      const TrieNode& child = *c.second;
      // The increments along a path, added to the root accumulator, give the entry index. For "a",
      // "ab", "b" with first index 0 the accumulator starts at -1: edge a adds 1 and reaches 0,
      // its child b adds 1 and reaches 1, and the root's own edge b adds 2 + 1 and reaches 2.
      edge(k, (child.pos - n.pos) | (child.ends ? 1 : 0), before + (child.ends ? 1 : 0));
      before += child.keys;
    }
    if (n.type >= 51 && n.type <= 67) {
      // Runs of consecutive letters; each run's base makes its letters take
      // consecutive edge numbers.
      const uint32_t entries = 1u << (n.type - 51);
      uint32_t e = 0, done = 0;
      for (size_t i = 0; i < n.children.size();) {
        size_t j = i;
        while (j + 1 < n.children.size() && n.children[j + 1].first == n.children[j].first + 1) ++j;
        const uint32_t at = n.pos + 2 + 6 * e;
        image.put16(at, n.children[j].first);
        image.put16(at + 2, static_cast<uint16_t>(j - i + 1));
        // Subtracting done makes letter minus base a zero-based edge number. For a, b, d the
        // entries are (b, 2, a) and (d, 1, b): 'd' - 'b' is 2, the third edge. Exactly done
        // smaller letters precede the run, so the base is never negative.
        image.put16(at + 4, static_cast<uint16_t>(n.children[i].first - done));
        done += static_cast<uint32_t>(j - i + 1);
        ++e;
        i = j + 1;
      }
      for (; e < entries; ++e) image.put16(n.pos + 2 + 6 * e, kPad); // count 0: holds nothing
    } else {
      for (uint32_t i = 0; i < k; ++i) image.put16(n.pos + 2 + 2 * i, n.children[i].first);
      for (uint32_t i = k + 1; i <= s.edges; ++i) { // padding slots, sentinel included
        image.put16(n.pos + 2 * i, kPad);
        edge(i, 0, marker);
      }
    }
    for (const auto& c : n.children) Write(image, *c.second);
  }

 private:
  const Rook7Writer::Options& options_;
  Rook7Layout* layout_;
  std::mt19937 rng_;
};

// ---- Perfect hash ---------------------------------------------------------

// Slot of each key (a minimal perfect hash) and the first-level table.
void PerfectHash(const std::vector<const std::u16string*>& keys, std::vector<uint32_t>* table,
                 std::vector<uint32_t>* slot_of) {
  const uint32_t n = static_cast<uint32_t>(keys.size());
  const uint32_t m = std::max<uint32_t>(1, (n + 1) / 2);
  table->assign(m, 0);
  slot_of->assign(n, 0);
  std::vector<std::vector<uint32_t>> buckets(m);
  for (uint32_t i = 0; i < n; ++i) buckets[Rook7Hash(0, *keys[i]) % m].push_back(i);
  std::vector<uint32_t> order(m);
  std::iota(order.begin(), order.end(), 0);
  // Large buckets go first, while most slots are free; single keys come last and fit into whatever
  // is left. The stable sort fixes the order of equal sizes, which keeps the image reproducible.
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return buckets[a].size() > buckets[b].size(); });
  std::vector<bool> used(n, false);
  uint32_t next_free = 0;
  for (uint32_t b : order) {
    const auto& bucket = buckets[b];
    if (bucket.empty()) break;
    if (bucket.size() == 1) { // a word below n names the slot directly
      while (used[next_free]) ++next_free;
      used[next_free] = true;
      (*table)[b] = next_free;
      (*slot_of)[bucket[0]] = next_free;
      continue;
    }
    // Seeds start at n, so that a table word of n or more means a seed and a smaller one a slot. A
    // seed is accepted when all keys of the bucket land in distinct unused slots. Two equal keys
    // would collide under every seed, which is why Build refuses duplicates before coming here.
    for (uint64_t d = n;; ++d) {
      if (d > uint64_t{n} + 50000000) throw std::runtime_error("perfect hash: no seed found");
      std::vector<uint32_t> slots;
      bool ok = true;
      for (uint32_t i : bucket) {
        const uint32_t s = Rook7Hash(static_cast<uint32_t>(d), *keys[i]) % n;
        if (used[s] || std::find(slots.begin(), slots.end(), s) != slots.end()) {
          ok = false;
          break;
        }
        slots.push_back(s);
      }
      if (!ok) continue;
      (*table)[b] = static_cast<uint32_t>(d);
      for (size_t j = 0; j < bucket.size(); ++j) {
        used[slots[j]] = true;
        (*slot_of)[bucket[j]] = slots[j];
      }
      break;
    }
  }
}

} // namespace

Rook7Writer::Rook7Writer() : Rook7Writer(Options{}) {}

Rook7Writer::Rook7Writer(Options options) : options_(options) {}

void Rook7Writer::AddEntryPoint(std::string name, std::vector<Rook7Entry> entries) {
  entry_points_.push_back({std::move(name), std::move(entries)});
}

void Rook7Writer::AddMetadata(std::u16string name, std::u16string value) {
  metadata_.emplace_back(std::move(name), std::move(value));
}

std::string Rook7Writer::Build() {
  const Options& o = options_;
  if (o.version < 0x504 && entry_points_.size() != 1)
    throw std::invalid_argument("files before version 0x504 hold exactly one entry point");
  const bool trie = o.engine == Engine::kTrie;
  // Drops the results of an earlier Build, so that the lists of nodes and entry points do not pile
  // up.
  layout_ = Rook7Layout{};

  // Entry indexes: per entry point, a block of indexes after the previous one.
  struct Prepared {
    std::vector<uint32_t> index; // entry index per given entry
    uint32_t first = 0, root_accumulator = 0, longest = 0;
    bool has_empty = false;
    std::unique_ptr<TrieNode> root;
    std::vector<uint32_t> first_level;
  };
  std::vector<Prepared> prepared(entry_points_.size());
  uint32_t total = 0;
  for (size_t j = 0; j < entry_points_.size(); ++j) {
    const auto& entries = entry_points_[j].entries;
    Prepared& p = prepared[j];
    p.first = total;
    std::vector<uint32_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting positions instead of entries keeps the caller's order for entry_indexes. Equal keys
    // end up side by side, so comparing neighbours finds every duplicate within the entry point.
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return entries[a].key < entries[b].key; });
    for (size_t i = 1; i < order.size(); ++i) {
      if (entries[order[i]].key == entries[order[i - 1]].key)
        throw std::invalid_argument("duplicate key");
    }
    p.index.assign(entries.size(), 0);
    for (const auto& e : entries) {
      p.longest = std::max<uint32_t>(p.longest, static_cast<uint32_t>(e.key.size()));
      p.has_empty = p.has_empty || e.key.empty();
      if (o.value_kind == ValueKind::kFixed && e.value.size() != o.value_size)
        throw std::invalid_argument("fixed values must have value_size bytes");
    }
    if (trie) {
      p.root = std::make_unique<TrieNode>();
      for (uint32_t i : order) Insert(p.root.get(), entries[i].key);
      CountKeys(p.root.get());
      // r is the rank in sorted order: for "b", "a" given in that order, index becomes first + 1,
      // first.
      for (uint32_t r = 0; r < order.size(); ++r) p.index[order[r]] = p.first + r;
      // The empty key has no edge to count it, so when it is present the root already stands at
      // the first index. Without it the start is one lower, wrapping to 0xFFFFFFFF when first is
      // 0, and the first key's increment brings it back.
      p.root_accumulator = p.first - (p.has_empty ? 0 : 1);
    } else {
      std::vector<const std::u16string*> keys;
      for (const auto& e : entries) keys.push_back(&e.key);
      std::vector<uint32_t> slot_of;
      PerfectHash(keys, &p.first_level, &slot_of);
      for (size_t i = 0; i < entries.size(); ++i) p.index[i] = p.first + slot_of[i];
      p.root_accumulator = p.first;
    }
    total += static_cast<uint32_t>(entries.size());
  }
  // Entries by entry index, for the value area and key checks.
  std::vector<const Rook7Entry*> by_index(total);
  for (size_t j = 0; j < entry_points_.size(); ++j) {
    for (size_t i = 0; i < entry_points_[j].entries.size(); ++i)
      by_index[prepared[j].index[i]] = &entry_points_[j].entries[i];
  }

  Image image;
  image.reserve(HeaderSize(o.version));

  // Entry-point records and names.
  const bool named = o.version >= 0x504;
  layout_.record_size = named ? (o.version >= 0x506 ? 76 : 68) : 8;
  image.align(4);
  const uint32_t records =
      image.reserve(layout_.record_size * static_cast<uint32_t>(entry_points_.size()));
  for (size_t j = 0; j < entry_points_.size(); ++j) {
    Rook7Layout::EntryPoint ep;
    ep.record = records + layout_.record_size * static_cast<uint32_t>(j);
    if (named) {
      ep.name = image.append(entry_points_[j].name + '\0');
    }
    ep.first_index = prepared[j].first;
    ep.key_count = static_cast<uint32_t>(entry_points_[j].entries.size());
    ep.entry_indexes = prepared[j].index;
    layout_.entry_points.push_back(std::move(ep));
  }

  // Metadata block.
  uint32_t metadata_units = 0;
  // Versions below 0x503 have no header fields for metadata, so pairs added for them are left out
  // without an error.
  if (!metadata_.empty() && o.version >= 0x503) {
    image.align(4);
    layout_.metadata = image.size();
    for (const auto& pair : metadata_) {
      image.append_text(pair.first);
      image.append_text(pair.second);
    }
    metadata_units = (image.size() - layout_.metadata) / 2;
  }

  // Values.
  if (o.value_kind == ValueKind::kFixed) {
    image.align(8);
    layout_.value_area = image.size();
    // Packed without gaps, so entry e lies at value_area + e * value_size; the size check above
    // makes this hold.
    for (const Rook7Entry* e : by_index) image.append(e->value);
  } else if (o.value_kind == ValueKind::kIndirect) {
    image.align(4);
    layout_.value_area = image.reserve(4 * total);
    for (uint32_t e = 0; e < total; ++e) {
      // The offset word stays 0, which cannot be a real value's place because the header is there.
      if (by_index[e]->value.empty()) continue;
      image.align(8);
      // append finishes before put32 indexes the buffer, so growth in between does no harm.
      image.put32(layout_.value_area + 4 * e, image.append(by_index[e]->value));
    }
  }

  // Key checks of the perfect hash.
  const bool key_checks = o.version >= 0x506 && !trie && o.key_check != KeyCheck::kNone;
  if (key_checks) {
    image.align(4);
    layout_.key_check_table = image.reserve(4 * total);
    for (uint32_t e = 0; e < total; ++e) {
      if (o.key_check == KeyCheck::kHash) {
        image.put32(layout_.key_check_table + 4 * e, Rook7Hash(0, by_index[e]->key));
      } else {
        image.align(2);
        image.put32(layout_.key_check_table + 4 * e, image.append_text(by_index[e]->key));
      }
    }
  }

  // Search structures.
  for (size_t j = 0; j < entry_points_.size(); ++j) {
    Prepared& p = prepared[j];
    image.align(4);
    if (trie) {
      TrieLayout t(o, &layout_);
      t.Choose(p.root.get());
      t.Place(image, p.root.get());
      t.Write(image, *p.root);
      // The root has no incoming edge, so its end flag travels in the record's root word.
      layout_.entry_points[j].root = p.root->pos | (p.root->ends ? 1 : 0);
    } else {
      layout_.entry_points[j].root = image.reserve(4 * static_cast<uint32_t>(p.first_level.size()));
      for (size_t i = 0; i < p.first_level.size(); ++i)
        image.put32(layout_.entry_points[j].root + 4 * static_cast<uint32_t>(i), p.first_level[i]);
    }
  }
  image.align(4);

  // Entry-point records.
  uint32_t longest = 0;
  for (size_t j = 0; j < entry_points_.size(); ++j) {
    const Prepared& p = prepared[j];
    const uint32_t r = layout_.entry_points[j].record;
    longest = std::max(longest, p.longest);
    image.put32(r, layout_.entry_points[j].root);
    image.put32(r + 4, p.root_accumulator);
    // The 8-byte records end here; writing further fields would run into the data behind them.
    if (!named) continue;
    const uint32_t n = static_cast<uint32_t>(entry_points_[j].entries.size());
    image.put32(r + 8, p.first); // index base
    image.put32(r + 12, layout_.entry_points[j].name);
    image.put32(r + 16, o.stats[1]);
    image.put32(r + 20, o.stats[0]);
    image.put32(r + 24, o.stats[2]);
    image.put32(r + 28, n);
    image.put32(r + 48, o.stats[4]);
    image.put32(r + 52, p.longest);
    image.put32(r + 56, o.stats[5]);
    image.put32(r + 60, o.stats[6]);
    image.put32(r + 64, o.stats[7]);
    if (o.version >= 0x506) {
      image.put32(r + 68, n);
      image.put32(r + 72, static_cast<uint32_t>(p.first_level.size()));
    }
  }

  // Header.
  image.put_bytes(0, "R00K");
  // This word, the one at 12 and the minimum reader version are big-endian, unlike the other
  // numeric fields.
  image.put32_be(4, o.version);
  image.put32(8, o.stats[0]);
  image.put32_be(12, 1); // little-endian native fields
  image.put32(16, o.stats[1]);
  image.put32_be(20, o.min_reader_version);
  image.put32(24, o.stats[2]);
  image.put32(28, o.alignment);
  image.put32(32, image.size());
  image.put32(40, o.stats[3]);
  image.put32(44, layout_.value_area);
  const uint32_t size = o.value_kind == ValueKind::kIndex     ? 4
                        : o.value_kind == ValueKind::kBoolean ? 0
                                                              : o.value_size;
  // Kind in the top byte, size below: fixed values of 4 bytes give 0x03000004.
  image.put32(48, static_cast<uint32_t>(o.value_kind) << 24 | (size & 0xFFFFFF));
  image.put32(52, records);
  image.put32(56, static_cast<uint32_t>(o.engine));
  if (o.version >= 0x501) image.put32(80, o.stats[4]);
  if (o.version >= 0x502) {
    image.put32(60, named ? total : prepared[0].index.size());
    image.put32(84, longest);
    for (int i = 0; i < 4; ++i) image.put32(88 + 4 * i, o.stats[5 + i]);
    image.put32(104, o.stats[9]);
  }
  if (o.version >= 0x503) {
    image.put32(108, layout_.metadata);
    image.put32(112, metadata_units);
  }
  if (named) {
    image.put32(116, static_cast<uint32_t>(entry_points_.size()));
    image.put32(120, layout_.record_size);
  }
  if (o.version >= 0x506) {
    image.put32(128, layout_.key_check_table);
    image.put32(132, key_checks ? static_cast<uint32_t>(o.key_check) : 0);
  }
  return image.take();
}

std::string Rook7Value16(uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); }
std::string Rook7Value32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string Rook7Value64(uint64_t v) { return std::string(reinterpret_cast<const char*>(&v), 8); }
std::string Rook7ValueDouble(double v) { return std::string(reinterpret_cast<const char*>(&v), 8); }

std::string Rook7ValueText(const std::u16string& text) {
  std::string out;
  for (char16_t u : text) out += Rook7Value16(static_cast<uint16_t>(u));
  return out + Rook7Value16(0);
}

uint32_t Rook7Hash(uint32_t seed, const std::u16string& units) {
  // Adding 1 keeps seed 0 from starting at zero; the arithmetic wraps modulo 2^32.
  uint32_t h = (seed + 1) * 0x811C9DC5u;
  for (char16_t u : units) {
    h ^= static_cast<uint16_t>(u);
    h *= 0x01000193u;
  }
  // Folds the top bit into bit 0 and then clears it, leaving 31 bits. The empty key with seed 0
  // goes from 0x811C9DC5 to 0x011C9DC4.
  return (h ^ (h >> 31)) & 0x7FFFFFFFu;
}

} // namespace qdtest
