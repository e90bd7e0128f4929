// The finite-state machines: the building operations as documented, and a
// categorised machine against a plain per-byte model over random building
// sequences.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "finite_state_machine.h"

namespace {

using Machine = FiniteStateMachine<unsigned char, unsigned int>;

std::vector<unsigned char> bytes_of(const std::string& s) {
  return std::vector<unsigned char>(s.begin(), s.end());
}

} // namespace

TEST(FiniteStateMachine, BuildingOperations) {
  Machine m(1, 7);
  EXPECT_EQ(m.CategoryCount(), 1u);
  for (unsigned b = 0; b < 256; ++b) {
    EXPECT_EQ(m.Transition(0, static_cast<unsigned char>(b)).action, 7u);
    EXPECT_EQ(m.Transition(0, static_cast<unsigned char>(b)).next, 0);
  }
  EXPECT_EQ(m.AddState(8, 0), 1);
  EXPECT_EQ(m.AddState(9, 1), 2);
  EXPECT_EQ(m.AddState(10, 2), 3);
  EXPECT_EQ(m.StateCount(), 4);
  EXPECT_EQ(m.Transition(0, 'x').action, 7u); // earlier rows unchanged
  EXPECT_EQ(m.Transition(2, 'x').action, 9u);
  EXPECT_EQ(m.Transition(2, 'x').next, 1);

  // 'a' alone gets a category of its own; 'b' behaves as before everywhere.
  std::vector<unsigned char> a = bytes_of("a");
  m.InternalSetTransition(1, a.data(), 1, 100, 3);
  EXPECT_EQ(m.CategoryCount(), 2u);
  EXPECT_EQ(m.Transition(1, 'a').action, 100u);
  EXPECT_EQ(m.Transition(1, 'a').next, 3);
  EXPECT_EQ(m.Transition(1, 'b').action, 8u);
  EXPECT_EQ(m.Transition(3, 'a').action, 10u); // the new category copies the old column

  // "bc" in one call share one new category; 'b' alone later splits them.
  std::vector<unsigned char> bc = bytes_of("bc");
  m.InternalSetTransition(0, bc.data(), 2, 200, 1);
  EXPECT_EQ(m.CategoryCount(), 3u);
  EXPECT_EQ(m.Categories()['b'], m.Categories()['c']);
  std::vector<unsigned char> b = bytes_of("b");
  m.InternalSetTransition(0, b.data(), 1, 201, 2);
  EXPECT_EQ(m.CategoryCount(), 4u);
  EXPECT_NE(m.Categories()['b'], m.Categories()['c']);
  EXPECT_EQ(m.Transition(0, 'b').action, 201u);
  EXPECT_EQ(m.Transition(0, 'c').action, 200u);

  // All 256 bytes at once: no new category. A count of 0 changes nothing.
  m.SetTransition(2, 0x00, 0xFF, 300, 0);
  EXPECT_EQ(m.CategoryCount(), 4u);
  EXPECT_EQ(m.Transition(2, 'q').action, 300u);
  m.InternalSetTransition(2, a.data(), 0, 999, 0);
  EXPECT_EQ(m.Transition(2, 'a').action, 300u);

  // A default transition covers every input of one state.
  m.SetDefaultTransition(3, 400, 1);
  for (unsigned v : {0u, 'a' + 0u, 'b' + 0u, 255u})
    EXPECT_EQ(m.Transition(3, static_cast<unsigned char>(v)).action, 400u);
  // The same input twice in one call is one input.
  std::vector<unsigned char> zz = bytes_of("zz");
  m.InternalSetTransition(1, zz.data(), 2, 500, 0);
  EXPECT_EQ(m.Transition(1, 'z').action, 500u);
  EXPECT_EQ(m.Transition(1, 'y').action, 8u);
}

// A machine over a table it does not own copies it before changing it.
TEST(FiniteStateMachine, CopiesASharedTableOnWrite) {
  using Entry = Machine::Entry;
  static const Entry table[] = {{1, 0}, {2, 1}, {3, 0}, {4, 1}}; // 2 states x 2 categories
  static unsigned char map[256] = {};
  map['x'] = 1;
  Machine m(table, map, 2, 2);
  EXPECT_FALSE(m.OwnsEntries());
  EXPECT_EQ(m.Transition(1, 'x').action, 4u);
  EXPECT_EQ(m.Transition(1, 'y').action, 3u);
  std::vector<unsigned char> y = bytes_of("y");
  m.InternalSetTransition(0, y.data(), 1, 9, 1);
  EXPECT_TRUE(m.OwnsEntries());
  EXPECT_EQ(m.Transition(0, 'y').action, 9u);
  EXPECT_EQ(m.Transition(0, 'w').action, 1u);
  EXPECT_EQ(table[0].action, 1u); // the shared table is untouched
  EXPECT_EQ(map['y'], 0);
}

// Random building sequences: the categorised machine answers as a table with
// one column per byte would.
TEST(FiniteStateMachine, AgreesWithAPerByteModel) {
  std::mt19937 rng(3125);
  for (int round = 0; round < 50; ++round) {
    Machine m(2, 0);
    SimpleFiniteStateMachine<unsigned char, unsigned int> model(256, 2, 0);
    for (int step = 0; step < 60; ++step) {
      unsigned op = rng() % 10;
      unsigned short state = static_cast<unsigned short>(rng() % m.StateCount());
      unsigned int action = rng() % 1000;
      unsigned short next = static_cast<unsigned short>(rng() % m.StateCount());
      if (op == 0) {
        ASSERT_EQ(m.AddState(action, next), model.AddState(action, next));
      } else if (op == 1) {
        m.SetDefaultTransition(state, action, next);
        model.SetDefaultTransition(state, action, next);
      } else if (op == 2) {
        unsigned first = rng() % 256, last = first + rng() % (256 - first);
        m.SetTransition(state, static_cast<unsigned char>(first), static_cast<unsigned char>(last),
                        action, next);
        model.SetTransition(state, static_cast<unsigned char>(first),
                            static_cast<unsigned char>(last), action, next);
      } else {
        std::vector<unsigned char> inputs;
        for (int n = 1 + static_cast<int>(rng() % 4); n > 0; --n)
          inputs.push_back(static_cast<unsigned char>(rng() % 2 ? 'a' + rng() % 6 : rng() % 256));
        m.InternalSetTransition(state, inputs.data(), static_cast<int>(inputs.size()), action,
                                next);
        model.InternalSetTransition(state, inputs.data(), static_cast<int>(inputs.size()), action,
                                    next);
      }
    }
    ASSERT_LE(m.CategoryCount(), 256u);
    for (unsigned short s = 0; s < m.StateCount(); ++s)
      for (unsigned b = 0; b < 256; ++b) {
        const auto& got = m.Transition(s, static_cast<unsigned char>(b));
        const auto& want = model.Transition(s, static_cast<unsigned char>(b));
        ASSERT_EQ(got.action, want.action) << "round " << round << " state " << s << " byte " << b;
        ASSERT_EQ(got.next, want.next) << "round " << round << " state " << s << " byte " << b;
      }
  }
}
