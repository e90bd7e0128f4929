// Reading network files: symbol tables, the state bits and the sorted arcs,
// flag diacritics, the arc search, and damaged files.
#include <gtest/gtest.h>

#include <string>

#include "fst_fixtures.h"
#include "qd_fst_network.h"
#include "qd_log.h"
#include "temp_dir.h"

namespace {

using fst_fixtures::NetBuilder;
using fst_fixtures::U;
using qd::fst::SplitBufferNetwork;

int read_bytes(SplitBufferNetwork& n, const std::string& bytes) {
  return n.readBuffer(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(FstNetwork, SymbolTables) {
  // Records with ids 2, 5 and 9 only.
  qdtest::SbnNetworkSpec spec;
  spec.states.resize(1);
  spec.symbols = {{9, u"z"}, {2, u"a"}, {5, u"+N"}, {5, u"+V"}}; // the later 5 wins
  SplitBufferNetwork n;
  ASSERT_EQ(read_bytes(n, qdtest::SbnBytes(spec)), 1);
  EXPECT_EQ(n.symbolCount, 10);
  for (int id : {3, 4, 6, 7, 8}) {
    EXPECT_TRUE(n.symbolForId(id).empty()) << id;
    EXPECT_FALSE(n.IsFlag(id));
  }
  EXPECT_EQ(n.symbolForId(5), U("+V"));
  EXPECT_EQ(n.idForSymbol(U("+V")), 5);
  EXPECT_EQ(n.idForSymbol(U("+N")), -1);
  EXPECT_EQ(n.idForSymbol(U("**EPSILON**")), 0);
  EXPECT_EQ(n.idForSymbol(U("**IDENTITY**")), 1);
  for (int id : {0, 1, -3, 10, 1000}) EXPECT_TRUE(n.symbolForId(id).empty()) << id;
  EXPECT_EQ(n.stateCount, 2u);
  // No records: epsilon and identity only.
  spec.symbols.clear();
  ASSERT_EQ(read_bytes(n, qdtest::SbnBytes(spec)), 1);
  EXPECT_EQ(n.symbolCount, 2);
}

TEST(FstNetwork, StateBitsAndSortedArcs) {
  NetBuilder b;
  auto s0 = b.state(), s1 = b.state(true), s2 = b.state(), s3 = b.state();
  for (int i = 0; i < 7; ++i) b.sym(std::string(1, static_cast<char>('a' + i))); // ids 2 to 8
  // State 0: arcs labelled 7, 3, 7 in file order (targets 1, 2, 3 tell them apart).
  b.spec.states[s0].arcs = {{s1, 7, 7}, {s2, 3, 3}, {s3, 7, 7}};
  // State 2: an epsilon arc among others keeps its order; state 3: one arc.
  b.spec.states[s2].arcs = {{s1, 5, 5}, {s1, 0, 0}, {s1, 4, 4}};
  b.spec.states[s3].arcs = {{s1, 2, 2}};
  auto n = b.load();
  using N = SplitBufferNetwork;
  const std::uint32_t w0 = n->states[0];
  EXPECT_TRUE(w0 & N::kSorted);
  EXPECT_FALSE(w0 & N::kDeterministic);
  EXPECT_EQ(n->arcs[0].lower, 3);
  EXPECT_EQ(n->arcs[1].target, s1); // the two 7s in file order
  EXPECT_EQ(n->arcs[2].target, s3);
  EXPECT_EQ(n->nextUp(0, -1, 5), -1); // stops at the arc labelled 7
  EXPECT_EQ(n->nextUp(0, -1, 7), 1);
  EXPECT_EQ(n->nextUp(0, 1, 7), 2);
  EXPECT_TRUE(n->states[1] & N::kSorted); // no arcs
  EXPECT_TRUE(n->states[1] & N::kDeterministic);
  EXPECT_TRUE(n->isFinalState(1));
  EXPECT_FALSE(n->states[2] & (N::kSorted | N::kDeterministic));
  EXPECT_EQ(n->arcs[n->FirstArc(2)].lower, 5);
  EXPECT_TRUE(n->states[3] & N::kSingleArc);
}

TEST(FstNetwork, WhatAnArcAccepts) {
  NetBuilder b;
  auto s0 = b.state(), s1 = b.state(true);
  b.arc(s0, s1, "?");       // identity
  b.arc(s0, s1, "a");       // ordinary
  b.arc(s0, s1, "0");       // epsilon
  b.arc(s0, s1, "@P.F.V@"); // flag
  auto n = b.load();
  auto accepted = [&](int symbol) {
    std::vector<int> lowers;
    for (int a = n->nextUp(0, -1, symbol); a != -1; a = n->nextUp(0, a, symbol))
      lowers.push_back(n->arcs[a].lower);
    return lowers;
  };
  const int a = n->idForSymbol(U("a")), flag = n->idForSymbol(U("@P.F.V@"));
  EXPECT_EQ(accepted(-1), (std::vector<int>{1, 0, flag})); // outside the alphabet
  EXPECT_EQ(accepted(a), (std::vector<int>{a, 0, flag}));
  EXPECT_EQ(accepted(0), (std::vector<int>{0, flag})); // the end of the input
}

TEST(FstNetwork, FlagDiacritics) {
  NetBuilder b;
  b.state(true);
  b.sym("@R.NUM@");
  b.sym("@U.A.B.C@");
  b.sym("@C.CASE@");
  b.sym("@D.CASE.GEN@");
  b.sym("@P.CASE.NOM@");
  b.sym("@x"); // one '@' and one more unit: too short to be a diacritic
  std::string bytes = b.bytes();
  SplitBufferNetwork n;
  EXPECT_EQ(read_bytes(n, bytes), -52);
  b.spec.symbols.pop_back();
  ASSERT_EQ(read_bytes(n, b.bytes()), 1);
  const auto& r = n.flagDiacritics.at(n.idForSymbol(U("@R.NUM@")));
  EXPECT_EQ(r.action, qd::fst::FlagDiacritic::kRequire);
  EXPECT_EQ(r.feature, U("NUM"));
  EXPECT_TRUE(r.value.empty());
  const auto& u = n.flagDiacritics.at(n.idForSymbol(U("@U.A.B.C@")));
  EXPECT_EQ(u.action, qd::fst::FlagDiacritic::kUnify);
  EXPECT_EQ(u.feature, U("A"));
  EXPECT_EQ(u.value, U("B.C"));
  EXPECT_TRUE(n.IsFlag(n.idForSymbol(U("@C.CASE@"))));
  // Numbering across networks: features from 1, values from 1, 0 for none.
  qd::fst::FlagDiacriticIntern intern;
  ASSERT_TRUE(n.internFlagDiacritics(intern));
  EXPECT_EQ(n.flagDiacritics.at(n.idForSymbol(U("@R.NUM@"))).featureId, 1); // lowest id first
  EXPECT_EQ(n.flagDiacritics.at(n.idForSymbol(U("@R.NUM@"))).valueId, 0);
  EXPECT_EQ(n.flagDiacritics.at(n.idForSymbol(U("@U.A.B.C@"))).valueId, 1);
  EXPECT_EQ(n.flagDiacritics.at(n.idForSymbol(U("@C.CASE@"))).featureId,
            n.flagDiacritics.at(n.idForSymbol(U("@P.CASE.NOM@"))).featureId);

  // An action letter X: logged, then InvalidFileFormat.
  std::string logged;
  void* saved = QD_Log::SaveChannelState();
  QD_Log::NewChannel(QD_Log::kErrorChannel, &logged,
                     [](void* c, int, const char* text) { *static_cast<std::string*>(c) += text; });
  QD_Log::UnmuteChannel(QD_Log::kErrorChannel);
  NetBuilder bad;
  bad.state(true);
  bad.sym("@X.F@");
  EXPECT_THROW(read_bytes(n, bad.bytes()), qd::fst::InvalidFileFormat);
  QD_Log::RestoreChannelState(saved);
  EXPECT_EQ(logged, "Invalid flag diacritic action X\n");
}

TEST(FstNetwork, FilesThatCannotBeRead) {
  qdtest::TempDir dir;
  SplitBufferNetwork n;
  EXPECT_EQ(n.read(dir.file("missing.sbn")), -102);
  EXPECT_EQ(n.read(dir.path()), -102); // a directory has no size to read
  NetBuilder b;
  b.arc(b.state(), b.state(true), "a");
  std::string good = b.bytes();
  std::string wrong = good;
  wrong[0] ^= 1;
  EXPECT_EQ(n.read(dir.write("wrong.sbn", wrong)), -52);
  EXPECT_EQ(n.read(dir.write("good.sbn", good)), 1);
}

// Every count, index, target and record made bad in turn, and every cut of
// a good file: refused, never read past (the sanitizer build checks).
TEST(FstNetwork, DamagedFilesAreRefused) {
  NetBuilder b;
  auto s0 = b.state(), s1 = b.state(), s2 = b.state(true);
  b.arc(s0, s1, "a", "+N");
  b.arc(s0, s2, "b");
  b.arc(s1, s2, "@P.F.V@");
  const std::string good = b.bytes();
  SplitBufferNetwork n;
  ASSERT_EQ(read_bytes(n, good), 1);
  auto at32 = [](std::string s, std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[offset + i] = static_cast<char>(v >> (8 * i));
    return s;
  };
  auto at16 = [](std::string s, std::size_t offset, std::uint16_t v) {
    s[offset] = static_cast<char>(v);
    s[offset + 1] = static_cast<char>(v >> 8);
    return s;
  };
  const std::size_t states = 8, arcCount = 8 + 4 * 3, arcs = arcCount + 4, symbols = arcs + 8 * 3;
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no states", at32(good, 4, 0)},
      {"states past the end", at32(good, 4, 1u << 30)},
      {"arcs past the end", at32(good, arcCount, 1000)},
      {"records past the end", at32(good, symbols, 50)},
      {"first arc past the arcs", at32(good, states + 4, 9)},
      {"first arcs going back", at32(good, states + 8, 1)},
      {"target past the states", at32(good, arcs, 3)},
      {"lower symbol past the table", at16(good, arcs + 4, 200)},
      {"upper symbol past the table", at16(good, arcs + 6, 200)},
      {"record longer than the file", at16(good, symbols + 6, 900)},
      {"no states at all", good.substr(0, 8)},
  };
  for (const Case& c : cases) EXPECT_EQ(read_bytes(n, c.bytes), -52) << c.what;
  for (std::size_t cut = 0; cut < good.size(); ++cut)
    EXPECT_EQ(read_bytes(n, good.substr(0, cut)), -52) << cut;
}

} // namespace
