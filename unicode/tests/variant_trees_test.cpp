// Variations built on RealEncodingVariation derive their variants from both
// sides and own them. The test's variations stand in for the library's
// own: number 1 named as the byte-order mark (a 16-bit variant of every
// 16-bit encoding) and number 3 named as UTF-8 (a byte variant of every
// 16-bit encoding); both leave the 32-bit encodings alone.
//
// The file sorts last in the suite on purpose: when the whole suite runs in
// one process, the variations made here stay registered, and the tests
// before it expect UTF-16 without variants.
#include <gtest/gtest.h>

#include <string>

#include "encoding_variation.h"
#include "stub_encodings.h"
#include "utf_encodings.h"

namespace {

// Variants that convert nothing: only registration and naming matter here.
using Variant16 = unicode_test::StubChar16Encoding;

int gByteVariantsDeleted = 0;

class ByteVariant : public unicode_test::StubByteEncoding {
 public:
  ByteVariant(const TextEncoding& parent, const EncodingVariation& variation, const char** names)
      : StubByteEncoding(parent, variation, names) {}
  ~ByteVariant() override { ++gByteVariantsDeleted; }
};

const char* kMarkNames[] = {"BOM", "ByteOrderMark", nullptr};
const char* kByteNames[] = {"UTF8", "UTF-8", nullptr};
const char* kPrincipalNames[] = {"UTF8", "UTF-8", nullptr};

class MarkVariation : public RealEncodingVariation {
 public:
  MarkVariation()
      : RealEncodingVariation(EncodingVariationID::ByteOrderMark(), kMarkNames, nullptr) {}

 protected:
  void GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) override {
    if (!AlreadyAppliedTo(encoding)) AddVariant(new Variant16(encoding, *this));
  }
};

// Names only its variant of UTF-16 itself, as the library's variations do.
class ByteFormVariation : public RealEncodingVariation {
 public:
  ByteFormVariation() : RealEncodingVariation(EncodingVariationID::UTF8(), kByteNames, nullptr) {}

 protected:
  void GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) override {
    if (AlreadyAppliedTo(encoding)) return;
    bool principal = encoding.GetTextEncodingID() == TextEncodingID::UTF16();
    AddVariant(new ByteVariant(encoding, *this, principal ? kPrincipalNames : nullptr));
  }
};

const char* kLateNames[] = {"Late16", nullptr};

unsigned long id_of(const TextEncoding* e) {
  return e != nullptr ? static_cast<unsigned long>(e->GetTextEncodingID()) : 0;
}

} // namespace

TEST(EncodingVariations, VariantTreesGrowFromBothSides) {
  const Char16Encoding& utf16 = Char16Encoding::UTF16();
  MarkVariation& mark = RealEncodingVariation::Created<MarkVariation>();
  EXPECT_EQ(&RealEncodingVariation::Created<MarkVariation>(), &mark); // made once
  ASSERT_EQ(mark.CountVariants(), 1u);

  // UTF-16 with a mark: identifier 0x1002, found by identifier, by the
  // composed name and by its variation list.
  const TextEncoding* marked = mark.GetVariant(0);
  EXPECT_EQ(id_of(marked), 0x1002ul);
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID(0x1002)), marked);
  EXPECT_EQ(TextEncoding::Lookup("UTF16:BOM", 0), marked);
  EXPECT_EQ(Char16Encoding::Lookup("unicode:byte_order_mark"), marked);
  EXPECT_EQ(CharEncoding::Lookup("UTF16:BOM"), nullptr);
  EXPECT_EQ(utf16.LookupVariant(EncodingVariationID::ByteOrderMark()), marked);
  EXPECT_STREQ(marked->Name(), "Unicode20:BOM");
  EXPECT_EQ(marked->MimeName(), nullptr); // the variation has none either
  EXPECT_EQ(marked->MimeNameInUnicode(), nullptr);
  EXPECT_EQ(marked->CountNicknames(), 0u);
  const unsigned char* bytes = nullptr;
  EXPECT_EQ(marked->SubstituteChars(bytes, 0), 2ul);
  EXPECT_EQ(bytes[0], 0xFF);

  // The byte form comes later and derives from UTF-16 and from its marked
  // variant; the marked variant's byte form has no names of its own.
  ByteFormVariation& bytesForm = RealEncodingVariation::Created<ByteFormVariation>();
  ASSERT_EQ(bytesForm.CountVariants(), 2u);
  const TextEncoding* plain = utf16.LookupVariant(EncodingVariationID::UTF8());
  const TextEncoding* markedBytes = utf16.LookupVariant(EncodingVariationID(1 | 3 << 5));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(markedBytes, nullptr);
  EXPECT_EQ(id_of(plain), 0x3002ul);
  EXPECT_EQ(id_of(markedBytes), 0x61002ul);
  EXPECT_STREQ(plain->Name(), "UTF8");
  EXPECT_STREQ(markedBytes->Name(), "Unicode20:BOM:UTF8");
  EXPECT_EQ(CharEncoding::Lookup("UTF-8"), plain);
  EXPECT_EQ(CharEncoding::Lookup("UTF16:BOM:UTF-8"), markedBytes);
  EXPECT_EQ(TextEncoding::Lookup("UTF16:UTF8", 1), plain);
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID(0x61002)), markedBytes);
  EXPECT_TRUE(markedBytes->IsCharEncoding());
  // Never a second mark, in either order.
  EXPECT_EQ(marked->LookupVariant(EncodingVariationID::ByteOrderMark()), nullptr);
  EXPECT_EQ(plain->LookupVariant(EncodingVariationID::ByteOrderMark()), nullptr);
  EXPECT_EQ(mark.CountVariants(), 1u);

  // A 16-bit encoding made now gets both variants at once, and the byte
  // form of its marked variant.
  // A 16-bit encoding made after the variations, under the free number 1.
  static unicode_test::StubChar16Encoding late(TextEncodingID::Unicode11(), kLateNames);
  EXPECT_EQ(mark.CountVariants(), 2u);
  EXPECT_EQ(bytesForm.CountVariants(), 4u);
  EXPECT_EQ(id_of(late.LookupVariant(EncodingVariationID(1))), 0x1001ul);
  EXPECT_EQ(id_of(late.LookupVariant(EncodingVariationID(3))), 0x3001ul);
  EXPECT_EQ(id_of(TextEncoding::Lookup("Late16:BOM:UTF8", 0)), 0x61001ul);
  EXPECT_EQ(bytesForm.GetVariant(4), nullptr);
  // The catalogue's byte encodings get no variant from these variations.
  EXPECT_EQ(CharEncoding::ISOLatin1().LookupVariant(EncodingVariationID::UTF8()), nullptr);

  EXPECT_EQ(EncodingVariation::Lookup("byte order mark"), &mark);
  EXPECT_EQ(EncodingVariation::Lookup("UTF16:BOM"), nullptr); // no colon handling
  EXPECT_EQ(EncodingVariation::Lookup(EncodingVariationID::UTF8()), &bytesForm);
  EXPECT_EQ(EncodingVariation::Lookup(EncodingVariationID(1 | 3 << 5)), nullptr);
  std::u16string name;
  for (const unsigned short* p = mark.NameInUnicode(); *p != 0; ++p)
    name += static_cast<char16_t>(*p);
  EXPECT_EQ(name, u"BOM");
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
