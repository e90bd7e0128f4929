/*
 * Pins down how strings are packed one after another, each with a terminating zero unit, and the
 * two limits: 1024 strings and 8192 units. WarningCapture routes log channel 0 into a vector, so
 * the tests can check that a refused Append leaves the counts alone and logs one line. U builds
 * the input, and Stored reads a string back by its range.
 */
#include "qd_flattened_string.h"

#include "qd_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using QD_UTIL::FlattenedString;

// Collects what reaches channel 0 while the object lives; restores the
// channel table afterwards.
class WarningCapture {
 public:
  // The table is saved before channel 0 is replaced, so the destructor can undo both changes. Sink
  // gets this object's address back as its context, so the object must stay where it is while it
  // lives.
  WarningCapture() : saved_(QD_Log::SaveChannelState()) {
    QD_Log::NewChannel(0, this, &WarningCapture::Sink);
    QD_Log::UnmuteChannel(0);
  }
  ~WarningCapture() { QD_Log::RestoreChannelState(saved_); }
  std::vector<std::string> messages;

 private:
  static void Sink(void* context, int, const char* text) {
    static_cast<WarningCapture*>(context)->messages.push_back(text);
  }
  void* saved_;
};

qd_ustring U(const char* ascii) {
  qd_ustring s;
  for (; *ascii; ++ascii) s += static_cast<unsigned short>(*ascii);
  return s;
}

qd_ustring Stored(const FlattenedString& f, unsigned i) {
  const unsigned short *b, *e;
  f.GetString(i, &b, &e);
  return qd_ustring(b, e);
}

TEST(FlattenedString, StoresStringsWithTerminators) {
  FlattenedString f;
  f.Append(U("abc"));
  f.Append(nullptr, nullptr); // empty string
  const unsigned short with_zero[] = {'x', 0, 'y'};
  f.Append(with_zero, with_zero + 3);
  f.Append(U("z"));
  ASSERT_EQ(f.Count(), 4u);
  // Each string costs its length plus one terminator: 3+1, 0+1, 3+1 and 1+1, so 11 units.
  EXPECT_EQ(f.Used(), 4u + 1u + 4u + 2u);
  EXPECT_EQ(Stored(f, 0), U("abc"));
  EXPECT_EQ(qd_ustring(f.GetString(0)), U("abc"));
  EXPECT_EQ(Stored(f, 1), qd_ustring());
  EXPECT_EQ(Stored(f, 2), qd_ustring(with_zero, 3)); // the whole range, zero included
  EXPECT_EQ(qd_ustring(f.GetString(2)), U("x"));
  EXPECT_EQ(Stored(f, 3), U("z"));

  FlattenedString copy(f);
  FlattenedString assigned;
  assigned.Append(U("old"));
  assigned = f;
  f.Clear();
  EXPECT_EQ(f.Count(), 0u);
  f.Append(U("new"));
  EXPECT_EQ(Stored(f, 0), U("new"));
  for (const FlattenedString* c : {&copy, &assigned}) {
    ASSERT_EQ(c->Count(), 4u);
    EXPECT_EQ(Stored(*c, 0), U("abc"));
    EXPECT_EQ(Stored(*c, 2), qd_ustring(with_zero, 3));
  }
}

TEST(FlattenedString, RefusesTheThousandAndTwentyFifthString) {
  WarningCapture log;
  auto f = std::make_unique<FlattenedString>();
  const unsigned short unit = 'q';
  for (int i = 0; i < 1024; ++i) f->Append(&unit, &unit + 1);
  EXPECT_EQ(f->Count(), 1024u);
  // 1024 strings of two units use 2048 of the 8192 units, so the next refusal comes from the count
  // limit alone.
  EXPECT_EQ(f->Used(), 2048u);
  EXPECT_TRUE(log.messages.empty());
  f->Append(&unit, &unit + 1);
  EXPECT_EQ(f->Count(), 1024u);
  EXPECT_EQ(f->Used(), 2048u);
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], "Too many offsets in FlattenedString::Append (1024)\n");
}

TEST(FlattenedString, RefusesStringsThatDoNotFit) {
  const struct {
    unsigned first, second; // lengths of two appends
    bool second_fits;
    const char* message;
  } cases[] = {
      {8191, 0, false, // a full block refuses even an empty string
       "Too many chars in FlattenedString::Append (8192)\n"},
      {1, 8190, false, "Too many chars in FlattenedString::Append (8192)\n"},
      {1, 8189, true, nullptr},
      {8190, 0, true, nullptr},
  };
  // A string needs its length plus one free unit. After a first length of 1, two units are used:
  // 8189 more plus a terminator gives exactly 8192 and fits, while 8190 would give 8193.
  std::vector<unsigned short> units(9000, 'u');
  for (const auto& c : cases) {
    WarningCapture log;
    auto f = std::make_unique<FlattenedString>();
    f->Append(units.data(), units.data() + c.first);
    ASSERT_EQ(f->Used(), c.first + 1);
    f->Append(units.data(), units.data() + c.second);
    EXPECT_EQ(f->Count(), c.second_fits ? 2u : 1u) << c.first << "+" << c.second;
    if (c.message) {
      ASSERT_EQ(log.messages.size(), 1u);
      EXPECT_EQ(log.messages[0], c.message);
    } else {
      EXPECT_TRUE(log.messages.empty());
    }
  }
}

} // namespace
