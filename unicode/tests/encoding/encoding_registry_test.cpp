// Registration and lookup of encodings and their variants, with a variation
// of the test's own that derives a (converting nothing) variant of every
// 32-bit encoding. The library's own variations take part too: they derive
// their forms of the test's variants as of every other encoding.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "encoding_variation.h"
#include "support/stub_encodings.h"
#include "utf_encodings.h"

namespace {

unsigned long count_variations(const TextEncoding& e) {
  unsigned long n = 0;
  for (unsigned long list = e.GetTextEncodingID().GetVariationIDs(); list != 0; list >>= 5) ++n;
  return n;
}

bool CanTakeAnotherVariation(const TextEncoding& e) {
  return e.GetTextEncodingID() != TextEncodingID::Unknown() && count_variations(e) < 3;
}

using ForwardingVariant = unicode_test::StubChar32Encoding;

const char* kVariationNames[] = {"Test-Escape", "TE", nullptr};
const char* kOtherNames[] = {"Other", nullptr};

class TestVariation : public EncodingVariation {
 public:
  TestVariation(unsigned long number, const char** names)
      : EncodingVariation(number, names, "text/x-test") {
    GenerateVariantsForExistingEncodings();
  }
  unsigned long CountVariants() const override { return variants_.size(); }
  const TextEncoding* GetVariant(unsigned long i) const override {
    return i < variants_.size() ? variants_[i].get() : nullptr;
  }
  using EncodingVariation::AlreadyAppliedTo;

 protected:
  // As the library's variations do: nothing for an unregistered parent or
  // one whose identifier holds three variations already.
  void GenerateVariantOfChar32Encoding(const Char32Encoding& encoding) override {
    if (AlreadyAppliedTo(encoding) || !CanTakeAnotherVariation(encoding)) return;
    variants_.emplace_back(new ForwardingVariant(encoding, *this));
  }

 private:
  std::vector<std::unique_ptr<ForwardingVariant>> variants_;
};

} // namespace

TEST(EncodingRegistry, VariationsDeriveVariantsFromBothSides) {
  const Char32Encoding& utf32 = Char32Encoding::UTF32(); // exists before the variations
  // Registered encodings and variations live as long as the process.
  static TestVariation escape(7, kVariationNames);
  static TestVariation other(9, kOtherNames);
  // Creating the second variation derived its variants of UTF-32 and of
  // the first one's variants, and each new variant asked the first
  // variation for its own: UTF32:TE, UTF32:Other, UTF32:Other:TE and
  // UTF32:TE:Other (and the same from UTF-32 with a byte-order mark).
  for (unsigned long path : {7ul, 9ul, 9ul | 7ul << 5, 7ul | 9ul << 5})
    EXPECT_NE(utf32.LookupVariant(EncodingVariationID(path)), nullptr) << path;
  // So each variation has one variant of every registered 32-bit encoding
  // that can take it, and no other: none where it occurs in the identifier
  // already or where the identifier holds three variations.
  for (const TestVariation* variation : {&escape, &other}) {
    unsigned long number = variation->GetEncodingVariationID();
    unsigned long expected = 0;
    for (unsigned long i = 0; i < Char32Encoding::Count(); ++i) {
      const Char32Encoding* e = Char32Encoding::Lookup(i);
      if (e->GetTextEncodingID().GetBaseEncodingID() == TextEncodingID::Unknown()) continue;
      const TextEncoding* variant = e->LookupVariant(EncodingVariationID(number));
      if (variation->AlreadyAppliedTo(*e) || count_variations(*e) == 3) {
        EXPECT_EQ(variant, nullptr) << e->Name();
        continue;
      }
      ASSERT_NE(variant, nullptr) << e->Name();
      EXPECT_EQ(variant->GetParentVariation(), variation);
      ++expected;
    }
    EXPECT_EQ(variation->CountVariants(), expected) << number;
    EXPECT_EQ(variation->GetVariant(expected), nullptr) << number;
  }

  const TextEncoding* v = utf32.LookupVariant(EncodingVariationID(7));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(static_cast<unsigned long>(v->GetTextEncodingID()), 169ul | 7ul << 12);
  EXPECT_STREQ(v->Name(), "UTF32:Test-Escape");
  EXPECT_STREQ(v->MimeName(), "text/x-test"); // the variation's
  EXPECT_EQ(v->GetParentEncoding(), &utf32);
  EXPECT_EQ(v->GetParentVariation(), &escape);
  EXPECT_TRUE(v->IsVariantEncoding());
  const unsigned char* bytes = nullptr;
  EXPECT_EQ(v->SubstituteChars(bytes, 0), 2ul);

  // By name with a colon, by identifier, by variation list.
  EXPECT_EQ(TextEncoding::Lookup("utf32:te", 0), v);
  EXPECT_EQ(Char32Encoding::Lookup("csUTF32:test_escape"), v);
  EXPECT_EQ(TextEncoding::Lookup("UTF32:nothing", 0), nullptr);
  EXPECT_EQ(TextEncoding::Lookup("UTF16:TE", 0), nullptr);
  EXPECT_TRUE(v->HasName("UTF32:TE"));
  EXPECT_FALSE(v->HasName("UTF32"));
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID(169 | 7 << 12)), v);
  EXPECT_EQ(utf32.LookupVariant(EncodingVariationID(7)), v);
  const TextEncoding* both = utf32.LookupVariant(EncodingVariationID(7 | 9 << 5));
  ASSERT_NE(both, nullptr);
  EXPECT_STREQ(both->Name(), "UTF32:Test-Escape:Other");
  EXPECT_EQ(TextEncoding::Lookup("UTF32:TE:Other", 4), both);
  EXPECT_EQ(TextEncoding::Lookup(TextEncodingID(169 | 7 << 12 | 9 << 17)), both);
  EXPECT_EQ(utf32.LookupVariant(EncodingVariationID(9 | 7 << 5)),
            other.GetVariant(0)->LookupVariant(7));
  EXPECT_EQ(utf32.LookupVariant(EncodingVariationID(2)), nullptr); // no variation 2 exists

  EXPECT_TRUE(escape.AlreadyAppliedTo(*both));
  EXPECT_FALSE(escape.AlreadyAppliedTo(utf32));
  EXPECT_EQ(EncodingVariation::Lookup("te"), &escape);
  EXPECT_EQ(EncodingVariation::Lookup(EncodingVariationID(9)), &other);
  EXPECT_EQ(EncodingVariation::Lookup(EncodingVariationID(7 | 9 << 5)), nullptr);
  EXPECT_EQ(EncodingVariation::Lookup(EncodingVariationID::None()), nullptr);
  EXPECT_EQ(escape.CountNames(), 2ul);
  EXPECT_EQ(escape.GetName(2), nullptr);
}
