// The compact copy of a state table that the plain decoders run through:
// every call with it answers as the state machine alone does, over tables
// of the tests' own with every shape of entry and over the generated ones.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "mbcs_encoding.h"
#include "pipeline/encoding_factories.h"
#include "support/table_library_support.h"
#include "tables/mbcs_compact_rows.h"
#include "tables/mbcs_converters.h"

namespace {

using table_test::LibraryAllocator;
using table_test::LoadDirectory;
using F = pipeline::EncodingFactories;

struct Table {
  explicit Table(unsigned states) : cells(states * 256, MBCSStateEntry<unsigned short>{0xFFFD, 0}) {
    table.rowWidth = 256;
    table.entries = cells.data();
  }
  void Set(unsigned state, unsigned byte, unsigned value, unsigned next = 0) {
    cells[state * 256 + byte] = {static_cast<unsigned short>(value),
                                 static_cast<unsigned short>(next)};
  }
  std::vector<MBCSStateEntry<unsigned short>> cells;
  MBCStoUnicodeTable<unsigned short> table{};
};

// A double-byte set whose leads all lie above its single bytes, with every entry the
// copy must leave to the state machine: a byte that writes nothing and stays
// in state 0, a character that leaves state 0, a three-byte code, a trail
// that answers "no character yet" and returns to state 0, leads of no
// character, trails of both halves, undefined pairs.
void FillHighLeads(Table& t) {
  for (unsigned b = 0; b < 0x80; ++b) t.Set(0, b, b == 0x7F ? 0x2302 : b);
  t.Set(0, 0x80, 0x20AC);                                 // below every lead
  t.Set(0, 0x05, 0xFFFF, 0);                              // writes nothing
  t.Set(0, 0x06, 0x0106, 3);                              // a character, then state 3
  for (unsigned b = 0; b < 256; ++b) t.Set(3, b, 0xFFFD); // state 3 takes nothing
  t.Set(3, 'Z', 0x5A5A);
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    unsigned state = lead == 0x8E ? 1 : lead == 0x8F ? 2 : lead == 0xC9 ? 0 : 4 + (lead - 0x81) % 3;
    if (lead == 0xC9) continue; // stays undefined
    t.Set(0, lead, 0xFFFF, state);
  }
  // 8E: its trail completes the character in state 0 only for A1-DF.
  for (unsigned b = 0xA1; b <= 0xDF; ++b) t.Set(1, b, 0xFF61 + b - 0xA1);
  // 8F: three bytes, then a trail.
  for (unsigned b = 0xA1; b <= 0xFE; ++b) t.Set(2, b, 0xFFFF, 5);
  // Three lead states shared by the other leads.
  for (unsigned s = 4; s <= 6; ++s)
    for (unsigned b = 0x40; b <= 0xFE; ++b) {
      if (b == 0x7F || (b + s) % 29 == 0) continue; // undefined pairs
      t.Set(s, b, 0x4E00 + s * 0x100 + b);
    }
  t.Set(4, 0x60, 0xFFFF, 0); // no character, back to state 0
  t.Set(5, 0x61, 0x3001, 3); // a character that leaves state 0
  t.Set(6, 0xFE, 0xFFFE);    // a unit the decoders write like any other
}

// Shift_JIS-like: single bytes between the leads, so no bound tells them apart.
void FillMixedSingles(Table& t) {
  for (unsigned b = 0; b < 0x80; ++b) t.Set(0, b, b);
  for (unsigned b = 0xA1; b <= 0xDF; ++b) t.Set(0, b, 0xFF61 + b - 0xA1);
  for (unsigned lead = 0x81; lead <= 0x9F; ++lead) t.Set(0, lead, 0xFFFF, 1 + lead % 2);
  for (unsigned lead = 0xE0; lead <= 0xFC; ++lead) t.Set(0, lead, 0xFFFF, 1 + lead % 2);
  for (unsigned s = 1; s <= 2; ++s)
    for (unsigned b = 0x40; b <= 0xFC; ++b)
      if (b != 0x7F && b % 17 != s) t.Set(s, b, 0x8000 + s * 0x200 + b);
}

// Random text: mostly what the table holds, some random bytes; the random
// cuts end some calls inside a code.
std::string RandomText(std::mt19937& random, const MBCStoUnicodeTable<unsigned short>& table) {
  std::string text;
  std::size_t length = random() % 300;
  while (text.size() < length) {
    unsigned r = random() % 16;
    if (r < 5) {
      text += static_cast<char>(random() % 0x80);
    } else if (r < 14) {
      unsigned lead = 0x80 + random() % 0x80;
      const MBCSStateEntry<unsigned short>& e = table.At(0, static_cast<unsigned char>(lead));
      text += static_cast<char>(lead);
      if (e.value == 0xFFFF && e.next != 0) {
        // A trail that the lead's row takes, most of the time.
        for (int tries = 0; tries < 8; ++tries) {
          unsigned trail = random() % 256;
          if (tries == 7 || table.At(e.next, static_cast<unsigned char>(trail)).value != 0xFFFD) {
            text += static_cast<char>(trail);
            break;
          }
        }
      }
    } else {
      text += static_cast<char>(random() % 256);
    }
  }
  return text;
}

// One call's answer.
struct Call {
  int code;
  long consumed;
  std::vector<unsigned int> units;
  bool operator==(const Call& o) const {
    return code == o.code && consumed == o.consumed && units == o.units;
  }
};

template <class Out>
Call Convert(Transcoder<char, Out>& t, const char*& in, const char* end, std::size_t room) {
  std::vector<Out> out(room + 4, static_cast<Out>(0xABCD));
  const char* before = in;
  Out* o = out.data();
  int code = t.Convert(in, end, o, out.data() + room, -1);
  for (std::size_t i = room; i < out.size(); ++i) EXPECT_EQ(out[i], static_cast<Out>(0xABCD));
  return {code, static_cast<long>(in - before), std::vector<unsigned int>(out.data(), o)};
}

template <class Out>
Call Finish(Transcoder<char, Out>& t, std::size_t room) {
  std::vector<Out> out(room + 1);
  Out* o = out.data();
  int code = t.Finish(o, out.data() + room, -1);
  return {code, 0, std::vector<unsigned int>(out.data(), o)};
}

// Feeds `rounds` random texts, in random cuts and into random room, to a
// decoder with the copy and to one without, and compares every answer.
template <class Decoder>
void CompareCallByCall(const MBCStoUnicodeTable<unsigned short>& table, unsigned seed, int rounds) {
  std::unique_ptr<const mbcs::CompactRows> compact =
      qd::unicode::internal::mbcs::BuildCompactRows(table);
  ASSERT_NE(compact, nullptr);
  Decoder fast(&table, false, compact.get());
  Decoder plain(&table, false, nullptr);
  std::mt19937 random(seed);
  for (int round = 0; round < rounds; ++round) {
    std::string text = RandomText(random, table);
    const bool small = random() % 2 == 0;
    const char* a = text.data();
    const char* b = text.data();
    const char* end = text.data() + text.size();
    int calls = 0;
    while (a < end) {
      ASSERT_LT(++calls, 4000);
      const char* cut = a + random() % static_cast<std::size_t>(end - a + 1);
      if (!small && random() % 2 == 0) cut = end;
      std::size_t room = small ? random() % 9 : random() % 400;
      const char* cutB = b + (cut - a);
      Call x = Convert(fast, a, cut, room);
      Call y = Convert(plain, b, cutB, room);
      ASSERT_EQ(x, y) << "round " << round << " call " << calls << " at " << (a - text.data());
      ASSERT_EQ(fast.State(), plain.State());
      if (random() % 8 == 0) {
        ASSERT_EQ(Finish(fast, 2), Finish(plain, 2));
      }
    }
    ASSERT_EQ(Finish(fast, 2), Finish(plain, 2)) << "round " << round;
  }
}

class UTF16Decoder : public MBCStoUTF16 {
 public:
  UTF16Decoder(const MBCStoUnicodeTable<unsigned short>* t, bool lookAhead,
               const mbcs::CompactRows* c)
      : MBCStoUTF16(t, lookAhead, c) {}
};
class UTF32Decoder : public MBCStoUTF32 {
 public:
  UTF32Decoder(const MBCStoUnicodeTable<unsigned short>* t, bool lookAhead,
               const mbcs::CompactRows* c)
      : MBCStoUTF32(t, nullptr, lookAhead, c) {}
};

} // namespace

TEST(MBCSCompactRows, HoldsOnlyPlainSteps) {
  Table t(7);
  FillHighLeads(t);
  std::unique_ptr<const mbcs::CompactRows> c =
      qd::unicode::internal::mbcs::BuildCompactRows(t.table);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->leadsAbove);
  EXPECT_EQ(c->leadBias, 256u - 0x81);
  EXPECT_EQ(c->lowTrail, 0x40u);
  EXPECT_EQ(c->span, 0xFEu - 0x40u + 1);
  auto single = [&](unsigned b) { return c->first[b] & 0xFFFF; };
  auto pair = [&](unsigned lead, unsigned trail) -> unsigned {
    std::uint32_t at = trail - c->lowTrail;
    if (at > c->span) at = c->span;
    return c->units[(c->first[lead] >> 16) + at];
  };
  struct Case {
    unsigned lead, trail; // trail 0x100: the byte alone
    unsigned unit;
  } cases[] = {
      {'A', 0x100, 'A'},     {0x7F, 0x100, 0x2302},
      {0x05, 0x100, 0xFFFF}, {0x06, 0x100, 0xFFFF},
      {0x80, 0x100, 0x20AC}, {0x81, 0x100, 0xFFFF},
      {0x8E, 0xA1, 0xFF61},  {0x8E, 0xE0, 0xFFFF},
      {0x8F, 0xA1, 0xFFFF},  {0x81, 0x40, 0x4E00 + 0x400 + 0x40},
      {0x81, 0x3F, 0xFFFF},  {0x81, 0xFF, 0xFFFF},
      {0x81, 0x7F, 0xFFFF},  {0x81, 0x60, 0xFFFF},
      {0x82, 0x61, 0xFFFF},  {0x83, 0xFE, 0xFFFE},
      {0xC9, 0xA1, 0xFFFF},  {0xFF, 0xA1, 0xFFFF},
      {'A', 0xA1, 0xFFFF}, // a byte alone has no row
  };
  for (const Case& k : cases) {
    unsigned got = k.trail == 0x100 ? single(k.lead) : pair(k.lead, k.trail);
    EXPECT_EQ(got, k.unit) << std::hex << k.lead << " " << k.trail;
  }

  Table mixed(3);
  FillMixedSingles(mixed);
  std::unique_ptr<const mbcs::CompactRows> m =
      qd::unicode::internal::mbcs::BuildCompactRows(mixed.table);
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->leadsAbove);

  Table wide(1);
  wide.table.rowWidth = 512;
  EXPECT_EQ(qd::unicode::internal::mbcs::BuildCompactRows(wide.table), nullptr);
}

TEST(MBCSCompactRows, CallsAnswerAsTheStateMachine) {
  Table high(7);
  FillHighLeads(high);
  Table mixed(3);
  FillMixedSingles(mixed);
  CompareCallByCall<UTF16Decoder>(high.table, 1, 400);
  CompareCallByCall<UTF32Decoder>(high.table, 2, 200);
  CompareCallByCall<UTF16Decoder>(mixed.table, 3, 200);
}

// The generated tables of the double-byte sets that the copy serves.
TEST(MBCSCompactRows, CallsAnswerAsTheStateMachineOverGeneratedTables) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  LibraryAllocator heap;
  for (CharEncoding& (*entry)() : {&CharEncoding::EUCKR, &CharEncoding::CP936, &CharEncoding::Big5,
                                   &CharEncoding::ShiftJISMS, &CharEncoding::CP949}) {
    const CharEncoding& e = entry();
    SCOPED_TRACE(e.Name());
    std::unique_ptr<Transcoder<char, unsigned short>> loaded(F::ToUTF16(e, heap));
    ASSERT_NE(loaded, nullptr);
    const MBCStoUnicodeTable<unsigned short>* table =
        static_cast<const MBCSEncoding&>(e).StateTable16();
    ASSERT_NE(table, nullptr);
    CompareCallByCall<UTF16Decoder>(*table, 7, 150);
  }
}
