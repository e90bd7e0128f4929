// The sinks into strings, fixed buffers, files and proxies.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "char_sink.h"
#include "char_source.h"
#include "temp_dir.h"
#include "unicode_lib_behavior.h"

namespace {

// Records every PutBuffer call.
class RecordingChar16Sink : public Char16Sink {
 public:
  void Flush() override { ++flushes; }
  void PutBuffer(const unsigned short* b, const unsigned short* e) override {
    // Copies the units, so a record outlives the caller's array. Both pointers must bound a real
    // range, because a null end is not resolved here.
    calls.emplace_back(b, e);
  }
  std::vector<std::vector<unsigned short>> calls;
  int flushes = 0;
};

// A source with no data: FillBuffer counts the request and reports the end, so fills tells how
// often a reader asked.
class CountingChar32Source : public Char32Source {
 public:
  bool FillBuffer() override {
    ++fills;
    return false;
  }
  int fills = 0;
};

} // namespace

// A fixed buffer keeps what fits, says so, and then takes nothing more.
TEST(CharSinks, BufferSinkTruncates) {
  struct Case {
    long capacity;
    std::vector<std::string> puts;
    std::string kept;
    bool truncated;
    // Whether a zero follows the kept text once c_str() has been called.
    bool terminated;
  };
  // In the first case "abc" leaves one place, so "de" gives only its 'd'. Exactly full, as with
  // "abcd" in 4, is not truncated but leaves no room for a zero.
  const std::vector<Case> cases = {
      {4, {"abc", "de"}, "abcd", true, false},
      {4, {"abc", "de", "x"}, "abcd", true, false},
      {4, {"abcd"}, "abcd", false, false},
      {5, {"ab", "cd"}, "abcd", false, true},
      {3, {"abcd", ""}, "abc", true, false},
      {6, {"abcdefg", "x"}, "abcdef", true, false},
      {0, {"a"}, "", true, false},
      {3, {}, "", false, true},
  };
  for (const Case& c : cases) {
    // One byte more than the sink is told about. The '#' at index capacity is a guard that shows
    // any write past the end.
    std::vector<char> memory(static_cast<std::size_t>(c.capacity) + 1, '#');
    BufferCharSink sink(memory.data(), c.capacity);
    for (const std::string& p : c.puts) sink.Put(p.data(), p.data() + p.size());
    std::string label =
        "capacity " + std::to_string(c.capacity) + ", " + std::to_string(c.puts.size()) + " puts";
    EXPECT_EQ(std::string(sink.data(), sink.size()), c.kept) << label;
    EXPECT_EQ(sink.IsTruncated(), c.truncated) << label;
    EXPECT_EQ(sink.RemainingCapacity(), c.capacity - static_cast<long>(c.kept.size())) << label;
    sink.c_str();
    // For a full buffer this index is the guard byte itself. A zero is expected only where kept is
    // shorter than the capacity.
    EXPECT_EQ(memory[c.kept.size()], c.terminated ? '\0' : '#') << label;
    EXPECT_EQ(memory[static_cast<std::size_t>(c.capacity)], '#')
        << label; // never past the capacity
  }

  char bytes[8];
  BufferCharSink marked(bytes, 8);
  // Marked while all 8 places are free, so the empty result below comes from the mark and not from
  // lack of room.
  marked.MarkAsTruncated();
  marked.Put("a", nullptr);
  EXPECT_EQ(marked.size(), 0u);

  unsigned short units[1] = {0x1234};
  BufferChar16Sink none(units, 0);
  EXPECT_EQ(units[0], 0x1234); // capacity 0: nothing is written
  const unsigned short ab[] = {'a', 'b', 0};
  none.Put(ab, nullptr);
  EXPECT_TRUE(none.IsTruncated());
  EXPECT_EQ(units[0], 0x1234);

  // Filled with 7 so that zeros written by the sink can be told from untouched memory.
  unsigned int cps[3] = {7, 7, 7};
  BufferChar32Sink sink32(cps, 3);
  EXPECT_EQ(sink32.c_str()[0], 0u); // empty from the start
  const unsigned int two[] = {0x1F600, 0x41};
  sink32.Put(two, two + 2);
  // c_str() is not called after the Put, so the closing 0 must already be in place.
  EXPECT_EQ(std::vector<unsigned int>(cps, cps + 3), (std::vector<unsigned int>{0x1F600, 0x41, 0}));
  EXPECT_FALSE(sink32.IsTruncated());
}

TEST(CharSinks, StringSinksAndPumping) {
  StringChar16Sink sink;
  const unsigned short a[] = {'a', 'b', 0, 'x'};
  sink.Put(a, nullptr); // up to the zero
  sink.Put(a, a + 1);
  sink.Put(a + 1, a + 1);
  StringChar16Source source(a, a + 2);
  sink.Put(source);
  // Reads one unit past size() to include the terminator. The puts add "ab", "a", nothing and
  // "ab", five units in all.
  EXPECT_EQ(std::vector<unsigned short>(sink.c_str(), sink.c_str() + sink.size() + 1),
            (std::vector<unsigned short>{'a', 'b', 'a', 'a', 'b', 0}));

  RecordingChar16Sink recorder;
  recorder.Put(a, a); // the empty range still reaches PutBuffer
  EXPECT_EQ(recorder.calls.size(), 1u);
  const std::vector<unsigned short> none; // data() may be null
  recorder.Put(none.data(), none.data() + none.size());
  recorder.Put(nullptr, nullptr);
  EXPECT_EQ(recorder.calls.size(), 1u); // a null begin puts nothing
  CountingChar32Source empty;
  recorder.Put(empty);
  EXPECT_EQ(empty.fills, 1);
  EXPECT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.flushes, 0); // pumping never flushes

  // Code points into a 16-bit sink become UTF-16.
  const unsigned int cps[] = {'x', 0x1F600, 0xE9};
  BufferChar32Source points(cps, cps + 3);
  // 0x1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200,
  // give 0xDE00.
  StringChar16Sink utf16;
  utf16.Put(points);
  EXPECT_EQ(std::vector<unsigned short>(utf16.data(), utf16.data() + utf16.size()),
            (std::vector<unsigned short>{'x', 0xD83D, 0xDE00, 0xE9}));
}

TEST(CharSinks, FileSinksWriteUnitsInMachineOrder) {
  qdtest::TempDir dir;
  std::string path = dir.file("out.bin");
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  {
    // The three sinks share one FILE, so their output follows in order. The block ends their lives
    // before fclose.
    FileCharSink bytes(f);
    bytes.Put("hi", nullptr);
    bytes.Flush();
    FileChar16Sink units(f);
    const unsigned short u[] = {0x00E9, 0xD83D};
    units.Put(u, u + 2);
    FileChar32Sink points(f);
    const unsigned int p[] = {0x1F600};
    points.Put(p, p + 1);
    points.Flush();
  }
  std::fclose(f);
  // The length is explicit because the bytes contain zeros: 2 + 2 * 2 + 4 = 10. The expected bytes
  // are in little-endian order.
  EXPECT_EQ(qdtest::read_file(path), std::string("hi\xE9\x00\x3D\xD8\x00\xF6\x01\x00", 10));

  std::string written;
  // Static so that the lambda can use it without a capture; only a captureless lambda converts to
  // a plain function pointer.
  static std::string* target = nullptr;
  target = &written;
  FileCharSink custom(
      stdout,
      [](const void* b, std::size_t size, std::size_t n, FILE*) -> std::size_t {
        target->append(static_cast<const char*>(b), size * n);
        // Returns the count of items, not bytes, as fwrite does.
        return n;
      },
      [](FILE*) { return 0; });
  custom.Put("abc", nullptr);
  custom.Flush();
  EXPECT_EQ(written, "abc");
}

TEST(CharSinks, ProxySinksForward) {
  char memory[3];
  BufferCharSink target(memory, 3);
  CharProxySink proxy(&target);
  EXPECT_EQ(proxy.RemainingCapacity(), 3);
  proxy.Put("ab", nullptr);
  // The two units went into the target, and the proxy's answer follows it: 3 - 2 = 1.
  EXPECT_EQ(proxy.RemainingCapacity(), 1);
  proxy.MarkAsTruncated(); // the byte proxy's own does nothing
  EXPECT_FALSE(target.IsTruncated());

  RecordingChar16Sink recorder;
  Char16ProxySink proxy16(&recorder);
  EXPECT_EQ(proxy16.RemainingCapacity(), -1);
  const unsigned short t[] = {'q', 0};
  proxy16.PutBuffer(t, nullptr); // a null end is resolved before forwarding
  proxy16.Flush();
  // Must stop the test on failure, since the next line indexes calls[0].
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.calls[0], std::vector<unsigned short>{'q'});
  EXPECT_EQ(recorder.flushes, 1);

  UnicodeLibBehavior own(false);
  recorder.SetBehavior(&own);
  Char16ProxySink late(nullptr);
  // The proxy starts without a target and takes on the recorder's behaviour when it is attached.
  late.SetProxy(&recorder);
  EXPECT_EQ(late.GetBehavior(), &own);
}
