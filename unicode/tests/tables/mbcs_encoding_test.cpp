// The multi-byte and look-ahead table converters and the detector, over
// small tables that the tests build themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "buffer_converters.h"
#include "encoding_not_loaded.h"
#include "language_detector.h"
#include "mbcs_encoding.h"
#include "pipeline/encoding_factories.h"
#include "support/table_library_support.h"
#include "tables/ascii_runs.h"
#include "tables/mbcs_compact_rows.h"
#include "tables/mbcs_converters.h"
#include "unicode_lib_behavior.h"

namespace {

using table_test::LibraryAllocator;

using F = pipeline::EncodingFactories;

struct Deleter {
  template <class T>
  void operator()(T* p) const {
    delete p;
  }
};
template <class T>
using Owned = std::unique_ptr<T, Deleter>;

// A state table under construction: every cell starts undefined.
template <class V>
struct StateTable {
  explicit StateTable(unsigned states) : cells(states * 256, MBCSStateEntry<V>()) {
    for (auto& c : cells) {
      c.value = 0xFFFD;
      c.next = 0;
    }
    table.rowWidth = 256;
    table.entries = cells.data();
  }
  void Set(unsigned state, unsigned byte, unsigned value, unsigned next = 0) {
    cells[state * 256 + byte].value = static_cast<V>(value);
    cells[state * 256 + byte].next = static_cast<unsigned short>(next);
  }
  std::vector<MBCSStateEntry<V>> cells;
  MBCStoUnicodeTable<V> table{};
};

// A Basic Multilingual Plane table of 256 pages, all `none` at first.
template <class V>
struct Plane16 {
  explicit Plane16(V none) : pages(256, std::vector<V>(256, none)) {
    table.none = none;
    for (int r = 0; r < 256; ++r) rows[r] = pages[r].data();
    table.rows = rows;
  }
  void Set(unsigned cp, V v) { pages[cp >> 8][cp & 0xFF] = v; }
  std::vector<std::vector<V>> pages;
  const V* rows[256];
  PlaneTable<unsigned short, V> table{};
};

// Four levels; only planes 0 and 2 have pages of their own.
template <class V>
struct Plane32 {
  explicit Plane32(V none) : pages(3 * 256 + 1, std::vector<V>(256, none)) {
    table.none = none;
    for (int p = 0; p < 3; ++p)
      for (int r = 0; r < 256; ++r) rows[p][r] = pages[p * 256 + r].data();
    for (int r = 0; r < 256; ++r) rows[3][r] = pages[3 * 256].data();
    for (int p = 0; p < 256; ++p) level2[p] = rows[p < 3 ? p : 3];
    for (int g = 0; g < 256; ++g) level1[g] = level2;
    table.planes = level1;
  }
  void Set(unsigned cp, V v) { pages[(cp >> 16) * 256 + ((cp >> 8) & 0xFF)][cp & 0xFF] = v; }
  std::vector<std::vector<V>> pages;
  const V* rows[4][256];
  const V* const* level2[256];
  const V* const* const* level1[256];
  PlaneTable<unsigned int, V> table{};
};

// The test set: ASCII in one byte, 82 A0 for U+3042, 82 40 for the private
// U+E000, 84 31 A4 39 for U+20000 (32-bit form only); 0xFF is undefined.
template <class V>
StateTable<V> TestStates() {
  StateTable<V> t(5);
  for (unsigned b = 0; b < 0x80; ++b) t.Set(0, b, b);
  t.Set(0, 0x82, 0xFFFF, 1);
  t.Set(1, 0xA0, 0x3042);
  t.Set(1, 0x40, 0xE000);
  if (sizeof(V) == 4) {
    t.Set(0, 0x84, 0xFFFF, 2);
    t.Set(2, 0x31, 0xFFFF, 3);
    t.Set(3, 0xA4, 0xFFFF, 4);
    t.Set(4, 0x39, 0x20000);
  }
  return t;
}

struct TestTables {
  StateTable<unsigned short> states16 = TestStates<unsigned short>();
  StateTable<unsigned int> states32 = TestStates<unsigned int>();
  Plane16<unsigned short> plane16_16{0xFFFF};
  Plane16<unsigned int> plane16_32{0xFFFFFFFF};
  Plane32<unsigned short> plane32_16{0xFFFF};
  Plane32<unsigned int> plane32_32{0xFFFFFFFF};
  TestTables() {
    for (unsigned c = 0; c < 0x80; ++c) {
      plane16_16.Set(c, static_cast<unsigned short>(c));
      plane16_32.Set(c, c);
      plane32_16.Set(c, static_cast<unsigned short>(c));
      plane32_32.Set(c, c);
    }
    plane16_16.Set(0x3042, 0x82A0);
    plane16_32.Set(0x3042, 0x82A0);
    plane32_16.Set(0x3042, 0x82A0);
    plane32_32.Set(0x3042, 0x82A0);
    plane16_16.Set(0xE000, 0x8240);
    plane32_32.Set(0x20000, 0x8431A439);
  }
};

const char* kNames[] = {"TestMultiByte", nullptr};
const char* kLookAheadNames[] = {"TestLookAhead", nullptr};

class TestMBCS : public MBCSEncoding {
 public:
  explicit TestMBCS(const char** names = kNames)
      : MBCSEncoding(TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("?"), names,
                     nullptr, 0, true, nullptr, nullptr) {}
};

struct Decoded {
  int code;
  std::vector<unsigned int> out;
  long consumed;
};

template <class Out>
Decoded decode(Transcoder<char, Out>& t, const std::string& bytes, bool convertNew,
               std::size_t room = 64) {
  std::vector<Out> out(room);
  const char* in = bytes.data();
  Out* o = out.data();
  int code = convertNew ? t.ConvertNew(in, bytes.data() + bytes.size(), o, out.data() + room, -1)
                        : t.Convert(in, bytes.data() + bytes.size(), o, out.data() + room, -1);
  return {code, std::vector<unsigned int>(out.data(), o), in - bytes.data()};
}

struct Encoded {
  int code;
  std::string out;
  long consumed;
};

template <class In>
Encoded encode(Transcoder<In, char>& t, const std::vector<In>& units, bool convertNew,
               std::size_t room = 64, long limit = -1) {
  std::string out(room, '\0');
  const In* in = units.data();
  char* o = &out[0];
  int code = convertNew ? t.ConvertNew(in, units.data() + units.size(), o, &out[0] + room, limit)
                        : t.Convert(in, units.data() + units.size(), o, &out[0] + room, limit);
  return {code, out.substr(0, static_cast<std::size_t>(o - out.data())), in - units.data()};
}

} // namespace

TEST(MBCSEncoding, DecodersFollowTheStateTable) {
  TestTables t;
  struct Case {
    std::string bytes;
    bool convertNew;
    std::size_t room;
    int code;
    std::vector<unsigned int> out;
    long consumed;
  } cases[] = {
      {"A\x82\xA0"
       "B",
       false,
       64,
       1,
       {'A', 0x3042, 'B'},
       4},
      {"A\x82\xA0"
       "B",
       true,
       64,
       1,
       {'A', 0x3042, 'B'},
       4},
      {"A\x82"
       "A",
       false,
       64,
       4,
       {'A'},
       3}, // behind the rejected byte
      {"A\x82"
       "A",
       true,
       64,
       4,
       {'A'},
       1}, // on the lead byte
      {"\x82"
       "A",
       true,
       64,
       4,
       {},
       0},
      {"A\xFF"
       "B",
       false,
       64,
       4,
       {'A'},
       2},
      {"A\xFF"
       "B",
       true,
       64,
       4,
       {'A'},
       1},
      {"AB", false, 1, 2, {'A'}, 1},
      {"A\x82", false, 64, 1, {'A'}, 2}, // the lead byte waits in the state
  };
  MBCStoUTF16 to16(&t.states16.table);
  MBCStoUTF32 to32(&t.states16.table, nullptr);
  MBCStoUTF32 wide(nullptr, &t.states32.table);
  for (const Case& c : cases) {
    for (Decoded d :
         {decode(to16, c.bytes, c.convertNew, c.room), decode(to32, c.bytes, c.convertNew, c.room),
          decode(wide, c.bytes, c.convertNew, c.room)}) {
      EXPECT_EQ(d.code, c.code) << c.bytes << " new " << c.convertNew;
      EXPECT_EQ(d.out, c.out) << c.bytes << " new " << c.convertNew;
      EXPECT_EQ(d.consumed, c.consumed) << c.bytes << " new " << c.convertNew;
    }
    to16.Reset();
    to32.Reset();
    wide.Reset();
  }
  Decoded d = decode(wide, "\x84\x31\xA4\x39", false);
  EXPECT_EQ(d.out, std::vector<unsigned int>{0x20000});
}

TEST(MBCSEncoding, CutsAnywhereGiveTheUncutTextAndFinishReportsALoneLead) {
  TestTables t;
  const std::string text =
      "ab\x82\xA0\x84\x31\xA4\x39"
      "c\x82\x40\x82\xA0\xFF"
      "d";
  MBCStoUTF32 decoder(nullptr, &t.states32.table);
  auto run = [&](const std::vector<std::size_t>& cuts) {
    std::vector<unsigned int> all;
    std::size_t from = 0;
    std::vector<std::size_t> points = cuts;
    points.push_back(text.size());
    for (std::size_t to : points) {
      std::string piece = text.substr(from, to - from);
      const char* in = piece.data();
      while (true) {
        unsigned int out[32];
        unsigned int* o = out;
        int code = decoder.Convert(in, piece.data() + piece.size(), o, out + 32, -1);
        all.insert(all.end(), out, o);
        if (code == 4) all.push_back(0xFFFD);
        if (code == 1) break;
      }
      from = to;
    }
    unsigned int out[4];
    unsigned int* o = out;
    EXPECT_EQ(decoder.Finish(o, out + 4, -1), 0);
    return all;
  };
  std::vector<unsigned int> whole = run({});
  EXPECT_EQ(whole, (std::vector<unsigned int>{'a', 'b', 0x3042, 0x20000, 'c', 0xE000, 0x3042,
                                              0xFFFD, 'd'}));
  for (std::size_t cut = 0; cut <= text.size(); ++cut) EXPECT_EQ(run({cut}), whole) << cut;
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = 0; at < text.size();) {
      at += 1 + random() % 4;
      if (at < text.size()) cuts.push_back(at);
    }
    EXPECT_EQ(run(cuts), whole) << round;
  }

  Decoded lone = decode(decoder, "A\x82", false);
  EXPECT_EQ(lone.code, 1);
  unsigned int out[4];
  unsigned int* o = out;
  EXPECT_EQ(decoder.Finish(o, out + 4, -1), 3);
  EXPECT_EQ(decoder.State(), 0);
  EXPECT_EQ(decode(decoder, "\xA0", false).code, 4); // no lead byte is left over
}

TEST(MBCSEncoding, EncodersWriteWholeCharactersMostSignificantFirst) {
  TestTables t;
  MBCSFromUTF16_16 from16_16(&t.plane16_16.table);
  MBCSFromUTF16_32 from16_32(&t.plane16_32.table);
  MBCSFromUTF32_16<unsigned short> from32_16(&t.plane16_16.table);
  MBCSFromUTF32_32<unsigned int> from32_32(&t.plane32_32.table);
  struct Case {
    std::vector<unsigned int> in;
    bool convertNew;
    std::size_t room;
    long limit;
    int code;
    std::string out;
    long consumed;
  } cases[] = {
      {{'A', 0x3042}, false, 64, -1, 1, "A\x82\xA0", 2},
      {{'A', 0x3042}, false, 2, -1, 2, "A", 1}, // one byte left: nothing of the character
      {{0x3042}, false, 64, 1, 7, "", 1},
      {{'A', 'B'}, false, 64, 1, 7, "A", 2},
      {{'A', 0x4E00, 'B'}, false, 64, -1, 5, "A", 2}, // behind the character
      {{'A', 0x4E00, 'B'}, true, 64, -1, 5, "A", 1},  // on it
      {{'A'}, false, 0, -1, 2, "", 0},
  };
  for (const Case& c : cases) {
    std::vector<unsigned short> units(c.in.begin(), c.in.end());
    for (Encoded e : {encode(from16_16, units, c.convertNew, c.room, c.limit),
                      encode(from16_32, units, c.convertNew, c.room, c.limit),
                      encode(from32_16, c.in, c.convertNew, c.room, c.limit),
                      encode(from32_32, c.in, c.convertNew, c.room, c.limit)}) {
      EXPECT_EQ(e.code, c.code) << c.in.size() << " room " << c.room;
      EXPECT_EQ(e.out, c.out) << c.in.size() << " room " << c.room;
      EXPECT_EQ(e.consumed, c.consumed) << c.in.size() << " room " << c.room;
    }
  }
  Encoded four = encode(from32_32, std::vector<unsigned int>{0x20000, 'A'}, false);
  EXPECT_EQ(four.out, std::string("\x84\x31\xA4\x39"
                                  "A"));
  // Three bytes of room do not take a four-byte character.
  Encoded tight = encode(from32_32, std::vector<unsigned int>{0x20000}, false, 3);
  EXPECT_EQ(tight.code, 2);
  EXPECT_EQ(tight.consumed, 0);
  // UTF-16 units are looked up one by one: the pair of U+20000 is two
  // unmapped surrogates, while the code point is found through a 32-bit index.
  Encoded pair = encode(from16_16, std::vector<unsigned short>{0xD840, 0xDC00}, false);
  EXPECT_EQ(pair.code, 5);
  EXPECT_EQ(pair.consumed, 1);
  // A 16-bit index has nothing beyond the plane.
  EXPECT_EQ(encode(from32_16, std::vector<unsigned int>{0x13042}, false).code, 5);
}

TEST(MBCSEncoding, InstalledFormsChooseTheConverters) {
  TestTables t;
  LibraryAllocator heap;
  TestMBCS narrow;
  EXPECT_FALSE(narrow.IsLoaded());
  narrow.InstallTables(&t.states16.table, &t.plane16_16.table);
  EXPECT_TRUE(narrow.IsLoaded());
  EXPECT_FALSE(narrow.IsUTF32InUnicode());
  Owned<Transcoder<unsigned short, char>> from16(F::FromUTF16(narrow, heap));
  ASSERT_NE(from16, nullptr);
  EXPECT_EQ(encode(*from16, std::vector<unsigned short>{0xE000}, false).out, "\x82\x40");
  Owned<Transcoder<char, unsigned short>> to16(F::ToUTF16(narrow, heap));
  ASSERT_NE(to16, nullptr);

  // Only the 32-bit form: no UTF-16 converters, the pipeline pivots through
  // UTF-32, and the detector reads the 32-bit table.
  const char* wideNames[] = {"TestMultiByteWide", nullptr};
  TestMBCS wide(wideNames);
  wide.InstallTables(&t.states32.table, &t.plane32_32.table);
  EXPECT_TRUE(wide.IsLoaded());
  EXPECT_TRUE(wide.IsUTF32InUnicode());
  EXPECT_EQ(F::FromUTF16(wide, heap), nullptr);
  EXPECT_EQ(F::ToUTF16(wide, heap), nullptr);
  Owned<CharEncodingDetector> detector(F::Detector(wide, heap));
  const std::string bytes = "\x84\x31\xA4\x39\xFF";
  detector->Scan(bytes.data(), bytes.data(), bytes.data() + bytes.size());
  EXPECT_EQ(detector->GetScore(), -1);

  Char16ToCharBufferConverter out;
  ASSERT_TRUE(out.Initialize(Char16Encoding::UTF16(), wide));
  const unsigned short text[] = {'A', 0xD840, 0xDC00, 0x3042};
  const unsigned short* in = text;
  char buffer[16];
  char* o = buffer;
  EXPECT_EQ(out.Convert(in, text + 4, o, buffer + 16, true), ConversionDone);
  EXPECT_EQ(std::string(buffer, o), "A\x84\x31\xA4\x39\x82\xA0");

  CharToChar16BufferConverter back;
  ASSERT_TRUE(back.Initialize(wide, Char16Encoding::UTF16()));
  const char* bin = buffer;
  unsigned short units[8];
  unsigned short* u = units;
  EXPECT_EQ(back.Convert(bin, o, u, units + 8, true), ConversionDone);
  EXPECT_EQ(std::vector<unsigned short>(units, u), std::vector<unsigned short>(text, text + 4));
}

namespace {

// Records what a tie-break hands over.
class RecordingLanguage : public LanguageDetector {
 public:
  int TieBreak(int& score, const unsigned int* chars, unsigned long count, unsigned char) override {
    seen.assign(chars, chars + count);
    score += 100;
    return score;
  }
  std::vector<unsigned int> seen;
};

} // namespace

TEST(MBCSDetector, ScoresAndTieBreaks) {
  TestTables t;
  TestMBCS e;
  e.InstallTables(&t.states16.table, &t.plane16_16.table);
  struct Case {
    std::string bytes;
    int score;    // after Scan and Finish
    int tieBreak; // without a language detector
  } cases[] = {
      {"AB\x82\xA0", 0, 0},
      {"A\xFF\xFF"
       "B",
       -2, 0},
      {"A\x82", -1, 0},            // ends inside a character
      {"\x82\x40\x82\x40", 0, -2}, // two private-use characters
      {"\x82"
       "A\x82\xA0",
       -1, 0}, // the rejected byte is consumed
  };
  for (const Case& c : cases) {
    MBCSDetector scan(e, &t.states16.table, nullptr);
    const char* b = c.bytes.data();
    // Scanned in two calls over one growing buffer.
    std::size_t half = c.bytes.size() / 2;
    scan.Scan(b, b, b + half);
    scan.Scan(b, b + half, b + c.bytes.size());
    scan.Finish(b, b + c.bytes.size());
    EXPECT_EQ(scan.GetScore(), c.score) << c.bytes;
    MBCSDetector tie(e, &t.states16.table, nullptr);
    tie.TieBreak(b, b, b + c.bytes.size(), 100, nullptr);
    EXPECT_EQ(tie.GetTieBreakScore(), c.tieBreak) << c.bytes;
  }

  // The language detector gets the decoded characters, at a level above 0.
  RecordingLanguage language;
  MBCSDetector tie(e, &t.states16.table, nullptr);
  const std::string text =
      "A\x82\x40\xFF"
      "B";
  tie.TieBreak(text.data(), text.data(), text.data() + text.size(), 50, &language);
  EXPECT_EQ(language.seen, (std::vector<unsigned int>{'A', 0xE000, 'B'}));
  EXPECT_EQ(tie.GetTieBreakScore(), 99);
  RecordingLanguage unused;
  MBCSDetector level0(e, &t.states16.table, nullptr);
  level0.TieBreak(text.data(), text.data(), text.data() + text.size(), 0, &unused);
  EXPECT_TRUE(unused.seen.empty());
  EXPECT_EQ(level0.GetTieBreakScore(), -1);

  // ScanNew and TieBreakNew: positions and the success flag.
  struct NewCase {
    std::string bytes;
    std::size_t from;
    long scanNew; // offset returned
    long tieNew;  // offset returned
    bool success;
  } newCases[] = {
      {"AB", 0, 2, 1, true},  // the end: the last byte
      {"AB", 2, 2, 2, false}, // nothing to weigh
      {"A\xFF"
       "B",
       0, 3, 0, false},               // stops at the undefined byte
      {"AB\x82\xA0", 0, 4, 1, false}, // a lead byte stops it too
      {"\xFF", 0, 1, 0, false},       // none decoded: where it began
  };
  for (const NewCase& c : newCases) {
    const char* b = c.bytes.data();
    MBCSDetector d1(e, &t.states16.table, nullptr);
    EXPECT_EQ(d1.ScanNew(b, b + c.from, b + c.bytes.size()) - b, c.scanNew) << c.bytes;
    MBCSDetector d2(e, &t.states16.table, nullptr);
    bool success = !c.success;
    EXPECT_EQ(d2.TieBreakNew(b, b + c.from, b + c.bytes.size(), 0, nullptr, success) - b, c.tieNew)
        << c.bytes;
    EXPECT_EQ(success, c.success) << c.bytes;
  }
}

// The detectors pass over runs of bytes in blocks, against the same rules
// taken a byte at a time: runs below 0x80; printable runs (0x20 to 0x7F);
// printable and high runs, counting the high bytes; runs up to HZ's "~",
// counting the high bytes. Every start, length and end, each kind of byte
// at each place and a second one after it, in buffers sized exactly, so
// that a read past the end shows in the sanitizer build.
TEST(ASCIIRuns, BlocksStopWhereTheByteAtATimeRuleStops) {
  using namespace qd::unicode::internal;
  struct Rule {
    const char* name;
    const char* (*skip)(const char*, const char*, int&);
    bool (*stops)(unsigned char);
    bool counts; // the high bytes passed over
  } rules[] = {
      {"SkipASCII", [](const char* p, const char* e, int&) { return SkipASCII(p, e); },
       [](unsigned char b) { return b >= 0x80; }, false},
      {"SkipPrintableASCII",
       [](const char* p, const char* e, int&) { return SkipPrintableASCII(p, e); },
       [](unsigned char b) { return b < 0x20 || b >= 0x80; }, false},
      {"SkipPrintableCountingHigh", &SkipPrintableCountingHigh,
       [](unsigned char b) { return b < 0x20; }, true},
      {"SkipToTildeCountingHigh", &SkipToTildeCountingHigh,
       [](unsigned char b) { return b == 0x7E; }, true},
  };
  const unsigned char kinds[] = {0x00, 0x1F, 0x20, 0x7E, 0x7F, 0x80, 0xFF};
  for (const Rule& rule : rules)
    for (std::size_t size = 0; size <= 34; ++size)
      for (std::size_t at = 0; at <= size; ++at) // at == size: none
        for (unsigned char kind : kinds) {
          std::vector<char> bytes(size, 'a');
          if (!rule.stops(0xA1)) // high bytes to count
            for (std::size_t i = 1; i < size; i += 5) bytes[i] = static_cast<char>(0xA1);
          if (at < size) bytes[at] = static_cast<char>(kind);
          if (at + 3 < size) bytes[at + 3] = static_cast<char>(kinds[(at + kind) % 7]);
          const char* b = bytes.data();
          for (std::size_t from = 0; from <= size; ++from) {
            std::size_t want = from;
            int wantHigh = 0;
            for (; want < size && !rule.stops(static_cast<unsigned char>(bytes[want])); ++want)
              if (static_cast<unsigned char>(bytes[want]) >= 0x80) ++wantHigh;
            int high = 0;
            EXPECT_EQ(rule.skip(b + from, b + size, high) - b, static_cast<std::ptrdiff_t>(want))
                << rule.name << " size " << size << " at " << at << " from " << from;
            if (rule.counts) {
              EXPECT_EQ(high, wantHigh) << rule.name << " size " << size << " from " << from;
            }
          }
        }
}

// The detector's loops over a 16-bit table against its byte-at-a-time form,
// which it takes for a table of the 32-bit form. Random tables of a few
// states: rows of single bytes below 0x80 that stay in state 0 or not,
// leads, trails, codes of three bytes and more, and "the same byte once
// more" from the later states; random texts of ASCII runs long and short
// and high bytes, scanned in random cuts over one growing buffer, then
// weighed with and without a language detector. A third detector scans with
// the decoders' compact copy of the table; in some tables most leads have no
// value of their own, so that the copy holds rows for them.
TEST(MBCSDetector, TheLoopsOverSixteenBitTablesAnswerAsTheByteAtATimeForm) {
  std::mt19937 random(20261227);
  std::mt19937 shapes(7); // apart, so that the tables and texts above stay as they were
  TestMBCS e;
  for (int round = 0; round < 80; ++round) {
    const unsigned states = 2 + random() % 4;
    StateTable<unsigned short> t16(states);
    StateTable<unsigned int> t32(states);
    const bool asciiStays = random() % 4 != 0;
    for (unsigned s = 0; s < states; ++s)
      for (unsigned b = 0; b < 256; ++b) {
        unsigned value = 0x20 + random() % 0xFF00, next = 0;
        switch (random() % 8) {
        case 0: value = 0xFFFD; break;
        case 1: value = 0xE000 + random() % 0x1900; break; // private use, and beyond it
        case 2: value = 0xFFFF; break;
        case 3: { // the edges of the private-use block
          const unsigned edges[] = {0xDFFF, 0xE000, 0xF8FF, 0xF900, 0xFFFC, 0xFFFE};
          value = edges[random() % 6];
          break;
        }
        default: break;
        }
        const unsigned shape = random() % 6;
        if (shape == 0 || (s == 0 && b >= 0x80 && shape < 3)) {
          next = 1 + random() % (states - 1); // a lead, or a code going on
        } else if (shape == 1 && s != 0) {
          next = 0xFFFF; // state 0 and the same byte once more
        }
        if (s == 0 && b < 0x80 && asciiStays) {
          value = b;
          next = 0;
        }
        t16.Set(s, b, value, next);
      }
    // Sometimes one byte below 0x80 that does not stay: no run is passed over.
    if (asciiStays && random() % 5 == 0) t16.Set(0, random() % 0x80, 0xFFFD);
    // Or one that stays but decodes to another character.
    if (asciiStays && random() % 5 == 0) t16.Set(0, random() % 0x80, 0xA5);
    for (std::size_t i = 0; i < t16.cells.size(); ++i) {
      t32.cells[i].value = t16.cells[i].value;
      t32.cells[i].next = t16.cells[i].next;
    }
    // The compact detector's table, in both forms: the same, or with most
    // leads made to have no value.
    StateTable<unsigned short> c16(states);
    StateTable<unsigned int> c32(states);
    const bool bareLeads = shapes() % 2 == 0;
    for (std::size_t i = 0; i < t16.cells.size(); ++i) {
      c16.cells[i] = t16.cells[i];
      const unsigned next = t16.cells[i].next;
      if (bareLeads && i < 256 && next != 0 && next != 0xFFFF && shapes() % 4 != 0)
        c16.cells[i].value = 0xFFFF;
      c32.cells[i].value = c16.cells[i].value;
      c32.cells[i].next = c16.cells[i].next;
    }
    const std::unique_ptr<const mbcs::CompactRows> rows =
        qd::unicode::internal::mbcs::BuildCompactRows(c16.table);
    ASSERT_NE(rows, nullptr);

    // The compact copy's leads, for texts 8 to 15: runs of its pairs, which
    // random bytes seldom make. Those texts draw from `shapes`.
    std::vector<unsigned char> leads;
    for (unsigned c = 0; c < 256; ++c)
      if ((rows->first[c] >> 16) != 0) leads.push_back(static_cast<unsigned char>(c));
    for (int text = 0; text < 16; ++text) {
      if (text >= 8 && (leads.empty() || rows->span == 0)) break;
      std::mt19937& draw = text < 8 ? random : shapes;
      std::string bytes;
      const std::size_t length = draw() % 300;
      while (bytes.size() < length) {
        if (text >= 8 && draw() % 4 != 0) {
          for (unsigned n = 1 + draw() % 20; n > 0; --n) { // mostly characters of the copy
            const unsigned char lead = leads[draw() % leads.size()];
            unsigned trail = 0;
            for (int tries = 0; tries < 8; ++tries) {
              trail = draw() % rows->span;
              if (rows->units[(rows->first[lead] >> 16) + trail] != 0xFFFF) break;
            }
            bytes += static_cast<char>(lead);
            bytes += static_cast<char>(rows->lowTrail + trail);
          }
        } else if (draw() % 2 == 0) {
          bytes.append(draw() % 40, static_cast<char>(0x20 + draw() % 0x60));
        } else {
          for (unsigned n = 1 + draw() % 6; n > 0; --n)
            bytes += static_cast<char>(draw() % 3 == 0 ? draw() % 0x80 : 0x80 + draw() % 0x80);
        }
      }
      const char* b = bytes.data();
      const char* end = b + bytes.size();
      MBCSDetector fast(e, &t16.table, nullptr);
      MBCSDetector general(e, nullptr, &t32.table);
      MBCSDetector compact(e, &c16.table, nullptr, rows.get());
      MBCSDetector compactGeneral(e, nullptr, &c32.table);
      for (const char* at = b; at < end;) {
        const char* to = at + std::min<std::size_t>(end - at, draw() % 64);
        fast.Scan(b, at, to);
        general.Scan(b, at, to);
        compact.Scan(b, at, to);
        compactGeneral.Scan(b, at, to);
        ASSERT_EQ(fast.GetScore(), general.GetScore()) << "round " << round << " text " << text;
        ASSERT_EQ(compact.GetScore(), compactGeneral.GetScore())
            << "round " << round << " text " << text;
        at = to;
      }
      fast.Finish(b, end);
      general.Finish(b, end);
      compact.Finish(b, end);
      compactGeneral.Finish(b, end);
      ASSERT_EQ(fast.GetScore(), general.GetScore()) << "round " << round << " text " << text;
      ASSERT_EQ(compact.GetScore(), compactGeneral.GetScore())
          << "round " << round << " text " << text;

      for (unsigned char level : {0, 50}) {
        RecordingLanguage fastSeen, generalSeen;
        MBCSDetector fastTie(e, &t16.table, nullptr);
        MBCSDetector generalTie(e, nullptr, &t32.table);
        fastTie.TieBreak(b, b, end, level, &fastSeen);
        generalTie.TieBreak(b, b, end, level, &generalSeen);
        ASSERT_EQ(fastTie.GetTieBreakScore(), generalTie.GetTieBreakScore())
            << "round " << round << " text " << text;
        ASSERT_EQ(fastSeen.seen, generalSeen.seen) << "round " << round << " text " << text;

        RecordingLanguage compactSeen, compactGeneralSeen;
        MBCSDetector compactTie(e, &c16.table, nullptr, rows.get());
        MBCSDetector compactGeneralTie(e, nullptr, &c32.table);
        compactTie.TieBreak(b, b, end, level, &compactSeen);
        compactGeneralTie.TieBreak(b, b, end, level, &compactGeneralSeen);
        ASSERT_EQ(compactTie.GetTieBreakScore(), compactGeneralTie.GetTieBreakScore())
            << "round " << round << " text " << text;
        ASSERT_EQ(compactSeen.seen, compactGeneralSeen.seen)
            << "round " << round << " text " << text;
      }
    }
  }
}

namespace {

// A look-ahead set of the tests' own: 'a' waits for a following apostrophe,
// which makes it U+00E1; any other byte ends the plain 'a' and is read
// again. Two states only, so a detector that indexed row 0xFFFF would read
// far outside the table.
StateTable<unsigned short> LookAheadStates(unsigned states = 2) {
  StateTable<unsigned short> t(states);
  for (unsigned b = 0; b < 0x80; ++b) t.Set(0, b, b);
  t.Set(0, 'a', 0xFFFF, 1);
  for (unsigned b = 0; b < 256; ++b) t.Set(1, b, 'a', 0xFFFF);
  t.Set(1, '\'', 0xE1);
  t.Set(1, 0xFF, 0xFFFD); // an undefined byte after the letter
  return t;
}

class TestLookAhead : public MBCSLookAheadEncoding {
 public:
  TestLookAhead()
      : MBCSLookAheadEncoding(TextEncodingID::Unknown(),
                              reinterpret_cast<const unsigned char*>("?"), kLookAheadNames, nullptr,
                              0, true, nullptr, nullptr) {}
};

} // namespace

TEST(MBCSLookAhead, TheByteAfterALetterDecidesAndCutsChangeNothing) {
  StateTable<unsigned short> states = LookAheadStates();
  Plane16<unsigned short> plane(0xFFFF);
  TestLookAhead e;
  e.InstallTables(&states.table, &plane.table);
  LibraryAllocator heap;
  Owned<Transcoder<char, unsigned int>> to32(F::ToUTF32(e, heap));
  Owned<Transcoder<char, unsigned short>> to16(F::ToUTF16(e, heap));

  struct Case {
    std::string bytes;
    std::vector<unsigned int> out;
  } cases[] = {
      {"a'b", {0xE1, 'b'}},
      {"ab", {'a', 'b'}},
      {"aa'", {'a', 0xE1}},
      {"a", {'a'}}, // Finish writes the pending letter
      {"a\xFF"
       "b",
       {0xFFFD, 'b'}},
      {"b'a'a", {'b', '\'', 0xE1, 'a'}},
  };
  for (const Case& c : cases) {
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      for (int form = 0; form < 2; ++form) {
        std::vector<unsigned int> all;
        for (std::string piece : {c.bytes.substr(0, cut), c.bytes.substr(cut)}) {
          while (true) {
            Decoded d = form == 0 ? decode(*to32, piece, false) : decode(*to16, piece, false);
            piece.erase(0, static_cast<std::size_t>(d.consumed));
            all.insert(all.end(), d.out.begin(), d.out.end());
            if (d.code == 4) all.push_back(0xFFFD);
            if (d.code == 1) break;
          }
        }
        if (form == 0) {
          unsigned int out[2];
          unsigned int* o = out;
          EXPECT_EQ(to32->Finish(o, out + 2, -1), 0);
          all.insert(all.end(), out, o);
        } else {
          unsigned short out[2];
          unsigned short* o = out;
          EXPECT_EQ(to16->Finish(o, out + 2, -1), 0);
          all.insert(all.end(), out, o);
        }
        EXPECT_EQ(all, c.out) << c.bytes << " cut " << cut << " form " << form;
      }
    }
  }
  // A full output at the end of the stream: the letter waits for the next
  // Finish.
  Decoded d = decode(*to32, "a", false);
  EXPECT_EQ(d.code, 1);
  unsigned int out[1];
  unsigned int* o = out;
  EXPECT_EQ(to32->Finish(o, out, -1), 2);
  EXPECT_EQ(to32->Finish(o, out + 1, -1), 0);
  EXPECT_EQ(out[0], 'a');

  // The detector applies the same rule and never leaves the two rows.
  Owned<CharEncodingDetector> detector(F::Detector(e, heap));
  const std::string text = "ab'a'a\xFF";
  detector->Scan(text.data(), text.data(), text.data() + text.size());
  detector->Finish(text.data(), text.data() + text.size());
  EXPECT_EQ(detector->GetScore(), -1);
  RecordingLanguage language;
  detector->TieBreak(text.data(), text.data(), text.data() + text.size(), 10, &language);
  EXPECT_EQ(language.seen, (std::vector<unsigned int>{'a', 'b', '\'', 0xE1}));
}

namespace {

// A table that reads no byte on some path would keep a decoder or detector
// on one byte for ever; other tables hold next states that their decoders
// take for rows. Both kinds are refused when installed.
struct InstallCase {
  const char* what;
  bool lookAhead;
  bool wide;
  void (*edit16)(StateTable<unsigned short>&);
  void (*edit32)(StateTable<unsigned int>&);
  bool accepted;
};

void NoEdit16(StateTable<unsigned short>&) {}
void NoEdit32(StateTable<unsigned int>&) {}

const InstallCase kInstallCases[] = {
    {"plain table", false, false, NoEdit16, nullptr, true},
    {"state 0 reads its byte again", false, false,
     [](StateTable<unsigned short>& t) { t.Set(0, 'A', 'A', 0xFFFF); }, nullptr, false},
    {"0xFFFF after a lead in a plain table", false, false,
     [](StateTable<unsigned short>& t) { t.Set(1, 0xA0, 0x3042, 0xFFFF); }, nullptr, false},
    {"0xFFFF in a state no input reaches", false, false,
     [](StateTable<unsigned short>& t) { t.Set(3, 'A', 'A', 0xFFFF); }, nullptr, true},
    {"a cycle of states that reads a byte each step", false, false,
     [](StateTable<unsigned short>& t) {
       t.Set(1, 'A', 0xFFFF, 2);
       t.Set(2, 'A', 0xFFFF, 1);
     },
     nullptr, true},
    {"rows narrower than a byte's values", false, false,
     [](StateTable<unsigned short>& t) { t.table.rowWidth = 128; }, nullptr, false},
    {"32-bit plain table", false, true, nullptr, NoEdit32, true},
    {"32-bit: 0xFFFF at the end of a four-byte code", false, true, nullptr,
     [](StateTable<unsigned int>& t) { t.Set(4, 0x39, 0x20000, 0xFFFF); }, false},
    {"32-bit: state 0 reads its byte again", false, true, nullptr,
     [](StateTable<unsigned int>& t) { t.Set(0, 0x80, 0xFFFD, 0xFFFF); }, false},
    {"look-ahead table", true, false, NoEdit16, nullptr, true},
    {"look-ahead: state 0 reads its byte again", true, false,
     [](StateTable<unsigned short>& t) { t.Set(0, 'b', 'b', 0xFFFF); }, nullptr, false},
    {"look-ahead: a longer way back to state 0", true, false,
     [](StateTable<unsigned short>& t) {
       // 'a' 'x' goes on to a state whose every byte ends the letter and is
       // read again: that way ends in state 0, which reads it.
       t.Set(1, 'x', 0xFFFF, 2);
       for (unsigned b = 0; b < 256; ++b) t.Set(2, b, 0xE2, 0xFFFF);
     },
     nullptr, true},
};

StateTable<unsigned short> Base16(bool lookAhead) {
  return lookAhead ? LookAheadStates(3) : TestStates<unsigned short>();
}

} // namespace

TEST(MBCSEncoding, InstallingRefusesTablesThatReadNoByteOrLeaveTheTable) {
  LibraryAllocator heap;
  Plane16<unsigned short> plane16(0xFFFF);
  Plane32<unsigned int> plane32(0xFFFFFFFF);
  std::mt19937 random(11);
  for (const InstallCase& c : kInstallCases) {
    SCOPED_TRACE(c.what);
    StateTable<unsigned short> states16 = Base16(c.lookAhead);
    StateTable<unsigned int> states32 = TestStates<unsigned int>();
    TestMBCS plain;
    TestLookAhead lookAhead;
    MBCSEncoding& e = c.lookAhead ? static_cast<MBCSEncoding&>(lookAhead) : plain;
    if (c.wide) {
      c.edit32(states32);
      e.InstallTables(&states32.table, &plane32.table);
    } else {
      c.edit16(states16);
      e.InstallTables(&states16.table, &plane16.table);
    }
    EXPECT_EQ(e.IsLoaded(), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(e.StateTable16(), nullptr);
      EXPECT_EQ(e.StateTable32(), nullptr);
      EXPECT_THROW(F::ToUTF32(e, heap), EncodingNotLoaded);
      EXPECT_THROW(F::Detector(e, heap), EncodingNotLoaded);
      continue;
    }
    // What is taken decodes and detects random bytes to their end.
    std::string bytes(600, '\0');
    for (char& b : bytes)
      b = static_cast<char>(random() % 3 == 0 ? "\x82\xA0\x84\x31\xA4\x39"
                                                "ax'Ab"[random() % 11]
                                              : random() % 256);
    Owned<Transcoder<char, unsigned int>> to32(F::ToUTF32(e, heap));
    ASSERT_NE(to32, nullptr);
    const char* in = bytes.data();
    const char* end = bytes.data() + bytes.size();
    for (int calls = 0; in < end; ++calls) {
      ASSERT_LT(calls, 1000);
      unsigned int out[16];
      unsigned int* o = out;
      const char* before = in;
      int code = to32->Convert(in, end, o, out + 16, -1);
      EXPECT_TRUE(in > before || o > out || code == 1) << code;
    }
    Owned<CharEncodingDetector> detector(F::Detector(e, heap));
    detector->Scan(bytes.data(), bytes.data(), end);
    RecordingLanguage language;
    detector->TieBreak(bytes.data(), bytes.data(), end, 10, &language);
    bool success;
    detector->TieBreakNew(bytes.data(), bytes.data(), end, 10, &language, success);
  }
}

namespace {

MBCSEncoding* gHookedEncoding = nullptr;
StateTable<unsigned short>* gHookedStates = nullptr;
Plane16<unsigned short>* gHookedPlane = nullptr;

void InstallHookedTables() {
  gHookedEncoding->InstallTables(&gHookedStates->table, &gHookedPlane->table);
}

} // namespace

// Through the loader: the library loads, the refused table leaves the
// encoding unserved, and that is the error of a library without it.
TEST(MBCSEncoding, ARefusedTableEndsLoadingAsALibraryWithoutTheEncoding) {
  table_test::LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  const char* names[] = {"TestMultiByteRefused", nullptr};
  MBCSEncoding e(TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("?"), names,
                 nullptr, 0, true, &InstallHookedTables, "qdkor42");
  StateTable<unsigned short> states = TestStates<unsigned short>();
  states.Set(0, 0x82, 0xFFFF, 0xFFFF); // the lead read again from state 0
  Plane16<unsigned short> plane(0xFFFF);
  gHookedEncoding = &e;
  gHookedStates = &states;
  gHookedPlane = &plane;
  LibraryAllocator heap;
  EXPECT_THROW(F::ToUTF16(e, heap), LibraryDoesNotImplementEncoding);
  EXPECT_THROW(F::Detector(e, heap), LibraryDoesNotImplementEncoding);
  EXPECT_FALSE(e.IsLoaded());
  states.Set(0, 0x82, 0xFFFF, 1); // mended, the next load takes it
  Owned<Transcoder<char, unsigned short>> to16(F::ToUTF16(e, heap));
  ASSERT_NE(to16, nullptr);
  EXPECT_TRUE(e.IsLoaded());
  gHookedEncoding = nullptr;
}

// A detector built straight over a table that an encoding would refuse
// (state 0 answers "read the same byte again") ends every scan: it scores
// each byte as one without a character and weighs nothing.
TEST(MBCSDetector, RefusesATableWhoseStateZeroReadsNoByte) {
  TestTables t;
  TestMBCS e;
  e.InstallTables(&t.states16.table, &t.plane16_16.table);
  StateTable<unsigned short> looping16 = TestStates<unsigned short>();
  looping16.Set(0, 'b', 'b', 0xFFFF);
  StateTable<unsigned int> looping32 = TestStates<unsigned int>();
  looping32.Set(0, 'b', 'b', 0xFFFF);
  const std::string text = "abc";
  const char* b = text.data();
  for (int wide = 0; wide < 2; ++wide) {
    SCOPED_TRACE(wide);
    MBCSDetector d(e, wide ? nullptr : &looping16.table, wide ? &looping32.table : nullptr);
    d.Scan(b, b, b + text.size());
    EXPECT_EQ(d.ScanNew(b, b + 1, b + text.size()), b + text.size());
    d.Finish(b, b + text.size());
    EXPECT_EQ(d.GetScore(), -5);
    d.TieBreak(b, b, b + text.size(), 100, nullptr);
    bool success = true;
    EXPECT_EQ(d.TieBreakNew(b, b, b + text.size(), 100, nullptr, success), b);
    EXPECT_FALSE(success);
  }
  // The sound table scans as before.
  MBCSDetector sound(e, &t.states16.table, nullptr);
  sound.Scan(b, b, b + text.size());
  sound.Finish(b, b + text.size());
  EXPECT_EQ(sound.GetScore(), 0);
}
