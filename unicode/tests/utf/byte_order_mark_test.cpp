// The byte-order-mark transcoders of both widths, and the variants of
// UTF-16 and UTF-32 with a mark that the variation builds on them.
#include <gtest/gtest.h>

#include <vector>

#include "byte_order_mark.h"
#include "char_sink.h"
#include "char_source.h"
#include "composite_transcoder.h"
#include "pipeline/encoding_factories.h"
#include "support/transcoder_driver.h"
#include "utf_encodings.h"

using pipeline::EncodingFactories;

using transcoder_driver::Drain;
using transcoder_driver::Drive;

namespace {

// One row of the shared table: insert picks which transcoder runs, and in and out hold its input
// and expected result. The fields are wider than either code unit so that both widths can use the
// same rows. The long in out matches what Drive returns.
struct MarkCase {
  bool insert;
  std::vector<unsigned int> in;
  std::vector<long> out;
};

// Values must fit in 16 bits, because each row is also run with unsigned short units. The remover
// looks at the first unit only: from FEFF FEFF 41 it drops one mark and leaves FEFF 41. FFFE, the
// mark with its bytes swapped, passes unchanged, since these transcoders work on whole units and
// not on bytes.
const MarkCase kMarkCases[] = {
    {true, {0x41, 0x42}, {0xFEFF, 0x41, 0x42}},
    {true, {}, {}}, // an empty text stays empty
    {true, {0xFEFF}, {0xFEFF, 0xFEFF}},
    {false, {0xFEFF, 0x41, 0x42}, {0x41, 0x42}},
    {false, {0x41, 0xFEFF, 0x42}, {0x41, 0xFEFF, 0x42}},
    {false, {0xFEFF, 0xFEFF, 0x41}, {0xFEFF, 0x41}},
    {false, {0xFFFE, 0x41}, {0xFFFE, 0x41}},
    {false, {0xFEFF}, {}},
};

template <class Inserter, class Remover, class Unit>
void check_mark_cases() {
  for (const MarkCase& c : kMarkCases) {
    std::vector<Unit> in(c.in.begin(), c.in.end());
    // The result must not depend on how the text is cut up. A step or room of 1 forces the
    // transcoder to remember between calls whether the start of the text is already behind it.
    for (std::size_t step : {std::size_t(100), std::size_t(1)})
      for (std::size_t room : {std::size_t(1), std::size_t(2), std::size_t(64)}) {
        // A fresh pair for every combination keeps state from one run out of the next.
        Inserter inserter;
        Remover remover;
        // The casts give both branches one type; the conditional operator can't find a common base
        // of two different classes by itself.
        Transcoder<Unit, Unit>& t = c.insert ? static_cast<Transcoder<Unit, Unit>&>(inserter)
                                             : static_cast<Transcoder<Unit, Unit>&>(remover);
        EXPECT_EQ(Drive(t, in, step, room), c.out) << "case " << (&c - kMarkCases);
        // Finish resets: the same text gives the same result again.
        EXPECT_EQ(Drive(t, in, step, room), c.out) << "case " << (&c - kMarkCases) << " again";
      }
  }
}

} // namespace

TEST(ByteOrderMarkTranscoders, Cases) {
  check_mark_cases<UTF16BOMinserter, UTF16BOMremover, unsigned short>();
  check_mark_cases<UTF32BOMinserter, UTF32BOMremover, unsigned int>();
}

// Calls Convert directly to see its results and how far it moves the pointers, which it takes by
// reference. Here 2 means the output is full with input left, 1 that all input was consumed, and 0
// from Finish that the text ended well.
TEST(ByteOrderMarkTranscoders, RoomAndReset) {
  // With room for one unit the mark comes first and nothing is consumed.
  UTF16BOMinserter inserter;
  const unsigned short ab[] = {0x41, 0x42};
  unsigned short out[4];
  const unsigned short* p = ab;
  unsigned short* o = out;
  EXPECT_EQ(inserter.Convert(p, ab + 2, o, out + 1, -1), 2);
  EXPECT_EQ(p, ab);
  EXPECT_EQ(out[0], 0xFEFF);
  // Only the output is rewound. The mark is already written, so this call goes on with 41 and
  // stops at 42 for lack of room.
  o = out;
  EXPECT_EQ(inserter.Convert(p, ab + 2, o, out + 1, -1), 2);
  EXPECT_EQ(out[0], 0x41);
  // Reset in mid-text makes the inserter treat what follows as a new text. Since p still points at
  // 42, the next call gives FEFF 42.
  inserter.Reset();
  o = out;
  EXPECT_EQ(inserter.Convert(p, ab + 2, o, out + 4, -1), 1);
  EXPECT_EQ(std::vector<unsigned short>(out, o), (std::vector<unsigned short>{0xFEFF, 0x42}));
  EXPECT_EQ(inserter.Finish(o, out + 4, -1), 0);
  EXPECT_EQ(o, out + 2); // Finish writes nothing

  // Full output stops the remover even before a mark it would drop.
  UTF32BOMremover remover;
  const unsigned int marked[] = {0xFEFF, 0x41};
  const unsigned int* q = marked;
  unsigned int room[2];
  unsigned int* r = room;
  EXPECT_EQ(remover.Convert(q, marked + 2, r, room, -1), 2);
  EXPECT_EQ(q, marked);
  EXPECT_EQ(remover.Convert(q, marked + 2, r, room + 2, -1), 1);
  EXPECT_EQ(std::vector<unsigned int>(room, r), (std::vector<unsigned int>{0x41}));
  // Without Reset the remover would count the second FEFF as a later unit and keep it.
  remover.Reset();
  q = marked;
  r = room;
  remover.Convert(q, marked + 2, r, room + 2, -1);
  EXPECT_EQ(std::vector<unsigned int>(room, r), (std::vector<unsigned int>{0x41}));
}

TEST(ByteOrderMarkVariants, UTF16WithAMark) {
  const Char16Encoding& utf16 = Char16Encoding::UTF16();
  const Char16Encoding* marked = Char16Encoding::Lookup("UTF16:BOM");
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(static_cast<unsigned long>(marked->GetTextEncodingID()), 0x1002ul);
  // Pointers are compared, so lookup by ID and by name must yield the very same object.
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID(0x1002)), marked);
  // A dynamic_cast to a reference throws if the encoding is of another type, which also fails the
  // test.
  EXPECT_EQ(&dynamic_cast<const UTF16ByteOrderMarkVariant&>(*marked).GetBaseEncoding(), &utf16);
  // Declared before everything built with the allocator, so the storage outlives those objects.
  alignas(8) char arena[32768];
  LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);

  // Reading drops a leading mark only; writing puts one in front.
  const std::vector<unsigned short> units = {0xFEFF, 0x41, 0xFEFF, 0xD83D, 0xDE00};
  BufferChar16Source source(units.data(), units.data() + units.size());
  ToUnicodeSource* reader = EncodingFactories::SourceToUnicode(*marked, source, allocator);
  EXPECT_EQ(reader->ActualInputEncoding(), marked);
  // The pair D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600.
  EXPECT_EQ(Drain(*reader), (std::vector<unsigned int>{0x41, 0xFEFF, 0x1F600}));
  delete reader;

  const std::vector<unsigned int> text = {0x41, 0x1F600};
  BufferChar32Source codePoints(text.data(), text.data() + text.size());
  Char16Source* writer = EncodingFactories::SourceFromUnicode(*marked, codePoints, allocator);
  EXPECT_EQ(Drain(*writer), (std::vector<unsigned short>{0xFEFF, 0x41, 0xD83D, 0xDE00}));
  delete writer;

  StringChar32Sink decoded;
  Char16Sink* decoding = EncodingFactories::SinkToUnicode(*marked, decoded, allocator);
  // The sink must remember across Put calls that the mark has gone by, or the FEFF inside the
  // second piece would be dropped too.
  decoding->Put(units.data(), units.data() + 1); // the mark alone, then the rest
  decoding->Put(units.data() + 1, units.data() + units.size());
  delete decoding;
  EXPECT_EQ(std::vector<unsigned int>(decoded.data(), decoded.data() + decoded.size()),
            (std::vector<unsigned int>{0x41, 0xFEFF, 0x1F600}));

  StringChar16Sink encoded;
  Char32Sink* encoding = EncodingFactories::SinkFromUnicode(*marked, encoded, allocator);
  encoding->Put(text.data(), text.data() + text.size());
  delete encoding;
  EXPECT_EQ(std::vector<unsigned short>(encoded.data(), encoded.data() + encoded.size()),
            (std::vector<unsigned short>{0xFEFF, 0x41, 0xD83D, 0xDE00}));

  // The converters: the mark's transcoder alone towards UTF-16 itself.
  auto* toUTF16 = EncodingFactories::ToUTF16(*marked, allocator);
  auto* fromUTF16 = EncodingFactories::FromUTF16(*marked, allocator);
  auto* toUTF32 = EncodingFactories::ToUTF32(*marked, allocator);
  EXPECT_NE(dynamic_cast<UTF16BOMremover*>(toUTF16), nullptr);
  EXPECT_NE(dynamic_cast<UTF16BOMinserter*>(fromUTF16), nullptr);
  // The extra parentheses keep the macro from splitting its argument at the commas of the template
  // list. The types follow the data: marked units, units without the mark, code points.
  EXPECT_NE((dynamic_cast<CompositeOf<unsigned short, unsigned short, unsigned int>*>(toUTF32)),
            nullptr);
  EXPECT_EQ(transcoder_driver::Drive(*toUTF32, units, 100, 64),
            (std::vector<long>{0x41, 0xFEFF, 0x1F600}));
  delete toUTF16;
  delete fromUTF16;
  delete toUTF32;
}

TEST(ByteOrderMarkVariants, UTF32WithAMark) {
  const Char32Encoding& utf32 = Char32Encoding::UTF32();
  const Char32Encoding* marked = Char32Encoding::Lookup("UTF32:BOM");
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(static_cast<unsigned long>(marked->GetTextEncodingID()), 0x10A9ul);
  EXPECT_STREQ(marked->Name(), "UTF32:BOM");
  EXPECT_EQ(&dynamic_cast<const UTF32ByteOrderMarkVariant&>(*marked).GetBaseEncoding(), &utf32);
  // Mapping a single value involves no mark; that belongs to streams of text.
  EXPECT_EQ(marked->ToUnicode(0x1F600), 0x1F600u);
  alignas(8) char arena[32768];
  LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);

  const std::vector<unsigned int> values = {0xFEFF, 0x41, 0xFEFF};
  BufferChar32Source source(values.data(), values.data() + values.size());
  ToUnicodeSource* reader = EncodingFactories::SourceToUnicode(*marked, source, allocator);
  EXPECT_EQ(reader->ActualInputEncoding(), marked);
  EXPECT_EQ(Drain(*reader), (std::vector<unsigned int>{0x41, 0xFEFF}));
  delete reader;

  // Takes just the 41 from the middle of values, so the mark in the result can only come from the
  // writer.
  BufferChar32Source text(values.data() + 1, values.data() + 2);
  Char32Source* writer = EncodingFactories::SourceFromUnicode(*marked, text, allocator);
  EXPECT_EQ(Drain(*writer), (std::vector<unsigned int>{0xFEFF, 0x41}));
  delete writer;

  StringChar32Sink decoded;
  Char32Sink* decoding = EncodingFactories::SinkToUnicode(*marked, decoded, allocator);
  decoding->Put(values.data(), values.data() + values.size());
  delete decoding;
  // Of three values the leading mark goes, leaving 41 and the later FEFF.
  EXPECT_EQ(decoded.size(), 2ul);
  StringChar32Sink encoded;
  Char32Sink* encoding = EncodingFactories::SinkFromUnicode(*marked, encoded, allocator);
  encoding->Put(values.data() + 1, values.data() + 2);
  delete encoding;
  EXPECT_EQ(std::vector<unsigned int>(encoded.data(), encoded.data() + encoded.size()),
            (std::vector<unsigned int>{0xFEFF, 0x41}));

  // The mirror image of the UTF-16 case: the mark's transcoder stands alone towards UTF-32, and
  // the way to or from UTF-16 needs a composite.
  auto* toUTF32 = EncodingFactories::ToUTF32(*marked, allocator);
  auto* fromUTF32 = EncodingFactories::FromUTF32(*marked, allocator);
  auto* toUTF16 = EncodingFactories::ToUTF16(*marked, allocator);
  auto* fromUTF16 = EncodingFactories::FromUTF16(*marked, allocator);
  EXPECT_NE(dynamic_cast<UTF32BOMremover*>(toUTF32), nullptr);
  EXPECT_NE(dynamic_cast<UTF32BOMinserter*>(fromUTF32), nullptr);
  EXPECT_NE((dynamic_cast<CompositeOf<unsigned int, unsigned int, unsigned short>*>(toUTF16)),
            nullptr);
  EXPECT_NE((dynamic_cast<CompositeOf<unsigned short, unsigned int, unsigned int>*>(fromUTF16)),
            nullptr);
  // The surrogate pair is joined first and the mark is put in front afterwards, so the output is
  // FEFF as a 32-bit value, then 1F600.
  EXPECT_EQ(
      transcoder_driver::Drive(*fromUTF16, std::vector<unsigned short>{0xD83D, 0xDE00}, 100, 64),
      (std::vector<long>{0xFEFF, 0x1F600}));
  delete toUTF32;
  delete fromUTF32;
  delete toUTF16;
  delete fromUTF16;
}
