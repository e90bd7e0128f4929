// A converter of one encoding obtains the converters of a table encoding it
// is built on through the block converters: the encoding's own converters,
// placed in the caller's allocator, its tables loaded on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_converter.h"
#include "encoding_not_loaded.h"
#include "sbcs_encoding.h"
#include "support/stub_encodings.h"
#include "temp_dir.h"
#include "unicode_lib_loader.h"

namespace {

// ASCII plus the euro sign at 0x80.
using unicode_test::EuroTables;

EuroTables gTables;
SBCSEncoding* gHooked = nullptr;
void install_euro() { gHooked->InstallTables(gTables.toUnicode, &gTables.fromUnicode); }

const char* kHookedNames[] = {"Euro-Test", nullptr};
const char* kBareNames[] = {"Bare-Test", nullptr};

bool inside(const void* p, const char* arena, std::size_t size) {
  const char* c = static_cast<const char*>(p);
  return c >= arena && c < arena + size;
}

} // namespace

TEST(BlockConverter, RelatedConvertersAreTheEncodingsOwnPlacedInTheGivenAllocator) {
  SBCSEncoding hooked(TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("?"),
                      kHookedNames, nullptr, 0, true, &install_euro, nullptr);
  gHooked = &hooked;
  ASSERT_FALSE(hooked.IsLoaded());
  alignas(8) char arena[1024];
  LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);

  Transcoder<char, unsigned int>* decoder =
      BlockConverter_8_to_32::CreateRelatedConverterToUnicode(hooked, allocator);
  EXPECT_TRUE(hooked.IsLoaded()); // the hook ran before the converter was made
  Transcoder<unsigned int, char>* encoder =
      BlockConverter_32_to_8::CreateRelatedConverterFromUnicode(hooked, allocator);
  EXPECT_TRUE(inside(decoder, arena, sizeof arena));
  EXPECT_TRUE(inside(encoder, arena, sizeof arena));

  // The encoding's tables decide: the euro sign maps, 0x81 and U+00E9 do
  // not, and each converter stops behind what it could not convert.
  struct Decode {
    std::string bytes;
    int code;
    std::vector<unsigned int> out;
  } decodes[] = {
      {"a\x80z", 1, {'a', 0x20AC, 'z'}},
      {"a\x81z", 4, {'a'}},
  };
  for (const Decode& c : decodes) {
    unsigned int out[8];
    const char* in = c.bytes.data();
    unsigned int* o = out;
    EXPECT_EQ(decoder->Convert(in, c.bytes.data() + c.bytes.size(), o, out + 8, -1), c.code)
        << c.bytes;
    EXPECT_EQ(std::vector<unsigned int>(out, o), c.out) << c.bytes;
  }
  // Any negative limit means none; a limit stops the output with 7.
  struct Encode {
    std::vector<unsigned int> in;
    long limit;
    int code;
    std::string out;
  } encodes[] = {
      {{'a', 0x20AC, 'z'}, -1, 1, "a\x80z"},
      {{'a', 0x20AC, 'z'}, -2, 1, "a\x80z"},
      {{'a', 0x20AC, 'z'}, 2, 7, "a\x80"},
      {{'a', 0xE9, 'z'}, -1, 5, "a"},
  };
  for (const Encode& c : encodes) {
    char out[8];
    const unsigned int* in = c.in.data();
    char* o = out;
    EXPECT_EQ(encoder->Convert(in, c.in.data() + c.in.size(), o, out + 8, c.limit), c.code)
        << c.limit;
    EXPECT_EQ(std::string(out, o), c.out) << c.limit;
  }
  delete decoder;
  delete encoder;
  gHooked = nullptr;
}

// Without tables both functions throw the loading exception of the case and
// place nothing: the allocator's first block is still free afterwards.
TEST(BlockConverter, RelatedConvertersOfAnEncodingWithoutTablesThrowAndPlaceNothing) {
  qdtest::TempDir empty;
  UnicodeLibLoader::SetLoadDirectory(empty.path().c_str());
  SBCSEncoding bare(TextEncodingID::Unknown(), nullptr, kBareNames, nullptr, 0, true, nullptr,
                    nullptr);
  struct Case {
    const BlockCharEncoding& encoding;
    const char* message;
  } cases[] = {
      {bare, "No library registered for encoding \"Bare-Test\""},
      {static_cast<const BlockCharEncoding&>(CharEncoding::ShiftJISMS()),
       "Unable to load the library \"qdjpn42\" for the encoding \"Shift-JIS\""},
  };
  for (const Case& c : cases) {
    alignas(8) char arena[256];
    LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);
    try {
      delete BlockConverter_8_to_32::CreateRelatedConverterToUnicode(c.encoding, allocator);
      ADD_FAILURE() << "no exception: " << c.message;
    } catch (const EncodingNotLoaded& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(e.GetEncoding(), &c.encoding);
    }
    try {
      delete BlockConverter_32_to_8::CreateRelatedConverterFromUnicode(c.encoding, allocator);
      ADD_FAILURE() << "no exception: " << c.message;
    } catch (const EncodingNotLoaded& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(allocator.Allocate(8), arena) << c.message;
  }
  UnicodeLibLoader::SetLoadDirectory(nullptr);
}
