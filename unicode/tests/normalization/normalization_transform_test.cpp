// The normalization transforms on chosen cases, their offset maps, and long
// texts cut into windows, against ICU's normalizer as an independent
// reference.
#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "character_test.h"
#include "normalization/normalization_fixtures.h"
#include "normalization_transform.h"

using normalization_fixtures::Drain;
using normalization_fixtures::Text;
using normalization_fixtures::WindowedSource;

namespace {

using Form = NormalizationTransform::Form;
const Form NFD = NormalizationTransform::NFD;
const Form NFC = NormalizationTransform::NFC;
const Form NFKD = NormalizationTransform::NFKD;
const Form NFKC = NormalizationTransform::NFKC;

// Goes through Drain, which throws when an offset map does not cover its window or does not join
// the one before, so each text compared here has its maps checked as well. A null test filters
// nothing.
Text normalized(const Text& text, Form form, const CharacterTest* test = nullptr) {
  StringChar32Source source(text.data(), text.data() + text.size());
  NormalizationTransform transform(source, form, test);
  return Drain(transform).text;
}

// Refuses exactly one code point, to show that a transform leaves that one alone and still handles
// its neighbours.
class Rejects : public CharacterTest {
 public:
  explicit Rejects(unsigned c) : c_(c) {}
  // Makes a new heap object that refuses the same code point; nothing in this class deletes it, so
  // it belongs to the caller.
  CharacterTest* Clone() const override { return new Rejects(*this); }
  bool Test(unsigned c) const override { return c != c_; }

 private:
  unsigned c_;
};

// ICU's normalization of the same text.
Text icu_normalized(const Text& text, Form form) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* n = nullptr;
  // Any value other than the first three ends up as NFKC, so a form the transform doesn't know
  // must not be compared through this function.
  switch (form) {
  case NormalizationTransform::NFD: n = icu::Normalizer2::getNFDInstance(status); break;
  case NormalizationTransform::NFC: n = icu::Normalizer2::getNFCInstance(status); break;
  case NormalizationTransform::NFKD: n = icu::Normalizer2::getNFKDInstance(status); break;
  default: n = icu::Normalizer2::getNFKCInstance(status); break;
  }
  icu::UnicodeString in;
  // ICU holds UTF-16, so a supplementary code point becomes two units here, and a value above
  // 0x10FFFF can't be represented at all.
  for (unsigned c : text) in.append(static_cast<UChar32>(c));
  icu::UnicodeString out = n->normalize(in, status);
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  Text result;
  // Steps by code points, so that a surrogate pair is read once, as one value, and the result can
  // be compared with 32-bit text.
  for (int32_t i = 0; i < out.length(); i = out.moveIndex32(i, 1))
    result.push_back(out.char32At(i));
  return result;
}

} // namespace

TEST(NormalizationTransform, Cases) {
  // One code point becomes 18 here, the longest compatibility decomposition in Unicode, which
  // makes it a good test of output room.
  const Text fdfa_nfkd = {0x0635, 0x0644, 0x0649, 0x0020, 0x0627, 0x0644, 0x0644, 0x0647, 0x0020,
                          0x0639, 0x0644, 0x064A, 0x0647, 0x0020, 0x0648, 0x0633, 0x0644, 0x0645};
  // Two rows worked out: U+D4DB is syllable 10459 = 17 * 588 + 16 * 28 + 15, which gives 0x1100 +
  // 17, 0x1161 + 16 and 0x11A7 + 15, that is 1111 1171 11B6. In 0073 0307 0323 the dot below has
  // the lower class and moves first, then s takes both marks in turn and becomes 1E69.
  struct Case {
    Form form;
    Text in, out;
  } cases[] = {
      {NFD, {0x00C1}, {0x0041, 0x0301}},
      {NFC, {0x0041, 0x0301}, {0x00C1}},
      {NFD, {0x1E69}, {0x0073, 0x0323, 0x0307}},
      {NFD, {0x0073, 0x0307, 0x0323}, {0x0073, 0x0323, 0x0307}},
      {NFC, {0x0073, 0x0307, 0x0323}, {0x1E69}},
      {NFC, {0x1E69}, {0x1E69}},
      {NFC, {0x212B, 0x2126}, {0x00C5, 0x03A9}},
      {NFC, {0x0958}, {0x0915, 0x093C}},
      {NFC, {0x0344}, {0x0308, 0x0301}},
      {NFD, {0x00BD}, {0x00BD}},
      {NFKD, {0x00BD}, {0x0031, 0x2044, 0x0032}},
      {NFKD, {0xFDFA}, fdfa_nfkd},
      {NFKC, {0xFB01, 0x1E9B, 0x0323}, {0x0066, 0x0069, 0x1E69}},
      {NFD, {0xD4DB}, {0x1111, 0x1171, 0x11B6}},
      {NFC, {0x1111, 0x1171, 0x11B6}, {0xD4DB}},
      {NFC, {0x1100, 0x1100, 0x1161}, {0x1100, 0xAC00}},
      {NFC, {0x0061, 0x1100}, {0x0061, 0x1100}},
      {NFC, {0x1100}, {0x1100}},
      {NFC, {0xAC00, 0x11A8}, {0xAC01}},
      // U+11A7 is no trailing consonant: it stays behind the syllable.
      {NFC, {0x1100, 0x1161, 0x11A7}, {0xAC00, 0x11A7}},
      {NFC, {0x0065, 0x0316, 0x0323}, {0x0065, 0x0316, 0x0323}},
      {NFC, {0x0DD9, 0x0DCF, 0x0DCA}, {0x0DDD}},
      // A class-0 mark that stays blocks what follows and is a starter.
      {NFC, {0x0061, 0x0DCF, 0x0301}, {0x0061, 0x0DCF, 0x0301}},
      {NFC, {0x09C7, 0x0334, 0x09BE}, {0x09C7, 0x0334, 0x09BE}},
      {NFC, {0x0D9A, 0x0DD9, 0x0DCF}, {0x0D9A, 0x0DDC}},
      // A mark blocked by one of equal class, one unblocked by a lower class.
      {NFC, {0x0061, 0x0301, 0x0301}, {0x00E1, 0x0301}},
      {NFC, {0x0061, 0x0323, 0x0302}, {0x1EAD}},
      // Leading marks stay; values beyond the code space pass through.
      {NFC, {0x0301, 0x0041}, {0x0301, 0x0041}},
      {NFKD, {0x110000, 0xFFFFFFFF}, {0x110000, 0xFFFFFFFF}},
      {NFD, {0x1D15E}, {0x1D157, 0x1D165}},
  };
  // Checks the expected text twice, against the transform and against ICU, so a mistake in the
  // table shows up as an ICU failure. EXPECT lets the remaining rows run.
  for (const Case& t : cases) {
    EXPECT_EQ(normalization_fixtures::Hex(normalized(t.in, t.form)),
              normalization_fixtures::Hex(t.out))
        << "form " << t.form << " of " << normalization_fixtures::Hex(t.in);
    // Looks at the last code point only, so a row with values beyond the code space must end in
    // one to skip ICU, and no row may have an empty input.
    if (t.in.back() <= 0x10FFFF) {
      EXPECT_EQ(normalization_fixtures::Hex(icu_normalized(t.in, t.form)),
                normalization_fixtures::Hex(t.out))
          << "ICU, form " << t.form;
    }
  }
}

TEST(NormalizationTransform, EmptySourceGivesNothing) {
  for (Form form : {NFD, NFC, NFKD, NFKC, static_cast<Form>(9)}) {
    const unsigned none = 0;
    // Both ends point at the same real object, which gives an empty range without null pointers.
    StringChar32Source source(&none, &none);
    NormalizationTransform transform(source, form, nullptr);
    const unsigned* b = nullptr;
    const unsigned* e = nullptr;
    // The very first call has to report the end; a true result with an empty window would fail
    // here.
    EXPECT_FALSE(transform.GetBuffer(b, e)) << form;
  }
}

TEST(NormalizationTransform, UnknownFormPassesTextThrough) {
  const Text text = {0x00C1, 0x0301, 0xFB01};
  // NFD would split 00C1 and either compatibility form would split FB01, so unchanged text rules
  // out a fallback to any of these three.
  EXPECT_EQ(normalized(text, static_cast<Form>(4)), text);
}

TEST(NormalizationTransform, RejectedCodePointsStayAsTheyAre) {
  const Rejects e_acute(0x00E9);
  const Text text = {0x00E9, 0x0065, 0x0301, 0x00C1};
  EXPECT_EQ(normalized(text, NFD, &e_acute), (Text{0x00E9, 0x0065, 0x0301, 0x0041, 0x0301}));
  // The test applies to what is read, not to what is composed: 0065 0301 still becomes 00E9
  // although 00E9 itself is refused as input.
  EXPECT_EQ(normalized(text, NFC, &e_acute), (Text{0x00E9, 0x00E9, 0x00C1}));
  const Rejects hangul(0xAC00);
  // Hangul syllables are decomposed by arithmetic and not from a table, so this shows that the
  // test is asked for them too.
  EXPECT_EQ(normalized({0xAC00, 0xAC01}, NFD, &hangul), (Text{0xAC00, 0x1100, 0x1161, 0x11A8}));
}

TEST(NormalizationTransform, OffsetMapOfADecomposition) {
  const Text text = {0x00C1, 0x0042};
  StringChar32Source source(text.data(), text.data() + text.size());
  NormalizationTransform nfd(source, NFD, nullptr);
  const unsigned* b = nullptr;
  const unsigned* e = nullptr;
  // The buffer is fetched by hand, since the map describes the window that GetBuffer has just
  // delivered.
  ASSERT_TRUE(nfd.GetBuffer(b, e));
  unsigned* map = nullptr;
  unsigned count = 0;
  ASSERT_TRUE(nfd.GetOffsetMap(map, count));
  // Three output code points need four entries: both halves of 00C1 map to 0, 0042 maps to 1, and
  // the last entry is the source position behind the window.
  EXPECT_EQ(std::vector<unsigned>(map, map + count), (std::vector<unsigned>{0, 0, 1, 2}));
  // Composed again, each composite maps to the start of what it came from.
  StringChar32Source again(text.data(), text.data() + text.size());
  NormalizationTransform nfc(again, NFC, nullptr);
  EXPECT_EQ(Drain(nfc).offsets, (std::vector<unsigned>{0, 1, 2}));
  const Text hangul = {0x0041, 0x1100, 0x1161, 0x11A8, 0x0042};
  StringChar32Source jamo(hangul.data(), hangul.data() + hangul.size());
  NormalizationTransform syllables(jamo, NFC, nullptr);
  const auto d = Drain(syllables);
  EXPECT_EQ(d.text, (Text{0x0041, 0xAC01, 0x0042}));
  // The syllable takes source positions 1 to 3 and maps to 1, so the next offset jumps to 4.
  EXPECT_EQ(d.offsets, (std::vector<unsigned>{0, 1, 4, 5}));
}

namespace {

// A text of some 1,100 code points that puts sequences which must not be
// cut (Hangul jamo, Sinhala vowel signs, marks to reorder, long
// decompositions) at every place relative to the transforms' buffer edge,
// depending on the length of the prefix.
Text long_text(std::size_t prefix) {
  const Text pattern = {0x1100, 0x1161, 0x11A8, 0x0D9A, 0x0DD9, 0x0DCF, 0x0DCA, 0x0061,
                        0x0316, 0x0301, 0x0323, 0x0DD9, 0x0DCF, 0x1100, 0x1161, 0x0065,
                        0x0301, 0xAC00, 0x11A8, 0x1E69, 0xFDFA, 0x0F73, 0x0F74, 0x0F73,
                        0xFF76, 0xFF9E, 0x09C7, 0x09BE, 0x0041, 0x0301, 0x0301};
  // The prefix letter composes with nothing in the pattern, so it only shifts what follows. Whole
  // patterns of 31 code points are added, so the text ends on a complete one and is at most 1,130
  // long.
  Text text(prefix, 0x0078);
  while (text.size() < 1100) text.insert(text.end(), pattern.begin(), pattern.end());
  return text;
}

// The source position of each output position of NFD or NFKD: the code
// points of a decomposition all come from its source code point.
std::vector<unsigned> decomposition_offsets(const Text& text, Form form) {
  std::vector<unsigned> offsets;
  for (unsigned i = 0; i < text.size(); ++i) {
    // Normalizing each code point alone gives the number of positions it fills: 1E69 yields three
    // under NFD, so its index is added three times. This can't serve the composed forms, where
    // several source code points merge into one.
    const std::size_t n = icu_normalized({text[i]}, form).size();
    offsets.insert(offsets.end(), n, i);
  }
  // The entry behind the end, which makes the list one longer than the output, as the offsets from
  // Drain are.
  offsets.push_back(static_cast<unsigned>(text.size()));
  return offsets;
}

} // namespace

TEST(NormalizationTransform, BufferEdgesAgreeWithIcu) {
  // The pattern repeats after 31 code points, so 40 prefixes bring each of its places to any given
  // buffer edge.
  for (std::size_t prefix = 0; prefix < 40; ++prefix) {
    const Text text = long_text(prefix);
    for (Form form : {NFD, NFC, NFKD, NFKC}) {
      StringChar32Source source(text.data(), text.data() + text.size());
      NormalizationTransform transform(source, form, nullptr);
      const auto d = Drain(transform);
      ASSERT_EQ(normalization_fixtures::Hex(d.text),
                normalization_fixtures::Hex(icu_normalized(text, form)))
          << "prefix " << prefix << " form " << form;
      // Reordering moves code points, not offsets, so this holds after it.
      if (form == NFD || form == NFKD) {
        ASSERT_EQ(d.offsets, decomposition_offsets(text, form)) << "prefix " << prefix;
      }
      // The composed forms have no exact reference for their offsets, so for them the test settles
      // for offsets that never go back and that end at the length of the source.
      for (std::size_t p = 1; p < d.offsets.size(); ++p)
        ASSERT_LE(d.offsets[p - 1], d.offsets[p]) << "prefix " << prefix << " at " << p;
      ASSERT_EQ(d.offsets.back(), text.size());
    }
  }
}

TEST(NormalizationTransform, SourceWindowsChangeNothing) {
  const Text text = long_text(3);
  for (Form form : {NFD, NFC, NFKD, NFKC}) {
    // The reference gets the text in one window; the runs below must match it in text and in
    // offsets.
    StringChar32Source whole(text.data(), text.data() + text.size());
    NormalizationTransform reference(whole, form, nullptr);
    const auto expected = Drain(reference);
    std::vector<std::size_t> every;
    // A cut at each inner position makes windows of single code points, the hardest case for
    // sequences that must stay together.
    for (std::size_t k = 1; k < text.size(); ++k) every.push_back(k);
    for (std::size_t k = 0; k <= text.size(); ++k) {
      // Each k below the length tries one cut, and the last round uses all of them. For k = 0 the
      // source ignores the cut, because it lies at the start, and delivers the text whole.
      std::vector<std::size_t> cuts = k < text.size() ? std::vector<std::size_t>{k} : every;
      WindowedSource<Char32Source> source(text, cuts);
      NormalizationTransform transform(source, form, nullptr);
      const auto d = Drain(transform);
      ASSERT_EQ(d.text, expected.text) << "form " << form << " cut at " << k;
      ASSERT_EQ(d.offsets, expected.offsets) << "form " << form << " cut at " << k;
    }
  }
}

TEST(NormalizationTransform16, SurrogatesPassThrough) {
  const std::vector<unsigned short> text = {0xD834, 0xDD5E, 0x00C1};
  StringChar16Source source(text.data(), text.data() + text.size());
  NormalizationTransform16 nfd(source, NormalizationTransform16::NFD, nullptr);
  const auto d = Drain(nfd);
  // The pair stands for U+1D15E, which has a decomposition, but this transform sees two separate
  // units and keeps both. Offsets count units, so 00C1 is at 2 here.
  EXPECT_EQ(d.text, (std::vector<unsigned short>{0xD834, 0xDD5E, 0x0041, 0x0301}));
  EXPECT_EQ(d.offsets, (std::vector<unsigned>{0, 1, 2, 2, 3}));
  const std::vector<unsigned short> jamo = {0x1100, 0x1161, 0x0041, 0x030A};
  StringChar16Source again(jamo.data(), jamo.data() + jamo.size());
  NormalizationTransform16 nfc(again, NormalizationTransform16::NFC, nullptr);
  // Hangul and letters with marks still compose when all the code points involved fit in one unit.
  EXPECT_EQ(Drain(nfc).text, (std::vector<unsigned short>{0xAC00, 0x00C5}));
}

// Every decomposition starts a point of the offset map; finding points by
// walking the list from its start would make this quadratic.
TEST(NormalizationTransform, OffsetMapsOfALongTextStayCheap) {
  Text text;
  // The 100,000 pairs of 00C1 0042 each give three code points, 0041 0301 0042, hence 300,000 in
  // the output.
  for (unsigned i = 0; i < 200000; ++i) text.push_back(i % 2 == 0 ? 0x00C1 : 0x0042);
  StringChar32Source source(text.data(), text.data() + text.size());
  NormalizationTransform nfd(source, NFD, nullptr);
  const auto d = Drain(nfd);
  ASSERT_EQ(d.text.size(), 300000u);
  for (unsigned p = 0; p < 300000; p += 3) {
    // Output triple p / 3 comes from source pair p / 3, which starts at twice that number: for p =
    // 3 the offsets are 2, 2 and 3.
    ASSERT_EQ(d.offsets[p], p / 3 * 2);
    ASSERT_EQ(d.offsets[p + 1], p / 3 * 2);
    ASSERT_EQ(d.offsets[p + 2], p / 3 * 2 + 1);
  }
  // After the text is drained the transform still answers for positions in the whole output. The
  // one just behind the end gives the source length, and the one after that gives 0.
  EXPECT_EQ(nfd.GetOffsetAt(300000), 200000u);
  EXPECT_EQ(nfd.GetOffsetAt(300001), 0u);
}
