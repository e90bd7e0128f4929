// Writer-made dictionaries of random mixed-script word lists answer every
// lookup exactly like a brute-force search over the word list.
#include "qd_dictionary.h"
#include "qd_dictionary_set.h"
#include "qd_rook7_dictionary.h"
#include "rook7.h"
#include "dictionary/rook7_fixture.h"
#include "rook7_writer.h"
#include "temp_dir.h"
#include "dictionary/word_lists.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using dicttest::AlignedImage;
using dicttest::DictionaryHolder;
using dicttest::Oracle;
using qdtest::Rook7Entry;
using qdtest::Rook7Writer;
using Info = QD_Dictionary::WordInfo;

struct Config {
  const char* name;
  uint32_t version;
  Rook7Writer::Engine engine;
  Rook7Writer::Nodes nodes;
  bool ranges;
  Rook7Writer::ValueKind kind;
  uint32_t value_size;
  Rook7Writer::KeyCheck key_check;
  size_t words;
  bool via_file;
};

// gtest shows a parameter by its name, not by its bytes.
void PrintTo(const Config& c, std::ostream* os) { *os << c.name; }

constexpr auto kTrie = Rook7Writer::Engine::kTrie;
constexpr auto kHash = Rook7Writer::Engine::kPerfectHash;
constexpr auto kCompact = Rook7Writer::Nodes::kCompact;
constexpr auto kMixed = Rook7Writer::Nodes::kMixed;
constexpr auto kFixed = Rook7Writer::ValueKind::kFixed;
constexpr auto kIndirect = Rook7Writer::ValueKind::kIndirect;
constexpr auto kKeys = Rook7Writer::KeyCheck::kKeys;
constexpr auto kHashes = Rook7Writer::KeyCheck::kHash;
constexpr auto kNoCheck = Rook7Writer::KeyCheck::kNone;

const Config kConfigs[] = {
    {"file_trie_compact", 0x506, kTrie, kCompact, false, kFixed, 4, kKeys, 30000, true},
    {"trie_mixed_fixed4", 0x506, kTrie, kMixed, false, kFixed, 4, kKeys, 20000, false},
    {"trie_mixed_v505_text", 0x505, kTrie, kMixed, false, kIndirect, 2, kKeys, 10000, false},
    {"trie_mixed_v504_fixed8", 0x504, kTrie, kMixed, false, kFixed, 8, kKeys, 10000, false},
    {"trie_v503_fixed2", 0x503, kTrie, kMixed, false, kFixed, 2, kKeys, 5000, false},
    {"trie_v502", 0x502, kTrie, kCompact, false, kFixed, 4, kKeys, 5000, true},
    {"trie_v500", 0x500, kTrie, kMixed, false, kFixed, 4, kKeys, 5000, false},
    {"trie_ranges", 0x506, kTrie, kMixed, true, kFixed, 4, kKeys, 10000, false},
    {"hash_keys", 0x506, kHash, kCompact, false, kFixed, 4, kKeys, 20000, true},
    {"hash_hashes", 0x506, kHash, kCompact, false, kIndirect, 2, kHashes, 5000, false},
    {"hash_nocheck", 0x506, kHash, kCompact, false, kFixed, 8, kNoCheck, 5000, false},
};

std::string ValueFor(const Config& c, const std::u16string& word, size_t i) {
  const uint64_t h = qdtest::Rook7Hash(7, word) * 2654435761ull + i;
  if (c.kind == kIndirect) {
    if (i % 7 == 3) return ""; // no value: a null pointer
    return qdtest::Rook7ValueText(std::u16string(word.rbegin(), word.rend()));
  }
  if (c.value_size == 2) return qdtest::Rook7Value16(static_cast<uint16_t>(h));
  if (c.value_size == 8) return qdtest::Rook7Value64(h);
  return qdtest::Rook7Value32(static_cast<uint32_t>(h));
}

std::u16string WithSeparators(std::mt19937& rng, const std::u16string& w) {
  std::u16string out;
  for (char16_t u : w) {
    while (rng() % 4 == 0) out += u'-';
    out += u;
  }
  if (rng() % 2) out += u'-';
  return out;
}

struct Collected {
  std::map<std::u16string, uint32_t> keys;       // key callback
  std::map<std::u16string, uint32_t> limit_keys; // limit-key callback
  std::vector<std::pair<std::u16string, rook7_iterator>> limit_nodes;
  std::vector<std::pair<std::u16string, rook7_iterator>> limit_key_iterators;
};

void OnKey(void* user, const unsigned short* letters, const rook7_walk_key* key,
           const rook7_iterator*) {
  auto* c = static_cast<Collected*>(user);
  c->keys[std::u16string(reinterpret_cast<const char16_t*>(letters), key->depth)] =
      key->accumulator;
}

void OnLimitKey(void* user, const unsigned short* letters, const rook7_walk_key* key,
                const rook7_iterator* it) {
  auto* c = static_cast<Collected*>(user);
  std::u16string k(reinterpret_cast<const char16_t*>(letters), key->depth);
  c->limit_keys[k] = key->accumulator;
  c->limit_key_iterators.emplace_back(k, *it);
}

void OnLimitNode(void* user, const unsigned short* letters, const rook7_walk_key* key,
                 const rook7_iterator* it) {
  EXPECT_EQ(key, nullptr);
  auto* c = static_cast<Collected*>(user);
  c->limit_nodes.emplace_back(
      std::u16string(reinterpret_cast<const char16_t*>(letters), it->position), *it);
}

class Rook7Oracle : public ::testing::TestWithParam<Config> {};

TEST_P(Rook7Oracle, AnswersLikeBruteForce) {
  const Config& c = GetParam();
  const bool trie = c.engine == kTrie;
  const auto words =
      dicttest::RandomWords(c.version * 31 + static_cast<uint32_t>(c.words), c.words);
  std::vector<Rook7Entry> entries;
  std::map<std::u16string, std::string> value_of;
  for (size_t i = 0; i < words.size(); ++i) {
    entries.push_back({words[i], ValueFor(c, words[i], i)});
    value_of[words[i]] = entries.back().value;
  }
  Rook7Writer::Options o;
  o.version = c.version;
  o.engine = c.engine;
  o.nodes = c.nodes;
  o.range_nodes = c.ranges;
  o.value_kind = c.kind;
  o.value_size = c.value_size;
  o.key_check = c.key_check;
  o.seed = 99;
  Rook7Writer writer(o);
  writer.AddEntryPoint("main", entries);
  writer.AddMetadata(u"language", u"mixed");
  writer.AddMetadata(u"source", u"random words");
  const std::string bytes = writer.Build();
  const auto& layout = writer.layout();
  if (c.nodes == kMixed && c.words >= 10000) {
    // Every family is exercised: single letters, padded arrays, linear
    // lists, both leaves, sentinel lists and (when asked) ranges.
    const std::set<uint16_t> types(layout.node_types.begin(), layout.node_types.end());
    for (uint16_t t : {0, 1, 2, 3, 4, 17, 18, 19, 20, 34, 35, 36, 37, 68})
      EXPECT_EQ(types.count(t), 1u) << t;
    EXPECT_GE(types.size(), 35u);
    EXPECT_EQ(types.lower_bound(51) != types.end() && *types.lower_bound(51) <= 67, c.ranges);
  }
  std::map<std::u16string, uint32_t> index_of;
  for (size_t i = 0; i < words.size(); ++i)
    index_of[words[i]] = layout.entry_points[0].entry_indexes[i];

  qdtest::TempDir dir;
  AlignedImage image(bytes);
  DictionaryHolder h;
  if (c.via_file) {
    const std::string path = dir.write("words.r7", bytes);
    ASSERT_EQ(QD_Rook7Dictionary::Create(path.c_str(), 40, c.value_size, h.dict, "main"), 1);
  } else {
    ASSERT_EQ(
        QD_Rook7Dictionary::Create(image.data(), image.size(), 40, c.value_size, h.dict, "main"),
        1);
  }
  ASSERT_NE(h.dict, nullptr);
  const Oracle oracle(words);

  auto expect_value = [&](const Info& info, const std::u16string& word) {
    const std::string& v = value_of.at(word);
    if (c.kind == kIndirect && v.empty()) {
      EXPECT_EQ(info.value, nullptr);
    } else {
      ASSERT_NE(info.value, nullptr);
      EXPECT_EQ(std::string(static_cast<const char*>(info.value), v.size()), v);
    }
    EXPECT_EQ(info.entryIndex, index_of.at(word));
  };
  auto u = [](const std::u16string& s) {
    return reinterpret_cast<const unsigned short*>(s.data());
  };

  // Every word is found exactly.
  for (const auto& w : words) {
    Info info{};
    unsigned count = 0;
    ASSERT_TRUE(
        h.dict->FindExact(u(w), static_cast<unsigned>(w.size()), nullptr, &info, count, nullptr));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(info.length, w.size());
    expect_value(info, w);
  }

  // Exact, longest and all matches over texts around the words.
  std::mt19937 rng(c.version);
  for (int q = 0; q < 20000; ++q) {
    std::u16string text;
    switch (rng() % 3) {
    case 0: text = words[rng() % words.size()] + dicttest::RandomText(rng, 3); break;
    case 1:
      text = words[rng() % words.size()];
      text.resize(rng() % (text.size() + 1));
      break;
    default: text = dicttest::RandomText(rng, 6);
    }
    const unsigned n = static_cast<unsigned>(text.size());
    const std::vector<size_t> prefixes = oracle.PrefixLengths(text);
    const bool known = oracle.Contains(text);

    Info info{};
    unsigned count = 0;
    const bool exact = h.dict->FindExact(u(text), n, nullptr, &info, count, nullptr);
    if (!trie && c.key_check == kNoCheck) {
      EXPECT_TRUE(exact); // every input lands in some slot
    } else {
      ASSERT_EQ(exact, known);
    }
    if (known) expect_value(info, text);

    info = Info{};
    const bool longest = h.dict->FindLongest(u(text), n, nullptr, &info, count, nullptr);
    if (trie) {
      ASSERT_EQ(longest, !prefixes.empty());
      if (longest) {
        EXPECT_EQ(info.length, prefixes.back());
        expect_value(info, text.substr(0, prefixes.back()));
      }
    } else if (c.key_check != kNoCheck) {
      ASSERT_EQ(longest, known); // whole-input matches only
    }

    Info all[5] = {};
    const unsigned capacity = 1 + rng() % 5;
    count = capacity;
    const bool any = h.dict->FindAllMatches(u(text), n, nullptr, all, count, nullptr);
    if (trie) {
      const size_t expected = std::min<size_t>(capacity, prefixes.size());
      ASSERT_EQ(any, expected != 0);
      ASSERT_EQ(count, expected);
      for (size_t i = 0; i < expected; ++i) {
        EXPECT_EQ(all[i].length, prefixes[i]);
        expect_value(all[i], text.substr(0, prefixes[i]));
      }
    } else if (c.key_check != kNoCheck) {
      ASSERT_EQ(any, known);
      ASSERT_EQ(count, known ? 1u : 0u);
      if (known) expect_value(all[0], text);
    }
  }

  // Metadata.
  ASSERT_EQ(h.dict->GetMetadataCount(), c.version >= 0x503 ? 2u : 0u);
  if (c.version >= 0x503) {
    const unsigned short *name, *value;
    h.dict->GetMetadata(1, name, value);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(name)), u"source");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(value)), u"random words");
    const unsigned short* v = h.dict->GetMetadata(u(std::u16string(u"language")));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(v)), u"mixed");
    EXPECT_EQ(h.dict->GetMetadata(u(std::u16string(u"lang"))), nullptr);
    h.dict->GetMetadata(2, name, value);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(value, nullptr);
  }

  if (!trie || c.ranges) return; // the engine walks and lists letter nodes only
  const rook7_context* ctx = h.context();

  // Letter-by-letter: the letters after a prefix are those the words have.
  for (int q = 0; q < 3000; ++q) {
    std::u16string prefix = words[rng() % words.size()];
    prefix.resize(rng() % (prefix.size() + 1));
    rook7_iterator it;
    ctx->begin(ctx, &it);
    rook7_match m;
    ctx->search(ctx, u(prefix), static_cast<uint32_t>(prefix.size()), nullptr, &it, &m, nullptr, 8);
    ASSERT_EQ(it.position, prefix.size());
    uint16_t n = 0;
    const unsigned short* letters = ctx->next_letters(&it, &n);
    const std::vector<uint16_t> expected = oracle.NextUnits(prefix);
    ASSERT_EQ(std::vector<uint16_t>(letters, letters + n), expected);
    // One more letter by search from the iterator, as a decoder does.
    if (!expected.empty()) {
      const unsigned short next = expected[rng() % expected.size()];
      rook7_iterator step = it;
      ctx->search(ctx, &next, 1, nullptr, &step, &m, nullptr, 8);
      const std::u16string longer = prefix + static_cast<char16_t>(next);
      EXPECT_EQ(step.position, longer.size());
      if (oracle.Contains(longer)) {
        EXPECT_EQ(m.entry, index_of.at(longer));
        EXPECT_EQ(ctx->match_pointer(ctx, &m) != nullptr, !value_of.at(longer).empty());
      }
    }
  }

  // A walk deep enough reports every key with its entry index.
  uint32_t longest_word = 0;
  for (const auto& w : words)
    longest_word = std::max<uint32_t>(longest_word, static_cast<uint32_t>(w.size()));
  {
    Collected got;
    std::vector<unsigned short> buffer(longest_word);
    rook7_iterator it;
    ctx->begin(ctx, &it);
    ctx->walk(&it, &got, buffer.data(), longest_word, OnKey, OnLimitKey, OnLimitNode);
    std::map<std::u16string, uint32_t> all = got.keys;
    all.insert(got.limit_keys.begin(), got.limit_keys.end());
    EXPECT_EQ(all, index_of);
    EXPECT_TRUE(got.limit_nodes.empty());
  }
  // A shallow walk stops at the limit and hands out iterators that go on.
  {
    const uint32_t limit = 2;
    Collected got;
    unsigned short buffer[limit];
    rook7_iterator it;
    ctx->begin(ctx, &it);
    ctx->walk(&it, &got, buffer, limit, OnKey, OnLimitKey, OnLimitNode);
    std::map<std::u16string, uint32_t> expected_keys;
    std::set<std::u16string> expected_prefixes;
    for (const auto& w : words) {
      if (w.size() < limit)
        expected_keys[w] = index_of.at(w);
      else
        expected_prefixes.insert(w.substr(0, limit));
    }
    std::set<std::u16string> at_limit;
    for (const auto& k : got.keys) {
      if (k.first.size() < limit)
        EXPECT_EQ(expected_keys.count(k.first), 1u);
      else
        at_limit.insert(k.first); // a leaf at the limit
    }
    for (const auto& k : got.limit_keys) at_limit.insert(k.first);
    for (const auto& n : got.limit_nodes) at_limit.insert(n.first);
    EXPECT_EQ(at_limit, expected_prefixes);
    for (const auto& n : got.limit_nodes) {
      // Continue below a limit node: its first word in order is reached.
      auto w = std::lower_bound(oracle.words().begin(), oracle.words().end(), n.first);
      ASSERT_NE(w, oracle.words().end());
      rook7_iterator next = n.second;
      const std::u16string rest = w->substr(limit);
      const uint32_t e = ctx->search(ctx, u(rest), static_cast<uint32_t>(rest.size()), nullptr,
                                     &next, nullptr, nullptr, 0);
      EXPECT_EQ(e, index_of.at(*w));
    }
  }

  // Reverse lookup turns each index back into its key.
  if (c.version >= 0x502) {
    std::vector<unsigned short> buffer(longest_word);
    const uint32_t first = layout.entry_points[0].first_index;
    for (const auto& w : words) {
      const uint32_t n =
          ctx->reverse_lookup(ctx, index_of.at(w) - first, buffer.data(), longest_word);
      ASSERT_LE(n, longest_word) << "index " << index_of.at(w);
      ASSERT_EQ(std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), n), w);
    }
    EXPECT_EQ(
        ctx->reverse_lookup(ctx, static_cast<uint32_t>(words.size()), buffer.data(), longest_word),
        0xFFFFFFFFu);
  }

  // Filtered separators are skipped and counted in the match.
  QD_LookupOptions options;
  const unsigned short dash = u'-';
  options.AddFilterChars(&dash, 1);
  for (int q = 0; q < 2000; ++q) {
    const std::u16string& w = words[rng() % words.size()];
    const std::u16string text = WithSeparators(rng, w);
    Info info{};
    unsigned count = 0;
    ASSERT_TRUE(h.dict->FindExact(u(text), static_cast<unsigned>(text.size()), nullptr, &info,
                                  count, &options));
    EXPECT_EQ(info.length, text.size());
    expect_value(info, w);
  }
}

INSTANTIATE_TEST_SUITE_P(Configs, Rook7Oracle, ::testing::ValuesIn(kConfigs),
                         [](const ::testing::TestParamInfo<Config>& i) { return i.param.name; });

// A set of several dictionaries answers like one dictionary over all words,
// each answer naming the member it came from.
TEST(Rook7DictionarySet, AnswersOverSeveralDictionaries) {
  const auto words = dicttest::RandomWords(5, 9000);
  std::vector<std::vector<std::u16string>> parts(3);
  for (size_t i = 0; i < words.size(); ++i) parts[i % 3].push_back(words[i]);
  std::vector<std::unique_ptr<AlignedImage>> images;
  QD_Dictionary* members[3];
  std::vector<Oracle> oracles;
  for (int m = 0; m < 3; ++m) {
    std::vector<Rook7Entry> entries;
    for (const auto& w : parts[m])
      entries.push_back({w, qdtest::Rook7Value32(static_cast<uint32_t>(m))});
    Rook7Writer writer;
    writer.AddEntryPoint("main", entries);
    images.push_back(std::make_unique<AlignedImage>(writer.Build()));
    QD_Rook7Dictionary* d = nullptr;
    ASSERT_EQ(
        QD_Rook7Dictionary::Create(images.back()->data(), images.back()->size(), 40, 4, d, "main"),
        1);
    members[m] = d;
    oracles.emplace_back(parts[m]);
  }
  // Destroy is a plain delete through the virtual destructor, which the
  // set calls for its members.
  QD_DictionarySet set(members, 3);
  std::mt19937 rng(5);
  for (int q = 0; q < 5000; ++q) {
    const std::u16string text = words[rng() % words.size()] + dicttest::RandomText(rng, 3);
    const auto* t = reinterpret_cast<const unsigned short*>(text.data());
    const unsigned n = static_cast<unsigned>(text.size());
    size_t best = 0;
    int best_member = -1;
    std::vector<std::pair<size_t, int>> all;
    int exact_member = -1;
    for (int m = 0; m < 3; ++m) {
      const auto p = oracles[m].PrefixLengths(text);
      for (size_t len : p) all.emplace_back(len, m);
      if (!p.empty() && p.back() > best) {
        best = p.back();
        best_member = m;
      }
      if (exact_member < 0 && oracles[m].Contains(text)) exact_member = m;
    }
    Info info{};
    unsigned count = 0;
    const bool longest = set.FindLongest(t, n, nullptr, &info, count, nullptr);
    ASSERT_EQ(longest, best_member >= 0);
    EXPECT_EQ(count, 1u);
    if (longest) {
      EXPECT_EQ(info.length, best);
      EXPECT_EQ(info.setIndex, best_member);
      EXPECT_EQ(*static_cast<const uint32_t*>(info.value), static_cast<uint32_t>(best_member));
    } else {
      EXPECT_EQ(info.setIndex, 0xFFFF);
    }
    info = Info{};
    count = 7;
    ASSERT_EQ(set.FindExact(t, n, nullptr, &info, count, nullptr), exact_member >= 0);
    if (exact_member >= 0) {
      EXPECT_EQ(info.setIndex, exact_member);
    }

    Info found[4] = {};
    count = 4;
    const size_t expected = std::min<size_t>(4, all.size());
    ASSERT_EQ(set.FindAllMatches(t, n, nullptr, found, count, nullptr), expected != 0);
    ASSERT_EQ(count, expected);
    for (size_t i = 0; i < expected; ++i) {
      EXPECT_EQ(found[i].length, all[i].first);
      EXPECT_EQ(found[i].setIndex, all[i].second);
    }
  }
}

} // namespace
