// The cascade matcher on small networks built by hand: flag diacritics,
// identity, composition between two networks, the getters, and streaming
// transduction.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fst_fixtures.h"
#include "qd_fst_matcher.h"

namespace {

using fst_fixtures::NetBuilder;
using fst_fixtures::U;
using qd::fst::Matcher;
using qd::fst::MatcherException;
using qd::fst::SplitBufferNetwork;

// Every output of a cascade for a text, as strings (multi-character
// symbols by their text).
std::set<std::string> outputs(Matcher& m, const std::string& text) {
  std::set<std::string> found;
  m.reset(U(text));
  while (m.next()) {
    std::vector<std::int32_t> values;
    m.getUpperSymbols(values);
    std::string out;
    for (std::int32_t v : values) {
      if (v > 0) {
        out += static_cast<char>(v);
      } else {
        for (unsigned short u : m.getUpperSymbolString(-v)) out += static_cast<char>(u);
      }
    }
    found.insert(out);
  }
  return found;
}

TEST(FstMatcher, AFinalStartWithoutArcsMatchesNothing) {
  NetBuilder b;
  b.state(true);
  auto n = b.load();
  Matcher m({n.get()});
  m.reset(U(""));
  EXPECT_FALSE(m.next());
  EXPECT_THROW(m.next(), MatcherException); // the stack is empty now
}

// One path per case: the flags in order, then the letter "x".
TEST(FstMatcher, FlagDiacritics) {
  struct Case {
    std::vector<std::string> flags;
    bool passes;
  } cases[] = {
      {{"@P.CASE.NOM@", "@R.CASE.NOM@"}, true},
      {{"@P.CASE.NOM@", "@R.CASE.GEN@"}, false},
      {{"@U.CASE.NOM@", "@U.CASE.NOM@"}, true},
      {{"@U.CASE.NOM@", "@U.CASE.GEN@"}, false},
      {{"@P.CASE.GEN@", "@D.CASE@"}, false},
      {{"@D.CASE@"}, true},
      {{"@P.CASE.GEN@", "@D.CASE.NOM@"}, true},
      {{"@P.CASE.NOM@", "@D.CASE.NOM@"}, false},
      {{"@R.CASE@"}, false},
      {{"@P.CASE.NOM@", "@R.CASE@"}, true},
      {{"@P.CASE.NOM@", "@C.CASE@", "@R.CASE@"}, false},
      {{"@P.CASE.NOM@", "@C.CASE@", "@D.CASE@"}, true},
  };
  for (const Case& c : cases) {
    NetBuilder b;
    std::uint32_t at = b.state();
    for (const std::string& flag : c.flags) {
      std::uint32_t next = b.state();
      b.arc(at, next, flag);
      at = next;
    }
    b.word(at, "x", true);
    auto n = b.load();
    qd::fst::FlagDiacriticIntern intern;
    ASSERT_TRUE(n->internFlagDiacritics(intern));
    Matcher m({n.get()});
    std::string path;
    for (const auto& f : c.flags) path += f;
    EXPECT_EQ(outputs(m, "x").size(), c.passes ? 1u : 0u) << path;
  }
}

TEST(FstMatcher, BacktrackingRestoresTheRegisters) {
  // Two ways from the start: set NOM and fail on "y", or go straight to a
  // state that requires the feature to be unset (D without value) and
  // accepts "x". After the first branch is undone, the second passes.
  NetBuilder b;
  auto s0 = b.state(), set = b.state(), dead = b.state(), check = b.state();
  b.arc(s0, set, "@P.CASE.NOM@");
  b.arc(set, dead, "y");
  b.arc(s0, check, "0");
  auto after = b.state();
  b.arc(check, after, "@D.CASE@");
  b.word(after, "x", true);
  // And through the set branch, to the same check: must fail there.
  b.arc(set, check, "0");
  auto n = b.load();
  qd::fst::FlagDiacriticIntern intern;
  ASSERT_TRUE(n->internFlagDiacritics(intern));
  Matcher m({n.get()});
  EXPECT_EQ(outputs(m, "x"), (std::set<std::string>{"x"}));
  m.reset(U("x"));
  ASSERT_TRUE(m.next());
  EXPECT_EQ(m.stacks[0].flagRegisters[1], 0); // NOM was taken back
}

TEST(FstMatcher, IdentityAndGetters) {
  NetBuilder b;
  auto s0 = b.state(), s1 = b.state(true);
  b.arc(s0, s1, "?");
  b.arc(s0, s1, "a", "+A");
  b.arc(s1, s1, "?");
  auto n = b.load();
  Matcher m({n.get()});
  m.reset(U("a"));
  EXPECT_THROW(m.getUpSymbols(), MatcherException);           // before next()
  EXPECT_EQ(outputs(m, "a"), (std::set<std::string>{"+A"}));  // "a" is in the alphabet
  EXPECT_EQ(outputs(m, "zq"), (std::set<std::string>{"zq"})); // the others pass unchanged
  m.reset(U("zq"));
  ASSERT_TRUE(m.next());
  EXPECT_EQ(m.getUpSymbols(), (std::vector<qd_ustring>{U("z"), U("q")}));
  EXPECT_EQ(m.getDownSymbols(), (std::vector<qd_ustring>{U("z"), U("q")}));
  m.reifyStackUpSymbols();
  EXPECT_EQ(m.reifiedUpStrings.size(), 2u);
  EXPECT_TRUE(m.getUpperSymbolString(1000).empty());
  EXPECT_EQ(m.getUpperSymbolId(U("+A")), n->idForSymbol(U("+A")));
}

TEST(FstMatcher, TwoNetworks) {
  // The first writes "ab" as the two-unit symbol "+X" and "c" as "d"; the
  // second knows "+X" (its own id for it) but not "d", which reaches it as
  // a negated unit and passes only through its identity arc.
  NetBuilder first;
  auto f0 = first.state(), f1 = first.state(), f2 = first.state(true);
  first.arc(f0, f1, "a", "+X");
  first.arc(f1, f2, "c", "d");
  NetBuilder second;
  second.sym("zz"); // so that the ids of the two networks differ
  auto t0 = second.state(), t1 = second.state(), t2 = second.state(true);
  second.arc(t0, t1, "+X", "y");
  second.arc(t1, t2, "?");
  auto n1 = first.load();
  auto n2 = second.load();
  Matcher m({n1.get(), n2.get()});
  EXPECT_EQ(m.composeMaps[0].at(n1->idForSymbol(U("+X"))), n2->idForSymbol(U("+X")));
  EXPECT_EQ(outputs(m, "ac"), (std::set<std::string>{"yd"}));
  // An output the next network lacks and that is not one unit cannot be
  // passed on.
  NetBuilder third;
  auto g0 = third.state(), g1 = third.state(true);
  third.arc(g0, g1, "a", "+Q");
  auto n3 = third.load();
  Matcher broken({n3.get(), n2.get()});
  broken.reset(U("a"));
  EXPECT_THROW(broken.next(), MatcherException);
}

TEST(FstMatcher, TransduceInBlocks) {
  // A deterministic network writing each "a" as "b": 12,000 steps come
  // out as two blocks of 5,000, then the last 2,000 with true.
  NetBuilder b;
  auto s0 = b.state(true);
  b.arc(s0, s0, "a", "b");
  auto n = b.load();
  Matcher m({n.get()});
  struct Feed {
    int pieces = 12;
  } feed;
  m.reset(
      [](void* data) {
        auto* f = static_cast<Feed*>(data);
        return f->pieces-- > 0 ? qd_ustring(1000, 'a') : qd_ustring();
      },
      &feed);
  std::vector<std::int32_t> out;
  EXPECT_FALSE(m.transduce(out));
  EXPECT_EQ(out.size(), 5000u);
  EXPECT_FALSE(m.transduce(out));
  EXPECT_EQ(out.size(), 5000u);
  EXPECT_TRUE(m.transduce(out));
  EXPECT_EQ(out.size(), 2000u);
  EXPECT_EQ(out[0], 'b');
  // Not over a cascade.
  Matcher two({n.get(), n.get()});
  two.reset(U("a"));
  EXPECT_THROW(two.transduce(out), MatcherException);
}

} // namespace
