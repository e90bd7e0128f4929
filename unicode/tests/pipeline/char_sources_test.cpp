// The sources over strings, buffers, files and proxies, read window by
// window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "char_source.h"
#include "converting_stage.h"
#include "temp_dir.h"
#include "unicode_lib_behavior.h"
#include "utf_encodings.h"

namespace {

// Every window a reader sees, as (offset from the data start, length).
template <class Source, class T>
std::vector<std::pair<long, long>> windows(Source& source, const T* origin) {
  std::vector<std::pair<long, long>> seen;
  const T* b;
  const T* e;
  while (source.GetBuffer(b, e)) {
    seen.emplace_back(origin != nullptr ? b - origin : 0, e - b);
    source.DoneWith(e);
  }
  return seen;
}

template <class Source, class T = typename Source::Unit>
std::vector<T> drain(Source& source) {
  std::vector<T> out;
  const T* b;
  const T* e;
  while (source.GetBuffer(b, e)) {
    out.insert(out.end(), b, e);
    source.DoneWith(e);
  }
  return out;
}

// A 16-bit source that offers its text in windows of a fixed size, so that
// window boundaries fall where a test wants them.
class ChunkedChar16Source : public Char16Source {
 public:
  ChunkedChar16Source(std::vector<unsigned short> text, std::size_t chunk)
      : text_(std::move(text)), chunk_(chunk) {}
  bool FillBuffer() override {
    if (next_ >= text_.size()) return false;
    std::size_t n = std::min(chunk_, text_.size() - next_);
    SetWindow(text_.data() + next_, text_.data() + next_ + n);
    next_ += n;
    ++fills;
    return true;
  }
  int fills = 0;

 private:
  std::vector<unsigned short> text_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};

} // namespace

TEST(CharSources, StringSourcesCopyTheirTextAndOfferOneWindow) {
  const unsigned short ab[] = {'a', 'b', 0, 'z'};
  StringChar16Source s16(ab, nullptr);
  EXPECT_EQ(drain(s16), (std::vector<unsigned short>{'a', 'b'}));
  const unsigned short* b;
  const unsigned short* e;
  EXPECT_FALSE(s16.GetBuffer(b, e));

  std::string bytes = "hello";
  StringCharSource s8(bytes.data(), bytes.data() + bytes.size());
  bytes[0] = 'j'; // the source holds its own copy
  EXPECT_EQ(drain(s8), (std::vector<char>{'h', 'e', 'l', 'l', 'o'}));

  const unsigned int cps[] = {0x1F600, 0x41, 0};
  StringChar32Source s32(qd_utf32_string(cps, 2));
  EXPECT_EQ(drain(s32), (std::vector<unsigned int>{0x1F600, 0x41}));

  StringChar32Source empty(static_cast<const unsigned int*>(nullptr), nullptr);
  EXPECT_TRUE(drain(empty).empty());
}

TEST(CharSources, WindowProtocol) {
  const unsigned int text[] = {1, 2, 3, 4, 5};
  BufferChar32Source source(text, text + 5);
  const unsigned int* b;
  const unsigned int* e;
  ASSERT_TRUE(source.GetBuffer(b, e));
  EXPECT_EQ(b, text); // the caller's memory, not a copy
  source.DoneWith(nullptr);
  ASSERT_TRUE(source.GetBuffer(b, e));
  EXPECT_EQ(b, text);
  // One unit per pass: the rest of the same window each time, no fill.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(source.GetBuffer(b, e));
    EXPECT_EQ(b, text + i);
    EXPECT_EQ(e, text + 5);
    source.DoneWith(b + 1);
  }
  EXPECT_FALSE(source.GetBuffer(b, e));

  BufferChar32Source none(nullptr, nullptr);
  EXPECT_FALSE(none.GetBuffer(b, e));

  unsigned int* map = reinterpret_cast<unsigned int*>(&none);
  unsigned int count = 9;
  EXPECT_FALSE(none.GetOffsetMap(map, count));
  EXPECT_EQ(map, nullptr);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(none.GetOffsetAt(7), 7u);
}

TEST(CharSources, CopiesTakeTheUnreadPart) {
  UnicodeLibBehavior own(false);
  const unsigned short five[] = {'a', 'b', 'c', 'd', 'e'};
  StringChar16Source source(five, five + 5);
  source.SetBehavior(&own);
  const unsigned short* b;
  const unsigned short* e;
  ASSERT_TRUE(source.GetBuffer(b, e));
  source.DoneWith(b + 2);

  StringChar16Source copy(source);
  EXPECT_EQ(copy.GetBehavior(), UnicodeLibBehavior::GetDefaultBehavior());
  EXPECT_EQ(drain(copy), (std::vector<unsigned short>{'c', 'd', 'e'}));
  EXPECT_EQ(drain(source), (std::vector<unsigned short>{'c', 'd', 'e'}));

  StringChar16Source assigned(five, five + 1);
  assigned.SetBehavior(&own);
  StringChar16Source other(five + 3, five + 5);
  assigned = other;
  EXPECT_EQ(assigned.GetBehavior(), &own); // the behaviour stays
  EXPECT_EQ(drain(assigned), (std::vector<unsigned short>{'d', 'e'}));

  const char bytes[] = "xyz";
  BufferCharSource buffer(bytes, nullptr);
  const char* cb;
  const char* ce;
  ASSERT_TRUE(buffer.GetBuffer(cb, ce));
  buffer.DoneWith(cb + 1);
  BufferCharSource shared(buffer); // same memory, same position
  ASSERT_TRUE(shared.GetBuffer(cb, ce));
  EXPECT_EQ(cb, bytes + 1);
  EXPECT_EQ(ce, bytes + 3);
}

TEST(CharSources, FileSourceWindows) {
  struct Case {
    std::size_t size;
    std::vector<std::pair<long, long>> windows; // offsets are into the source's own buffer
  };
  const std::vector<Case> cases = {
      {0, {}},
      {1, {{0, 1}}},
      {1023, {{0, 1023}}},
      {1024, {{0, 1024}}},
      {1025, {{0, 1024}, {0, 1}}},
      {2500, {{0, 1024}, {0, 1024}, {0, 452}}},
  };
  qdtest::TempDir dir;
  for (const Case& c : cases) {
    std::string data(c.size, '\0');
    for (std::size_t i = 0; i < c.size; ++i) data[i] = static_cast<char>(i * 7 + 3);
    std::string path = dir.write("f" + std::to_string(c.size), data);
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    FileCharSource source(f);
    std::vector<std::pair<long, long>> seen;
    std::string read;
    const char* b;
    const char* e;
    const char* first = nullptr;
    while (source.GetBuffer(b, e)) {
      if (first == nullptr) first = b;
      seen.emplace_back(b - first, e - b);
      read.append(b, e);
      source.DoneWith(e);
    }
    std::fclose(f);
    EXPECT_EQ(seen, c.windows) << "file of " << c.size << " bytes";
    EXPECT_EQ(read, data);
  }
}

TEST(CharSources, FileSourceReadErrorEndsTheData) {
  FileCharSource source(nullptr,
                        [](void*, std::size_t, std::size_t, FILE*) -> std::size_t { return 0; });
  const char* b;
  const char* e;
  EXPECT_FALSE(source.GetBuffer(b, e));
}

TEST(CharSources, ProxiesForwardWindowsAndRememberTheEnd) {
  ChunkedChar16Source target({'a', 'b', 'c', 'd', 'e'}, 2);
  Char16ProxySource proxy(&target);
  const unsigned short* b;
  const unsigned short* e;
  ASSERT_TRUE(proxy.GetBuffer(b, e));
  EXPECT_EQ(e - b, 2);
  proxy.DoneWith(b + 1); // a partial read of the proxy...
  ASSERT_TRUE(proxy.GetBuffer(b, e));
  EXPECT_EQ(*b, 'b');
  proxy.DoneWith(e);
  ASSERT_TRUE(proxy.GetBuffer(b, e)); // ...is consumed in the target on the next fill
  EXPECT_EQ(*b, 'c');
  EXPECT_EQ(target.fills, 2);
  proxy.DoneWith(e);
  ASSERT_TRUE(proxy.GetBuffer(b, e));
  EXPECT_EQ(*b, 'e');
  proxy.DoneWith(e);
  EXPECT_FALSE(proxy.GetBuffer(b, e));
  EXPECT_FALSE(proxy.GetBuffer(b, e));
  EXPECT_EQ(target.fills, 3); // never asked again after the end

  const char text[] = "pq";
  BufferCharSource bytes(text, nullptr);
  CharProxySource byteProxy(nullptr);
  const char* cb;
  const char* ce;
  EXPECT_FALSE(byteProxy.GetBuffer(cb, ce));
  UnicodeLibBehavior own(false);
  bytes.SetBehavior(&own);
  CharProxySource late(nullptr);
  late.SetProxy(&bytes);
  EXPECT_EQ(late.GetBehavior(), &own);
  ASSERT_TRUE(late.GetBuffer(cb, ce));
  EXPECT_EQ(cb, text);
  late.SetBehavior(nullptr); // reaches the target too
  EXPECT_EQ(bytes.GetBehavior(), UnicodeLibBehavior::GetDefaultBehavior());
}

// The text "a", U+1F600 (a surrogate pair), "bc" offered in windows of
// every size: wherever a boundary falls, even between the two halves of
// the pair, the decoded code points are the same.
TEST(CharSources, SurrogatePairSplitAcrossWindows) {
  const std::vector<unsigned short> text = {'a', 0xD83D, 0xDE00, 'b', 'c'};
  struct Case {
    std::size_t chunk;
    int fills;
  };
  for (Case c : std::vector<Case>{{1, 5}, {2, 3}, {3, 2}, {4, 2}, {5, 1}, {64, 1}}) {
    ChunkedChar16Source source(text, c.chunk);
    Char16ProxySource proxy(&source);
    CharSource_16_to_32 decoder(proxy, Char16Encoding::UTF16(), new UTF16ToUTF32Converter,
                                Char32Encoding::UTF32());
    EXPECT_EQ(drain(decoder), (std::vector<unsigned int>{'a', 0x1F600, 'b', 'c'}))
        << "windows of " << c.chunk;
    EXPECT_EQ(source.fills, c.fills) << "windows of " << c.chunk;
  }
}
