// The printer form of EUC-KR over the generated EUC-KR tables: two bytes
// per character, a 0x00 before each one-byte character.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buffer_converters.h"
#include "encoding_converter_sink.h"
#include "encoding_not_loaded.h"
#include "hp_printer_variant.h"
#include "pipeline/encoding_factories.h"
#include "support/table_library_support.h"
#include "unicode_lib_loader.h"

namespace {

using table_test::LibraryAllocator;
using table_test::LoadDirectory;

using F = pipeline::EncodingFactories;

// Looks the encoding up by name on each call. The first test compares its address with the one the
// variation gives, so both routes must lead to the same object.
const CharEncoding& printer() {
  const TextEncoding* e = TextEncoding::Lookup("EUC-KR:HP-Printer", 1);
  EXPECT_NE(e, nullptr);
  return *e->AsCharEncoding();
}

} // namespace

TEST(HPPrinterVariant, OnlyEUCKRHasIt) {
  const EncodingVariation& variation = EncodingVariation::HPPrinter();
  EXPECT_STREQ(variation.Name(), "HP-Printer");
  EXPECT_EQ(variation.CountVariants(), 1u);
  // With a count of 1, index 1 is the first past the end and must give null.
  EXPECT_EQ(variation.GetVariant(1), nullptr);
  const TextEncoding* variant = variation.GetVariant(0);
  ASSERT_NE(variant, nullptr);
  EXPECT_EQ(variant, &printer());
  EXPECT_STREQ(variant->Name(), "EUC-KR:HP-Printer");
  EXPECT_EQ(variant->GetParentEncoding(), &CharEncoding::EUCKR());
  EXPECT_TRUE(variant->IsLoaded());
  EXPECT_EQ(variant->CodePage(), 0u);
  EXPECT_TRUE(printer().IsBasedOnASCII());
  EXPECT_EQ(TextEncoding::Lookup("CP949:HP-Printer", 0), nullptr);
  LibraryAllocator heap;
  EXPECT_EQ(F::Detector(printer(), heap), nullptr);
}

TEST(HPPrinterVariant, ConvertsInPairs) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  LibraryAllocator heap;
  // Neither decoder is Reset between cases, so each case starts in the state the previous Finish
  // left. The case that ends in the middle of a pair comes last.
  std::unique_ptr<Transcoder<char, unsigned int>> to32(F::ToUTF32(printer(), heap));
  std::unique_ptr<Transcoder<char, unsigned short>> to16(F::ToUTF16(printer(), heap));
  // Each string in calls goes to one Convert. Lengths are spelled out where a text holds 0x00,
  // which would otherwise end the literal.
  struct Decode {
    std::vector<std::string> calls;
    std::vector<unsigned int> out;
    int finish;
  } decodes[] = {
      {{std::string("\x00\x41\xB0\xA1", 4)}, {'A', 0xAC00}, 0},
      {{std::string("\x41\x00", 2)}, {'A', 0}, 0}, // 0x00 in the second place is a byte
      {{std::string("\x00\x41\xB0", 3), "\xA1"}, {'A', 0xAC00}, 0},
      {{std::string("\x00\x41\xB0", 3)}, {'A'}, 3},
  };
  for (const Decode& c : decodes) {
    std::vector<unsigned int> all32, all16;
    for (const std::string& call : c.calls) {
      unsigned int out32[8];
      unsigned int* o32 = out32;
      const char* in = call.data();
      // Convert returns 1 even when the input stops after a lead byte. For 00 41 B0 it yields 'A'
      // and holds B0; a following A1 completes U+AC00, while without it Finish returns 3.
      EXPECT_EQ(to32->Convert(in, call.data() + call.size(), o32, out32 + 8, -1), 1);
      all32.insert(all32.end(), out32, o32);
      unsigned short out16[8];
      unsigned short* o16 = out16;
      in = call.data();
      EXPECT_EQ(to16->Convert(in, call.data() + call.size(), o16, out16 + 8, -1), 1);
      all16.insert(all16.end(), out16, o16);
    }
    unsigned int f32[2];
    unsigned int* o32 = f32;
    EXPECT_EQ(to32->Finish(o32, f32 + 2, -1), c.finish);
    unsigned short f16[2];
    unsigned short* o16 = f16;
    EXPECT_EQ(to16->Finish(o16, f16 + 2, -1), c.finish);
    EXPECT_EQ(all32, c.out);
    // The 16-bit units are widened to compare with the same expected list, which works because
    // every expected character fits one unit.
    EXPECT_EQ(std::vector<unsigned int>(all16.begin(), all16.end()), c.out);
  }

  std::unique_ptr<Transcoder<unsigned int, char>> from32(F::FromUTF32(printer(), heap));
  std::unique_ptr<Transcoder<unsigned short, char>> from16(F::FromUTF16(printer(), heap));
  // Code 1 means all input was converted. Code 2 means no room: 'A' needs two bytes, so with room
  // 1 nothing is written or consumed. Codes 5 (no mapping) and 7 (limit reached) leave the input
  // pointer after the character concerned.
  struct Encode {
    std::vector<unsigned int> in;
    std::size_t room;
    long limit;
    int code;
    std::string out;
    long consumed;
  } encodes[] = {
      {{'A', 0xAC00}, 8, -1, 1, std::string("\x00\x41\xB0\xA1", 4), 2},
      {{'A'}, 1, -1, 2, "", 0},
      {{'A'}, 8, 1, 7, "", 1},
      {{0x10000}, 8, -1, 5, "", 1},
      {{'A', 0x0E01}, 8, -1, 5, std::string("\x00\x41", 2), 2}, // a Thai letter
  };
  for (const Encode& c : encodes) {
    std::string out(c.room, '\0');
    const unsigned int* in = c.in.data();
    char* o = &out[0];
    EXPECT_EQ(from32->Convert(in, c.in.data() + c.in.size(), o, &out[0] + c.room, c.limit), c.code);
    EXPECT_EQ(std::string(&out[0], o), c.out);
    EXPECT_EQ(in - c.in.data(), c.consumed);
    // U+10000 does not fit one 16-bit unit and would be cut to 0. Looking at the first character
    // is enough, since no case has such a character later.
    if (c.in[0] > 0xFFFF) continue;
    std::vector<unsigned short> units(c.in.begin(), c.in.end());
    const unsigned short* u = units.data();
    o = &out[0];
    EXPECT_EQ(from16->Convert(u, units.data() + units.size(), o, &out[0] + c.room, c.limit),
              c.code);
    EXPECT_EQ(std::string(&out[0], o), c.out);
  }

  // A character without bytes gets a substitute that keeps the pairs.
  const unsigned int text[] = {'A', 0x0E01, 0xAC00};
  StringCharSink bytes;
  {
    Char32EncodingConverterSink sink(Char32Encoding::UTF32(), printer(), bytes);
    sink.Put(text, text + 3);
    sink.Flush();
  }
  // U+0E01 becomes 00 1A. A lone 1A would shift the pairing, and B0 A1 would no longer be read
  // together.
  EXPECT_EQ(std::string(bytes.data(), bytes.size()), std::string("\x00\x41\x00\x1A\xB0\xA1", 6));

  // The buffer converters write the whole substitute, its zero byte too,
  // also when it must wait for room in a later call.
  for (std::size_t room : {16u, 3u}) {
    SCOPED_TRACE(room);
    Char32ToCharBufferConverter converter;
    ASSERT_TRUE(converter.Initialize(Char32Encoding::UTF32(), printer()));
    const unsigned int wide[] = {'A', 0x10000, 0xAC00};
    const unsigned int* in = wide;
    std::string written;
    BufferConverterResult r = NeedMoreInput;
    // The cap of eight calls turns a converter that makes no progress into a failed expectation
    // instead of an endless loop.
    for (int call = 0; call < 8 && r != ConversionDoneWithSubstitutions; ++call) {
      char out[16];
      char* o = out;
      // The input pointer carries over between calls while the output starts afresh. With room 3,
      // 00 41 leaves one free byte, too few for the whole substitute 00 1A.
      r = converter.Convert(in, wide + 3, o, out + room, true);
      written.append(out, o);
    }
    EXPECT_EQ(r, ConversionDoneWithSubstitutions);
    EXPECT_EQ(written, std::string("\x00\x41\x00\x1A\xB0\xA1", 6));
    // The substitute counts once, even when the output takes several calls.
    EXPECT_EQ(converter.Substitutions(), 1u);
  }
}

namespace {

const char* kWideNames[] = {"TestWideParent", nullptr};

} // namespace

// A parent whose tables came in the 32-bit form offers the variant nothing
// to read: its factories say so instead of building over null tables.
TEST(HPPrinterVariant, AParentWithoutSixteenBitTablesIsRefused) {
  // The contents are all zero and only the first entry at each level is filled. What matters is
  // the 32-bit element type, as the factories must refuse before reading any character.
  static const MBCSStateEntry<unsigned int> cells[256] = {};
  static const MBCStoUnicodeTable<unsigned int> states = {nullptr, 256, {}, cells};
  static const unsigned int page[256] = {};
  static const unsigned int* const rows[256] = {page};
  static const unsigned int* const* const planes[256] = {rows};
  static const unsigned int* const* const* const groups[256] = {planes};
  static const PlaneTable<unsigned int, unsigned int> plane = {0xFFFFFFFF, groups};
  MBCSEncoding parent(TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("?"),
                      kWideNames, nullptr, 0, true, nullptr, "qdwide");
  // Installing the tables makes the parent count as loaded, so the exception below comes from the
  // form of the tables and not from their absence.
  parent.InstallTables(&states, &plane);
  ASSERT_TRUE(parent.IsLoaded());
  HPPrinterVariant variant(parent, EncodingVariation::HPPrinter(), nullptr);
  LibraryAllocator heap;
  // A try block is used because the exception's content is checked too: it must carry "qdwide",
  // the last argument given to the parent.
  try {
    F::ToUTF32(variant, heap);
    ADD_FAILURE() << "converted";
  } catch (const LibraryDoesNotImplementEncoding& error) {
    EXPECT_STREQ(error.GetLibrary(), "qdwide");
  }
  EXPECT_THROW(F::FromUTF16(variant, heap), LibraryDoesNotImplementEncoding);
}
