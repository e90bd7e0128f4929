// Real names against an independent reference: full names built from the
// zh_CN lists of python3-fake-factory, written without a space, go through
// the public path into toneless pinyin (scheme 300) and pinyin with tone
// numbers (scheme 301), and are compared with ICU's Han-Latin/Names of the
// same name. ICU writes one syllable per character with tone marks; the
// test runs the syllables of surname and given name together and takes the
// marks off (300) or writes each as a number after its syllable (301). Only names whose every
// character has one reading in Unihan are compared, so that both sides
// have one answer. Agreement and the commonest differences are printed.
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "faker_names.h"
#include "pinyin_parse.h"
#include "zh_reading_builder.h"
#include "zh_translator_fixtures.h"

namespace {

using zhtest::Domain;
using zhtest::U16;
using zhtest::Utf8;

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// One reading in Unihan for every character.
bool OneReadingEach(const std::u16string& name) {
  const auto& characters = qdtest::UnihanJiebaReadings().characters;
  for (char16_t c : name) {
    const auto it = characters.find(c);
    if (it == characters.end() || it->second.size() != 1) return false;
  }
  return true;
}

// A word of ICU's output taken apart: its toneless letters and, for each
// letter, the tone whose mark it carries (0 for none).
struct Marked {
  std::u16string letters;
  std::vector<unsigned> tones;
};

Marked TakeMarksOff(const icu::UnicodeString& word) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  const icu::UnicodeString decomposed = nfd->normalize(word, status);
  Marked m;
  for (int32_t i = 0; i < decomposed.length(); ++i) {
    const char16_t c = decomposed[i];
    const unsigned tone = c == 0x0304 ? 1 : c == 0x0301 ? 2 : c == 0x030C ? 3 : c == 0x0300 ? 4 : 0;
    if (tone != 0 && !m.tones.empty()) {
      m.tones.back() = tone;
    } else if (c == 0x0308 && !m.letters.empty() && m.letters.back() == u'u') {
      m.letters.back() = u'ü';
    } else {
      m.letters.push_back(c);
      m.tones.push_back(0);
    }
  }
  return m;
}

// ICU's reading in the form of the scheme: ICU writes one syllable per
// character, set apart by spaces; the scheme runs the syllables of the
// surname and of the given name together, toneless with an apostrophe
// before a syllable that begins with a, e or o (300), or with each tone as
// a number after its syllable (301). Lower-case; nullopt when ICU's
// syllables are not one per character.
std::optional<std::string> ReferenceForm(const icu::UnicodeString& icu, size_t characters,
                                         size_t surnameLength, bool toneNumbers) {
  std::vector<icu::UnicodeString> syllables;
  int32_t start = 0;
  for (int32_t i = 0; i <= icu.length(); ++i) {
    if (i < icu.length() && icu[i] != u' ') continue;
    if (i > start) syllables.push_back(icu::UnicodeString(icu, start, i - start));
    start = i + 1;
  }
  if (syllables.size() != characters) return std::nullopt;
  std::string out;
  for (size_t k = 0; k < syllables.size(); ++k) {
    const Marked m = TakeMarksOff(syllables[k]);
    std::u16string letters;
    unsigned tone = 0;
    for (size_t i = 0; i < m.letters.size(); ++i) {
      const char16_t c = m.letters[i];
      if (c == u'\'') continue;
      letters.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c);
      tone = std::max(tone, m.tones[i]);
    }
    if (letters.empty()) return std::nullopt;
    const bool wordStart = k == 0 || k == surnameLength;
    if (k == surnameLength) out += " ";
    if (!wordStart && !toneNumbers &&
        (letters[0] == u'a' || letters[0] == u'e' || letters[0] == u'o'))
      out += "'";
    out += Utf8(U16(letters));
    if (toneNumbers && tone != 0) out += std::to_string(tone);
  }
  return out;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// What sets two readings apart: the first word that differs, or the words
// when they are cut differently.
std::string FirstDifference(const std::string& ours, const std::string& reference) {
  const std::vector<std::string> a = Words(ours), b = Words(reference);
  if (a.size() != b.size()) return "cut: " + ours + " / " + reference;
  for (size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) return (k == 0 ? "surname: " : "given name: ") + a[k] + " / " + b[k];
  }
  return ours;
}

struct Tally {
  size_t compared = 0, agreed = 0, unread = 0;
  std::map<std::string, size_t> differences;
  std::string samples;
  double rate() const { return compared ? static_cast<double>(agreed) / compared : 0.0; }
  void Print(int scheme, const char* what) const {
    std::vector<std::pair<size_t, std::string>> common;
    for (const auto& [text, count] : differences) common.push_back({count, text});
    std::stable_sort(common.begin(), common.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf(
        "scheme %d, names %s: %zu of %zu agree with Han-Latin/Names (%.3f); %zu not read "
        "one syllable per character\n",
        scheme, what, agreed, compared, rate(), unread);
    for (size_t k = 0; k < common.size() && k < 8; ++k)
      std::printf("  %zu x %s\n", common[k].first, common[k].second.c_str());
  }
};

class ZhIcuNames : public zhtest::ZhRoot {};

TEST_F(ZhIcuNames, PinyinOfRealNamesAgreesWithHanLatinNames) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> icu(
      icu::Transliterator::createInstance("Han-Latin/Names", UTRANS_FORWARD, status));
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  const qdtest::FakerNameLists lists = qdtest::FakerPersonNameLists("zh_CN");
  ASSERT_FALSE(lists.lastNames.empty());
  ASSERT_FALSE(lists.firstNames.empty());

  struct Scheme {
    int number;
    bool toneNumbers;
  };
  for (const Scheme scheme : {Scheme{300, false}, Scheme{301, true}}) {
    auto translator = Create(Domain(500, 6, 1999), Domain(215, 11, scheme.number));
    ASSERT_NE(translator, nullptr);
    // Names of characters with one reading, and the others (shown only).
    Tally single, polyphone;
    for (size_t i = 0; i < 4000; ++i) {
      const std::u16string& surname = lists.lastNames[i % lists.lastNames.size()];
      const std::u16string& given = lists.firstNames[(i * 7919) % lists.firstNames.size()];
      const std::u16string name = surname + given;
      Tally& tally = OneReadingEach(name) ? single : polyphone;
      icu::UnicodeString reference(name.data(), static_cast<int32_t>(name.size()));
      icu->transliterate(reference);
      const std::optional<std::string> expected =
          ReferenceForm(reference, name.size(), surname.size(), scheme.toneNumbers);
      if (!expected) {
        ++tally.unread;
        continue;
      }
      const auto ours = zhtest::TranslatedNames(*translator, U16(name), 0, 0);
      const std::string got = ours.empty() ? "" : Lower(ours.front());
      ++tally.compared;
      if (got == *expected) {
        ++tally.agreed;
      } else {
        ++tally.differences[FirstDifference(got, *expected)];
        if (tally.samples.size() < 600)
          tally.samples += " " + Utf8(U16(name)) + " " + got + "/" + *expected;
      }
    }
    single.Print(scheme.number, "one reading per character");
    polyphone.Print(scheme.number, "with polyphones (not checked)");
    EXPECT_GE(single.compared, 1000u);
    EXPECT_GE(single.rate(), 0.97) << single.samples;
  }
}

} // namespace
