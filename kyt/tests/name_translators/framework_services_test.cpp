// What the Chinese, Japanese and Russian name translators rely on of the
// translator framework and the models, checked against the landed code:
// the text helpers, white-space tokens, the de-diacritisation table
// (against ICU's canonical decompositions), results, exceptions, the
// base translator's defaults and the decoder's.
#include <algorithm>
#include <string>
#include <vector>

#include <unicode/normalizer2.h>

#include <gtest/gtest.h>

#include "framework/base_translator.h"
#include "framework/prepare_words.h"
#include "framework/string_helpers.h"
#include "framework/translator_result.h"
#include "hmm/hmm_tree_decoder.h"
#include "name_translators/zh_singleton.h"
#include "qd_kyt_exceptions.h"
#include "zh_translator_fixtures.h"

namespace {

using namespace qd::kyt::internal;
using zhtest::U16;
using zhtest::Utf8;

std::vector<std::string> Texts(const std::vector<qd_ustring>& words) {
  std::vector<std::string> out;
  for (const auto& w : words) out.push_back(Utf8(w));
  return out;
}

// Each row pins an edge the helpers must keep, because a caller that counts on fields or positions
// would break if one shifted.
TEST(TranslatorServices, TextHelpers) {
  struct SplitCase {
    const char* text;
    std::vector<std::string> fields;
  };
  // Empty fields are dropped wherever they stand, so "a,,b," gives two fields, and both the empty
  // text and ",," give none. A field's index therefore does not tell its column in the input.
  const SplitCase splits[] = {
      {"a,,b,", {"a", "b"}}, {"ab", {"ab"}}, {"", {}}, {",,", {}}, {",a", {"a"}}};
  for (const auto& c : splits) EXPECT_EQ(Texts(split(U16(c.text), ',')), c.fields) << c.text;
  // ASCII digits go from any position, not just the ends, while the fullwidth three stays.
  EXPECT_EQ(Utf8(trimDigits(U16("a1b2３"))), "ab３");
  // Only leading white space is cut; the trailing space and tab remain.
  EXPECT_EQ(Utf8(trimSpace(U16("  a b \t "))), "a b \t");
  EXPECT_EQ(qd_strtoustr("张a"), U16("张a"));
  EXPECT_EQ(BaseTranslator::SPACE, 0x20);
}

TEST(TranslatorServices, WhitespaceTokens) {
  std::vector<qd_ustring> words;
  std::vector<size_t> offsets;
  BaseTranslator::WhitespaceTokenize(U16("\u00A0张\t伟\u3000明\u2005x\u200By"), words, offsets);
  EXPECT_EQ(Texts(words), (std::vector<std::string>{"张", "伟", "明", "x\u200By"}));
  // Offsets come in pairs, start and exclusive end, counted in UTF-16 units of the input. The
  // no-break space at 0 is skipped, so the first token spans 1 to 2. U+200B does not separate, so
  // the last token runs from 7 to 10.
  EXPECT_EQ(offsets, (std::vector<size_t>{1, 2, 3, 4, 5, 6, 7, 10}));
}

// ICU supplies the expected value: the first unit of a letter's canonical decomposition. U+00E9
// decomposes into 'e' and U+0301, so the table must give 'e'.
TEST(TranslatorServices, DeDiacritizationTableAgreesWithCanonicalDecompositions) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  ASSERT_TRUE(U_SUCCESS(status));
  size_t checked = 0;
  for (unsigned c = 0x00C0; c <= 0x1EFF; ++c) {
    // Leaves U+00C0 to U+00FD, U+0100 to U+01FF and U+1E00 to U+1EFF; U+00FE and U+00FF are not
    // compared.
    if ((c > 0x00FD && c < 0x0100) || (c > 0x01FF && c < 0x1E00)) continue;
    icu::UnicodeString d;
    nfd->normalize(icu::UnicodeString(static_cast<UChar32>(c)), d, status);
    // Only a letter that decomposes into an ASCII letter and marks has a
    // base letter by this reference.
    if (d.length() < 2 || d[0] >= 0x80 || !((d[0] | 0x20) >= 'a' && (d[0] | 0x20) <= 'z')) continue;
    const unsigned short in = static_cast<unsigned short>(c);
    unsigned short out = 0;
    ASSERT_EQ(DeDiacritizeString(&in, 1, &out), 1u);
    // The landed table gives '?' for these letters with two marks or a
    // caron on j and the like, which do decompose; kept as they are.
    static const unsigned kTableQuestionMarks[] = {0x1DE, 0x1DF, 0x1E0, 0x1E1, 0x1E6, 0x1E7,
                                                   0x1E8, 0x1E9, 0x1EA, 0x1EB, 0x1EC, 0x1ED,
                                                   0x1F0, 0x1F4, 0x1F5, 0x1F8, 0x1F9};
    // These letters must give exactly '?', and they do not add to the checked count.
    if (std::find(std::begin(kTableQuestionMarks), std::end(kTableQuestionMarks), c) !=
        std::end(kTableQuestionMarks)) {
      EXPECT_EQ(out, '?') << std::hex << c;
      continue;
    }
    EXPECT_EQ(out, d[0]) << std::hex << c;
    ++checked;
  }
  // Guards against the filters above skipping so much that the loop passes without comparing
  // anything.
  EXPECT_GT(checked, 400u);
  for (unsigned short quote : {0x2018, 0x02BC}) {
    unsigned short out = 0;
    ASSERT_EQ(DeDiacritizeString(&quote, 1, &out), 1u);
    EXPECT_EQ(out, '`');
  }
  // Combining marks go; other units stay.
  const qd_ustring text = U16("lu\u0308\u00FC\u4E2D");
  // The five input units shrink to four, as U+0308 vanishes, so the returned count, not the input
  // size, bounds the output.
  unsigned short out[8] = {};
  const unsigned n = DeDiacritizeString(text.data(), static_cast<unsigned>(text.size()), out);
  EXPECT_EQ(Utf8(qd_ustring(out, n)), "luu中");
}

TEST(TranslatorServices, ResultsAndExceptions) {
  TranslatorResult empty(nullptr, 0.5, nullptr, 0.0);
  EXPECT_EQ(Utf8(qd_ustring(empty.GetTranslatedName())), "");
  EXPECT_EQ(empty.GetUnknownIndices(), nullptr);
  // One type belongs to each start and end pair: type 2 covers 0 to 1, type 1 covers 2 to 4. The
  // count passed is that of the indices, four, not of the types.
  const unsigned types[] = {2, 1};
  const size_t spans[] = {0, 1, 2, 4};
  empty.SetFieldTypes(types, spans, 4);
  ASSERT_EQ(empty.GetNumFieldTypeIndices(), 4u);
  EXPECT_EQ(empty.GetFieldTypes()[1], 1u);

  char message[] = "original";
  const qd::kyt::EnvironmentInitializationException a(message);
  const qd::kyt::TranslatorStartupException b(message);
  const qd::kyt::QD_KYT_FileNotFoundException c(message);
  const qd::kyt::TranslatorComputationException d(message);
  const qd::kyt::HMMException e(message);
  // Changing the buffer after construction shows that each exception holds its own copy of the
  // message.
  message[0] = 'X';
  for (const qd::kyt::TranslatorException* x :
       std::initializer_list<const qd::kyt::TranslatorException*>{&a, &b, &c, &d, &e}) {
    EXPECT_STREQ(x->what(), "original");
  }
}

// A separate suite name is needed because GoogleTest does not allow TEST and TEST_F to share one.
class TranslatorServicesWithRoot : public zhtest::ZhRoot {};

TEST_F(TranslatorServicesWithRoot, BaseAndDecoderDefaults) {
  auto translator = Native();
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(translator->GetOptions(), 391u);
  EXPECT_EQ(translator->GetMinimumConfidence(), 0.0);
  EXPECT_EQ(translator->GetGmThreshold(), 0.0);
  const qd::kyt::hmm::HMMTreeDecoder decoder(ZHSingleton::GetTheSingleton()->GeneralModel(), false,
                                             true);
  // The comparison is exact, with no tolerance, so even a tiny change to the default fails here.
  EXPECT_EQ(decoder.threshold, 0.0001);
  EXPECT_EQ(decoder.queueLimit, 100000u);
}

} // namespace
