// Truncated and corrupted images: every header field, entry-point field,
// node, value offset and key check made bad in turn. Each image either
// fails to open with an engine code or opens and answers every operation
// without reading outside the image (the sanitizer build checks the reads;
// the test checks that every value pointer lies inside the image).
#include "qd_rook7_dictionary.h"
#include "rook7.h"
#include "dictionary/rook7_fixture.h"
#include "rook7_writer.h"
#include "dictionary/word_lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using dicttest::AlignedImage;
using dicttest::DictionaryHolder;
using qdtest::Rook7Entry;
using qdtest::Rook7Layout;
using qdtest::Rook7Writer;

// One intact image with what is needed to damage it: its bytes, the positions of its parts, the
// value size it must be opened with, and the words it holds.
struct Base {
  const char* name;
  std::string bytes;
  Rook7Layout layout;
  uint32_t value_size;
  std::vector<std::u16string> words;
};

Base MakeBase(const char* name, Rook7Writer::Options o, bool two_entry_points) {
  Base b{name, {}, {}, o.value_size, dicttest::RandomWords(11, 150, 6)};
  Rook7Writer w(o);
  std::vector<Rook7Entry> main, second;
  for (size_t i = 0; i < b.words.size(); ++i) {
    std::string v;
    // Indirect values may differ in length, so each fifth word, from index 0 on, gets an empty
    // one. Fixed values must be value_size bytes long and repeat the low byte of the index.
    if (o.value_kind == Rook7Writer::ValueKind::kIndirect)
      v = i % 5 ? qdtest::Rook7ValueText(b.words[i]) : "";
    else
      v = std::string(o.value_size, static_cast<char>(i));
    (i % 3 == 2 && two_entry_points ? second : main).push_back({b.words[i], v});
  }
  w.AddEntryPoint("main", main);
  if (two_entry_points) w.AddEntryPoint("second", second);
  w.AddMetadata(u"name", u"corrupt");
  w.AddMetadata(u"x", u"y");
  b.bytes = w.Build();
  b.layout = w.layout();
  return b;
}

const std::vector<Base>& Bases() {
  // Built once, on first use, and shared by the tests, which therefore damage copies and never
  // these bytes.
  static const std::vector<Base> bases = [] {
    std::vector<Base> v;
    Rook7Writer::Options o;
    o.nodes = Rook7Writer::Nodes::kMixed;
    o.range_nodes = true;
    o.value_kind = Rook7Writer::ValueKind::kIndirect;
    o.value_size = 2;
    v.push_back(MakeBase("trie_0x506_indirect", o, true));
    o = {};
    o.version = 0x504;
    o.nodes = Rook7Writer::Nodes::kMixed;
    v.push_back(MakeBase("trie_0x504_fixed", o, true));
    o = {};
    o.version = 0x500;
    v.push_back(MakeBase("trie_0x500", o, false));
    o = {};
    o.engine = Rook7Writer::Engine::kPerfectHash;
    v.push_back(MakeBase("hash_keys", o, true));
    // The options are not reset here, so this image keeps the perfect-hash engine of the one
    // before.
    o.key_check = Rook7Writer::KeyCheck::kHash;
    o.value_kind = Rook7Writer::ValueKind::kIndirect;
    o.value_size = 2;
    v.push_back(MakeBase("hash_hashes_indirect", o, false));
    return v;
  }();
  return bases;
}

int g_calls = 0;
void Count(void*, const unsigned short*, const rook7_walk_key*, const rook7_iterator*) {
  ++g_calls;
}

// Opens a (possibly corrupt) image and runs every operation over it.
void Exercise(const Base& base, const std::string& bytes, const char* what) {
  SCOPED_TRACE(std::string(base.name) + ": " + what);
  AlignedImage image(bytes);
  {
    // The C interface is tried first, on its own context, so its code is checked even when the
    // dictionary class then refuses the image.
    rook7_context c;
    const uint32_t code = rook7_initialize(&c, image.data(), image.size(), "main",
                                           ROOK7_POINTERS_EXACT_SIZE, base.value_size);
    ASSERT_LE(code, 17u);
  }
  DictionaryHolder h;
  // Anything but 1 is a refusal. It must leave the pointer null, and there is nothing more to run.
  if (QD_Rook7Dictionary::Create(image.data(), image.size(), 40, base.value_size, h.dict, "main") !=
      1) {
    EXPECT_EQ(h.dict, nullptr);
    return;
  }
  const unsigned char* lo = image.bytes();
  const unsigned char* hi = lo + image.size();
  auto inside = [&](const QD_Dictionary::WordInfo& info) {
    const auto* p = static_cast<const unsigned char*>(info.value);
    // A null value is allowed. Otherwise all value_size bytes must fit: with size 2 in a 100-byte
    // image, offset 98 passes and 99 fails.
    EXPECT_TRUE(!p || (p >= lo && p + base.value_size <= hi)) << "value outside the image";
  };
  // Seeded anew in each call, so each image gets the same random texts and a failure can be
  // repeated.
  std::mt19937 rng(3);
  for (size_t q = 0; q < base.words.size() + 40; ++q) {
    const std::u16string text =
        q < base.words.size() ? base.words[q] + u"x" : dicttest::RandomText(rng, 5);
    const auto* t = reinterpret_cast<const unsigned short*>(text.data());
    const unsigned n = static_cast<unsigned>(text.size());
    QD_Dictionary::WordInfo info[4] = {};
    unsigned count = 0;
    // Known words carry an extra 'x'. The comparison counts as 1 for them, so the exact lookup
    // gets the word alone, while the other lookups get the longer text and must find where the
    // word ends.
    if (h.dict->FindExact(t, n - (q < base.words.size()), nullptr, info, count, nullptr))
      inside(info[0]);
    if (h.dict->FindLongest(t, n, nullptr, info, count, nullptr)) {
      EXPECT_LE(info[0].length, n);
      inside(info[0]);
    }
    // Set again because the calls above use count as an output, while here it is the capacity of
    // info.
    count = 4;
    h.dict->FindAllMatches(t, n, nullptr, info, count, nullptr);
    ASSERT_LE(count, 4u);
    for (unsigned i = 0; i < count; ++i) inside(info[i]);
  }
  for (size_t i = 0; i < h.dict->GetMetadataCount(); ++i) {
    const unsigned short *name, *value;
    h.dict->GetMetadata(i, name, value);
    // MakeBase stores metadata under this key, so the search by name has something to find where
    // the tables are still intact.
    const unsigned short x[] = {u'x', 0};
    h.dict->GetMetadata(x);
  }
  const rook7_context* c = h.context();
  unsigned short letters[64];
  rook7_iterator it;
  c->begin(c, &it);
  uint16_t n = 0;
  const unsigned short* next = c->next_letters(&it, &n);
  for (uint16_t i = 0; i < n && i < 8; ++i) {
    // Each step works on a copy, so the iterator stays at the start for the next letter and for
    // the walks below.
    rook7_iterator step = it;
    rook7_match m;
    c->search(c, next + i, 1, nullptr, &step, &m, nullptr, 8);
    uint16_t k;
    c->next_letters(&step, &k);
  }
  g_calls = 0;
  c->walk(&it, nullptr, letters, 64, Count, Count, Count);
  // The second walk has room for two letters only, so longer keys run into the end of the buffer.
  c->walk(&it, nullptr, letters, 2, Count, Count, Count);
  for (uint32_t e = 0; e < 200; e += 7) {
    const uint32_t written = c->reverse_lookup(c, e, letters, 64);
    // The result is either a length that fits the buffer or 0xFFFFFFFF.
    EXPECT_TRUE(written <= 64 || written == 0xFFFFFFFF);
  }
}

// A word that would cross the end is not written, and the image then stays as it was. memcpy
// allows an unaligned position.
void Put32(std::string& b, size_t at, uint32_t v) {
  if (at + 4 <= b.size()) std::memcpy(&b[at], &v, 4);
}

// Values near the size test the end of the image: at s - 2 a two-byte read fits, a four-byte read
// does not. The large ones test sign and overflow, since 0xFFFFFFFF + 1 wraps to 0 in 32 bits.
std::vector<uint32_t> BadWords(size_t size) {
  const uint32_t s = static_cast<uint32_t>(size);
  return {0, 1, 2, 3, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, s, s - 1, s - 2, s / 2 + 1, 0x10001};
}

TEST(Rook7Corrupt, TruncatedImages) {
  for (const Base& base : Bases()) {
    const size_t size = base.bytes.size();
    std::vector<size_t> lengths;
    // Each length below 160 is tried, then 39 even steps through the whole image, so cuts fall
    // inside the header as well as in the tables behind it.
    for (size_t l = 0; l < 160 && l < size; ++l) lengths.push_back(l);
    for (size_t i = 1; i < 40; ++i) lengths.push_back(size * i / 40);
    for (size_t l : lengths) {
      std::string cut = base.bytes.substr(0, l);
      {
        AlignedImage image(cut);
        rook7_context c;
        EXPECT_NE(rook7_initialize(&c, image.data(), image.size(), "main", 3, base.value_size), 0u);
      }
      // With a size word that agrees with the cut, a length comparison no longer stops the image,
      // and the checks on the tables have to. Cuts shorter than 36 bytes have no room for this
      // word and stay unchanged.
      Put32(cut, 32, static_cast<uint32_t>(l)); // claims to be whole
      Exercise(base, cut, ("cut to " + std::to_string(l)).c_str());
    }
  }
}

TEST(Rook7Corrupt, HeaderFields) {
  for (const Base& base : Bases()) {
    for (size_t at = 0; at < 136; at += 4) {
      for (uint32_t v : BadWords(base.bytes.size())) {
        // Starts from the intact bytes each time, so an image has one bad field and damage does
        // not add up.
        std::string b = base.bytes;
        Put32(b, at, v);
        Exercise(base, b, ("header " + std::to_string(at) + " = " + std::to_string(v)).c_str());
      }
    }
  }
}

TEST(Rook7Corrupt, EntryPointFields) {
  for (const Base& base : Bases()) {
    for (const auto& ep : base.layout.entry_points) {
      for (uint32_t at = 0; at < base.layout.record_size; at += 4) {
        for (uint32_t v : BadWords(base.bytes.size())) {
          std::string b = base.bytes;
          Put32(b, ep.record + at, v);
          Exercise(base, b, ("record +" + std::to_string(at)).c_str());
        }
      }
      for (uint32_t v : BadWords(base.bytes.size())) { // the first-level table of the hash
        std::string b = base.bytes;
        // Clears the low bit of the root to get an even position: a root of 0x101 is patched at
        // 0x100.
        Put32(b, ep.root & ~1u, v);
        Exercise(base, b, "root word");
      }
    }
  }
}

TEST(Rook7Corrupt, TrieNodes) {
  const uint16_t types[] = {0, 1, 2, 16, 17, 33, 34, 42, 50, 51, 60, 67, 68, 69, 0xFFFF};
  for (const Base& base : Bases()) {
    const auto& nodes = base.layout.nodes;
    // Each third node is enough here, as every node tried costs a full Exercise for each type and
    // each bad word.
    for (size_t i = 0; i < nodes.size(); i += 3) {
      const uint32_t pos = nodes[i];
      for (uint16_t t : types) {
        std::string b = base.bytes;
        std::memcpy(&b[pos], &t, 2);
        Exercise(base, b, ("node type " + std::to_string(t)).c_str());
      }
      // The words of edge 1 lie in front of the node. For a position below 8, pos - 8 would wrap
      // around to a huge unsigned offset.
      if (pos < 8) continue;
      for (uint32_t v : BadWords(base.bytes.size())) {
        std::string b = base.bytes;
        Put32(b, pos - 8, v); // child offset of edge 1
        Exercise(base, b, "child offset");
        // Restores the child offset, so that only the increment is bad.
        b = base.bytes;
        Put32(b, pos - 4, v); // increment of edge 1
        Exercise(base, b, "increment");
      }
      std::string b = base.bytes;
      // Letter k lies at pos + 2k: for a node at 100, bytes 102 to 107 are overwritten. The bound
      // keeps both bytes of a letter inside the image.
      for (uint32_t k = 1; k <= 3 && pos + 2 * k + 1 < b.size(); ++k)
        b[pos + 2 * k] = b[pos + 2 * k + 1] = '\xFF';
      Exercise(base, b, "letters");
    }
  }
}

TEST(Rook7Corrupt, ValueAndKeyCheckTables) {
  for (const Base& base : Bases()) {
    for (uint32_t table : {base.layout.value_area, base.layout.key_check_table}) {
      // Zero stands for a table this image does not have; patching there would damage the header
      // instead.
      if (table == 0) continue;
      for (uint32_t e = 0; e < base.words.size(); e += 5) {
        for (uint32_t v : BadWords(base.bytes.size())) {
          std::string b = base.bytes;
          // Entry e is the 32-bit word at 4 * e, so entry 5 is patched at table + 20. Put32
          // ignores positions past the end.
          Put32(b, table + 4 * e, v);
          Exercise(base, b, "table word");
        }
      }
    }
  }
}

TEST(Rook7Corrupt, RandomBytes) {
  std::mt19937 rng(17);
  for (const Base& base : Bases()) {
    for (int i = 0; i < 400; ++i) {
      std::string b = base.bytes;
      // One to four bytes are overwritten, depending on i: i = 7 gives 1 + 3. Positions may
      // repeat, and a new byte may equal the old one.
      for (int k = 0; k < 1 + i % 4; ++k) b[rng() % b.size()] = static_cast<char>(rng());
      Exercise(base, b, "random bytes");
    }
  }
}

} // namespace
