// Writes the seed corpus of fuzz_rook7_dictionary (fuzz/corpus/rook7_dictionary/)
// with the test suite's image writer: small tries and perfect hashes of
// several versions, value kinds and node families. Each seed is the
// target's two setting bytes followed by the image. Build and run by hand:
//   g++ -std=c++17 -Itests/support fuzz/seeds/rook7_seeds.cpp \
//       tests/support/rook7_writer.cpp -o /tmp/rook7_seeds && /tmp/rook7_seeds fuzz/corpus/rook7_dictionary
#include <fstream>
#include <string>
#include <vector>

#include "rook7_writer.h"

using qdtest::Rook7Writer;

namespace {

void Write(const std::string& dir, const std::string& name, char settings,
           const std::string& image) {
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out << settings << '\0' << image;
}

std::vector<qdtest::Rook7Entry> Entries(const Rook7Writer::Options& o) {
  const char16_t* words[] = {u"a", u"ab", u"abc", u"apple", u"b", u"ba", u"x y", u"\u6771\u4eac"};
  std::vector<qdtest::Rook7Entry> v;
  int i = 0;
  for (const char16_t* w : words) {
    std::string value;
    if (o.value_kind == Rook7Writer::ValueKind::kIndirect)
      value = i % 3 ? "text" + std::to_string(i) : "";
    else
      value = std::string(o.value_size, static_cast<char>('0' + i));
    v.push_back({w, value});
    ++i;
  }
  return v;
}

std::string Build(Rook7Writer::Options o, bool two) {
  Rook7Writer w(o);
  std::vector<qdtest::Rook7Entry> e = Entries(o);
  if (two) {
    w.AddEntryPoint("main", std::vector<qdtest::Rook7Entry>(e.begin(), e.begin() + 4));
    w.AddEntryPoint("second", std::vector<qdtest::Rook7Entry>(e.begin() + 4, e.end()));
  } else {
    w.AddEntryPoint("main", e);
  }
  w.AddMetadata(u"name", u"seed");
  return w.Build();
}

} // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  Rook7Writer::Options o; // trie, version 0x506, fixed 4-byte values
  Write(dir, "trie_fixed4", 0, Build(o, true));
  o.nodes = Rook7Writer::Nodes::kMixed;
  o.seed = 7;
  Write(dir, "trie_mixed", 0, Build(o, false));
  o.range_nodes = true;
  Write(dir, "trie_ranges", 0, Build(o, false));
  Rook7Writer::Options old;
  old.version = 0x501;
  Write(dir, "trie_0501", 0, Build(old, false));
  Rook7Writer::Options indirect;
  indirect.value_kind = Rook7Writer::ValueKind::kIndirect;
  Write(dir, "trie_indirect", 0x18, Build(indirect, false));
  Rook7Writer::Options index;
  index.value_kind = Rook7Writer::ValueKind::kIndex;
  Write(dir, "trie_index", 0x08, Build(index, false));
  Rook7Writer::Options hash;
  hash.engine = Rook7Writer::Engine::kPerfectHash;
  Write(dir, "perfhash_keys", 0, Build(hash, true));
  hash.key_check = Rook7Writer::KeyCheck::kHash;
  Write(dir, "perfhash_hash", 0, Build(hash, false));
  return 0;
}
