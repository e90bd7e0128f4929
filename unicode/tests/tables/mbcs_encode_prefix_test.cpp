// The table encoders' fast prefix (ASCII blocks, characters written without
// a check of the room per byte) must answer every call exactly as the
// general loop alone: the same code, the same cursors and the same bytes in
// the whole output buffer, over random texts, cuts, rooms and limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tables/mbcs_converters.h"

namespace {

namespace mbcs = qd::unicode::internal::mbcs;

// A Basic Multilingual Plane table of 256 pages, all `none` at first.
template <class V>
struct Bmp {
  explicit Bmp(V none) : pages(256, std::vector<V>(256, none)) {
    table.none = none;
    for (int r = 0; r < 256; ++r) rows[r] = pages[r].data();
    table.rows = rows;
  }
  void Set(unsigned cp, V v) { // the plane holds nothing beyond U+FFFF
    if (cp <= 0xFFFF) pages[cp >> 8][cp & 0xFF] = v;
  }
  std::vector<std::vector<V>> pages;
  const V* rows[256];
  PlaneTable<unsigned short, V> table{};
};

// Four levels; planes 0 and 2 have pages of their own.
template <class V>
struct AllPlanes {
  explicit AllPlanes(V none) : pages(3 * 256 + 1, std::vector<V>(256, none)) {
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

// The characters the texts are drawn from: ASCII, a few high single bytes,
// a block of ideographs of which most map, surrogates, and (for code points)
// some of plane 2.
const unsigned kHighSingles[] = {0xA5, 0x203E, 0xFF61, 0xFF62, 0xFF9F};

template <class Set>
void Fill(Set set, bool asciiItself, int longest) {
  for (unsigned c = 0; c < 0x80; ++c) set(c, c);
  if (!asciiItself) set(0x5C, 0x815F); // a backslash written as two bytes
  for (unsigned i = 0; i < 5; ++i) set(kHighSingles[i], 0xA1 + i);
  std::mt19937 random(7);
  for (unsigned c = 0x4E00; c < 0x4F00; ++c) {
    if (random() % 8 == 0) continue; // left unmapped
    const unsigned two = 0x8140 + (c - 0x4E00);
    set(c, longest >= 4 && c % 5 == 0   ? 0x84300000u + c
           : longest >= 3 && c % 7 == 0 ? 0x8F0000u + c
                                        : two);
  }
  if (longest >= 4)
    for (unsigned c = 0x20000; c < 0x20040; ++c) set(c, 0x95300000u + c);
}

template <class In>
std::vector<In> RandomText(std::mt19937& random, std::size_t length) {
  std::vector<In> text;
  while (text.size() < length) {
    switch (random() % 6) {
    case 0: // a long ASCII run
      for (unsigned n = 8 + random() % 40; n > 0; --n) text.push_back(In(0x20 + random() % 0x5F));
      break;
    case 1: text.push_back(In(random() % 0x80)); break;
    case 2: text.push_back(In(kHighSingles[random() % 5])); break;
    case 3:
      for (unsigned n = 1 + random() % 6; n > 0; --n) text.push_back(In(0x4E00 + random() % 0x100));
      break;
    case 4:
      text.push_back(random() % 2 ? In(0xD800 + random() % 0x800) : In(0x80 + random() % 0x80));
      break;
    default:
      if (sizeof(In) == 4)
        text.push_back(In(0x20000 + random() % 0x50));
      else
        text.push_back(In(0x4E00 + random() % 0x100));
    }
  }
  text.resize(length);
  return text;
}

struct Answer {
  int code;
  std::ptrdiff_t consumed, written;
  std::string buffer;
  bool operator==(const Answer& o) const {
    return code == o.code && consumed == o.consumed && written == o.written && buffer == o.buffer;
  }
};

// Every call of both forms on slices of random texts; the buffer is the room
// followed by guard bytes, all filled alike beforehand. Returns the number of
// calls that disagreed, printing the first.
template <class In, class Table>
int Disagreements(const Table& table, unsigned seed) {
  std::mt19937 random(seed);
  int wrong = 0;
  for (int round = 0; round < 400; ++round) {
    const std::vector<In> text = RandomText<In>(random, 1 + random() % 300);
    for (int call = 0; call < 20; ++call) {
      const std::size_t from = random() % text.size();
      const std::size_t to = from + random() % (text.size() - from + 1);
      const std::size_t room = random() % 3 == 0 ? random() % 12 : random() % (4 * (to - from) + 8);
      const long limit = random() % 4 == 0 ? long(random() % (2 * (to - from) + 4)) : -1;
      const bool rewind = random() % 2 == 0;
      auto run = [&](bool general) {
        Answer a;
        a.buffer.assign(room + 16, '\x5A');
        const In* in = text.data() + from;
        char* out = &a.buffer[0];
        a.code = general ? mbcs::EncodeEach(table, rewind, in, text.data() + to, out,
                                            a.buffer.data() + room, limit)
                         : mbcs::Encode(table, rewind, in, text.data() + to, out,
                                        a.buffer.data() + room, limit);
        a.consumed = in - (text.data() + from);
        a.written = out - a.buffer.data();
        return a;
      };
      const Answer fast = run(false), general = run(true);
      if (!(fast == general) && wrong++ == 0)
        ADD_FAILURE() << "units " << from << ".." << to << " room " << room << " limit " << limit
                      << ": code " << fast.code << " against " << general.code << ", consumed "
                      << fast.consumed << " against " << general.consumed << ", written "
                      << fast.written << " against " << general.written;
    }
  }
  return wrong;
}

TEST(MBCSEncodePrefix, AnswersEveryCallAsTheGeneralLoop) {
  for (bool asciiItself : {true, false}) {
    Bmp<unsigned short> b16(0xFFFF);
    Fill([&](unsigned c, unsigned v) { b16.Set(c, static_cast<unsigned short>(v)); }, asciiItself,
         2);
    Bmp<unsigned int> b32(0xFFFFFFFF);
    Fill([&](unsigned c, unsigned v) { b32.Set(c, v); }, asciiItself, 4);
    AllPlanes<unsigned short> a16(0xFFFF);
    Fill([&](unsigned c, unsigned v) { a16.Set(c, static_cast<unsigned short>(v)); }, asciiItself,
         2);
    AllPlanes<unsigned int> a32(0xFFFFFFFF);
    Fill([&](unsigned c, unsigned v) { a32.Set(c, v); }, asciiItself, 4);
    EXPECT_EQ(Disagreements<unsigned short>(b16.table, 1), 0) << asciiItself;
    EXPECT_EQ(Disagreements<unsigned short>(b32.table, 2), 0) << asciiItself;
    EXPECT_EQ(Disagreements<unsigned int>(b16.table, 3), 0) << asciiItself;
    EXPECT_EQ(Disagreements<unsigned int>(b32.table, 4), 0) << asciiItself;
    EXPECT_EQ(Disagreements<unsigned int>(a16.table, 5), 0) << asciiItself;
    EXPECT_EQ(Disagreements<unsigned int>(a32.table, 6), 0) << asciiItself;
  }
}

// A table whose `none` is a character's own value: the ASCII blocks must not
// take that character as mapped.
TEST(MBCSEncodePrefix, ATableWhoseNoneIsAnASCIIValueKeepsItUnmapped) {
  Bmp<unsigned short> t(0x41);
  for (unsigned c = 0; c < 0x80; ++c)
    if (c != 'A') t.Set(c, static_cast<unsigned short>(c));
  EXPECT_EQ(Disagreements<unsigned short>(t.table, 8), 0);
  const std::u16string text = u"BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBAB";
  const auto* in = reinterpret_cast<const unsigned short*>(text.data());
  std::string out(64, '\0');
  char* o = &out[0];
  EXPECT_EQ(mbcs::Encode(t.table, true, in, in + text.size(), o, out.data() + out.size(), -1), 5);
  EXPECT_EQ(o - out.data(), 36);
}

} // namespace
