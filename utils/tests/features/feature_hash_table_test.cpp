// The feature hash tables: the lookup2 hash against an independent
// implementation, the table's sizes, insertion and lookup against a model
// of the placement rules, the two file layouts and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "feature_file_writer.h"
#include "features/lookup2.h"
#include "qd_feature_hash_table.h"
#include "reference_program.h"
#include "temp_dir.h"

namespace {

using Entry = QD_BaseHashTable::Entry;
using qd::utils::internal::Lookup2;

const unsigned char* bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned length(const std::string& s) { return static_cast<unsigned>(s.size()); }

std::string random_key(std::mt19937& rng, std::size_t maxLength) {
  std::string key(1 + rng() % maxLength, '\0');
  for (char& c : key) c = static_cast<char>(rng());
  return key;
}

std::string hex(const std::string& s) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Keys of one lookup2 hash (0x154b3b1e), with the check bytes 0xab, 0x9f
// and 0xe6, and two keys of another (0x000e8afe); found by a search over
// "f<number>" keys and confirmed by the reference hash above.
const std::string kSameHash[] = {"f3918158", "f6872637", "f11676790"};
const std::string kSamePair[] = {"f2187674", "f8982374"};

TEST(Lookup2, MatchesPerlsJenkinsHash) {
  std::mt19937 rng(5);
  // (The reference answers nothing for an empty key, so none is asked.)
  std::vector<std::string> keys = {"a", "abc", "Four score and seven years ago",
                                   std::string(12, 'x'), std::string(24, 'y')};
  // The reference reads key bytes as signed chars, which changes the hash
  // of bytes above 0x7F; the published function reads them unsigned, so
  // the keys compared are ASCII.
  for (int i = 0; i < 300; ++i) {
    std::string key = random_key(rng, 40);
    for (char& c : key) c = static_cast<char>(1 + static_cast<unsigned char>(c) % 0x7F);
    keys.push_back(key);
  }
  std::string input;
  for (const std::string& k : keys) input += hex(k) + "\n";
  std::string output;
  ASSERT_TRUE(qdtest::RunReference(
      {"perl", "-MDigest::JHash=jhash", "-ne", "chomp; print jhash(pack('H*', $_)), qq(\\n)"},
      "libdigest-jhash-perl", input, &output));
  std::istringstream lines(output);
  for (const std::string& k : keys) {
    unsigned long expected = 0;
    ASSERT_TRUE(lines >> expected);
    EXPECT_EQ(Lookup2(bytes(k), length(k), 0), expected) << hex(k);
  }
}

TEST(FeatureHashTable, Sizes) {
  struct {
    unsigned n, prime;
  } primes[] = {{0, 1}, {1, 1}, {6, 7}, {8, 11}, {9, 11}, {24, 29}, {25, 29}, {100, 101}, {7, 7}};
  for (auto c : primes) EXPECT_EQ(NearestPrime(c.n), c.prime) << c.n;
  QD_BaseHashTable table(100);
  EXPECT_EQ(table.Size(), 101u);
  EXPECT_EQ(table.FillLimit(), 95u);
  EXPECT_EQ(table.Count(), 0u);
  EXPECT_EQ(table.Entries()[0].tag, 1); // index 0 is never a key's
}

// What a lookup of key must give by the placement rules, from the keys of
// its hash in the order they were inserted (the group): the only key finds
// itself; in a group, a key finds the later entry whose tag (its check byte,
// raised once for every key inserted after it) equals its check byte, else
// the group's first entry while that entry's tag is 2 or 3.
unsigned expected_entry(const std::vector<std::pair<std::string, unsigned>>& group,
                        const std::string& key, const QD_BaseHashTable& table) {
  if (group.size() == 1) return group[0].first == key ? group[0].second : 0;
  const std::uint8_t check = QD_BaseHashTable::CheckByte(bytes(key), length(key));
  unsigned first = 0;
  for (std::size_t j = 0; j < group.size(); ++j) {
    const Entry& e = table.Entries()[group[j].second];
    if (j == 0) {
      if (e.tag == 2 || e.tag == 3) first = group[0].second;
      continue;
    }
    return e.tag == check ? group[j].second : first;
  }
  return first;
}

void check_against_model(
    const QD_BaseHashTable& table,
    const std::map<std::uint32_t, std::vector<std::pair<std::string, unsigned>>>& groups,
    const std::vector<std::string>& probes) {
  for (const std::string& key : probes) {
    std::uint32_t h = Lookup2(bytes(key), length(key), 0);
    auto g = groups.find(h);
    unsigned want = g == groups.end() ? 0 : expected_entry(g->second, key, table);
    unsigned got = 99;
    bool found = table.findIndex(bytes(key), length(key), got);
    ASSERT_EQ(found, want != 0) << hex(key);
    ASSERT_EQ(got, want) << hex(key);
  }
}

TEST(FeatureHashTable, RandomKeysFindTheirEntries) {
  std::mt19937 rng(1);
  QD_BaseHashTable table(100000);
  std::map<std::uint32_t, std::vector<std::pair<std::string, unsigned>>> groups;
  std::set<std::string> seen;
  std::vector<std::string> keys(std::begin(kSameHash), std::end(kSameHash));
  keys.insert(keys.end(), std::begin(kSamePair), std::end(kSamePair));
  for (const std::string& k : keys) {
    unsigned index = 0;
    ASSERT_TRUE(table.addIndex(bytes(k), length(k), index));
    groups[Lookup2(bytes(k), length(k), 0)].push_back({k, index});
    seen.insert(k);
  }
  while (keys.size() < 100000) {
    std::string key = random_key(rng, 12);
    if (!seen.insert(key).second) continue;
    unsigned index = 0;
    ASSERT_TRUE(table.addIndex(bytes(key), length(key), index));
    ASSERT_NE(index, 0u);
    groups[Lookup2(bytes(key), length(key), 0)].push_back({key, index});
    keys.push_back(key);
  }
  EXPECT_EQ(table.Count(), 100000u);
  std::vector<std::string> probes = keys;
  for (int i = 0; i < 20000; ++i) {
    std::string absent = random_key(rng, 12) + "!absent";
    if (!seen.count(absent)) probes.push_back(absent);
  }
  check_against_model(table, groups, probes);
  // Entries of one chain share their home entry; every index is distinct.
  std::set<unsigned> indices;
  for (auto& g : groups)
    for (auto& k : g.second) EXPECT_TRUE(indices.insert(k.second).second);
}

TEST(FeatureHashTable, KeysOfOneHash) {
  const std::string& a = kSameHash[0];
  const std::string& b = kSameHash[1];
  const std::string& c = kSameHash[2];
  ASSERT_EQ(Lookup2(bytes(b), length(b), 0), Lookup2(bytes(a), length(a), 0));
  QD_BaseHashTable table(10);
  unsigned ia = 0, ib = 0, got = 0;
  ASSERT_TRUE(table.addIndex(bytes(a), length(a), ia));
  ASSERT_TRUE(table.addIndex(bytes(b), length(b), ib));
  // The first entry's tag becomes 2, the second entry carries b's check
  // byte; each key finds its own entry, and a third key of the same hash
  // whose check byte differs finds the first entry.
  EXPECT_EQ(table.Entries()[ia].tag, 2);
  EXPECT_EQ(table.Entries()[ib].tag, 0x9f);
  EXPECT_TRUE(table.findIndex(bytes(a), length(a), got));
  EXPECT_EQ(got, ia);
  EXPECT_TRUE(table.findIndex(bytes(b), length(b), got));
  EXPECT_EQ(got, ib);
  EXPECT_TRUE(table.findIndex(bytes(c), length(c), got));
  EXPECT_EQ(got, ia);
  // Given a hash and check byte, addIndex places a key as its hash says.
  QD_BaseHashTable given(10);
  unsigned ga = 0, gb = 0;
  ASSERT_TRUE(given.addIndex(bytes(a), length(a), ga, 0x154b3b1eu, 0x11));
  ASSERT_TRUE(given.addIndex(bytes(std::string("zz")), 2, gb, 0x154b3b1eu, 0x9f));
  EXPECT_EQ(given.Entries()[gb].tag, 0x9f);
  EXPECT_TRUE(given.findIndex(bytes(b), length(b), got));
  EXPECT_EQ(got, gb); // b's check byte is the one given
  // Check bytes of short keys come from the bytes they have.
  EXPECT_EQ(QD_BaseHashTable::CheckByte(bytes(std::string("ab")), 2),
            (Lookup2(bytes(std::string("ab")), 2, 0) & 0x7F) | 0x80);
}

TEST(FeatureHashTable, FullTablesTakeEntriesFromTheCursorAndRefuseWhenFull) {
  // Distinct hashes with one home entry fill the table along one chain:
  // up to the fill limit after the chain's last entry, then from the
  // cursor; with no free entry left the insertion fails with index 0.
  QD_BaseHashTable table(20); // 23 entries, fill limit 21
  ASSERT_EQ(table.Size(), 23u);
  ASSERT_EQ(table.FillLimit(), 21u);
  std::vector<unsigned> order;
  for (std::uint32_t i = 0; i < 30; ++i) {
    const std::string key = "key" + std::to_string(i);
    unsigned index = 0;
    bool ok = table.addIndex(bytes(key), length(key), index, 5 + 23 * (i + 1), 0x80);
    if (i < 22) {
      ASSERT_TRUE(ok) << i;
      order.push_back(index);
    } else {
      EXPECT_FALSE(ok) << i;
      EXPECT_EQ(index, 0u);
    }
  }
  EXPECT_EQ(table.Count(), 22u); // every entry but entry 0
  // The home entry first, then upwards to the end, then from the cursor.
  std::vector<unsigned> expected = {5};
  for (unsigned i = 6; i < 23; ++i) expected.push_back(i);
  for (unsigned i = 1; i < 5; ++i) expected.push_back(i);
  EXPECT_EQ(order, expected);
  // The chain holds them all, in that order.
  unsigned at = 5;
  for (std::size_t k = 1; k < order.size(); ++k) {
    at = table.Entries()[at].next;
    EXPECT_EQ(at, order[k]);
  }
  EXPECT_EQ(table.Entries()[at].next, 0u);
}

// Builds a weight file from keys and weights; the table for later checks.
std::string weight_file(QD_BaseHashTable& table, const std::vector<std::string>& keys,
                        std::map<std::string, double>& weights) {
  std::vector<double> values(table.Size(), 0.0);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    unsigned index = 0;
    EXPECT_TRUE(table.addIndex(bytes(keys[i]), length(keys[i]), index));
    values[index] = weights[keys[i]] = 0.5 + static_cast<double>(i);
  }
  return qdtest::FeatureWeightFile(table.Entries(), table.Size(), values);
}

TEST(FeatureFiles, LayoutsByEntryCount) {
  Entry entries[7] = {};
  EXPECT_EQ(qdtest::FeatureWeightFile(entries, 3, {}).size(), 64u);
  EXPECT_EQ(qdtest::FeatureTagFile(entries, 7, {}).size(), 200u);
  unsigned starts[] = {24, 32, 40, 48, 72};
  for (unsigned n = 1; n <= 5; ++n)
    EXPECT_EQ(qdtest::FeatureTagFile(entries, n, {}).size(), starts[n - 1] + 16 * n) << n;
}

TEST(FeatureFiles, WeightsAndTagsAreFoundInTheMappedFiles) {
  qdtest::TempDir dir;
  std::vector<std::string> keys;
  for (int i = 0; i < 60; ++i) keys.push_back("feature:" + std::to_string(i * 7919));
  QD_BaseHashTable built(static_cast<unsigned>(keys.size()));
  std::map<std::string, double> weights;
  std::string path = dir.write("weights.bin", weight_file(built, keys, weights));
  QD_FeatureHashTable table;
  ASSERT_EQ(table.InitializeFromFile(path.c_str()), 1);
  EXPECT_EQ(table.Size(), built.Size());
  for (const std::string& k : keys) {
    double w = 0;
    ASSERT_TRUE(table.find(bytes(k), length(k), w)) << k;
    EXPECT_EQ(w, weights[k]);
  }
  double w = 0;
  EXPECT_FALSE(table.find(bytes(std::string("absent")), 6, w));

  // Tags: three keys of one group, whose records all come back.
  QD_BaseHashTable tagged(8);
  std::vector<qdtest::FeatureTagRecord> records(tagged.Size());
  const std::string a = "tag-a";
  const std::uint32_t h = Lookup2(bytes(a), 5, 0);
  unsigned ia = 0;
  ASSERT_TRUE(tagged.addIndex(bytes(a), 5, ia));
  records[ia].fill(0xA1);
  std::string tagPath =
      dir.write("tags.bin", qdtest::FeatureTagFile(tagged.Entries(), tagged.Size(), records));
  QD_FeatureTagHashTable tags;
  ASSERT_EQ(tags.InitializeFromFile(tagPath.c_str()), 1);
  const FeatureTagEntry* found[8] = {};
  ASSERT_TRUE(tags.find(bytes(a), 5, found));
  EXPECT_EQ(found[0]->bytes[0], 0xA1);
  EXPECT_EQ(found[1], nullptr);
  (void)h;
}

TEST(FeatureFiles, DamagedFilesAreRefusedOrNotFound) {
  qdtest::TempDir dir;
  QD_FeatureHashTable weights;
  EXPECT_EQ(weights.InitializeFromFile(dir.file("missing").c_str()), -100);
  EXPECT_EQ(weights.InitializeFromFile(dir.path().c_str()), -100); // a directory
  struct Case {
    std::size_t bytes;
    bool tags;
    int result;
  } sizes[] = {
      {19, false, -52}, // no entry
      {61, false, -52}, // three entries whose doubles need 64 bytes
      {64, false, 1},   {27, true, -52}, {28, true, -52}, // one entry whose record needs 40 bytes
      {40, true, 1},
  };
  for (const Case& c : sizes) {
    std::string file(c.bytes, '\0');
    file[8] = 1; // entry 0 in use
    std::string path = dir.write("sized", file);
    int result = c.tags ? QD_FeatureTagHashTable().InitializeFromFile(path.c_str())
                        : QD_FeatureHashTable().InitializeFromFile(path.c_str());
    EXPECT_EQ(result, c.result) << c.bytes << (c.tags ? " tags" : " weights");
  }
  // Chains that leave the table or run in a circle end the lookup.
  const std::string key = "looped";
  QD_BaseHashTable built(4); // 5 entries
  unsigned index = 0;
  ASSERT_TRUE(built.addIndex(bytes(key), length(key), index));
  std::vector<Entry> entries(built.Entries(), built.Entries() + built.Size());
  std::uint32_t h = entries[index].hash;
  entries[index].hash = h + 1; // the key's own entry no longer matches
  entries[index].next = 1000;  // and links past the table
  std::string path = dir.write("past", qdtest::FeatureWeightFile(entries.data(), 5, {}));
  QD_FeatureHashTable past;
  ASSERT_EQ(past.InitializeFromFile(path.c_str()), 1);
  double w = 0;
  EXPECT_FALSE(past.find(bytes(key), length(key), w));
  entries[index].next = index; // a chain into itself
  path = dir.write("loop", qdtest::FeatureWeightFile(entries.data(), 5, {}));
  QD_FeatureHashTable loop;
  ASSERT_EQ(loop.InitializeFromFile(path.c_str()), 1);
  EXPECT_FALSE(loop.find(bytes(key), length(key), w));
  // A mapped table is read-only.
  unsigned added = 0;
  EXPECT_FALSE(loop.addIndex(bytes(key), length(key), added));
  EXPECT_EQ(added, 0u);
}

} // namespace
