// What the start-up leaves when the library is loaded: every variation and
// byte form in place before any accessor is called, the exported pointers
// to the variations set, the registration order that decides lookups, and
// no table loaded. Then how the variants keep growing with new encodings.
#include <gtest/gtest.h>

#include <vector>

#include "encoding_variation.h"
#include "support/stub_encodings.h"
#include "support/test_run_order.h"
#include "text_encoding.h"

namespace {

// The place of an encoding in the list of all encodings.
unsigned long index_of(const TextEncoding* e) {
  for (unsigned long i = 0; i < TextEncoding::Count(); ++i)
    if (TextEncoding::Lookup(i) == e) return i;
  return ~0ul;
}

const TextEncoding* by_id(unsigned long id) { return TextEncoding::Lookup(TextEncodingID(id)); }

using run_order_test::ran_after_other_tests;

} // namespace

// Asked by identifier first, so that no accessor creates anything.
TEST(StartUp, EverythingExistsAfterLoading) {
  const unsigned long forms[] = {0x1002, 0x10A9, 0x6002, 0xC1002, 0x81002, 0xA1002,
                                 0x4002, 0x5002, 0x3002, 0x61002, 0x60A9,  0xC10A9,
                                 0x40A9, 0x50A9, 0x30A9, 0x610A9};
  for (unsigned long id : forms) EXPECT_NE(by_id(id), nullptr) << std::hex << id;
  // Unicode 1.1 and its forms; the UTF-7, Java and UTF-EBCDIC forms of both.
  const unsigned long more[] = {0x1001, 0x4001, 0xC1001, 0x2001, 0x3001, 0x7001,
                                0x9001, 0x2002, 0x7002,  0x9002, 0x41001};
  for (unsigned long id : more) EXPECT_NE(by_id(id), nullptr) << std::hex << id;
  for (unsigned long number : {1ul, 2ul, 3ul, 4ul, 5ul, 6ul, 7ul, 9ul})
    EXPECT_NE(EncodingVariation::Lookup(EncodingVariationID(number)), nullptr) << number;
  EXPECT_NE(CharEncoding::Lookup("Latin1"), nullptr); // and the catalogue
  EXPECT_EQ(createUTF8, EncodingVariation::Lookup(EncodingVariationID::UTF8()));

  EXPECT_EQ(createUTF8, &EncodingVariation::UTF8());
  EXPECT_EQ(createPlatformByteOrder, &EncodingVariation::PlatformByteOrder());
  EXPECT_EQ(createBigEndian, &EncodingVariation::BigEndian());
  EXPECT_EQ(createLittleEndian, &EncodingVariation::LittleEndian());
  EXPECT_EQ(by_id(0x6002), &CharEncoding::UTF16());
  EXPECT_EQ(by_id(0xC1002), &CharEncoding::Unicode20ByteStream());
  EXPECT_EQ(by_id(0x4002), &CharEncoding::Unicode20BigEndian());
  EXPECT_EQ(by_id(0x60A9), &CharEncoding::UTF32());
  EXPECT_EQ(by_id(0xC10A9), &CharEncoding::UTF32ByteStream());
  EXPECT_EQ(by_id(0x40A9), &CharEncoding::UTF32BigEndian());
  EXPECT_EQ(by_id(0x30A9), &CharEncoding::UTF8());
  EXPECT_EQ(by_id(0x610A9), &CharEncoding::UTF8BOM());
  EXPECT_EQ(createUTF7, &EncodingVariation::UTF7());
  EXPECT_EQ(createUTF8EBCDIC, &EncodingVariation::UTF8EBCDIC());
  EXPECT_EQ(by_id(0x1), &Char16Encoding::Unicode11());
  EXPECT_EQ(by_id(0x4001), &CharEncoding::Unicode11BigEndian());
  EXPECT_EQ(by_id(0xC1001), &CharEncoding::Unicode11ByteStream());
  EXPECT_EQ(by_id(0x2001), &CharEncoding::Unicode11UTF7());
  EXPECT_EQ(by_id(0x3001), &CharEncoding::Unicode11UTF8());
  EXPECT_EQ(by_id(0x7001), &CharEncoding::Unicode11Java());
  EXPECT_EQ(by_id(0x9001), &CharEncoding::Unicode11UTF8EBCDIC());
  EXPECT_EQ(by_id(0x2002), &CharEncoding::Unicode20UTF7());
  EXPECT_EQ(by_id(0x7002), &CharEncoding::Unicode20Java());
  EXPECT_EQ(by_id(0x9002), &CharEncoding::Unicode20UTF8EBCDIC());
}

// The start-up order: every variation before the first encoding, so that
// UTF-16 and all its forms come first, then Unicode 1.1 with its forms,
// then UTF-32 with its own; a name shared by two forms finds the first.
TEST(StartUp, UnicodeEncodingsInStartUpOrder) {
  const TextEncoding* utf16 = &Char16Encoding::UTF16();
  const TextEncoding* unicode11 = &Char16Encoding::Unicode11();
  const TextEncoding* utf32 = &Char32Encoding::UTF32();
  EXPECT_LT(index_of(utf16), index_of(unicode11));
  EXPECT_LT(index_of(unicode11), index_of(utf32));
  for (unsigned long i = 0; i < TextEncoding::Count(); ++i) {
    const TextEncoding* e = TextEncoding::Lookup(i);
    const TextEncoding* root = e;
    while (root->GetParentEncoding() != nullptr) root = root->GetParentEncoding();
    if (root == utf16) {
      EXPECT_LT(i, index_of(unicode11)) << e->Name();
    }
    if (root == unicode11) {
      EXPECT_LT(i, index_of(utf32)) << e->Name();
    }
  }
  EXPECT_EQ(TextEncoding::Lookup("UTF-8", 0), by_id(0x3002));
  EXPECT_EQ(TextEncoding::Lookup("UTF-7", 0), by_id(0x2002));
  EXPECT_EQ(TextEncoding::Lookup("Java", 0), by_id(0x7002));
  EXPECT_EQ(TextEncoding::Lookup("UTF-EBCDIC", 0), by_id(0x9002));
  EXPECT_EQ(TextEncoding::Lookup("Unicode11", 0), unicode11);
  ASSERT_NE(EncodingVariation::Lookup(EncodingVariationID(8)), nullptr);
  EXPECT_STREQ(EncodingVariation::Lookup(EncodingVariationID(8))->Name(), "HP-Printer");
}

// Of two encodings with one name a lookup finds the first registered.
TEST(StartUp, RegistrationOrder) {
  const TextEncoding* utf16 = &Char16Encoding::UTF16();
  const TextEncoding* utf32 = &Char32Encoding::UTF32();
  EXPECT_EQ(index_of(utf16), 0ul);
  for (unsigned long i = 0; i < TextEncoding::Count(); ++i) {
    const TextEncoding* e = TextEncoding::Lookup(i);
    const TextEncoding* root = e;
    while (root->GetParentEncoding() != nullptr) root = root->GetParentEncoding();
    if (root == utf16 && e != utf16) {
      EXPECT_GT(i, index_of(utf16)) << e->Name();
    }
    if (root == utf32 && e != utf32) {
      EXPECT_GT(i, index_of(utf32)) << e->Name();
    }
  }
  EXPECT_LT(index_of(by_id(0x3002)), index_of(by_id(0x30A9)));
  EXPECT_LT(index_of(utf32), index_of(&CharEncoding::ISOLatin1()));
  EXPECT_EQ(TextEncoding::Lookup("UTF-8", 0), by_id(0x3002));
  EXPECT_EQ(TextEncoding::Lookup("ISO-10646-UCS-2", 0), utf16);
  EXPECT_EQ(TextEncoding::Lookup("UTF32", 0), utf32);
}

// The state at load: other tests load tables, so this needs a process of
// its own, as ctest gives every test.
TEST(StartUp, NoTableIsLoaded) {
  if (ran_after_other_tests()) GTEST_SKIP() << "other tests ran before in this process";
  unsigned long tables = 0;
  for (unsigned long i = 0; i < CharEncoding::Count(); ++i) {
    const CharEncoding* e = CharEncoding::Lookup(i);
    if (!e->IsBaseEncoding()) continue;             // the byte forms need no tables
    if (e == &CharEncoding::HZGB2312()) continue;   // GB2312's tables, loaded on use
    if (e->CountCandidateEncodings() > 0) continue; // the auto-detecting encodings
    EXPECT_FALSE(e->IsLoaded()) << e->Name();
    ++tables;
  }
  EXPECT_EQ(tables, 171ul);
  EXPECT_FALSE(CharEncoding::GB2312().IsLoaded());
}

// One variant per encoding of the kinds a variation accepts: a new 16-bit
// encoding gets its form with a mark, and both get their UTF-8 and
// byte-order forms; asking for a path again gives the same object.
TEST(StartUp, VariantsGrowWithNewEncodings) {
  const EncodingVariation* variations[] = {
      &EncodingVariation::ByteOrderMark(), &EncodingVariation::UTF8(),
      &EncodingVariation::BigEndian(), &EncodingVariation::LittleEndian(),
      &EncodingVariation::PlatformByteOrder()};
  std::vector<unsigned long> before;
  for (const EncodingVariation* v : variations) before.push_back(v->CountVariants());
  static const char* names[] = {"Test16", nullptr};
  static unicode_test::StubChar16Encoding late(TextEncodingID(150), names);
  const unsigned long growth[] = {1, 2, 2, 2, 2};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(variations[i]->CountVariants(), before[i] + growth[i]) << variations[i]->Name();
  EXPECT_EQ(late.LookupVariant(EncodingVariationID(1 | 3 << 5)),
            late.LookupVariant(EncodingVariationID(1 | 3 << 5)));
  EXPECT_STREQ(late.LookupVariant(EncodingVariationID(1 | 3 << 5))->Name(), "Test16:BOM:UTF8");
  EXPECT_EQ(&CharEncoding::UTF8BOM(), &CharEncoding::UTF8BOM());
  EXPECT_EQ(Char32Encoding::UTF32().LookupVariant(EncodingVariationID(1 | 3 << 5)),
            &CharEncoding::UTF8BOM());
}
