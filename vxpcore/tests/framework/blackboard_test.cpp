// The blackboard: the notice table, both memory policies, the run of the
// processors, the document protocol and the property queries.
#include "framework/log_capture.h"
#include "framework/test_processors.h"
#include "qd_blackboard.h"
#include "qd_notice_allocator.h"
#include "qd_payload_vectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The tests use the blackboard directly, posting notices and adding scripted processors, and read
// the results from return values, counters and the captured log. Notices are created with
// placement new on a blackboard, so their memory comes from its allocator and goes with Erase. Run
// calls the processors in the order they were added, and 1 is the OK result. A processor must
// outlive the blackboard it was added to. The log channels used are 0 for warnings, 1 for errors,
// 2 for information and 4 for timing.
const QD_Notice_Metadata kOwnType = {"Own", QD_NOTICE_INTEGER, 0, "Own"};

// The value is stored in the data pointer itself and is never dereferenced here. The caller must
// not delete the notice, whose memory belongs to the blackboard, even when posting it is refused.
QD_Notice* NewIntNotice(QD_Blackboard& b, unsigned type, uintptr_t value) {
  return new (&b) QD_Notice(type, &kOwnType, reinterpret_cast<void*>(value), 0, 0);
}

// The first part samples single entries; the second counts the known types below 1100, so an entry
// added or lost shows even if it is not in the sample.
TEST(NoticeMetadata, StandardTypesAndGaps) {
  const struct {
    unsigned type;
    const char* name;
    uint64_t storage, element;
    const char* tag;
  } cases[] = {
      {0, "Tokens", 6, 4, "Tokens"},
      {4, "Language", 1, 0, "DetectedLanguage"},
      {10, "Compound Components", 7, 0, "Compound"},
      {13, "Language Regions", 6, 7, "LanguageRegion"},
      {24, "Raw Data", 5, 0, "RawData"},
      {37, "AltPos", 8, 0, "AlternativePartsOfSpeech"},
      {40, "NE Token Confidence", 6, 8, "NamedEntityTokenConfidence"},
      {47, "Alternative Compound Components", 7, 0, "AlternativeCompound"},
      {998, "Token Prefix/Stem Lengths", 6, 3, "TokenPrefixStemLength"},
      {999, "Morphological Tags", 6, 5, "MorphoTags"},
  };
  for (const auto& c : cases) {
    const QD_Notice_Metadata* m = QD_VXP_GetStandardNoticeMetadata(c.type);
    ASSERT_NE(m, nullptr) << c.type;
    EXPECT_STREQ(m->name, c.name);
    EXPECT_EQ(m->storage_kind, c.storage) << c.type;
    EXPECT_EQ(m->element_kind, c.element) << c.type;
    EXPECT_STREQ(m->tag, c.tag);
  }
  int known = 0;
  for (unsigned t = 0; t < 1100; ++t) {
    // A new capture for each type makes the counts below belong to that type alone: no message for
    // a known one, exactly one error for a gap.
    LogCapture log;
    if (QD_VXP_GetStandardNoticeMetadata(t) != nullptr) {
      ++known;
      EXPECT_TRUE(log.Messages().empty());
    } else {
      ASSERT_EQ(log.On(1).size(), 1u) << t;
      EXPECT_EQ(log.On(1)[0], "System error: unsupported notice type " + std::to_string(t) + ".\n");
    }
  }
  EXPECT_EQ(known, 51);
}

// The limit is on different types, not on posts. Posting a type again replaces its notice and uses
// no new entry, which must still work when the table is full.
TEST(Blackboard, ReplacesPerTypeAndRefusesThe1025thType) {
  QD_Blackboard b;
  ASSERT_EQ(b.PostNotice(NewIntNotice(b, 7, 1)), 1);
  QD_Notice* second = NewIntNotice(b, 7, 2);
  ASSERT_EQ(b.PostNotice(second), 1);
  EXPECT_EQ(b.FindNotice(7), second);
  EXPECT_EQ(b.Notices().UsedCount(), 1u);

  // Type 7 holds one entry, so types 1000 to 2022 fill the other 1023.
  for (unsigned t = 1000; b.Notices().UsedCount() < 1024; ++t)
    ASSERT_EQ(b.PostNotice(NewIntNotice(b, t, t)), 1);
  QD_Notice* refused = NewIntNotice(b, 5000, 1);
  EXPECT_EQ(b.PostNotice(refused), 0);
  EXPECT_EQ(b.FindNotice(5000), nullptr);
  // 1500 is among the types already posted, so this succeeds where 5000 was refused.
  QD_Notice* repost = NewIntNotice(b, 1500, 9);
  EXPECT_EQ(b.PostNotice(repost), 1);
  EXPECT_EQ(b.FindNotice(1500), repost);
  EXPECT_EQ(b.Notices().UsedCount(), 1024u);
  // Entries keep the order of first posting: type 7 is first, the table
  // holds a copy of its metadata.
  EXPECT_EQ(b.FindNotice(7), second);
}

// A null notice and one without metadata are both refused with 0, and the second leaves no entry
// behind.
TEST(Blackboard, PostingLogsAndRefusesNoticesWithoutMetadata) {
  QD_Blackboard b;
  LogCapture log;
  QD_Notice* n = NewIntNotice(b, 3, 0x1234);
  ASSERT_EQ(b.PostNotice(n), 1);
  ASSERT_EQ(log.On(2).size(), 1u);
  // rfind with position 0 tests for a prefix; the pointer value that follows is not compared.
  EXPECT_EQ(log.On(2)[0].rfind("Adding Notice, type 3 data ", 0), 0u);
  EXPECT_EQ(b.PostNotice(nullptr), 0);
  QD_Notice* bare = new (&b) QD_Notice(4, nullptr, nullptr, 0, 0);
  EXPECT_EQ(b.PostNotice(bare), 0);
  EXPECT_EQ(b.FindNotice(4), nullptr);
}

// Each turn takes two blocks, one for the notice and one from AllocateNotice, so 50 turns give
// 100. The request for 0 bytes in the first turn counts as a block too.
TEST(Blackboard, EraseForgetsEveryNoticeAndReleasesEveryBlock) {
  QD_Blackboard b;
  for (unsigned t = 0; t < 50; ++t) {
    b.PostNotice(NewIntNotice(b, t, t));
    b.AllocateNotice(100 * t);
  }
  // The cast succeeds only because UseFixedMemory was not called; without it the blackboard uses
  // this allocator.
  auto* allocator = dynamic_cast<QD_OpnewNoticeAllocator*>(b.GetAllocator());
  ASSERT_NE(allocator, nullptr);
  EXPECT_EQ(allocator->BlockCount(), 100u);
  b.Erase();
  EXPECT_EQ(allocator->BlockCount(), 0u);
  for (unsigned t = 0; t < 50; ++t) EXPECT_EQ(b.FindNotice(t), nullptr);
  EXPECT_EQ(b.Notices().UsedCount(), 0u);
}

// The header takes 128 bytes and memory is handed out in granules of 64, so 1024 bytes hold (1024
// - 128) / 64 = 14 one-byte blocks and the next request throws.
TEST(Blackboard, FixedMemoryGranules) {
  QD_Blackboard b;
  ASSERT_EQ(b.UseFixedMemory(1024), 1);
  auto* segment = dynamic_cast<QD_SegmentNoticeAllocator*>(b.GetAllocator());
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(segment->Offset(), 128u);
  std::vector<unsigned char*> blocks;
  for (int i = 0; i < 14; ++i) blocks.push_back(static_cast<unsigned char*>(b.AllocateNotice(1)));
  EXPECT_THROW(b.AllocateNotice(1), QD_bad_alloc);
  for (size_t i = 1; i < blocks.size(); ++i) EXPECT_EQ(blocks[i] - blocks[i - 1], 64);
  // The header is in the block: capacity, offset, granule, start.
  uint64_t header[4];
  // The header lies directly ahead of the first block. Its offset field equals the capacity
  // because the segment is full at this point.
  std::memcpy(header, blocks[0] - 128, sizeof header);
  EXPECT_EQ(header[0], 1024u);
  EXPECT_EQ(header[1], 1024u);
  EXPECT_EQ(header[2], 64u);
  EXPECT_EQ(header[3], 128u);
  b.Erase();
  EXPECT_EQ(segment->Offset(), 128u);
  // After Erase the same addresses are given out again. 64 bytes fill granule 0, 65 are rounded up
  // to 128 and take granules 1 and 2, so the next address is that of granule 3.
  EXPECT_EQ(b.AllocateNotice(64), blocks[0]);
  EXPECT_EQ(b.AllocateNotice(65), blocks[1]);
  EXPECT_EQ(b.AllocateNotice(0), blocks[3]);
}

// The smallest usable size is 192, the header and one granule; 191 leaves only 63 bytes. A refused
// size leaves the blackboard with its former allocator.
TEST(Blackboard, FixedMemoryRefusesBlocksWithoutRoomAndHugeRequests) {
  for (uint64_t size : {0ull, 1ull, 127ull, 128ull, 191ull}) {
    QD_Blackboard b;
    EXPECT_EQ(b.UseFixedMemory(size), -51) << size;
    EXPECT_FALSE(b.UsesFixedMemory());
  }
  QD_Blackboard b;
  ASSERT_EQ(b.UseFixedMemory(192), 1);
  EXPECT_EQ(b.UseFixedMemory(4096), -51); // once only
  // Sizes near the top of the range must not wrap. Rounding -1 up to a multiple of 64 would give
  // 0, and -64 added to the offset 128 would give 64; both would seem to fit. The single granule
  // must still be free afterwards.
  EXPECT_THROW(b.AllocateNotice(static_cast<size_t>(-1)), QD_bad_alloc);
  EXPECT_THROW(b.AllocateNotice(static_cast<size_t>(-64)), QD_bad_alloc);
  EXPECT_NE(b.AllocateNotice(64), nullptr);
  EXPECT_THROW(b.AllocateNotice(1), QD_bad_alloc);
}

// Members are destroyed in reverse order, so the blackboard goes first, then the processors, then
// the factories. Keep the declarations in this order.
struct RunFixture : ::testing::Test {
  TestFactory first_factory{"First"}, second_factory{"Second"};
  TestProcessor first{&first_factory}, second{&second_factory};
  QD_Blackboard b;
  void SetUp() override {
    b.AddEngine(&first);
    b.AddEngine(&second);
  }
};

// A result other than 1 ends the run only if the processor also set the fatal flag, and Run then
// returns that result, even 0. With ignore_errors at "true" or "yes" the run goes on and returns
// 1. "Yes" is not recognised, so -7 comes back. The flag alone, with result 1, stops nothing.
TEST_F(RunFixture, NonOkResultsAndTheFatalFlag) {
  const struct {
    int result;
    bool fatal;
    const char* ignore_errors; // null: property not set
    int expected;
    // 0 shows that the run ended before the second processor.
    int second_runs;
  } cases[] = {
      {0, false, nullptr, 1, 1}, {0, true, nullptr, 0, 0}, {-7, true, "no", -7, 0},
      {-7, true, "true", 1, 1},  {-7, true, "yes", 1, 1},  {1, true, nullptr, 1, 1},
      {-7, true, "Yes", -7, 0},
  };
  for (const auto& c : cases) {
    TestProcessor p1(&first_factory), p2(&second_factory); // outlive the blackboard
    QD_Blackboard bb;
    bb.AddEngine(&p1);
    bb.AddEngine(&p2);
    if (c.ignore_errors)
      bb.SetContextProperty("com.quendalsoft.vxp.ignore_errors", c.ignore_errors);
    p1.result = c.result;
    p1.set_fatal = c.fatal;
    LogCapture log;
    EXPECT_EQ(bb.Run(), c.expected) << c.result << c.fatal;
    EXPECT_EQ(p2.runs, c.second_runs) << c.result << c.fatal;
    // The message appears whether or not the run goes on. The unrecognised value "Yes" also logs a
    // warning, so only the first message is compared.
    if (c.result != 1) {
      ASSERT_FALSE(log.On(0).empty());
      EXPECT_EQ(log.On(0).front(),
                "Language Processor 'First' returned non-OK, " + std::to_string(c.result) + "\n");
    }
  }
}

// The flag can still be read after a run. The second run returns 0 without setting it; had the old
// flag survived, that result would count as fatal and Run would return 0 instead of 1.
TEST_F(RunFixture, FatalFlagIsClearedAtEveryRun) {
  first.set_fatal = true;
  EXPECT_TRUE((b.Run(), b.GetFatal()));
  first.set_fatal = false;
  first.result = 0;
  EXPECT_EQ(b.Run(), 1);
  EXPECT_FALSE(b.GetFatal());
}

// Run turns standard exceptions into codes, -101 for std::bad_alloc and -1 for the runtime error,
// logs the text and does not call the second processor.
TEST_F(RunFixture, StandardExceptionsStopTheRun) {
  const struct {
    TestProcessor::Throw what;
    int expected;
    const char* text;
  } cases[] = {
      {TestProcessor::Throw::kBadAlloc, -101,
       "Language Processor 'First' Caught exception: std::bad_alloc\n"},
      {TestProcessor::Throw::kRuntimeError, -1,
       "Language Processor 'First' Caught exception: processor trouble\n"},
  };
  for (const auto& c : cases) {
    first.to_throw = c.what;
    // The processors are shared by the cases, so the counter is reset to show this run alone.
    second.runs = 0;
    LogCapture log;
    EXPECT_EQ(b.Run(), c.expected);
    EXPECT_EQ(second.runs, 0);
    ASSERT_EQ(log.On(1).size(), 1u);
    EXPECT_EQ(log.On(1)[0], c.text);
  }
}

// Unlike std::bad_alloc, QD_bad_alloc is not turned into a code: it passes through Run, and
// callers that use fixed memory must catch it.
TEST_F(RunFixture, ExhaustedFixedMemoryReachesTheCaller) {
  TestProcessor p(&first_factory);
  QD_Blackboard fixed;
  ASSERT_EQ(fixed.UseFixedMemory(4096), 1);
  p.to_throw = TestProcessor::Throw::kFixedMemory;
  fixed.AddEngine(&p);
  EXPECT_THROW(fixed.Run(), QD_bad_alloc);
}

// A run without processors succeeds. With timing on, each of the two processors logs one line.
TEST_F(RunFixture, EmptyRunListAndTimingLog) {
  QD_Blackboard empty;
  EXPECT_EQ(empty.Run(), 1);
  b.SetLogTimes(true);
  LogCapture log;
  EXPECT_EQ(b.Run(), 1);
  const auto lines = log.On(4);
  ASSERT_EQ(lines.size(), 2u);
  // The name is aligned right in 30 columns, 25 spaces and the 5 letters of "First"; the colon and
  // a space make 32.
  EXPECT_EQ(lines[0].substr(0, 32), std::string(25, ' ') + "First: ");
  EXPECT_EQ(lines[0].size(), 32u + 6 * 12 + 5 + 1);
}

// Starts and ends behave like a depth count. Only the outermost start reaches the processors, and
// an end reaches them when it brings the depth to 0 or finds it there already. So "SSE" gives no
// end, "SSEE" gives one, and the surplus end in "SEE" gives a second.
TEST_F(RunFixture, DocumentProtocol) {
  const struct {
    const char* calls; // S start, E end
    int starts, ends;
  } cases[] = {
      {"SSEE", 1, 1}, {"E", 0, 1}, {"SE", 1, 1}, {"SSE", 1, 0}, {"SEE", 1, 2}, {"SESE", 2, 2},
  };
  for (const auto& c : cases) {
    TestProcessor p1(&first_factory), p2(&second_factory); // outlive the blackboard
    QD_Blackboard bb;
    bb.AddEngine(&p1);
    bb.AddEngine(&p2);
    for (const char* k = c.calls; *k; ++k) *k == 'S' ? bb.StartDocument() : bb.EndDocument();
    for (TestProcessor* p : {&p1, &p2}) {
      EXPECT_EQ(p->starts, c.starts) << c.calls;
      EXPECT_EQ(p->ends, c.ends) << c.calls;
    }
  }
}

// The second constructor argument marks a processor as shared. The inner scope destroys the
// blackboard while both processors still exist, so their counters can be read.
TEST(Blackboard, DestructionReleasesOnlyProcessorsThatAreNotShared) {
  TestFactory f("F");
  TestProcessor shared(&f, true), owned(&f, false);
  {
    QD_Blackboard b;
    b.AddEngine(&shared);
    b.AddEngine(&owned);
  }
  EXPECT_EQ(shared.releases, 0);
  EXPECT_EQ(owned.releases, 1);
}

// Setting a name again replaces the value in its old place, so five calls leave four entries with
// "a" first. Names respect case.
TEST(Blackboard, Properties) {
  QD_Blackboard b;
  b.SetContextProperty("a", "yes");
  b.SetContextProperty("b", "false");
  b.SetContextProperty("a", "true");
  b.SetContextProperty("c", "Yes");
  b.SetContextProperty("d", "");
  auto all = b.GetContextProperties();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], std::make_pair(std::string("a"), std::string("true")));
  EXPECT_EQ(all[3].first, "d");

  const struct {
    const char* name;
    // found says that the property exists, not that its value was understood: "Yes" and the empty
    // text are found, read as false and log a warning.
    bool value, found, warns;
  } cases[] = {
      {"a", true, true, false}, {"b", false, true, false},  {"c", false, true, true},
      {"d", false, true, true}, {"A", false, false, false}, {"zz", false, false, false},
  };
  for (const auto& c : cases) {
    LogCapture log;
    // Starting from the opposite value shows that the call writes found in every case.
    bool found = !c.found;
    EXPECT_EQ(b.GetBoolContextProperty(c.name, found), c.value) << c.name;
    EXPECT_EQ(found, c.found) << c.name;
    EXPECT_EQ(log.On(0).size(), c.warns ? 1u : 0u) << c.name;
  }
  LogCapture log;
  bool found;
  b.GetBoolContextProperty("c", found);
  EXPECT_EQ(log.On(0).at(0), "Boolean property 'c', value 'Yes' not recognized.\n");
  EXPECT_EQ(b.GetContextProperty("zz", found), "");
  EXPECT_FALSE(found);
}

// Only an unset genre falls back to "news" and logs it; an empty one is returned as it is.
TEST(Blackboard, EffectiveGenre) {
  const struct {
    const char* genre; // null: not set
    const char* expected;
    bool logs;
  } cases[] = {{nullptr, "news", true}, {"", "", false}, {"sports", "sports", false}};
  for (const auto& c : cases) {
    QD_Blackboard b;
    if (c.genre) b.SetContextProperty("com.quendalsoft.vxp.genre", c.genre);
    LogCapture log;
    EXPECT_EQ(QD_Effective_Genre(&b, "Tagger"), c.expected);
    if (c.logs) {
      ASSERT_EQ(log.On(2).size(), 1u);
      EXPECT_EQ(log.On(2)[0], "Tagger: No genre specified.  Assuming news.\n");
    } else {
      EXPECT_TRUE(log.Messages().empty());
    }
  }
}

TEST(Blackboard, OptimisedEntityPathLanguages) {
  const std::vector<int> supported = {2,  10, 11, 14, 15, 18, 23, 24, 26, 36,
                                      37, 39, 41, 43, 47, 53, 56, 59, 60, 61};
  // Checks every identifier up to the maximum, so a language wrongly added to the supported ones
  // fails as well as a missing one.
  for (int l = 0; l <= QD_LANGUAGE_MAX_ID; ++l) {
    const bool expected = std::find(supported.begin(), supported.end(), l) != supported.end();
    EXPECT_EQ(QD_Blackboard::IsZUB_LanguageSupported(static_cast<QD_LanguageID_enum>(l)), expected)
        << l;
  }
  QD_Blackboard b;
  // Skipping needs both the property set to true and a supported language. Russian, 41, is skipped
  // only while the property is "true"; 33 is not supported and is never skipped.
  EXPECT_FALSE(b.SkipFor_ZUB("NER", QD_LANGUAGE_RUSSIAN));
  b.SetContextProperty("com.quendalsoft.oqa.optimize", "true");
  {
    LogCapture log;
    EXPECT_TRUE(b.SkipFor_ZUB("NER", QD_LANGUAGE_RUSSIAN));
    ASSERT_EQ(log.On(2).size(), 1u);
    EXPECT_EQ(log.On(2)[0], std::string("NER: Context specifies com.quendalsoft.oqa.optimize, "
                                        "skipping for '") +
                                QD_LanguageNameFromLanguageID(41) + "'.\n");
  }
  EXPECT_FALSE(b.SkipFor_ZUB("NER", static_cast<QD_LanguageID_enum>(33)));
  b.SetContextProperty("com.quendalsoft.oqa.optimize", "no");
  EXPECT_FALSE(b.SkipFor_ZUB("NER", QD_LANGUAGE_RUSSIAN));
  EXPECT_TRUE(QD_Notice_Exists(&b, 4) == false);
}

// A vector starts with room for 128 items and doubles when full. The payload it hands over can be
// taken up by a second vector that goes on adding.
TEST(PayloadVectors, GrowResumeAndHandOver) {
  QD_Blackboard b;
  QD_IntegerVector v(b, 1);
  // 128 integers of 4 bytes make 512, and the payload's header adds 16.
  EXPECT_EQ(v.BlockLength(), 512u + 16u);
  for (uint32_t i = 0; i < 200; ++i) ASSERT_EQ(v.Add(i * 3), 1);
  // The vector was made for one value per item, so an item of two is refused and the count stays
  // at 200.
  EXPECT_EQ(v.Add(1, 2), -51);
  EXPECT_EQ(v.Capacity(), 256u);
  EXPECT_EQ(v.BlockLength(), 256u * 4 + 16);
  const uint64_t size = v.GetBufferSize();
  // The payload holds the count, the element size and at offset 8 a pointer to the elements. That
  // pointer leads into the same block, so bytes copied elsewhere would still refer to the old
  // place.
  auto* payload = static_cast<unsigned char*>(v.GetBuffer());
  uint32_t count, element_size;
  unsigned char* elements;
  std::memcpy(&count, payload, 4);
  std::memcpy(&element_size, payload + 4, 4);
  std::memcpy(&elements, payload + 8, 8);
  EXPECT_EQ(count, 200u);
  EXPECT_EQ(element_size, 4u);
  EXPECT_EQ(elements, payload + 16);

  QD_IntegerVector resumed(b, payload, size);
  EXPECT_EQ(resumed.Count(), 200u);
  EXPECT_EQ(resumed.Capacity(), 256u);
  // Items 200 to 255 fit the existing room; item 256 forces the growth to 512, and the earlier
  // items must survive the move.
  for (uint32_t i = 200; i < 300; ++i) ASSERT_EQ(resumed.Add(i * 3), 1);
  EXPECT_EQ(resumed.Capacity(), 512u);
  for (uint32_t i = 0; i < 300; ++i) ASSERT_EQ(*resumed.GetItemPtr(i), i * 3) << i;

  // A payload smaller than its capacity's room is copied, never overrun.
  unsigned char small[16 + 8];
  // Two elements of 4 bytes fill the 24-byte block completely, so adding a third must not write
  // behind them.
  const uint32_t h[2] = {2, 4};
  std::memcpy(small, h, 8);
  unsigned char* e = small + 16;
  std::memcpy(small + 8, &e, 8);
  std::memcpy(small + 16, "\1\0\0\0\2\0\0\0", 8);
  QD_IntegerVector copied(small, sizeof small);
  EXPECT_EQ(copied.Add(3), 1);
  EXPECT_EQ(*copied.GetItemPtr(0), 1u);
  EXPECT_EQ(*copied.GetItemPtr(2), 3u);

  QD_DoubleVector d(2);
  // 128 items of two 8-byte values make 2048 bytes; the header of this vector takes 64.
  EXPECT_EQ(d.BlockLength(), 2u * 1024 + 64);
  EXPECT_EQ(d.Add(1.5), -51);
  QD_DoubleVector one(1);
  // 129 items are one more than the initial room, which is just enough to double it to 256.
  for (int i = 0; i < 129; ++i) one.Add(i);
  EXPECT_EQ(one.Capacity(), 256u);
  EXPECT_EQ(one.BlockLength(), 256u * 8 + 64);
}

} // namespace
