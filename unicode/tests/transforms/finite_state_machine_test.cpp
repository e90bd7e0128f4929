// The finite-state machines: new machines, added states, categories split
// and merged as transitions are set, copy on write of shared tables, and
// the size of the two romaji grammars.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "finite_state_machine.h"
#include "transforms/romaji_to_kana_parser.h"

using namespace qd::unicode::internal;

namespace {

using Machine = FiniteStateMachine<unsigned char, unsigned int>;
using Simple = SimpleFiniteStateMachine<unsigned char, unsigned int>;

void ExpectEntry(const Machine& m, unsigned short state, unsigned char in, unsigned int action,
                 unsigned short next) {
  const auto& e = m.Transition(state, in);
  EXPECT_EQ(e.action, action) << "state " << state << " input " << int(in);
  EXPECT_EQ(e.next, next) << "state " << state << " input " << int(in);
}

// Which bytes share a category.
std::set<std::set<int>> Partition(const Machine& m) {
  std::vector<std::set<int>> byCategory(m.CategoryCount());
  for (int b = 0; b < 256; ++b) byCategory.at(m.Category(static_cast<unsigned char>(b))).insert(b);
  return {byCategory.begin(), byCategory.end()};
}

} // namespace

TEST(FiniteStateMachine, NewMachineAndAddedStates) {
  Machine m(1, 7);
  EXPECT_EQ(m.StateCount(), 1);
  EXPECT_EQ(m.CategoryCount(), 1u);
  for (int b = 0; b < 256; ++b) ExpectEntry(m, 0, static_cast<unsigned char>(b), 7, 0);

  Machine three(3, 1);
  three.SetTransition(1, "q", 5, 2);
  EXPECT_EQ(three.AddState(9, 1), 3);
  EXPECT_EQ(three.StateCount(), 4);
  ExpectEntry(three, 1, 'q', 5, 2);
  ExpectEntry(three, 1, 'r', 1, 0);
  ExpectEntry(three, 0, 'q', 1, 0);
  ExpectEntry(three, 3, 'q', 9, 1);
  ExpectEntry(three, 3, 'r', 9, 1);
  three.SetDefaultTransition(2, 4, 3);
  ExpectEntry(three, 2, 'q', 4, 3);
  ExpectEntry(three, 2, 0, 4, 3);
  ExpectEntry(three, 1, 'q', 5, 2);

  Simple simple(2, 6);
  EXPECT_EQ(simple.CategoryCount(), 256u);
  const unsigned char ab[] = {'a', 'b'};
  simple.InternalSetTransition(1, ab, 2, 8, 0);
  EXPECT_EQ(simple.Transition(1, 'b').action, 8u);
  EXPECT_EQ(simple.Transition(1, 'c').action, 6u);
  EXPECT_EQ(simple.Transition(0, 'a').action, 6u);
}

TEST(FiniteStateMachine, CategoriesSplitAsTransitionsNeed) {
  Machine m(2, 1);
  m.SetTransition(0, "a", 2, 1);
  EXPECT_EQ(m.CategoryCount(), 2u);
  EXPECT_NE(m.Category('a'), m.Category('b'));
  ExpectEntry(m, 0, 'a', 2, 1);
  ExpectEntry(m, 0, 'b', 1, 0);
  ExpectEntry(m, 1, 'a', 1, 0);

  m.SetTransition(1, "bc", 3, 0); // b and c together
  EXPECT_EQ(m.CategoryCount(), 3u);
  EXPECT_EQ(m.Category('b'), m.Category('c'));
  ExpectEntry(m, 1, 'c', 3, 0);
  ExpectEntry(m, 1, 'd', 1, 0);
  ExpectEntry(m, 0, 'c', 1, 0);
  m.SetTransition(0, "b", 4, 1); // then apart again
  EXPECT_EQ(m.CategoryCount(), 4u);
  EXPECT_NE(m.Category('b'), m.Category('c'));
  ExpectEntry(m, 0, 'b', 4, 1);
  ExpectEntry(m, 0, 'c', 1, 0);
  ExpectEntry(m, 1, 'c', 3, 0); // a new category keeps the old transitions
  ExpectEntry(m, 1, 'b', 3, 0);

  // Inputs that already have a category of their own split nothing; nor do
  // all 256 bytes at once, nor an empty set.
  m.SetTransition(1, "a", 5, 1);
  EXPECT_EQ(m.CategoryCount(), 4u);
  unsigned char every[256];
  for (int b = 0; b < 256; ++b) every[b] = static_cast<unsigned char>(b);
  Machine all(1, 1);
  all.InternalSetTransition(0, every, 256, 6, 0);
  EXPECT_EQ(all.CategoryCount(), 1u);
  ExpectEntry(all, 0, 'z', 6, 0);
  const auto before = Partition(m);
  m.InternalSetTransition(0, every, 0, 9, 0);
  EXPECT_EQ(Partition(m), before);
  ExpectEntry(m, 0, 'a', 2, 1);
}

// Against a plain table of 256 columns, on random transitions: the
// categorised machine answers the same for every state and byte, and no
// two of its categories behave alike in every state.
TEST(FiniteStateMachine, AgreesWithAPlainTable) {
  std::mt19937 rng(27);
  for (int round = 0; round < 20; ++round) {
    Machine m(4, 0);
    Simple plain(4, 0);
    for (int step = 0; step < 40; ++step) {
      const unsigned short state = static_cast<unsigned short>(rng() % 4);
      unsigned char inputs[6];
      const int count = static_cast<int>(rng() % 6);
      for (int i = 0; i < count; ++i) inputs[i] = static_cast<unsigned char>('a' + rng() % 12);
      const unsigned int action = rng() % 5;
      const unsigned short next = static_cast<unsigned short>(rng() % 4);
      m.InternalSetTransition(state, inputs, count, action, next);
      plain.InternalSetTransition(state, inputs, count, action, next);
    }
    for (unsigned short s = 0; s < 4; ++s)
      for (int b = 0; b < 256; ++b) {
        const auto& e = m.Transition(s, static_cast<unsigned char>(b));
        const auto& f = plain.Transition(s, static_cast<unsigned char>(b));
        ASSERT_EQ(e.action, f.action);
        ASSERT_EQ(e.next, f.next);
      }
    EXPECT_LE(m.CategoryCount(), 13u);
  }
}

// A machine over a table it does not own copies it before changing it.
TEST(FiniteStateMachine, CopiesSharedTablesOnWrite) {
  const Machine::Entry table[] = {{1, 0}, {2, 1}, {3, 0}, {4, 1}};
  unsigned char map[256] = {};
  map['x'] = 1;
  Machine m(table, map, 2, 2);
  EXPECT_FALSE(m.OwnsEntries());
  EXPECT_FALSE(m.OwnsCategories());
  ExpectEntry(m, 1, 'x', 4, 1);
  ExpectEntry(m, 1, 'y', 3, 0);
  m.SetTransition(0, "y", 7, 1);
  EXPECT_TRUE(m.OwnsEntries());
  EXPECT_TRUE(m.OwnsCategories());
  ExpectEntry(m, 0, 'y', 7, 1);
  ExpectEntry(m, 0, 'z', 1, 0);
  EXPECT_EQ(table[0].action, 1u);
  EXPECT_EQ(map['y'], 0);
  Machine same(table, map, 2, 2);
  same.SetTransition(1, "x", 8, 0); // x has a category of its own: the map stays shared
  EXPECT_TRUE(same.OwnsEntries());
  EXPECT_FALSE(same.OwnsCategories());
  EXPECT_EQ(table[3].action, 4u);
  EXPECT_THROW(same.SetDefaultTransition(2, 0, 0), std::out_of_range);
}

// One category for each of the 24 letters the grammars use and one for
// every other byte.
TEST(FiniteStateMachine, RomajiGrammarSizes) {
  const RomajiToKanaParser& hiragana = gRomajiToHiraganaFSM();
  const RomajiToKanaParser& katakana = gRomajiToKatakanaFSM();
  EXPECT_EQ(hiragana.StateCount(), 64);
  EXPECT_EQ(katakana.StateCount(), 71);
  for (const RomajiToKanaParser* p : {&hiragana, &katakana}) {
    EXPECT_EQ(p->CategoryCount(), 25u);
    std::set<int> letters;
    for (const char* c = "abcdefghijkmnoprstuvwxyz"; *c != '\0'; ++c)
      letters.insert(p->Category(static_cast<unsigned char>(*c)));
    EXPECT_EQ(letters.size(), 24u);
    for (int b = 0; b < 256; ++b) {
      if (b < 'a' || b > 'z' || b == 'l' || b == 'q') {
        EXPECT_EQ(p->Category(static_cast<unsigned char>(b)), p->Category('!')) << b;
      }
    }
  }
}
