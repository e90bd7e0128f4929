// The way a name travels through the translator: read from UTF-16,
// decomposed for compatibility (NFKD), composed (NFC), and piped back into
// UTF-16 through the encoding converters, against ICU's normalizer.
#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <random>

#include "char_sink.h"
#include "encoding_converter.h"
#include "encoding_converter_sink.h"
#include "normalization/normalization_fixtures.h"
#include "normalization_transform.h"
#include "text_encoding.h"
#include "unicode_character.h"

using normalization_fixtures::AssignedIn40;
using normalization_fixtures::Drain;

namespace {

using Units = std::vector<unsigned short>;

// The stages form a chain in which each one reads from the one declared before it, so their order
// is the order of the conversions, and sink.Put is the call that pulls the whole name through.
Units translator_road(const Units& name) {
  StringChar16Source source(name.data(), name.data() + name.size());
  NormalizationTransform nfkd(source, NormalizationTransform::NFKD, nullptr);
  NormalizationTransform nfc(nfkd, NormalizationTransform::NFC, nullptr);
  // Encodes the composed 32-bit code points as UTF-16 bytes; the sink below decodes those bytes
  // into 16-bit units again, so both converters are exercised.
  CharEncodingConverter bytes(nfc, Char32Encoding::UTF32(), CharEncoding::UTF16());
  StringChar16Sink result;
  {
    // The sink is flushed and then destroyed at the end of this block, before result is read, so
    // nothing it still holds back can be missing from the string.
    CharEncodingConverterSink sink(CharEncoding::UTF16(), Char16Encoding::UTF16(), result);
    sink.Put(bytes);
    sink.Flush();
  }
  const qd_wstring& s = result.str();
  return Units(s.data(), s.data() + s.size());
}

// Runs two ICU passes in the same order as the road's two transforms, so a difference points at
// the road and not at another choice of form.
Units icu_nfkd_then_nfc(const Units& name) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  icu::UnicodeString in(reinterpret_cast<const UChar*>(name.data()),
                        static_cast<int32_t>(name.size()));
  icu::UnicodeString out = nfc->normalize(nfkd->normalize(in, status), status);
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  return Units(out.getBuffer(), out.getBuffer() + out.length());
}

void append(Units& text, unsigned c) {
  if (c >= 0x10000) {
    // 0xD7C0 is 0xD800 less 0x10000 >> 10, which takes the 0x10000 offset out in one step. For
    // U+1D15E the high unit is 0xD7C0 + 0x74 = 0xD834 and the low one 0xDC00 | 0x15E = 0xDD5E.
    text.push_back(static_cast<unsigned short>(0xD7C0 + (c >> 10)));
    text.push_back(static_cast<unsigned short>(0xDC00 | (c & 0x3FF)));
  } else {
    text.push_back(static_cast<unsigned short>(c));
  }
}

// Names drawn from the blocks names are written in, with their marks and
// compatibility forms, and now and then any character of Unicode 4.0.
class NameGenerator {
 public:
  // The fixed seed, with plain remainders in place of library distributions, gives the same names
  // on every run and platform, so a failure can be repeated.
  NameGenerator() : rng_(20240) {
    const unsigned ranges[][2] = {
        {0x0041, 0x007A},  {0x00C0, 0x024F}, {0x0300, 0x036F},   {0x0370, 0x03FF},
        {0x0400, 0x04FF},  {0x0590, 0x05FF}, {0x0600, 0x06FF},   {0x0900, 0x097F},
        {0x0980, 0x09FF},  {0x0B00, 0x0B7F}, {0x0D80, 0x0DFF},   {0x0F00, 0x0FFF},
        {0x1000, 0x109F},  {0x1100, 0x11FF}, {0x1E00, 0x1FFF},   {0x2000, 0x2FFF},
        {0x3000, 0x30FF},  {0x3130, 0x33FF}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
        {0xFB00, 0xFDFF},  {0xFE20, 0xFFEF}, {0x1D100, 0x1D1FF}, {0x1D400, 0x1D7FF},
        {0x2F800, 0x2FA1F}};
    for (const auto& r : ranges)
      for (unsigned c = r[0]; c <= r[1]; ++c)
        if (usable(c)) near_.push_back(c);
    for (unsigned c = 0; c <= 0x10FFFF; ++c)
      if (usable(c)) any_.push_back(c);
  }

  Units Name() {
    Units name;
    // From 1 to 24 code points, so a name is never empty but can take up to 48 units.
    const std::size_t length = 1 + rng_() % 24;
    for (std::size_t i = 0; i < length; ++i) {
      const std::vector<unsigned>& pool = rng_() % 8 == 0 ? any_ : near_;
      append(name, pool[rng_() % pool.size()]);
    }
    return name;
  }

 private:
  // Later Unicode versions may give a mapping to code points that 4.0 leaves unassigned, and ICU
  // would then differ. Surrogates have an age in DerivedAge.txt too, so they need the second
  // check; appended singly they would make ill-formed UTF-16.
  static bool usable(unsigned c) {
    return AssignedIn40()[c] && UnicodeCharacter::GetCharacterCategory(c) != kCategoryCs;
  }

  std::mt19937 rng_;
  std::vector<unsigned> near_, any_;
};

} // namespace

TEST(NormalizationRoad, RandomNamesAgreeWithIcu) {
  NameGenerator names;
  for (int i = 0; i < 3000; ++i) {
    const Units name = names.Name();
    ASSERT_EQ(normalization_fixtures::Hex(translator_road(name)),
              normalization_fixtures::Hex(icu_nfkd_then_nfc(name)))
        << "name " << normalization_fixtures::Hex(name);
  }
}

// Over a 16-bit source a supplementary code point is one code point, and
// offsets count code points.
TEST(NormalizationRoad, SupplementaryCodePointsDecompose) {
  const Units text = {0x0041, 0xD834, 0xDD5E, 0x00C1};
  StringChar16Source source(text.data(), text.data() + text.size());
  NormalizationTransform nfd(source, NormalizationTransform::NFD, nullptr);
  const auto d = Drain(nfd);
  EXPECT_EQ(d.text, (std::vector<unsigned>{0x41, 0x1D157, 0x1D165, 0x41, 0x301}));
  // The pair D834 DD5E is code point 1, so both halves of its decomposition map to 1. U+00C1
  // starts at unit 3 but is code point 2, and the closing 3 is the number of code points, not of
  // units.
  EXPECT_EQ(d.offsets, (std::vector<unsigned>{0, 1, 1, 2, 2, 3}));
}
