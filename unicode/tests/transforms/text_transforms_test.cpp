// The text transforms on their tables of cases, their state across refills
// and their 16-bit sources.
#include <gtest/gtest.h>

#include "katakana_width_transforms.h"
#include "line_end_transforms.h"
#include "mark_transforms.h"
#include "normalization/normalization_fixtures.h"
#include "selection_transforms.h"
#include "simple_transforms.h"
#include "substitution_transforms.h"

using normalization_fixtures::Text;

namespace {

// Reads the source to its end by the two-call protocol of the sources: GetBuffer lends a window
// [b, e), DoneWith reports how far it was read, and a false return ends the loop. Taking whole
// windows means that joins between them show up in the result only if a transform loses its state
// there.
template <class Source>
Text drain(Source& source) {
  Text out;
  const unsigned* b = nullptr;
  const unsigned* e = nullptr;
  while (source.GetBuffer(b, e)) {
    out.insert(out.end(), b, e);
    // Must come after the copy and before the next GetBuffer; passing e marks the whole window as
    // consumed.
    source.DoneWith(e);
  }
  return out;
}

// The transform T over a 32-bit source holding `in`, built with `args`.
template <class T, class... Args>
Text run(const Text& in, Args... args) {
  // The source is declared before the transform that reads from it, so it is destroyed after it.
  // Both end with this call, which is why the result is drained into a Text of its own.
  StringChar32Source source(in.data(), in.data() + in.size());
  T transform(source, args...);
  return drain(transform);
}

// Accepts exactly one code point, so a test can show that its neighbours are left alone.
class Only : public CharacterTest {
 public:
  explicit Only(unsigned c) : c_(c) {}
  // Returns a new heap copy, which the receiver has to delete.
  CharacterTest* Clone() const override { return new Only(*this); }
  bool Test(unsigned c) const override { return c == c_; }

 private:
  unsigned c_;
};

// One row of the table: a label for failure messages, a plain function pointer so that transforms
// of different types fit in one array, the input and the expected output.
struct Case {
  const char* transform;
  Text (*apply)(const Text&);
  Text in, out;
};

// Gives each transform the one signature that Case::apply needs. With a null test every character
// counts as accepted: the filter row drops both its characters and the select row keeps both.
template <class T>
Text with_no_test(const Text& in) {
  return run<T>(in, static_cast<const CharacterTest*>(nullptr));
}

} // namespace

TEST(TextTransforms, Cases) {
  // Rows with several characters also check how they combine. In LF, 0D 0A is one line end, so
  // five line-end characters give four 0A. In spacing, 20 301 becomes B4 and uses up the space,
  // while of 20 20 313 the first space stays. In hankaku, FF76 FF9E composes to 30AC, but FF71 has
  // no voiced form and gives 30A2 3099. In zenkaku, the long mark 30FC narrows to FF70 after
  // katakana and stays after the hiragana 3042.
  const Case cases[] = {
      {"upper",
       with_no_test<ToUppercaseTransform>,
       {0xFF, 0xB5, 0xDF, 0x10428, 0x61},
       {0x178, 0x39C, 0xDF, 0x10428, 0x41}},
      {"lower",
       with_no_test<ToLowercaseTransform>,
       {0x178, 0x41, 0x10400, 0x130},
       {0xFF, 0x61, 0x10400, 0x69}},
      {"fullwidth",
       with_no_test<ToFullwidthTransform>,
       {0x41, 0x20, 0xFF76, 0xFF9E, 0x3042},
       {0xFF21, 0x3000, 0x30AB, 0x3099, 0x3042}},
      {"halfwidth",
       with_no_test<ToHalfwidthTransform>,
       {0x30AB, 0x30AC, 0x3000, 0xFF21, 0x3099},
       {0xFF76, 0x30AC, 0x20, 0x41, 0xFF9E}},
      {"katakana",
       with_no_test<ToKatakanaTransform>,
       {0x3041, 0x3094, 0x3095, 0x309D, 0x30A1},
       {0x30A1, 0x30F4, 0x3095, 0x30FD, 0x30A1}},
      {"hiragana",
       with_no_test<ToHiraganaTransform>,
       {0x30F5, 0x30F6, 0x30A1, 0x30FE, 0xFF76, 0x30F7},
       {0x304B, 0x3051, 0x3041, 0x309E, 0xFF76, 0x30F7}},
      {"small to large",
       with_no_test<SmallToLargeKanaTransform>,
       {0x30E3, 0x30C3, 0x3063, 0x3095, 0x30F6, 0x3041},
       {0x30E4, 0x30C3, 0x3063, 0x304B, 0x30B1, 0x3042}},
      {"large to small",
       with_no_test<LargeToSmallKanaTransform>,
       {0x30E4, 0x30C4, 0x3064, 0x304B, 0x30B1, 0x3042, 0x30F0},
       {0x30E3, 0x30C4, 0x3064, 0x3095, 0x30F6, 0x3041, 0x30F0}},
      {"LF",
       with_no_test<ToLFTransform>,
       {0x0D, 0x0A, 0x0D, 0x85, 0x2029, 0x41},
       {0x0A, 0x0A, 0x0A, 0x0A, 0x41}},
      {"CR", with_no_test<ToCRTransform>, {0x0A, 0x0D, 0x0A, 0x2028}, {0x0D, 0x0D, 0x0D}},
      {"CRLF",
       with_no_test<ToCRLFTransform>,
       {0x0A, 0x41, 0x0D, 0x0A},
       {0x0D, 0x0A, 0x41, 0x0D, 0x0A}},
      {"NEL", with_no_test<ToEBCDICNewLineTransform>, {0x0D, 0x0A, 0x0A}, {0x85, 0x85}},
      {"LS", with_no_test<ToLineSeparatorTransform>, {0x2029, 0x0D}, {0x2028, 0x2028}},
      {"PS",
       with_no_test<ToParagraphSeparatorTransform>,
       {0x2028, 0x0A, 0x0D},
       {0x2029, 0x2029, 0x2029}},
      {"filter", with_no_test<FilterTransform>, {0x41, 0x42}, {}},
      {"select", with_no_test<SelectTransform>, {0x41, 0x42}, {0x41, 0x42}},
      {"spacing",
       with_no_test<ToSpacingMarkTransform>,
       {0x20, 0x301, 0x65, 0x301, 0x3099, 0x20, 0x20},
       {0xB4, 0x65, 0xB4, 0x309B, 0x20, 0x20}},
      {"spacing after spaces",
       with_no_test<ToSpacingMarkTransform>,
       {0x20, 0x20, 0x313, 0x41},
       {0x20, 0x1FBD, 0x41}},
      {"combining",
       with_no_test<ToCombiningMarkTransform>,
       {0x65, 0xA8, 0x20, 0xA8, 0x384, 0x1FBF},
       {0x65, 0x308, 0x20, 0x20, 0x308, 0x301, 0x313}},
      {"hankaku",
       with_no_test<HankakuKatakanaToZenkakuTransform>,
       {0xFF76, 0xFF9E, 0xFF8A, 0xFF9F, 0xFF73, 0xFF9E, 0xFF71, 0xFF9E, 0x41, 0xFF70, 0xFF76},
       {0x30AC, 0x30D1, 0x30F4, 0x30A2, 0x3099, 0xFF21, 0x30FC, 0x30AB}},
      {"hankaku wo and wa",
       with_no_test<HankakuKatakanaToZenkakuTransform>,
       {0xFF66, 0xFF9E, 0xFF9C, 0xFF9E, 0xFF8A, 0xFF9E, 0xFF76, 0xFF9F},
       {0x30FA, 0x30F7, 0x30D0, 0x30AB, 0x309A}},
      {"zenkaku",
       with_no_test<ZenkakuKatakanaToHankakuTransform>,
       {0x30AC, 0x30FC, 0x3042, 0x30FC, 0x304C, 0x30D1, 0xFF21},
       {0xFF76, 0xFF9E, 0xFF70, 0x3042, 0x30FC, 0x304B, 0xFF9E, 0xFF8A, 0xFF9F, 0x41}},
  };
  for (const Case& t : cases)
    EXPECT_EQ(normalization_fixtures::Hex(t.apply(t.in)), normalization_fixtures::Hex(t.out))
        << t.transform;
}

TEST(TextTransforms, Substitutions) {
  EXPECT_EQ(run<BackslashToYenTransform>({0x43, 0x3A, 0x5C}), (Text{0x43, 0x3A, 0xA5}));
  EXPECT_EQ(run<BackslashToWonTransform>({0x5C, 0x5C}), (Text{0x20A9, 0x20A9}));
  EXPECT_EQ(run<YenToBackslashAndOverbarToTildeTransform>({0xA5, 0x203E, 0x41}),
            (Text{0x5C, 0x7E, 0x41}));
  // 0x110000 is one past the last code point, so this also shows that a 32-bit source hands on
  // such a value and that it can be substituted.
  EXPECT_EQ(run<CharacterSubstitutionTransform>(Text{0x41, 0x110000, 0x42}, 0x110000u, 0x2Eu),
            (Text{0x41, 0x2E, 0x42}));
}

TEST(TextTransforms, StaticMappings) {
  EXPECT_EQ(ToUppercaseTransform::Transform(0xFF), 0x178u);
  EXPECT_EQ(ToLowercaseTransform::Transform(0x41), 0x61u);
  EXPECT_EQ(ToFullwidthTransform::Transform(0x20), 0x3000u);
  EXPECT_EQ(ToHalfwidthTransform::Transform(0x3099), 0xFF9Eu);
  EXPECT_EQ(ToKatakanaTransform::Transform(0x3041), 0x30A1u);
  // Unlike the stream, the static mapping takes halfwidth katakana.
  EXPECT_EQ(ToHiraganaTransform::Transform(0xFF76), 0x304Bu);
  EXPECT_EQ(SmallToLargeKanaTransform::Transform(0x3083), 0x3084u);
  EXPECT_EQ(LargeToSmallKanaTransform::Transform(0x3084), 0x3083u);
  // The edges of the BMP, the last code point and the largest 32-bit value: a mapping has to
  // return whatever it does not cover unchanged, however large.
  for (unsigned c : {0x0u, 0xFFFFu, 0x10000u, 0x10FFFFu, 0xFFFFFFFFu}) {
    EXPECT_EQ(SmallToLargeKanaTransform::Transform(c), c);
    EXPECT_EQ(ToFullwidthTransform::Transform(c), c);
  }
}

TEST(TextTransforms, TestSelectsWhatChanges) {
  const Only a(0x61);
  const Only acute(0x301);
  // The same test has opposite effects in the next two checks: FilterTransform drops what it
  // accepts, SelectTransform drops the rest.
  EXPECT_EQ(run<ToUppercaseTransform>({0x61, 0x62}, &a), (Text{0x41, 0x62}));
  EXPECT_EQ(run<FilterTransform>({0x61, 0x62, 0x61}, &a), (Text{0x62}));
  EXPECT_EQ(run<SelectTransform>({0x61, 0x62, 0x61}, &a), (Text{0x61, 0x61}));
  // Only the mark is tested: 20 301 becomes B4 although the test rejects the space, and 20 308
  // stays as two characters because 308 is rejected.
  EXPECT_EQ(run<ToSpacingMarkTransform>({0x20, 0x301, 0x20, 0x308}, &acute),
            (Text{0xB4, 0x20, 0x308}));
  // The pending kana is completed whatever the test says of its mark.
  const Only ka(0xFF76);
  // The first FF9E joins the pending FF76 as 30AC. The second finds no kana pending and is
  // rejected, so it stays, as does 41, which would otherwise widen to FF21.
  EXPECT_EQ(run<HankakuKatakanaToZenkakuTransform>({0xFF76, 0xFF9E, 0xFF9E, 0x41}, &ka),
            (Text{0x30AC, 0xFF9E, 0x41}));
  // Rejected characters are neither decomposed nor narrowed.
  const Only ha(0x30CF);
  // 30FC stays even after a narrowed katakana, since the test rejects it.
  EXPECT_EQ(run<ZenkakuKatakanaToHankakuTransform>({0x30D0, 0x30CF, 0x30FC}, &ha),
            (Text{0x30D0, 0xFF8A, 0x30FC}));
}

// State that spans refills: a CR at the end of one and its LF at the start
// of the next, a held space, a pending kana.
TEST(TextTransforms, StateCarriesAcrossRefills) {
  // The CR is at index 1023 and its LF at 1024. If the CR were forgotten between refills, the
  // result would have two 0A instead of one.
  Text text(1023, 0x61);
  text.insert(text.end(), {0x0D, 0x0A, 0x62});
  Text expected(1023, 0x61);
  expected.insert(expected.end(), {0x0A, 0x62});
  EXPECT_EQ(run<ToLFTransform>(text, static_cast<const CharacterTest*>(nullptr)), expected);

  // The lengths move the pair across the boundary one place at a time; at 1023 the space is at
  // index 1023 and its mark at 1024.
  for (std::size_t n : {1021u, 1022u, 1023u, 1024u}) {
    Text spaced(n, 0x61);
    // The last space has no mark after it, so it must be written out when the source ends.
    spaced.insert(spaced.end(), {0x20, 0x301, 0x20});
    Text spacing(n, 0x61);
    spacing.insert(spacing.end(), {0xB4, 0x20});
    EXPECT_EQ(run<ToSpacingMarkTransform>(spaced, static_cast<const CharacterTest*>(nullptr)),
              spacing)
        << n;
    Text kana(n, 0x4E00);
    // The second FF76 ends the text while still pending and must come out as plain 30AB.
    kana.insert(kana.end(), {0xFF76, 0xFF9E, 0xFF76});
    Text full(n, 0x4E00);
    full.insert(full.end(), {0x30AC, 0x30AB});
    EXPECT_EQ(
        run<HankakuKatakanaToZenkakuTransform>(kana, static_cast<const CharacterTest*>(nullptr)),
        full)
        << n;
    // Each LF becomes two characters, so the output outgrows the input: 1021 give 2042. Only the
    // size is compared, which catches a CR or LF lost or doubled at a refill.
    Text crlf(n, 0x0A);
    EXPECT_EQ(run<ToCRLFTransform>(crlf, static_cast<const CharacterTest*>(nullptr)).size(), 2 * n);
  }
}

TEST(TextTransforms, SixteenBitSourcesArriveAsCodePoints) {
  // D801 DC28 is the surrogate pair of 10428, so five units arrive as four code points.
  const std::vector<unsigned short> units = {0x61, 0xD801, 0xDC28, 0xFF76, 0xFF9E};
  StringChar16Source source(units.data(), units.data() + units.size());
  ToUppercaseTransform upper(source, nullptr);
  EXPECT_EQ(drain(upper), (Text{0x41, 0x10428, 0xFF76, 0xFF9E}));
  // Draining used up the first source, so each transform gets a new one over the same units.
  StringChar16Source again(units.data(), units.data() + units.size());
  HankakuKatakanaToZenkakuTransform zenkaku(again, nullptr);
  EXPECT_EQ(drain(zenkaku), (Text{0xFF41, 0x10428, 0x30AC}));
  const std::vector<unsigned short> wide = {0x30AC, 0x5C};
  StringChar16Source three(wide.data(), wide.data() + wide.size());
  ZenkakuKatakanaToHankakuTransform hankaku(three, nullptr);
  EXPECT_EQ(drain(hankaku), (Text{0xFF76, 0xFF9E, 0x5C}));
  StringChar16Source four(wide.data(), wide.data() + wide.size());
  // The pair is passed as unsigned short, like the units of this source; the 32-bit case in
  // Substitutions passes unsigned values.
  CharacterSubstitutionTransform slash(four, static_cast<unsigned short>(0x5C),
                                       static_cast<unsigned short>(0x2F));
  EXPECT_EQ(drain(slash), (Text{0x30AC, 0x2F}));
}

// With no input there is no held space or pending kana, so the step that completes them at the end
// must write nothing.
TEST(TextTransforms, EmptySources) {
  EXPECT_TRUE(with_no_test<ToSpacingMarkTransform>({}).empty());
  EXPECT_TRUE(with_no_test<HankakuKatakanaToZenkakuTransform>({}).empty());
  EXPECT_TRUE(with_no_test<ZenkakuKatakanaToHankakuTransform>({}).empty());
  EXPECT_TRUE(run<YenToBackslashAndOverbarToTildeTransform>({}).empty());
}
