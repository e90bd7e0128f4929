// Single-byte encodings in automatic detection: the detector's score and
// tie-break, a choice between single-byte candidates through an
// auto-detecting encoding of the tests' own, and the encoding of the
// character whose byte a full code page had to use as "no mapping".
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "detection/detection_fixtures.h"
#include "encoding_not_loaded.h"
#include "sbcs_encoding.h"
#include "unicode_lib_behavior.h"

using namespace detection_test;
using F = pipeline::EncodingFactories;

namespace {

// Tables of a single-byte code page: ASCII below 0x80, the given
// characters above (0xFFFD: undefined), and the plane table built from them
// with `none` as "no mapping".
struct ByteTables {
  unsigned short toUnicode[256];
  unsigned char pages[256][256];
  const unsigned char* rows[256];
  PlaneTable<unsigned short, unsigned char> fromUnicode;

  ByteTables(const std::vector<unsigned short>& high, unsigned char none) {
    for (int b = 0; b < 256; ++b) toUnicode[b] = static_cast<unsigned short>(b < 0x80 ? b : 0xFFFD);
    for (std::size_t i = 0; i < high.size() && i < 128; ++i) toUnicode[0x80 + i] = high[i];
    for (int r = 0; r < 256; ++r) {
      for (int i = 0; i < 256; ++i) pages[r][i] = none;
      rows[r] = pages[r];
    }
    for (int b = 0; b < 256; ++b)
      if (toUnicode[b] != 0xFFFD)
        pages[toUnicode[b] >> 8][toUnicode[b] & 0xFF] = static_cast<unsigned char>(b);
    fromUnicode = {none, rows};
  }
};

const char* kEuroNames[] = {"test-euro", nullptr};
const char* kFullNames[] = {"test-full", nullptr};
const char* kPuaNames[] = {"test-pua", nullptr};

// A single-byte encoding of the tests' own, not registered, with its tables
// installed (or not).
struct TestSBCS : SBCSEncoding {
  TestSBCS(const char** names, const ByteTables* tables)
      : SBCSEncoding(TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("\x1A"),
                     names, nullptr, 0, true, nullptr, nullptr) {
    if (tables != nullptr) InstallTables(tables->toUnicode, &tables->fromUnicode);
  }
  using SBCSEncoding::CreateConverterFromUTF32;
  using SBCSEncoding::CreateConverterToUTF32;
  using SBCSEncoding::CreateEncodingDetector;
};

// Every high byte but 0x80 (the euro sign) undefined.
std::vector<unsigned short> euro_high() {
  std::vector<unsigned short> high(128, 0xFFFD);
  high[0] = 0x20AC;
  return high;
}

// Every byte defined: 0x80 to 0xFF are U+0400 to U+047F.
std::vector<unsigned short> cyrillic_high() {
  std::vector<unsigned short> high;
  for (unsigned short c = 0x0400; c < 0x0480; ++c) high.push_back(c);
  return high;
}

// Records what it is asked to weigh.
class RecordingLanguage : public LanguageDetector {
 public:
  int TieBreak(int& score, const unsigned int* chars, unsigned long count,
               unsigned char level) override {
    ++calls;
    seen.assign(chars, chars + count);
    this->count = count;
    this->level = level;
    score += 100;
    return score;
  }
  int calls = 0;
  std::vector<unsigned int> seen;
  unsigned long count = 0;
  unsigned char level = 0;
};

} // namespace

TEST(SBCSDetector, EachUndefinedByteCostsOne) {
  ByteTables tables(euro_high(), 0x81);
  TestSBCS euro(kEuroNames, &tables);
  CountingAllocator allocator;
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t alreadyScanned;
    int score;
  } cases[] = {
      {"ASCII", "abc", 0, 0},
      {"two undefined bytes", "a\x81\x82", 0, -2},
      {"a high byte scored by its own entry", "\x80", 0, 0},
      {"the last byte", "\xFF", 0, -1},
      {"only the new bytes count", "\x81\x82\x83z", 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CharEncodingDetector> d(euro.CreateEncodingDetector(allocator));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetScore(), 0);
    const char* b = c.bytes.data();
    d->Scan(b, b + c.alreadyScanned, b + c.bytes.size());
    d->Finish(b, b + c.bytes.size());
    EXPECT_EQ(d->GetScore(), c.score);
    EXPECT_EQ(d->GetTieBreakScore(), 0);
  }
  EXPECT_EQ(allocator.Outstanding(), 0u);
}

TEST(SBCSDetector, TieBreakWeighsTheDefinedCharacters) {
  // 0x90 and 0x91 are private-use characters, 0x92 is not; 0x81 undefined.
  std::vector<unsigned short> high(128, 0xFFFD);
  high[0x10] = 0xE000;
  high[0x11] = 0xF8FF;
  high[0x12] = 0xF900;
  ByteTables tables(high, 0x81);
  TestSBCS pua(kPuaNames, &tables);
  const std::string bytes = "a\x81\x90\x91\x92";
  struct Case {
    const char* what;
    unsigned char level;
    bool withLanguage;
    int tieBreakScore;
    int calls;
  } cases[] = {
      {"with a language detector", 100, true, -2 + 100, 1},
      {"at level 0 the language detector is not asked", 0, true, -2, 0},
      {"without a language detector", 100, false, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountingAllocator allocator;
    RecordingLanguage language;
    std::unique_ptr<CharEncodingDetector> d(pua.CreateEncodingDetector(allocator));
    const char* b = bytes.data();
    d->TieBreak(b, b, b + bytes.size(), c.level, c.withLanguage ? &language : nullptr);
    EXPECT_EQ(d->GetTieBreakScore(), c.tieBreakScore);
    EXPECT_EQ(language.calls, c.calls);
    if (c.calls != 0) {
      EXPECT_EQ(language.seen, (std::vector<unsigned int>{'a', 0xE000, 0xF8FF, 0xF900}));
      EXPECT_EQ(language.count, 4u);
      EXPECT_EQ(language.level, c.level);
    }
    d->TieBreak(b, b + 2, b + 2, c.level, &language); // an empty range weighs nothing
    EXPECT_EQ(d->GetTieBreakScore(), c.tieBreakScore);
  }
}

// A byte that one candidate leaves undefined chooses the other at once,
// whichever comes first; without one, the earlier is assumed at the end.
TEST(SBCSDetector, ChoosesBetweenSingleByteCandidates) {
  ByteTables euroTables(euro_high(), 0x81);
  ByteTables fullTables(cyrillic_high(), 0xFF);
  TestSBCS euro(kEuroNames, &euroTables);
  TestSBCS full(kFullNames, &fullTables);
  struct Case {
    const char* what;
    std::vector<const CharEncoding*> candidates;
    std::string input;
    const CharEncoding* chosen;
    int rating;
    std::vector<unsigned int> text;
  } cases[] = {
      {"an undefined byte in the first window",
       {&euro, &full},
       "abc\x81"
       "def",
       &full,
       0,
       {'a', 'b', 'c', 0x0401, 'd', 'e', 'f'}},
      {"the same with the other order",
       {&full, &euro},
       "abc\x81"
       "def",
       &full,
       0,
       {'a', 'b', 'c', 0x0401, 'd', 'e', 'f'}},
      {"plain ASCII ties to the end",
       {&euro, &full},
       "abcdef",
       &euro,
       0,
       {'a', 'b', 'c', 'd', 'e', 'f'}},
      {"a byte both define ties too", {&full, &euro}, "ab\x80", &full, 0, {'a', 'b', 0x0400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestAutoDetect detecting(c.candidates);
    WindowedSource input(c.input, {4});
    CountingAllocator allocator;
    std::unique_ptr<ToUnicodeSource> source(detecting.Source(input, allocator));
    EXPECT_EQ(source->ActualInputEncoding(), c.chosen);
    EXPECT_EQ(source->ActualRating(), c.rating);
    EXPECT_EQ(drain(*source), c.text);
    source.reset();
    EXPECT_EQ(allocator.Outstanding(), 0u);
  }
}

// A candidate without its tables makes the detector factory throw the
// loading error, out of the detecting source's creation.
TEST(SBCSDetector, ACandidateWithoutTablesFailsTheDetectionCleanly) {
  TestSBCS missing(kEuroNames, nullptr);
  ByteTables fullTables(cyrillic_high(), 0xFF);
  TestSBCS full(kFullNames, &fullTables);
  TestAutoDetect detecting({&full, &missing});
  WindowedSource input("abc", {});
  CountingAllocator allocator;
  EXPECT_THROW(detecting.Source(input, allocator), NoEncodingLibraryRegistered);
  EXPECT_EQ(allocator.Outstanding(), 0u);
}

// A code page that defines all 256 bytes has to give its plane table a
// `none` that is also a real byte: that byte's character still encodes.
TEST(SBCSEncoding, EncodesTheCharacterOfTheByteUsedAsNone) {
  ByteTables fullTables(cyrillic_high(), 0xFF); // 0xFF is U+047F
  ByteTables euroTables(euro_high(), 0x81);     // 0x81 is undefined
  TestSBCS full(kFullNames, &fullTables);
  TestSBCS euro(kEuroNames, &euroTables);
  // 0x80 is U+F600, whose page a code point beyond the plane would also hit
  // if it were looked up.
  ByteTables privateTables(std::vector<unsigned short>{0xF600}, 0x81);
  TestSBCS privateUse(kPuaNames, &privateTables);
  struct Case {
    const char* what;
    const TestSBCS* encoding;
    unsigned int c;
    int code;
    int byte;
  } cases[] = {
      {"the character of the byte `none`", &full, 0x047F, 1, 0xFF},
      {"another character of the page", &full, 0x0401, 1, 0x81},
      {"a character of no byte", &full, 0x0500, 5, -1},
      {"U+FFFD is no character of an undefined `none`", &euro, 0xFFFD, 5, -1},
      {"a character of no byte beside an undefined `none`", &euro, 0x0401, 5, -1},
      {"the euro sign", &euro, 0x20AC, 1, 0x80},
      {"U+F600 has a byte", &privateUse, 0xF600, 1, 0x80},
      {"U+1F600 is not looked up", &privateUse, 0x1F600, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountingAllocator allocator;
    std::unique_ptr<Transcoder<unsigned int, char>> encoder(
        c.encoding->CreateConverterFromUTF32(allocator));
    const unsigned int* in = &c.c;
    char out[4];
    char* o = out;
    EXPECT_EQ(encoder->Convert(in, in + 1, o, out + 4, -1), c.code);
    EXPECT_EQ(in, &c.c + 1);
    if (c.byte >= 0) {
      ASSERT_EQ(o, out + 1);
      EXPECT_EQ(static_cast<unsigned char>(out[0]), c.byte);
    } else {
      EXPECT_EQ(o, out);
    }
  }
}

// The plane table of all code points: the layout a table library delivers
// and the four-level lookup.
TEST(PlaneTable, AllCodePointsThroughFourLevels) {
  using Wide = PlaneTable<unsigned int, unsigned short>;
  using Narrow = PlaneTable<unsigned short, unsigned char>;
  static_assert(offsetof(Wide, planes) == 8, "layout");
  static_assert(offsetof(Narrow, rows) == 8, "layout");
  unsigned short page[256];
  unsigned short other[256];
  for (int i = 0; i < 256; ++i) page[i] = other[i] = 0xFFFF;
  page[0x00] = 0x8140;
  other[0x4E] = 0xB0A1;
  const unsigned short* level3[256];
  const unsigned short* level3Low[256];
  for (int i = 0; i < 256; ++i) level3[i] = level3Low[i] = other;
  level3[0xF6] = page;
  const unsigned short* const* level2[256];
  const unsigned short* const* level2Low[256];
  for (int i = 0; i < 256; ++i) level2[i] = level2Low[i] = level3Low;
  level2[0x01] = level3;
  const unsigned short* const* const* level1[256];
  for (int i = 0; i < 256; ++i) level1[i] = level2Low;
  level1[0x00] = level2;
  PlaneTable<unsigned int, unsigned short> table = {0xFFFF, level1};
  EXPECT_EQ(table.Lookup(0x1F600), 0x8140);
  EXPECT_EQ(table.Lookup(0x4E4E), 0xB0A1);
  EXPECT_EQ(table.Lookup(0x1F601), 0xFFFF);
  EXPECT_EQ(table.Lookup(0x7F000000), 0xFFFF);
}

// The table decoder converts in blocks; against a byte-at-a-time model it
// must stop at the same places with the same codes, whatever the input and
// the room for output.
TEST(SBCSEncoding, BlockDecodingStopsWhereAByteAtATimeWould) {
  ByteTables tables(euro_high(), 0x81);
  TestSBCS euro(kEuroNames, &tables);
  std::mt19937 rng(29);
  CountingAllocator allocator;
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    for (int n = static_cast<int>(rng() % 300); n > 0; --n)
      bytes.push_back(static_cast<char>(rng() % 8 == 0 ? 0x80 + rng() % 128 : 'a' + rng() % 26));
    std::size_t room = 1 + rng() % 200;
    std::unique_ptr<Transcoder<char, unsigned int>> decoder(euro.CreateConverterToUTF32(allocator));
    const char* in = bytes.data();
    const char* end = bytes.data() + bytes.size();
    std::vector<unsigned int> out(room);
    std::size_t model = 0;
    while (true) {
      unsigned int* o = out.data();
      const char* before = in;
      int code = decoder->Convert(in, end, o, out.data() + room, -1);
      // The model: one byte at a time from `before`.
      int expected = 1;
      std::size_t m = static_cast<std::size_t>(before - bytes.data()), w = 0;
      while (m < bytes.size()) {
        if (w == room) {
          expected = 2;
          break;
        }
        unsigned short c = tables.toUnicode[static_cast<unsigned char>(bytes[m++])];
        if (c == 0xFFFD) {
          expected = 4;
          break;
        }
        ASSERT_EQ(out[w], c) << "round " << round;
        ++w;
      }
      ASSERT_EQ(code, expected) << "round " << round;
      ASSERT_EQ(static_cast<std::size_t>(in - bytes.data()), m) << "round " << round;
      ASSERT_EQ(static_cast<std::size_t>(o - out.data()), w) << "round " << round;
      model = m;
      if (code == 1) break;
    }
    EXPECT_EQ(model, bytes.size());
  }
}

// A factory whose second placement fails hands the first back: the
// converter of a source that cannot be placed, a detector whose tables
// cannot be loaded takes nothing.
TEST(SBCSEncoding, FailingFactoriesReturnWhatTheyTook) {
  class FailingAllocator : public CountingAllocator {
   public:
    explicit FailingAllocator(std::size_t failAt) : failAt_(failAt) {}
    void* Allocate(unsigned long size) override {
      if (blocks.size() + 1 == failAt_) throw std::bad_alloc();
      return CountingAllocator::Allocate(size);
    }

   private:
    std::size_t failAt_;
  };
  ByteTables tables(euro_high(), 0x81);
  TestSBCS euro(kEuroNames, &tables);
  WindowedSource bytes("abc", {});
  StringChar32Source codePoints(nullptr, nullptr);
  {
    FailingAllocator allocator(2);
    EXPECT_THROW(F::SourceToUnicode(euro, bytes, allocator), std::bad_alloc);
    EXPECT_EQ(allocator.blocks.size(), 1u);
    EXPECT_EQ(allocator.Outstanding(), 0u);
  }
  {
    FailingAllocator allocator(2);
    EXPECT_THROW(F::SourceFromUnicode(euro, codePoints, allocator), std::bad_alloc);
    EXPECT_EQ(allocator.Outstanding(), 0u);
  }
  {
    TestSBCS missing(kEuroNames, nullptr);
    CountingAllocator allocator;
    EXPECT_THROW(F::Detector(missing, allocator), NoEncodingLibraryRegistered);
    EXPECT_THROW(F::ToUTF32(missing, allocator), NoEncodingLibraryRegistered);
    EXPECT_EQ(allocator.blocks.size(), 0u);
  }
}
