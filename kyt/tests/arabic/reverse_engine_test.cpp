// The Latin-to-Arabic rule engine through its plain function and on objects
// of its own: the hyphenated romanisation (scheme 2), the generic tables,
// presentation forms, the option codes and Persian.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "arabic/reverse_rules.h"
#include "arabic/reverse_transliteration.h"
#include "letter_engine_util.h"
#include "qd_kyt_arabic_rev_transliterate.h"

namespace {

using arabic_test::Units;
using arabic_test::Utf8;
using qd::kyt::internal::ReverseArabicTransliteration;

constexpr int kGeneric = 0, kPashto = 1, kMTS = 2, kPersian = 3;

// The output up to its terminator; a buffer of `capacity` units plus the
// terminator, the rest filled with a guard.
std::u16string Rev(const ReverseArabicTransliteration& engine, const std::u16string& latin,
                   int scheme, int flags, int capacity = 200) {
  std::vector<uint16_t> out(static_cast<size_t>(capacity) + 1, 0xFFFF);
  engine.Transliterate(Units(latin), -1, out.data(), capacity, scheme, nullptr, flags);
  size_t n = 0;
  while (n < out.size() && out[n] != 0 && out[n] != 0xFFFF) ++n;
  return std::u16string(out.begin(), out.begin() + static_cast<long>(n));
}

struct Case {
  const char16_t* latin;
  int flags;
  const char16_t* arabic;
};

TEST(ReverseEngine, HyphenatedRomanisation) {
  const Case cases[] = {
      {u"muHammad", 0xAA9, u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F"},
      {u"al-shams", 0xAA9, u"\u0627\u064E\u0644\u0634\u0651\u064E\u0645\u0652\u0633"},
      {u"ash-shams", 0xAA9, u"\u0627\u064E\u0644\u0634\u0651\u064E\u0645\u0652\u0633"},
      {u"al-bayt", 0xAA9, u"\u0627\u064E\u0644\u0652\u0628\u064E\u064A\u0652\u062A"},
      {u"al-amiir", 0xAA9, u"\u0627\u064E\u0644\u0652\u0623\u064E\u0645\u0650\u064A\u0631"},
      {u"al-lah", 0xAA9, u"\u0627\u064E\u0644\u0644\u0651\u064E\u0647"},
      {u"li-bayt", 0xAA9, u"\u0671\u0644\u0650\u0628\u064E\u064A\u0652\u062A"},
      {u"li-abi", 0xAA9, u"\u0671\u0644\u0650\u0623\u064E\u0628\u0650"},
      {u"ibn", 0xAA9, u"\u0625\u0650\u0628\u0652\u0646"},
      {u"umar", 0xAA9, u"\u0623\u064F\u0645\u064E\u0631"},
      {u"Ahmad", 0xAA9, u"\u0627\u0647\u0652\u0645\u064E\u062F"}, // h is heh
      {u"bayt-", 0xAA9, u"\u0628\u064E\u064A\u0652\u062A\u0652"},
      {u"bi-smi", 0xAA9, u"\u0628\u0650-\u0633\u0652\u0645\u0650"},
      {u"ma*a", 0xAA9, u"\u0645\u064E\u0621\u064E"},
      // Tanwin, and the final sukun, without 0x800.
      {u"kitaab-un", 0x6A9, u"\u0643\u0650\u062A\u064E\u0627\u0628\u064C"},
      {u"kitaab-an", 0x6A9, u"\u0643\u0650\u062A\u064E\u0627\u0628\u064B\u0627"},
      {u"kitaaba-n", 0x6A9, u"\u0643\u0650\u062A\u064E\u0627\u0628\u064B\u0627"},
      {u"kitaabi-n", 0x6A9, u"\u0643\u0650\u062A\u064E\u0627\u0628\u064D"},
      {u"samaa'a-n", 0x6A9, u"\u0633\u064E\u0645\u064E\u0627\u0621\u064B"},
      {u"bayt", 0x6A9, u"\u0628\u064E\u064A\u0652\u062A\u0652"},
      {u"bayt-", 0x6A9, u"\u0628\u064E\u064A\u0652\u062A"},
  };
  const ReverseArabicTransliteration engine;
  for (const Case& c : cases)
    EXPECT_EQ(Utf8(Rev(engine, c.latin, kMTS, c.flags)), Utf8(c.arabic))
        << Utf8(c.latin) << " 0x" << std::hex << c.flags;
}

TEST(ReverseEngine, EmptySourceLeavesTheOutputUntouched) {
  uint16_t out[4] = {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA};
  const uint16_t empty[1] = {0};
  EXPECT_EQ(ArabicRevTransliterate(empty, out, 3, kMTS, nullptr, 0xAA9), 1);
  for (uint16_t u : out) EXPECT_EQ(u, 0xAAAA);
  // The other schemes write an empty text.
  EXPECT_EQ(ArabicRevTransliterate(empty, out, 3, kGeneric, nullptr, 0), 1);
  EXPECT_EQ(out[0], 0);
}

TEST(ReverseEngine, GenericSchemesAndForms) {
  const ReverseArabicTransliteration engine;
  EXPECT_EQ(Utf8(Rev(engine, u"kitaab", kGeneric, 0x20)),
            Utf8(u"\u0643\u0650\u062A\u064E\u0627\u0628\u0652"));
  EXPECT_EQ(Utf8(Rev(engine, u"kitaab", kGeneric, 0, 3)), Utf8(u"\u0643\u062A\u0627"));
  EXPECT_EQ(Utf8(Rev(engine, u"bar ab", kGeneric, 0x2)), Utf8(u"\uFE91\uFEAE \uFE8D\uFE8F"));
  EXPECT_EQ(Utf8(Rev(engine, u"barb", kGeneric, 0x2)), Utf8(u"\uFE91\uFEAE\uFE8F"));
  EXPECT_EQ(Utf8(Rev(engine, u"hossein", kPersian, 0)),
            Utf8(u"\u0647\u064F\u0633\u0633\u064E\u06CC\u0646"));
  // Units no rule reads are copied.
  EXPECT_EQ(Utf8(Rev(engine, u"b7!", kPashto, 0)), Utf8(u"\u06287!"));
}

TEST(ReverseEngine, TablesHaveTheirSizes) {
  EXPECT_EQ(qd::kyt::internal::ArabicRulesVocalized().count, 97);
  EXPECT_EQ(qd::kyt::internal::ArabicRulesNonvocalized().count, 78);
  EXPECT_EQ(qd::kyt::internal::PashtoRules().count, 79);
  EXPECT_EQ(qd::kyt::internal::PersianReverseRules().count, 79);
}

TEST(ReverseEngine, FinalAwUwOptionCodes) {
  ReverseArabicTransliteration engine;
  const ArabicTransliterateOptions on[] = {{2}}, off[] = {{3}}, bad[] = {{1}, {5}};
  EXPECT_EQ(engine.SetOptions(1, on), 1);
  EXPECT_TRUE(engine.FinalAwUw());
  EXPECT_EQ(Utf8(Rev(engine, u"daw", kMTS, 0xAA9)), Utf8(u"\u062F\u064E\u0648\u0652\u0627"));
  EXPECT_EQ(Utf8(Rev(engine, u"sharuw", kMTS, 0xAA9)),
            Utf8(u"\u0634\u064E\u0631\u064F\u0648\u0627"));
  // Inside a word the rule is unchanged.
  EXPECT_EQ(Utf8(Rev(engine, u"dawr", kMTS, 0xAA9)), Utf8(u"\u062F\u064E\u0648\u0652\u0631"));
  EXPECT_EQ(engine.SetOptions(1, off), 1);
  EXPECT_FALSE(engine.FinalAwUw());
  EXPECT_EQ(Utf8(Rev(engine, u"daw", kMTS, 0xAA9)), Utf8(u"\u062F\u064E\u0648"));
  EXPECT_EQ(engine.SetOptions(2, bad), 0);
  EXPECT_EQ(engine.SetOptions(0, nullptr), 1);
}

TEST(ReverseEngine, UnknownSchemeWritesAnEmptyText) {
  for (int scheme : {-1, 4, 99}) {
    uint16_t out[3] = {0xAAAA, 0xAAAA, 0xAAAA};
    EXPECT_EQ(ArabicRevTransliterate(Units(u"bayt"), out, 2, scheme, nullptr, 0), 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0xAAAA);
  }
}

} // namespace

namespace {

// Accepts only a text that starts with alef (the whole output of an article
// word) and writes three meems in place of its first two units.
int AlefHook(const uint16_t* word, int length, uint16_t* output, int capacity, int* replaced,
             int* produced, void* calls) {
  ++*static_cast<int*>(calls);
  EXPECT_EQ(length, -1);
  EXPECT_EQ(capacity, 50);
  if (word[0] != 0x0627) return 0;
  output[0] = output[1] = output[2] = 0x0645;
  *replaced = 2;
  *produced = 3;
  return 1;
}

TEST(ReverseEngine, WordHookThroughThePlainFunctions) {
  const std::u16string al_lah = u"al-lah";
  uint16_t out[40];
  int calls = 0;
  EXPECT_EQ(SetArabicReverseTransliterateWordHook(AlefHook), nullptr);
  // al-lah: the hook start holds lam, so the whole output is offered first.
  ArabicRevTransliterate(Units(al_lah), out, 39, kMTS, &calls, 0xAA9);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Utf8(std::u16string(out, out + 8)),
            Utf8(u"\u0645\u0645\u0645\u0644\u0644\u0651\u064E\u0647"));
  // al-bayt: only the noun is offered (it starts with beh: declined).
  calls = 0;
  ArabicRevTransliterate(Units(u"al-bayt"), out, 39, kMTS, &calls, 0xAA9);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(out[0], 0x0627);
  EXPECT_EQ(SetArabicReverseTransliterateWordHook(nullptr), AlefHook);
  // The option codes of the process-wide object, undone again.
  const ArabicTransliterateOptions on[] = {{2}}, off[] = {{3}};
  EXPECT_EQ(ArabicTransliterateSetOptions(1, on), 1);
  ArabicRevTransliterate(Units(u"daw"), out, 39, kMTS, nullptr, 0xAA9);
  EXPECT_EQ(Utf8(std::u16string(out, out + 5)), Utf8(u"\u062F\u064E\u0648\u0652\u0627"));
  EXPECT_EQ(ArabicTransliterateSetOptions(1, off), 1);
}

std::u16string Nfkc(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  const icu::UnicodeString out =
      nfkc->normalize(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())), status);
  return std::u16string(out.getBuffer(), static_cast<size_t>(out.length()));
}

// Each presentation form is, by ICU's compatibility composition, its letter.
TEST(ReverseEngine, PresentationFormsAreThoseOfTheirLetters) {
  const std::u16string letters =
      u"\u0627\u0628\u067E\u062A\u062B\u062C\u062D\u062E\u0686\u0631\u0632\u062F\u0630\u0633"
      u"\u0634\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u0643\u0644\u0645\u0646\u0647"
      u"\u0648\u064A\u06CC\u0698\u0649";
  for (char16_t letter : letters) {
    // Isolated, initial, medial, final: alone, first, middle, last of three.
    std::vector<uint16_t> forms = {letter, ' ', letter, letter, letter, ' ', 0};
    qd::kyt::internal::ApplyPresentationForms(forms.data(), 6);
    for (int i : {0, 2, 3, 4}) {
      const std::u16string form(1, static_cast<char16_t>(forms[static_cast<size_t>(i)]));
      EXPECT_EQ(Nfkc(form), std::u16string(1, letter))
          << std::hex << static_cast<int>(letter) << " at " << i;
    }
  }
}

} // namespace
