// Writes compact binary dictionary ("R00K") images for test fixtures. The
// suite only reads this format; fixtures of every later component (Chinese,
// Japanese, Korean and Arabic lexicons, transliteration models) are built
// with this writer.
//
//   qdtest::Rook7Writer w;                       // trie, fixed 4-byte values
//   w.AddEntryPoint("main", {{u"apple", qdtest::Rook7Value32(7)}});
//   w.AddMetadata(u"lang", u"en");
//   std::string image = w.Build();               // write it to a file or use in memory
//
// Keys are UTF-16 strings (duplicates are refused); values are raw bytes:
// exactly value_size bytes each for fixed values, any length for indirect
// values (empty means "no value"), ignored for boolean and index values.
// Entry indexes are dense: each entry point's keys take the next block of
// indexes (in code-unit order for the trie, in slot order for the perfect
// hash; layout() tells each key's index), and the value of entry index e is
// the e-th value of the image.
//
// Readers need the image 4-aligned: write it to a file, or pass the string's
// own (heap-allocated) data to the memory form. Keep U+FFFF out of keys: some
// node types use it as padding.
#ifndef QD_TEST_SUPPORT_ROOK7_WRITER_H
#define QD_TEST_SUPPORT_ROOK7_WRITER_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qdtest {

struct Rook7Entry {
  std::u16string key;
  std::string value;
};

// Where Build() put things, for tests that corrupt an image on purpose.
struct Rook7Layout {
  struct EntryPoint {
    uint32_t record = 0;      // offset of the entry-point record
    uint32_t name = 0;        // offset of the NUL-terminated name (0 before 0x504)
    uint32_t root = 0;        // root node, or first-level table of the perfect hash
    uint32_t first_index = 0; // entry index of the entry point's first key
    uint32_t key_count = 0;
    // Entry index of each entry, in the order the entries were given.
    std::vector<uint32_t> entry_indexes;
  };
  std::vector<EntryPoint> entry_points;
  uint32_t record_size = 0;
  uint32_t metadata = 0;            // 0 when there is none
  uint32_t value_area = 0;          // values or indirect offset table; 0 when none
  uint32_t key_check_table = 0;     // 0 when none
  std::vector<uint32_t> nodes;      // position of every trie node (its type field)
  std::vector<uint16_t> node_types; // the type of each, in the same order
};

class Rook7Writer {
 public:
  enum class Engine : uint32_t { kTrie = 2, kPerfectHash = 3 };
  enum class ValueKind : uint32_t { kBoolean = 1, kIndex = 2, kFixed = 3, kIndirect = 4 };
  enum class KeyCheck : uint32_t { kNone = 0, kHash = 1, kKeys = 2 };
  enum class Nodes {
    kCompact, // the smallest suitable node for each fan-out
    kMixed,   // a random suitable node type for each node (all families)
  };

  struct Options {
    uint32_t version = 0x506; // 0x500 .. 0x506
    Engine engine = Engine::kTrie;
    ValueKind value_kind = ValueKind::kFixed;
    uint32_t value_size = 4;              // low 24 bits of the format word
    KeyCheck key_check = KeyCheck::kKeys; // perfect hash, version 0x506
    Nodes nodes = Nodes::kCompact;
    // Range nodes cannot be walked, listed or reverse-looked-up by the
    // engine, so kMixed uses them only when asked.
    bool range_nodes = false;
    uint32_t seed = 1; // for kMixed
    uint32_t alignment = 4;
    uint32_t min_reader_version = 0x500;
    // Statistic words A to J (stored by readers, not interpreted).
    std::array<uint32_t, 10> stats{};
  };

  Rook7Writer();
  explicit Rook7Writer(Options options);

  // Entry points are written in the order added. Versions before 0x504
  // hold exactly one, which readers know as "main".
  void AddEntryPoint(std::string name, std::vector<Rook7Entry> entries);
  // Metadata pairs, in order.
  void AddMetadata(std::u16string name, std::u16string value);

  // The image; throws std::invalid_argument on misuse (duplicate keys,
  // wrong value sizes, several entry points before 0x504).
  std::string Build();
  // Where the last Build() put things.
  const Rook7Layout& layout() const { return layout_; }

 private:
  struct EntryPoint {
    std::string name;
    std::vector<Rook7Entry> entries;
  };

  Options options_;
  std::vector<EntryPoint> entry_points_;
  std::vector<std::pair<std::u16string, std::u16string>> metadata_;
  Rook7Layout layout_;
};

// Value bytes of little-endian numbers.
std::string Rook7Value16(uint16_t v);
std::string Rook7Value32(uint32_t v);
std::string Rook7Value64(uint64_t v);
std::string Rook7ValueDouble(double v);
// A zero-terminated UTF-16 value (indirect values of 2-byte units).
std::string Rook7ValueText(const std::u16string& text);

// The hash of the perfect-hash engine, computed independently of the reader.
uint32_t Rook7Hash(uint32_t seed, const std::u16string& units);

} // namespace qdtest

#endif
