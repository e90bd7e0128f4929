// The Thai ISO 11940 class, built directly, against ICU's Thai-Latin on the
// words of the Thai hunspell dictionary.
//
// Where the two write a word differently by design, the comparison applies
// one rule per difference; any other difference fails:
// - ICU moves a preposed vowel (เ แ โ ใ ไ) behind the consonant it is
//   pronounced after; the table keeps text order. The class is therefore
//   given the word with each preposed vowel moved behind the consonant
//   that follows it.
// - ICU writes sara am (ำ) as a with a hook above (U+0309); ISO 11940, and
//   the table, with a ring above (U+030A).
// - ICU finds the words inside a Thai text by its dictionary and puts a
//   space between them; the table rewrites letters only. Spaces of ICU's
//   output are dropped (the dictionary's entries hold none).
// - ICU marks ฏ with a vertical line below (U+0329), the table with a dot
//   below (U+0323), as ISO 11940 does.
// - ICU writes the horn of ฒ and ษ as a prime after the letter (U+02B9);
//   the table as the combining horn (U+031B) of ISO 11940.
// - ICU writes paiyannoi (ฯ) as a double dagger (U+2021) and phinthu (ฺ)
//   as a low vertical line (U+02CC); the table as ISO 11940 does, U+01C2
//   and a ring below (U+0325).
// - Names reach the table in compatibility decomposition, where sara am is
//   nikhahit followed by sara aa; ICU tells the two spellings apart, so it
//   is given sara am where the word spells it as two letters.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>

#include "translit/thai_iso11940_scheme.h"
#include "translit_fixtures.h"

namespace {

using translittest::Domain;
using translittest::U;

bool IsPreposedVowel(unsigned short unit) { return unit >= 0x0E40 && unit <= 0x0E44; }
bool IsThaiConsonant(unsigned short unit) { return unit >= 0x0E01 && unit <= 0x0E2E; }

qd_ustring InIcuOrder(qd_ustring word) {
  for (size_t i = 0; i + 1 < word.size(); ++i) {
    if (IsPreposedVowel(word[i]) && IsThaiConsonant(word[i + 1])) {
      std::swap(word[i], word[i + 1]);
      ++i;
    }
  }
  return word;
}

qd_ustring Nfd(const qd_ustring& text) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString nfd = icu::Normalizer2::getNFDInstance(status)->normalize(
      icu::UnicodeString(reinterpret_cast<const char16_t*>(text.data()),
                         static_cast<int32_t>(text.size())),
      status);
  return qd_ustring(reinterpret_cast<const unsigned short*>(nfd.getBuffer()),
                    static_cast<size_t>(nfd.length()));
}

// ICU's output in NFD with the rules above applied.
qd_ustring Reference(icu::Transliterator& icuThai, const qd_ustring& word) {
  qd_ustring thai;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] == 0x0E4D && i + 1 < word.size() && word[i + 1] == 0x0E32) {
      thai += static_cast<unsigned short>(0x0E33);
      ++i;
    } else {
      thai += word[i];
    }
  }
  icu::UnicodeString text(reinterpret_cast<const char16_t*>(thai.data()),
                          static_cast<int32_t>(thai.size()));
  icuThai.transliterate(text);
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString nfd = icu::Normalizer2::getNFDInstance(status)->normalize(text, status);
  qd_ustring out(reinterpret_cast<const unsigned short*>(nfd.getBuffer()),
                 static_cast<size_t>(nfd.length()));
  qd_ustring joined;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == ' ') continue;
    unsigned short unit = out[i];
    if (unit == 0x0309 && i > 0 && out[i - 1] == 'a') unit = 0x030A;
    if (unit == 0x0329 && i > 0 && out[i - 1] == 't') unit = 0x0323;
    if (unit == 0x02B9) unit = 0x031B; // NFD below puts it beside the other marks
    if (unit == 0x2021) unit = 0x01C2;
    if (unit == 0x02CC) unit = 0x0325;
    joined += unit;
  }
  return Nfd(joined);
}

// The stems of a hunspell dictionary: every line after the count, cut at
// the first '/'.
std::vector<std::string> HunspellWords(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> words;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    const std::string word = line.substr(0, line.find('/'));
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

class ThaiIso11940 : public translittest::WithFactory {};

TEST_F(ThaiIso11940, AgreesWithIcuThaiLatinOnTheThaiDictionary) {
  const std::vector<std::string> words = HunspellWords("/usr/share/hunspell/th_TH.dic");
  ASSERT_GT(words.size(), 50000u) << "the Thai word list is missing: install hunspell-th";
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> icuThai(
      icu::Transliterator::createInstance("Thai-Latin", UTRANS_FORWARD, status));
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  const qd::kyt::internal::Transliterator_Thai_to_Latn_th_iso_11940 thai(Domain(352, 52, 1999),
                                                                         Domain(215, 52, 310));
  size_t differences = 0;
  for (const std::string& word : words) {
    const qd_ustring text = translittest::FromUtf8(word);
    const qd_ustring ours = Nfd(Best(thai, InIcuOrder(text)));
    const qd_ustring want = Reference(*icuThai, text);
    if (ours == want) continue;
    if (++differences <= 20) {
      ADD_FAILURE() << word << ": " << translittest::ToUtf8(ours) << " where ICU writes "
                    << translittest::ToUtf8(want);
    }
  }
  EXPECT_EQ(differences, 0u) << "of " << words.size() << " words";
}

TEST_F(ThaiIso11940, WritesTheTableInTextOrder) {
  const qd::kyt::internal::Transliterator_Thai_to_Latn_th_iso_11940 thai(Domain(352, 52, 1999),
                                                                         Domain(215, 52, 310));
  struct Case {
    std::u16string_view thai, latin;
  } cases[] = {
      {u"ไทย", u"\u1ECBthy"},              // preposed vowel first, as written
      {u"น้ำ", u"n\u0302\u00E5"},           // sara am as a ring over a
      {u"ฯ", u"\u01C2"},                   // the later of the two rows wins
      {u"ฤๅ ฦๅ", u"v\u0268 \u0142\u0268"}, // two-unit keys
      {u"๑๒๓", u"123"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Best(thai, U(c.thai)), U(c.latin)) << translittest::ToUtf8(U(c.thai));
  }
}

} // namespace
