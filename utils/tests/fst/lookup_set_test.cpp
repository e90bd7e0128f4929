// Lookup scripts, lookup sets and lookups over networks written by hand,
// and the result record.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fst_fixtures.h"
#include "qd_fst_lookup.h"
#include "qd_log.h"
#include "temp_dir.h"

namespace {

using fst_fixtures::NetBuilder;
using fst_fixtures::U;
using qd::fst::FstLookupSet;
using qd::fst::Lookup;
using qd::fst::LookupApplyResult;

// Collects what the error channel says during a test.
class ErrorLog {
 public:
  ErrorLog() : saved_(QD_Log::SaveChannelState()) {
    QD_Log::NewChannel(QD_Log::kErrorChannel, &text,
                       [](void* c, int, const char* t) { *static_cast<std::string*>(c) += t; });
    QD_Log::UnmuteChannel(QD_Log::kErrorChannel);
  }
  ~ErrorLog() { QD_Log::RestoreChannelState(saved_); }
  std::string text;

 private:
  void* saved_;
};

// A network accepting each word and writing it followed by the tag.
std::string words_net(const std::vector<std::string>& words, const std::string& tag) {
  NetBuilder b;
  auto start = b.state();
  for (const std::string& w : words) {
    auto end = b.word(start, w, false);
    auto done = b.state(true);
    b.arc(end, done, "0", tag);
  }
  return b.bytes();
}

std::vector<std::string> strings_of(const Lookup& lookup, const LookupApplyResult& r) {
  std::vector<std::string> out;
  for (std::uint32_t i = 0; i < r.Count(); ++i) {
    std::string s;
    for (const std::int32_t* v = r.GetString(i); *v != 0; ++v) {
      if (*v > 0)
        s += static_cast<char>(*v);
      else
        for (unsigned short u : lookup.getMulticharacterSymbol(*v)) s += static_cast<char>(u);
    }
    out.push_back(s);
  }
  return out;
}

TEST(FstLookupSet, ScriptsAndFiles) {
  qdtest::TempDir dir;
  dir.write("net1.sbn", words_net({"cat"}, "+N"));
  {
    // "cat" and the symbol "+N" in, "cat+N+Done" out.
    NetBuilder b;
    auto end = b.word(b.state(), "cat", false);
    auto tagged = b.state();
    b.arc(end, tagged, "+N");
    b.arc(tagged, b.state(true), "0", "+Done");
    dir.write("b.sbn", b.bytes());
  }
  // The first network's output is the second's input.
  {
    FstLookupSet set;
    ASSERT_EQ(set.loadFromString(dir.path(), "a\tnet1.fst\nb\n\na b\n"), 1);
    ASSERT_EQ(set.stacks.size(), 1u);
    EXPECT_EQ(set.stacks[0]->networks.size(), 2u);
    EXPECT_EQ(set.networks[0]->name, "net1.fst");
    Lookup lookup(set.stacks, set.sharedData);
    LookupApplyResult r;
    lookup.lookup(U("cat"), r);
    EXPECT_EQ(strings_of(lookup, r), (std::vector<std::string>{"cat+N+Done"}));
  }
  struct Case {
    const char* script;
    int result;
    std::size_t cascades, networks;
  } cases[] = {
      {"a\tnet1.fst\nb\n", 1, 0, 0},          // definitions only
      {"a\tnet1.fst\n\n a    a \n", 1, 1, 1}, // several spaces; one name loaded once
      {"a\tnet1.fst\nb\n\na\n# note\n\nb a\n", 1, 2, 2},
      {"a\tnet1.fst\n\n   \na\n", 1, 1, 1},  // a line of spaces is no cascade
      {"a\tnet1.fst\r\n\r\na\r\n", 1, 1, 1}, // line ends with CR
      {"x", -52, 0, 0},                      // (nearly) empty
      {"a\tnet1.fst\n\na c\n", -52, 0, 1},   // c is not defined
      {"a\tmissing.fst\n\na\n", -102, 0, 0},
      {"a\tnet1.fst\n\na\tb\n", -52, 0, 0}, // a TAB belongs to the token
  };
  for (const Case& c : cases) {
    ErrorLog log;
    FstLookupSet set;
    EXPECT_EQ(set.loadFromString(dir.path(), c.script), c.result) << c.script;
    EXPECT_EQ(set.stacks.size(), c.cascades) << c.script;
    EXPECT_EQ(set.networks.size(), c.networks) << c.script;
    if (std::string(c.script) == "a\tnet1.fst\n\na c\n") {
      EXPECT_EQ(log.text, "blank filename at index 1\n");
    }
  }
  ErrorLog log;
  FstLookupSet fromFile;
  EXPECT_EQ(fromFile.loadFromFile(dir.path(), dir.file("none.txt")), -102);
  EXPECT_NE(log.text.find("Failed to read lookup script from from "), std::string::npos);
}

TEST(FstLookupSet, FirstAcceptingCascadeAnswers) {
  qdtest::TempDir dir;
  dir.write("n.sbn", words_net({"cat", "dog"}, "+N"));
  dir.write("v.sbn", words_net({"cat", "run"}, "+V"));
  FstLookupSet set;
  ASSERT_EQ(set.loadFromString(dir.path(), "n\nv\n\nn\nv\n"), 1);
  Lookup lookup(set.stacks, set.sharedData);
  LookupApplyResult r;
  int cascade = -1;
  EXPECT_NE(lookup.lookup(U("cat"), &cascade), nullptr);
  EXPECT_EQ(cascade, 0);
  lookup.lookup(U("cat"), r);
  EXPECT_EQ(strings_of(lookup, r), (std::vector<std::string>{"cat+N"}));
  lookup.lookup(U("run"), r);
  EXPECT_EQ(strings_of(lookup, r), (std::vector<std::string>{"run+V"}));
  lookup.lookup(U("fly"), r);
  EXPECT_EQ(r.Count(), 0u);
  EXPECT_THROW(lookup.transducer(nullptr, nullptr), qd::fst::MatcherException);
}

TEST(FstLookupSet, DistinctOutputsAtMost64) {
  qdtest::TempDir dir;
  // "a" twice to the same output, and "b" to 70 different outputs.
  NetBuilder b;
  auto s0 = b.state(), end = b.state(true);
  b.arc(s0, end, "a", "x");
  b.arc(s0, end, "a", "x");
  for (int i = 0; i < 70; ++i) b.arc(s0, end, "b", "o" + std::to_string(i));
  dir.write("m.sbn", b.bytes());
  FstLookupSet set;
  ASSERT_EQ(set.loadFromString(dir.path(), "m\n\nm\n"), 1);
  Lookup lookup(set.stacks, set.sharedData);
  LookupApplyResult r;
  lookup.lookup(U("a"), r);
  EXPECT_EQ(strings_of(lookup, r), (std::vector<std::string>{"x"}));
  lookup.lookup(U("b"), r);
  std::vector<std::string> got = strings_of(lookup, r);
  ASSERT_EQ(got.size(), 64u);
  EXPECT_EQ(got[0], "o0");
  EXPECT_EQ(got[63], "o63");
}

TEST(FstLookupApplyResult, InlineThenOverflow) {
  LookupApplyResult r;
  std::vector<std::int32_t> a(600, 'a'), b(500, 'b');
  r.Append(a.data(), a.data() + a.size());
  r.Append(b.data(), b.data() + b.size());
  EXPECT_EQ(r.inlineEnd, 601u);
  EXPECT_EQ(r.starts[1], 1024u);
  const std::int32_t* begin;
  const std::int32_t* end;
  ASSERT_TRUE(r.GetString(1, begin, end));
  EXPECT_EQ(end - begin, 500);
  EXPECT_EQ(*end, 0);
  ASSERT_TRUE(r.GetString(0, begin, end));
  EXPECT_EQ(end - begin, 600);
  EXPECT_FALSE(r.GetString(2, begin, end));
  EXPECT_EQ(r.GetString(2), nullptr);
  // 200 short strings: starts past 128 and a deep copy.
  for (int i = 0; i < 200; ++i) r.Append(b.data(), b.data() + 1);
  LookupApplyResult copy = r;
  r.Clear();
  ASSERT_EQ(copy.Count(), 202u);
  ASSERT_TRUE(copy.GetString(201, begin, end));
  EXPECT_EQ(end - begin, 1);
  EXPECT_EQ(r.Count(), 0u);
}

} // namespace
