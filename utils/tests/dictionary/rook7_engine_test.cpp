// The engine's slots on small hand-picked dictionaries: match records,
// filters, collapsed spaces, node edge counts, walks, reverse lookups, the
// perfect hash and the value kinds.
#include "rook7.h"
#include "dictionary/rook7_fixture.h"
#include "rook7_writer.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using dicttest::AlignedImage;
using qdtest::Rook7Entry;
using qdtest::Rook7Writer;

// The engine takes its units as unsigned short, while tests write char16_t, a distinct type of the
// same width, hence the cast. The pointer borrows the string's buffer. A literal passed straight
// into a call makes a temporary string that lives until that call has returned.
const unsigned short* U(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.data());
}
uint32_t N(const std::u16string& s) { return static_cast<uint32_t>(s.size()); }

// The codes a context's handler received.
std::vector<uint32_t>& Reported() {
  // One list serves every context in the file, because the handler is a plain function. Two
  // contexts open at once would mix their codes here.
  static std::vector<uint32_t> codes;
  return codes;
}
uint32_t Record(const rook7_context*, uint32_t code) {
  Reported().push_back(code);
  // This is also the result the tests expect from a reverse lookup that fails.
  return 0xFFFFFFFF;
}

// An opened entry point over a writer-made image, with a recording handler.
struct Opened {
  // The context is opened on this copy and not on the caller's bytes, which may be a temporary.
  AlignedImage image;
  rook7_context c{};
  uint32_t code;
  Opened(const std::string& bytes, uint32_t type = ROOK7_POINTERS_EXACT_SIZE, uint32_t size = 4,
         const char* entry = "main")
      : image(bytes) {
    code = rook7_initialize(&c, image.data(), image.size(), entry, type, size);
    // The handler is set after opening, so a failure to open shows in code alone. With the list
    // cleared as well, a test finds there just what its own later calls raised.
    c.error = Record;
    Reported().clear();
  }
};

// Values count up from 100 in the order given. Entry indexes follow key order instead, so tests
// that check an index list their keys sorted. A key ends at its first zero unit.
std::vector<Rook7Entry> Keys(std::initializer_list<const char16_t*> keys) {
  std::vector<Rook7Entry> out;
  uint32_t v = 100;
  for (const char16_t* k : keys) out.push_back({k, qdtest::Rook7Value32(v++)});
  return out;
}

std::string Image(std::vector<Rook7Entry> entries, Rook7Writer::Options o = {}) {
  Rook7Writer w(o);
  w.AddEntryPoint("main", std::move(entries));
  return w.Build();
}

TEST(Rook7Engine, EmptyInputInSingleMode) {
  const struct {
    std::vector<Rook7Entry> keys;
    rook7_match expected;
  } cases[] = {
      {Keys({u"", u"a"}), {0, 0}}, // the empty key has the root accumulator
      {Keys({u"a"}), {0xFFFFFFFF, 0xFFFFFFFF}},
  };
  for (const auto& t : cases) {
    Opened d(Image(t.keys));
    ASSERT_EQ(d.code, 0u);
    // Neither field starts with an expected value, so the checks fail if the search leaves the
    // record alone when nothing matches.
    rook7_match m{1, 1};
    d.c.search(&d.c, U(u""), 0, nullptr, nullptr, &m, nullptr, 8);
    EXPECT_EQ(m.length, t.expected.length);
    EXPECT_EQ(m.entry, t.expected.entry);
  }
}

TEST(Rook7Engine, SingleAndAllMatchModes) {
  Opened d(Image(Keys({u"a", u"ab"})));
  ASSERT_EQ(d.code, 0u);
  rook7_match m[3] = {};
  // The return value concerns the whole input and the record concerns its longest matching prefix:
  // abc is no key, so the call gives 0xFFFFFFFF, yet ab is recorded with length 2 and entry 1.
  EXPECT_EQ(d.c.search(&d.c, U(u"abc"), 3, nullptr, nullptr, m, nullptr, 8), 0xFFFFFFFFu);
  EXPECT_EQ(m[0].length, 2u);
  EXPECT_EQ(m[0].entry, 1u);

  // On the way in, count is the capacity. With room for one record the shorter match a is kept, so
  // matches are stored shortest first.
  uint32_t count = 1;
  d.c.search(&d.c, U(u"abc"), 3, nullptr, nullptr, m, &count, 8);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(m[0].length, 1u);
  count = 3;
  // A record size of 0 must space the records like rook7_match itself, since the second match is
  // read from m[1]. Here the whole input is a key, so its entry index 1 comes back.
  EXPECT_EQ(d.c.search(&d.c, U(u"ab"), 2, nullptr, nullptr, m, &count, 0), 1u);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(m[1].length, 2u);
}

TEST(Rook7Engine, FilteredAndCollapsedUnits) {
  unsigned char filter[8192] = {};
  // The filter has one bit for each 16-bit unit, 8192 * 8 = 65536 in all. For '-', 0x2D or 45,
  // that is bit 5 of byte 5.
  filter[u'-' >> 3] |= 1 << (u'-' & 7);
  // Lengths are measured in input units and not in key units. In a-b the two-unit key ab ends
  // after 3 units, and with collapsing the three-unit key matches all 5 units of its input.
  const struct {
    const char16_t* key;
    const char16_t* input;
    bool collapse;
    uint32_t length; // of the longest prefix match, 0xFFFFFFFF for none
  } cases[] = {
      {u"ab", u"a-b", false, 3},
      {u"ab", u"a-b--", false, 5}, // skipped units behind the match count
      {u"ab", u"-ab", false, 3},
      {u"a b", u"a   b", true, 5},
      {u"a b", u"a   b", false, 0xFFFFFFFF},
      {u"a b", u"a -  b", true, 0xFFFFFFFF}, // a filtered unit ends the run of spaces
  };
  for (const auto& t : cases) {
    Opened d(Image(Keys({t.key})));
    // Collapsing is a switch on the opened context and not part of the image, so it is set after
    // opening.
    d.c.collapse_spaces = t.collapse;
    const std::u16string input = t.input;
    rook7_match m{};
    d.c.search(&d.c, U(input), N(input), filter, nullptr, &m, nullptr, 8);
    EXPECT_EQ(m.length, t.length) << static_cast<int>(input.size());
  }
}

TEST(Rook7Engine, PaddedNodeCountsOnlyRealEdges) {
  for (uint32_t version : {0x504u, 0x506u}) {
    bool seen = false;
    // In the mixed layout the seed decides which node types are used, so seeds are tried until the
    // root comes out as type 2.
    for (uint32_t seed = 1; seed < 200 && !seen; ++seed) {
      Rook7Writer::Options o;
      o.version = version;
      o.nodes = Rook7Writer::Nodes::kMixed;
      o.seed = seed;
      Rook7Writer w(o);
      w.AddEntryPoint("main", Keys({u"a", u"b", u"c"}));
      const std::string bytes = w.Build();
      if (w.layout().node_types[0] != 2) continue;
      seen = true;
      Opened d(bytes);
      EXPECT_EQ(rook7_edge_count(&d.c, d.c.root), 3u);
      // The padding slot holds 0xFFFF but is no edge.
      const unsigned short pad = 0xFFFF;
      EXPECT_EQ(d.c.search(&d.c, &pad, 1, nullptr, nullptr, nullptr, nullptr, 0), 0xFFFFFFFFu);
    }
    // Without this check the loop could run through its seeds, find no such root and pass with
    // nothing tested.
    EXPECT_TRUE(seen);
  }
}

TEST(Rook7Engine, ReverseLookup) {
  Opened d(Image(Keys({u"", u"a", u"ab", u"b"})));
  unsigned short buffer[4];
  // Indexes count in key order from the empty key at 0, so 2 is ab. The result is the length in
  // units, and the string is built from that rather than from a terminator.
  EXPECT_EQ(d.c.reverse_lookup(&d.c, 2, buffer, 4), 2u);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(buffer), 2), u"ab");
  // A length of 0 is a proper answer for the empty key. Failure is 0xFFFFFFFF together with a
  // reported code, so the list must still be empty here.
  EXPECT_EQ(d.c.reverse_lookup(&d.c, 0, buffer, 4), 0u);
  EXPECT_TRUE(Reported().empty());

  // Entry 4 is one past the last of the four keys, whose indexes run from 0 to 3.
  const struct {
    uint32_t version;
    uint32_t entry;
    uint32_t capacity;
    uint32_t code;
  } errors[] = {
      {0x506, 4, 4, ROOK7_ERR_IMPOSSIBLE_HASH},
      {0x506, 1, 1, ROOK7_ERR_BUFFER_TOO_SMALL},
      {0x501, 1, 4, ROOK7_ERR_FILE_TOO_OLD},
  };
  for (const auto& t : errors) {
    Rook7Writer::Options o;
    o.version = t.version;
    Opened e(Image(Keys({u"", u"a", u"ab", u"b"}), o));
    // Opening succeeds in every row, the 0x501 image included. The refusal comes from the lookup
    // itself, through the handler.
    ASSERT_EQ(e.code, 0u);
    unsigned short guard[5] = {1, 1, 1, 1, 7};
    EXPECT_EQ(e.c.reverse_lookup(&e.c, t.entry, guard, t.capacity), 0xFFFFFFFFu);
    EXPECT_EQ(Reported(), std::vector<uint32_t>{t.code});
    // The unit just behind the stated capacity must keep its value: guard[4] stays 7 for a
    // capacity of 4, and guard[1] stays 1 for a capacity of 1.
    EXPECT_EQ(guard[t.capacity], t.capacity == 4 ? 7 : 1);
  }
}

TEST(Rook7Engine, FnvHash) {
  // The top bit is folded into the lowest one before it is masked off: 0x811C9DC5 becomes
  // 0x811C9DC4 and then 0x011C9DC4, the number on the next line.
  EXPECT_EQ(fnvhash(0, nullptr, 0), (0x811C9DC5u ^ (0x811C9DC5u >> 31)) & 0x7FFFFFFF);
  EXPECT_EQ(fnvhash(0, nullptr, 0), 0x011C9DC4u);
  const unsigned short a = u'a';
  EXPECT_EQ(fnvhash(0, &a, 1), (0xE40C292Cu ^ 1) & 0x7FFFFFFF); // FNV-1a of "a", folded
  // Seed 1 starts from twice the basis. Cut to 32 bits that is 0x02393B8A, whose top bit is clear,
  // so the fold changes nothing and is left out of the expected value.
  EXPECT_EQ(fnvhash(1, nullptr, 0), (2u * 0x811C9DC5u) & 0x7FFFFFFF);
  const std::u16string s = u"\u0627\uAC00x";
  // The writer has its own hash, and it must agree with the engine's or lookups in perfect-hash
  // images would go astray. The first two units have a high byte that is not zero, so both bytes
  // of a unit are covered.
  EXPECT_EQ(fnvhash(5, U(s), 3), qdtest::Rook7Hash(5, s));
}

TEST(Rook7Engine, PerfectHashWithoutKeyCheckAcceptsAnyInput) {
  Rook7Writer::Options o;
  o.engine = Rook7Writer::Engine::kPerfectHash;
  o.key_check = Rook7Writer::KeyCheck::kNone;
  Opened d(Image(Keys({u"one", u"two", u"three"}), o));
  ASSERT_EQ(d.code, 0u);
  for (const char16_t* t : {u"one", u"zzz", u""}) {
    const std::u16string s = t;
    // With no key check stored, a stranger such as zzz cannot be told from a key. All that holds
    // is that the index stays below the number of keys, 3.
    EXPECT_LT(d.c.search(&d.c, U(s), N(s), nullptr, nullptr, nullptr, nullptr, 0), 3u);
  }
  EXPECT_TRUE(Reported().empty());
  // Trie operations are not offered.
  rook7_iterator it;
  d.c.begin(&d.c, &it);
  // Starts at 5 so that the 0 below must have been written by the call.
  uint16_t n = 5;
  EXPECT_EQ(d.c.next_letters(&it, &n), nullptr);
  EXPECT_EQ(n, 0u);
  unsigned short buffer[8];
  d.c.walk(&it, nullptr, buffer, 8, nullptr, nullptr, nullptr);
  EXPECT_EQ(d.c.reverse_lookup(&d.c, 0, buffer, 8), 0xFFFFFFFFu);
  unsigned char filter[8192] = {};
  // A plain search works on this engine, but one with a filter is refused even for a real key. It
  // is the fifth refusal, after begin, next_letters, walk and reverse_lookup, which gives the five
  // codes expected next.
  d.c.search(&d.c, U(u"one"), 3, filter, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(Reported(), std::vector<uint32_t>(5, ROOK7_ERR_NOT_OFFERED));
}

// The callbacks ignore their first argument and count in these globals, so a test has to zero them
// before it walks.
int g_keys = 0, g_limit_keys = 0, g_limit_nodes = 0;
void CountKey(void*, const unsigned short*, const rook7_walk_key*, const rook7_iterator*) {
  ++g_keys;
}
void CountLimitKey(void*, const unsigned short*, const rook7_walk_key*, const rook7_iterator*) {
  ++g_limit_keys;
}
void CountLimitNode(void*, const unsigned short*, const rook7_walk_key*, const rook7_iterator*) {
  ++g_limit_nodes;
}

TEST(Rook7Engine, WalkNeverWritesPastItsLimit) {
  Opened d(Image(Keys({u"abc", u"abcd", u"abd"})));
  rook7_iterator it;
  d.c.begin(&d.c, &it);
  rook7_match m;
  // The search leaves the iterator behind ab, at depth 2, and the walk goes on from there instead
  // of from the root.
  d.c.search(&d.c, U(u"ab"), 2, nullptr, &it, &m, nullptr, 8);
  ASSERT_EQ(it.position, 2u);
  unsigned short buffer[3] = {7, 7, 7};
  g_keys = g_limit_keys = g_limit_nodes = 0;
  // The limit 1 lies below the iterator's depth 2, so the walk must refuse before it writes a unit
  // or calls back. The sum 21 is the three untouched sevens.
  d.c.walk(&it, nullptr, buffer, 1, CountKey, CountLimitKey, CountLimitNode);
  EXPECT_EQ(Reported(), std::vector<uint32_t>{ROOK7_ERR_BUFFER_TOO_SMALL});
  EXPECT_EQ(buffer[0] + buffer[1] + buffer[2], 21);
  EXPECT_EQ(g_keys + g_limit_keys + g_limit_nodes, 0);

  // From depth 2 to the limit 3: c ends a key and has a child, d is a leaf.
  Reported().clear();
  d.c.walk(&it, nullptr, buffer, 3, CountKey, CountLimitKey, CountLimitNode);
  EXPECT_TRUE(Reported().empty());
  // The last unit written at index 2 belongs to abd, which comes after abc in key order.
  EXPECT_EQ(buffer[2], u'd');
  EXPECT_EQ(g_keys, 1);       // abd, a leaf at the limit
  // abc is reported once, as a key at the limit and not as a node there too. abcd lies beyond the
  // limit and is not reported.
  EXPECT_EQ(g_limit_keys, 1); // abc
  EXPECT_EQ(g_limit_nodes, 0);
}

// Keys of one walk, with the depth and entry index each was reported at.
struct WalkedKey {
  std::u16string letters;
  uint32_t entry;
};
std::vector<WalkedKey>& Walked() {
  static std::vector<WalkedKey> keys;
  return keys;
}
void RecordKey(void*, const unsigned short* letters, const rook7_walk_key* k,
               const rook7_iterator*) {
  // The depth gives the length of the letters. They are copied because the walk goes on using its
  // buffer after the callback returns. The accumulator is the key's entry index.
  Walked().push_back(
      {std::u16string(reinterpret_cast<const char16_t*>(letters), k->depth), k->accumulator});
}

// Runs fn on a thread with a stack of 256 MB: the test writer recurses once
// per key unit.
void WithLargeStack(const std::function<void()>& fn) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, size_t{256} << 20);
  pthread_t thread;
  // A lambda without captures converts to the function pointer pthread_create needs. The callable
  // travels as the address of fn, which stays valid because the thread is joined before this
  // function returns.
  auto run = [](void* f) -> void* {
    (*static_cast<const std::function<void()>*>(f))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&fn)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

// A walk keeps its own stack: a key of 60,000 units (a 720 KB image) is
// walked like any other, in key order with its entry index, on the
// thread's ordinary stack.
TEST(Rook7Engine, WalkOfAVeryLongKey) {
  std::u16string deep(60000, u'x');
  // Index 0 is among the changed units, so the key starts with y and sorts between a and z, as the
  // order checked below requires.
  for (size_t i = 0; i < deep.size(); i += 7) deep[i] = u'y';
  std::string bytes;
  // Just the building runs on the large stack. Opening and walking stay on the test's own thread,
  // which is the point of the test.
  WithLargeStack([&] { bytes = Image(Keys({u"a", deep.c_str(), u"z"})); });
  EXPECT_GT(bytes.size(), 700000u);
  Opened d(bytes);
  ASSERT_EQ(d.code, 0u);
  rook7_iterator it;
  d.c.begin(&d.c, &it);
  std::vector<unsigned short> buffer(deep.size() + 1);
  Walked().clear();
  // One callback stands in all three places, so a key is recorded whichever way the walk reports
  // it.
  d.c.walk(&it, nullptr, buffer.data(), static_cast<uint32_t>(buffer.size()), RecordKey, RecordKey,
           RecordKey);
  EXPECT_TRUE(Reported().empty());
  ASSERT_EQ(Walked().size(), 3u);
  EXPECT_EQ(Walked()[0].letters, u"a");
  EXPECT_EQ(Walked()[1].letters, deep);
  EXPECT_EQ(Walked()[2].letters, u"z");
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(Walked()[i].entry, i);
}

TEST(Rook7Engine, RangeNodesCannotBeListed) {
  Rook7Writer::Options o;
  o.nodes = Rook7Writer::Nodes::kMixed;
  o.range_nodes = true;
  for (uint32_t seed = 1; seed < 300; ++seed) {
    o.seed = seed;
    Rook7Writer w(o);
    w.AddEntryPoint("main", Keys({u"a", u"b", u"c", u"x", u"y"}));
    const std::string bytes = w.Build();
    if (w.layout().node_types[0] != 52) continue; // two runs: a-c, x-y
    Opened d(bytes);
    for (const char16_t* k : {u"a", u"c", u"x", u"y"}) {
      EXPECT_NE(d.c.search(&d.c, U(k), 1, nullptr, nullptr, nullptr, nullptr, 0), 0xFFFFFFFFu);
    }
    // d falls in the gap between the two runs, so the ranges must not be treated as one span from
    // a to y.
    EXPECT_EQ(d.c.search(&d.c, U(u"d"), 1, nullptr, nullptr, nullptr, nullptr, 0), 0xFFFFFFFFu);
    rook7_iterator it;
    d.c.begin(&d.c, &it);
    uint16_t n = 9;
    // Searching a range root works, but its letters cannot be handed out as a list: the count
    // drops from 9 to 0 and one code is reported.
    d.c.next_letters(&it, &n);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(Reported(), std::vector<uint32_t>{ROOK7_ERR_UNSUPPORTED_STATE_TYPE});
    return;
  }
  // Reached when none of the 299 seeds gave such a root; the first one that does ends the test
  // above.
  FAIL() << "no seed gave a range root";
}

TEST(Rook7Engine, ValueKindsAndRequests) {
  using K = Rook7Writer::ValueKind;
  const struct {
    K kind;
    uint32_t size;
    uint32_t type, requested;
    uint32_t code;
    uint32_t number; // of key "b" (entry 1, value 0x0302 / 0x05040302...)
  } cases[] = {
      {K::kBoolean, 0, ROOK7_ANY_VALUES, 0, 0, 2},
      {K::kBoolean, 0, ROOK7_NUMBERS, 0, ROOK7_ERR_NO_NUMBERS_HERE, 0},
      {K::kBoolean, 0, ROOK7_POINTERS_EXACT_SIZE, 0, ROOK7_ERR_NO_POINTERS_HERE, 0},
      {K::kIndex, 0, ROOK7_NUMBERS, 0, 0, 1},
      {K::kIndex, 0, ROOK7_POINTERS_AT_LEAST_SIZE, 0, ROOK7_ERR_NO_POINTERS_HERE, 0},
      {K::kFixed, 1, ROOK7_NUMBERS, 0, 0, 0x02},
      {K::kFixed, 2, ROOK7_NUMBERS, 0, 0, 0x0302},
      {K::kFixed, 4, ROOK7_NUMBERS, 0, 0, 0x05040302},
      {K::kFixed, 3, ROOK7_NUMBERS, 0, ROOK7_ERR_VALUE_SIZE_MISMATCH, 0},
      {K::kFixed, 4, ROOK7_POINTERS_EXACT_SIZE, 2, ROOK7_ERR_VALUE_SIZE_MISMATCH, 0},
      {K::kFixed, 4, ROOK7_POINTERS_AT_LEAST_SIZE, 2, 0, 0},
      {K::kFixed, 4, ROOK7_POINTERS_AT_LEAST_SIZE, 8, ROOK7_ERR_VALUE_SIZE_MISMATCH, 0},
      {K::kIndirect, 2, ROOK7_NUMBERS, 0, ROOK7_ERR_NO_NUMBERS_HERE, 0},
      {K::kIndirect, 2, ROOK7_POINTERS_EXACT_SIZE, 2, 0, 0},
      {K::kFixed, 4, 0, 4, ROOK7_ERR_BAD_VALUE_TYPE, 0},
      {K::kFixed, 4, 5, 4, ROOK7_ERR_BAD_VALUE_TYPE, 0},
  };
  for (const auto& t : cases) {
    Rook7Writer::Options o;
    o.value_kind = t.kind;
    o.value_size = t.size;
    std::vector<Rook7Entry> entries;
    for (int i = 0; i < 3; ++i) {
      std::string v;
      // Byte b of entry i is 1 + i + b. Key b is entry 1, so its bytes are 2, 3, 4, 5, which read
      // low byte first give 0x0302 for two bytes and 0x05040302 for four. Size 0 leaves the value
      // empty.
      for (uint32_t b = 0; b < t.size; ++b) v += static_cast<char>(1 + i + b);
      entries.push_back({std::u16string(1, static_cast<char16_t>(u'a' + i)), v});
    }
    Opened d(Image(entries, o), t.type, t.requested);
    ASSERT_EQ(d.code, t.code) << static_cast<int>(t.kind) << " " << t.size << " " << t.type;
    // Rows that expect a refusal are finished here, as there is no usable context to query.
    if (d.code != 0) continue;
    if (t.type == ROOK7_NUMBERS || t.type == ROOK7_ANY_VALUES) {
      EXPECT_EQ(d.c.value_lookup(&d.c, U(u"b"), 1, nullptr), t.number);
      // A missing key gives 0 for boolean values, where a present one gives 2. The other kinds use
      // 0xFFFFFFFF, since 0 may be a real number or index.
      const uint32_t none = t.kind == K::kBoolean ? 0 : 0xFFFFFFFF;
      EXPECT_EQ(d.c.value_lookup(&d.c, U(u"q"), 1, nullptr), none);
      EXPECT_EQ(d.c.pointer_lookup(&d.c, U(u"b"), 1, nullptr), nullptr);
      // A single code is expected, from the pointer lookup. The miss on q before it is an ordinary
      // answer and reports nothing.
      EXPECT_EQ(Reported(), std::vector<uint32_t>{ROOK7_ERR_NO_POINTERS_HERE});
    } else {
      const auto* p =
          static_cast<const unsigned char*>(d.c.pointer_lookup(&d.c, U(u"b"), 1, nullptr));
      ASSERT_NE(p, nullptr);
      // The pointer leads to the value's own bytes for indirect values as well as for fixed ones,
      // and the first byte of b's value is 2.
      EXPECT_EQ(p[0], 2);
      EXPECT_EQ(d.c.pointer_lookup(&d.c, U(u"q"), 1, nullptr), nullptr);
    }
  }
}

} // namespace

// A corrupt trie whose nodes share children: each node of the chain a, aa,
// aaa ... gets its edge for b pointed at its child for a, so the chain of 40
// nodes spells 2^40 paths. The walk gives up with a data error after a
// number of visits bounded by the image size instead of running for ever.
TEST(Rook7Engine, WalkOfSharedChildrenStopsWithBadData) {
  std::vector<Rook7Entry> entries;
  uint32_t v = 0;
  std::u16string run;
  // The keys are b, ab, aab and so on, with run growing after each insertion. The loop leaves 40
  // units in run, which become the last key, so the nodes of depth 0 to 39 each have an edge for a
  // and one for b.
  for (int k = 0; k < 40; ++k, run += u'a')
    entries.push_back({run + u'b', qdtest::Rook7Value32(v++)});
  entries.push_back({run, qdtest::Rook7Value32(v++)});
  Rook7Writer w;
  w.AddEntryPoint("main", entries);
  std::string bytes = w.Build();
  int shared = 0;
  for (uint32_t pos : w.layout().nodes) {
    auto at16 = [&](uint32_t p) {
      return uint16_t(uint8_t(bytes[p]) | uint8_t(bytes[p + 1]) << 8);
    };
    // In these nodes the letters follow the node's position while the child fields lie in front of
    // it, the second edge's at pos - 16. The lower bound on pos keeps that field inside the image.
    if (pos >= 16 && at16(pos + 2) == u'a' && at16(pos + 4) == u'b') {
      bytes.replace(pos - 16, 4, bytes.substr(pos - 8, 4)); // edge 2 takes edge 1's child
      ++shared;
    }
  }
  // One patch for each depth from 0 to 39. Another number would mean the writer laid the nodes out
  // differently and the image is not the one this test needs.
  ASSERT_EQ(shared, 40);

  Opened d(bytes);
  ASSERT_EQ(d.code, 0u);
  rook7_iterator it;
  d.c.begin(&d.c, &it);
  unsigned short buffer[48];
  g_keys = g_limit_keys = g_limit_nodes = 0;
  // The limit of 48 is above the deepest key's 40 units, so it is not what stops this walk.
  d.c.walk(&it, nullptr, buffer, 48, CountKey, CountLimitKey, CountLimitNode);
  EXPECT_EQ(Reported(), std::vector<uint32_t>{ROOK7_ERR_BAD_DATA});
  EXPECT_LE(g_keys, int(bytes.size() / 2));

  // The intact image walks completely: every key once, no error.
  Opened intact(w.Build());
  intact.c.begin(&intact.c, &it);
  g_keys = 0;
  intact.c.walk(&it, nullptr, buffer, 48, CountKey, CountLimitKey, CountLimitNode);
  EXPECT_TRUE(Reported().empty());
  // The 40 keys ending in b and the one made of a alone.
  EXPECT_EQ(g_keys, 41);
}
