// The library's variations derive their variants from both sides and own
// them: the byte-order mark (number 1, a 16-bit variant of every 16-bit
// encoding and a 32-bit one of every 32-bit encoding) and UTF-8 (number 3, a
// byte variant of both), here as they grow around UTF-16 and around a
// 16-bit encoding made after them.
#include <gtest/gtest.h>

#include <string>

#include "byte_order_mark.h"
#include "composite_transcoder.h"
#include "encoding_variation.h"
#include "pipeline/encoding_factories.h"
#include "support/stub_encodings.h"
#include "utf8_encoding.h"
#include "utf_encodings.h"

using pipeline::EncodingFactories;

namespace {

int gByteVariantsDeleted = 0;

class ByteVariant : public unicode_test::StubByteEncoding {
 public:
  ByteVariant(const TextEncoding& parent, const EncodingVariation& variation, const char** names)
      : StubByteEncoding(parent, variation, names) {}
  ~ByteVariant() override { ++gByteVariantsDeleted; }
};

const char* kByteNames[] = {"UTF8", "UTF-8", nullptr};
const char* kLateNames[] = {"Late16", nullptr};

unsigned long id_of(const TextEncoding* e) {
  return e != nullptr ? static_cast<unsigned long>(e->GetTextEncodingID()) : 0;
}

// How often a variation's list holds a variant.
unsigned long occurrences(const EncodingVariation& variation, const TextEncoding* variant) {
  unsigned long n = 0;
  for (unsigned long i = 0; i < variation.CountVariants(); ++i)
    n += variation.GetVariant(i) == variant;
  return n;
}

// Copies 16-bit units.
class Copy16 : public Transcoder<unsigned short, unsigned short> {
 public:
  int Convert(const unsigned short*& in, const unsigned short* inEnd, unsigned short*& out,
              const unsigned short* outEnd, long) override {
    while (in < inEnd && out < outEnd) *out++ = *in++;
    return in < inEnd ? 2 : 1;
  }
  int Finish(unsigned short*&, const unsigned short*, long) override { return 0; }
  void Reset() override {}
};

// A 16-bit encoding under the free number 1, made after the variations (one
// object, shared by the tests): the units are the code points, converted by
// the pivots' transcoders, so that its forms' converters convert.
class Late16 : public unicode_test::StubChar16Encoding {
 public:
  Late16() : unicode_test::StubChar16Encoding(TextEncodingID::Unicode11(), kLateNames) {}

 protected:
  Transcoder<unsigned short, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override {
    return new (allocator) UTF16ToUTF32Converter;
  }
  Transcoder<unsigned int, unsigned short>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override {
    return new (allocator) UTF32ToUTF16Converter;
  }
  Transcoder<unsigned short, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override {
    return new (allocator) Copy16;
  }
  Transcoder<unsigned short, unsigned short>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override {
    return new (allocator) Copy16;
  }
};

const Late16& late16() {
  static Late16 encoding;
  return encoding;
}

} // namespace

TEST(EncodingVariations, VariantTreesGrowFromBothSides) {
  const Char16Encoding& utf16 = Char16Encoding::UTF16();
  const EncodingVariation& mark = EncodingVariation::ByteOrderMark();
  EXPECT_EQ(&EncodingVariation::ByteOrderMark(), &mark); // made once
  EXPECT_NE(dynamic_cast<const ByteOrderMarkVariation*>(&mark), nullptr);

  // UTF-16 with a mark: identifier 0x1002, found by identifier, by the
  // composed name and by its variation list.
  const TextEncoding* marked = utf16.LookupVariant(EncodingVariationID::ByteOrderMark());
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(occurrences(mark, marked), 1u);
  EXPECT_EQ(id_of(marked), 0x1002ul);
  EXPECT_TRUE(marked->IsChar16Encoding());
  EXPECT_EQ(marked->GetParentEncoding(), &utf16);
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID(0x1002)), marked);
  EXPECT_EQ(TextEncoding::Lookup("UTF16:BOM", 0), marked);
  EXPECT_EQ(Char16Encoding::Lookup("unicode:byte_order_mark"), marked);
  EXPECT_EQ(CharEncoding::Lookup("UTF16:BOM"), nullptr);
  EXPECT_STREQ(marked->Name(), "Unicode20:BOM");
  EXPECT_EQ(marked->MimeName(), nullptr); // the variation has none either
  EXPECT_EQ(marked->MimeNameInUnicode(), nullptr);
  EXPECT_EQ(marked->CountNicknames(), 0u);
  const unsigned char* bytes = nullptr;
  EXPECT_EQ(marked->SubstituteChars(bytes, 0), 2ul);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(marked->AsChar16Encoding()->ToUnicode(0x41), 0x41u); // the parent's units

  // The UTF-8 forms of UTF-16 and of its marked variant; the marked
  // variant's form has no names of its own.
  const EncodingVariation& utf8 = EncodingVariation::UTF8();
  const TextEncoding* plain = utf16.LookupVariant(EncodingVariationID::UTF8());
  const TextEncoding* markedBytes = utf16.LookupVariant(EncodingVariationID(1 | 3 << 5));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(markedBytes, nullptr);
  EXPECT_EQ(occurrences(utf8, plain), 1u);
  EXPECT_EQ(occurrences(utf8, markedBytes), 1u);
  EXPECT_EQ(id_of(plain), 0x3002ul);
  EXPECT_EQ(id_of(markedBytes), 0x61002ul);
  EXPECT_STREQ(plain->Name(), "UTF8");
  EXPECT_STREQ(markedBytes->Name(), "Unicode20:BOM:UTF8");
  EXPECT_STREQ(plain->MimeName(), "UTF-8");
  EXPECT_EQ(CharEncoding::Lookup("UTF-8"), plain); // registered before UTF-32's form
  EXPECT_EQ(CharEncoding::Lookup("UTF16:BOM:UTF-8"), markedBytes);
  EXPECT_EQ(TextEncoding::Lookup("UTF16:UTF8", 1), plain);
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID(0x61002)), markedBytes);
  EXPECT_TRUE(markedBytes->IsCharEncoding());
  // Never a second mark, in either order, and no variant of a byte form.
  EXPECT_EQ(marked->LookupVariant(EncodingVariationID::ByteOrderMark()), nullptr);
  EXPECT_EQ(plain->LookupVariant(EncodingVariationID::ByteOrderMark()), nullptr);
  for (unsigned long i = 0; i < mark.CountVariants(); ++i) {
    unsigned long list = mark.GetVariant(i)->GetTextEncodingID().GetVariationIDs(), ones = 0;
    for (; list != 0; list >>= 5) ones += (list & 31) == 1;
    EXPECT_EQ(ones, 1u) << mark.GetVariant(i)->Name();
  }

  // A 16-bit encoding made now gets every form at once: its variant with a
  // mark, the UTF-8 forms of both, and the byte-order forms of both.
  unsigned long marks = mark.CountVariants();
  unsigned long utf8s = utf8.CountVariants();
  unsigned long bigEndians = EncodingVariation::BigEndian().CountVariants();
  const Late16& late = late16();
  EXPECT_EQ(mark.CountVariants(), marks + 1);
  EXPECT_EQ(utf8.CountVariants(), utf8s + 2);
  EXPECT_EQ(EncodingVariation::BigEndian().CountVariants(), bigEndians + 2);
  EXPECT_EQ(id_of(late.LookupVariant(EncodingVariationID(1))), 0x1001ul);
  EXPECT_EQ(id_of(late.LookupVariant(EncodingVariationID(3))), 0x3001ul);
  EXPECT_EQ(id_of(TextEncoding::Lookup("Late16:BOM:UTF8", 0)), 0x61001ul);
  EXPECT_EQ(id_of(TextEncoding::Lookup("Late16:BOM:little-endian", 0)), 0xA1001ul);
  EXPECT_EQ(utf8.GetVariant(utf8.CountVariants()), nullptr);
  // The catalogue's byte encodings get no variant from these variations.
  EXPECT_EQ(CharEncoding::ISOLatin1().LookupVariant(EncodingVariationID::UTF8()), nullptr);

  EXPECT_EQ(EncodingVariation::Lookup("byte order mark"), &mark);
  EXPECT_EQ(EncodingVariation::Lookup("UTF16:BOM"), nullptr); // no colon handling
  EXPECT_EQ(EncodingVariation::Lookup(EncodingVariationID::UTF8()), &utf8);
  EXPECT_EQ(EncodingVariation::Lookup(EncodingVariationID(1 | 3 << 5)), nullptr);
  std::u16string name;
  for (const unsigned short* p = mark.NameInUnicode(); *p != 0; ++p)
    name += static_cast<char16_t>(*p);
  EXPECT_EQ(name, u"BOM");
}

// The forms of an encoding whose base number is 1 (Unicode 1.1, whose
// 16-bit values know no surrogates) take the Unicode 1.1 MIME names, their
// UTF-8 forms write every surrogate as a value of its own, and a parent
// that is not UTF-16 itself converts through a chain.
TEST(EncodingVariations, FormsOfAnEncodingNumberedOne) {
  const Late16& late = late16();
  const TextEncoding* ucs2 = late.LookupVariant(EncodingVariationID::BigEndian());
  const TextEncoding* markedUcs2 = late.LookupVariant(EncodingVariationID(1 | 6 << 5));
  const TextEncoding* utf8 = late.LookupVariant(EncodingVariationID::UTF8());
  const TextEncoding* markedUtf8 = late.LookupVariant(EncodingVariationID(1 | 3 << 5));
  ASSERT_NE(ucs2, nullptr);
  ASSERT_NE(markedUcs2, nullptr);
  ASSERT_NE(utf8, nullptr);
  ASSERT_NE(markedUtf8, nullptr);
  EXPECT_STREQ(ucs2->MimeName(), "UNICODE-1-1-UCS-2");
  EXPECT_STREQ(markedUcs2->MimeName(), "UNICODE-1-1-UCS-2"); // by the parent's parent
  EXPECT_STREQ(utf8->MimeName(), "UNICODE-1-1-UTF-8");
  EXPECT_STREQ(markedUtf8->MimeName(), "UNICODE-1-1-UTF-8");
  EXPECT_STREQ(ucs2->Name(), "Late16:big-endian"); // no names of its own
  EXPECT_FALSE(dynamic_cast<const UTF8EncodingVariantOfUTF16*>(utf8)->PairsSurrogates());
  EXPECT_FALSE(dynamic_cast<const UTF8EncodingVariantOfUTF16*>(markedUtf8)->PairsSurrogates());
  EXPECT_TRUE(dynamic_cast<const UTF8EncodingVariantOfUTF16*>(
                  Char16Encoding::UTF16().LookupVariant(EncodingVariationID::UTF8()))
                  ->PairsSurrogates());

  alignas(8) char arena[8192];
  LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);
  auto* encoder = EncodingFactories::FromUTF16(*utf8->AsCharEncoding(), allocator);
  ASSERT_NE((dynamic_cast<CompositeOf<unsigned short, unsigned short, char>*>(encoder)), nullptr);
  const unsigned short pair[] = {0xD83D, 0xDE00};
  const unsigned short* in = pair;
  char out[8];
  char* o = out;
  EXPECT_EQ(encoder->Convert(in, pair + 2, o, out + 8, -1), 1);
  EXPECT_EQ(std::string(out, o), "\xED\xA0\xBD\xED\xB8\x80");
  delete encoder;

  // The marked variant of this parent converts to UTF-16 through the
  // parent; that of UTF-16 itself is the remover alone.
  auto* chain = EncodingFactories::ToUTF16(*late.LookupVariant(1)->AsChar16Encoding(), allocator);
  EXPECT_NE((dynamic_cast<CompositeOf<unsigned short, unsigned short, unsigned short>*>(chain)),
            nullptr);
  delete chain;
  auto* remover = EncodingFactories::ToUTF16(
      *Char16Encoding::UTF16().LookupVariant(1)->AsChar16Encoding(), allocator);
  EXPECT_NE(dynamic_cast<UTF16BOMremover*>(remover), nullptr);
  delete remover;
}

// A variation with a list of two numbers enters no slot of the table of
// variations, so this one can end with the test; its variant of an
// unregistered byte encoding is not registered either.
TEST(EncodingVariations, AVariationDeletesItsVariants) {
  class Local : public RealEncodingVariation {
   public:
    Local() : RealEncodingVariation(EncodingVariationID(8 | 8 << 5), kByteNames, nullptr) {}
    void Derive(const CharEncoding& parent) {
      for (int i = 0; i < 12; ++i) // more than the list's first capacity
        AddVariant(new ByteVariant(parent, *this, nullptr));
    }
  };
  unicode_test::StubByteEncoding parent(TextEncodingID::Unknown(), nullptr, kLateNames);
  unsigned long registered = TextEncoding::Count();
  gByteVariantsDeleted = 0;
  {
    Local local;
    local.Derive(parent);
    EXPECT_EQ(local.CountVariants(), 12u);
    EXPECT_EQ(id_of(local.GetVariant(11)), (8ul | 8ul << 5) << 12);
    EXPECT_EQ(local.GetVariant(12), nullptr);
    EXPECT_EQ(TextEncoding::Count(), registered);
  }
  EXPECT_EQ(gByteVariantsDeleted, 12);
}
