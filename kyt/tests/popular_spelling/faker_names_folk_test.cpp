// Real names through the popular-spelling translators. Korean: faker's
// ko_KR surnames and given names, each syllable spelled as ICU's
// Hangul-Latin transliterator spells it (and the popular Kim, Lee and Park
// besides), the names written "Surname Given" in ICU's romanisation.
// Chinese: faker's zh_CN names, each character read by Unihan's kMandarin
// without tones, written "Wang Xiuying". The translators must give back the
// original names; each test prints its shares.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "faker_names.h"
#include "popular_spelling_fixtures.h"
#include "unihan_file.h"

namespace {

// The length goes to ICU explicitly, so the text need not end in a zero.
std::string Utf8(const std::u16string& text) {
  std::string out;
  icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
  return out;
}

// The code points of a UTF-16 text, as UTF-8 pieces.
std::vector<std::string> Characters(const std::u16string& text) {
  // Steps by code point, not by UTF-16 unit, so a character outside the BMP stays one piece
  // instead of splitting into two surrogates.
  std::vector<std::string> out;
  const icu::UnicodeString s(text.data(), static_cast<int32_t>(text.size()));
  for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
    std::string c;
    icu::UnicodeString(s.char32At(i)).toUTF8String(c);
    out.push_back(c);
  }
  return out;
}

// Only an ASCII lower-case first letter changes (subtracting 32 turns 'w' into 'W'). An empty
// text, or one starting with a multi-byte character, comes back as it was.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

// Shared by both language tests. Each writes its model and dictionary files under root() first and
// calls Run afterwards, since Run creates the translator that needs them.
class FakerFolkNames : public pstest::WithRoot {
 protected:
  // The share of names whose original comes first, and whether every one
  // was among the results.
  struct Shares {
    // A name that came first is also among the results, so first <= among <= names holds.
    size_t names = 0, first = 0, among = 0;
  };
  // Translates each input and looks for the original in the whole result list, then at its head. A
  // name that is missing fails the test whatever mayBeSecond says; that set only excuses names
  // from having to come first.
  Shares Run(const QD_Text_Domain& source, const QD_Text_Domain& target,
             const std::vector<std::pair<std::string, std::string>>& cases, unsigned capacity,
             const std::set<std::string>& mayBeSecond = {}) {
    Shares s;
    auto translator = Create(source, target);
    for (const auto& [input, original] : cases) {
      const std::vector<pstest::Result> results = pstest::Translate(*translator, input, capacity);
      ++s.names;
      bool found = false;
      for (const pstest::Result& r : results) found = found || r.name == original;
      if (found) ++s.among;
      EXPECT_TRUE(found) << input << " -> " << original;
      const bool first = !results.empty() && results[0].name == original;
      if (first) ++s.first;
      // Excused names have already been counted in s.first, so the printed share covers them too.
      if (mayBeSecond.count(original) == 0) {
        EXPECT_TRUE(first) << input << " -> " << original << " came after "
                           << (results.empty() ? "" : results[0].name);
      }
    }
    return s;
  }
};

TEST_F(FakerFolkNames, KoreanNamesComeBackInHangul) {
  const qdtest::FakerNameLists lists = qdtest::FakerPersonNameLists("ko_KR");
  ASSERT_FALSE(lists.lastNames.empty());
  ASSERT_FALSE(lists.firstNames.empty());
  UErrorCode status = U_ZERO_ERROR;
  // createInstance hands over ownership, and on failure sets status, which is checked before the
  // first use.
  std::unique_ptr<icu::Transliterator> romanise(
      icu::Transliterator::createInstance("Hangul-Latin", UTRANS_FORWARD, status));
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  // transliterate rewrites the string in place, so each call works on its own copy.
  auto roman = [&](const std::string& hangul) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(hangul);
    romanise->transliterate(s);
    std::string out;
    s.toUTF8String(out);
    return out;
  };
  // Every syllable in ICU's spelling of it alone, plus the popular ones.
  std::vector<pstest::Spelling> spellings = {{"김", "kim"}, {"이", "lee"}, {"박", "park"}};
  // These sequences of Hangul syllables are the model's names; the set below keeps each syllable
  // once, however many names share it.
  std::vector<std::vector<std::string>> names;
  std::set<std::string> syllables;
  std::vector<std::pair<std::string, std::string>> origins;
  for (const auto* list : {&lists.lastNames, &lists.firstNames}) {
    for (const std::u16string& name : *list) {
      names.push_back(Characters(name));
      for (const std::string& syllable : names.back()) syllables.insert(syllable);
      // Surnames and given names go into the same origin list, all marked native.
      origins.push_back({Utf8(name), "native"});
    }
  }
  // Added to the popular spellings rather than replacing them, so a syllable such as 김 can be read
  // from "kim" as well as from ICU's own spelling.
  for (const std::string& syllable : syllables) spellings.push_back({syllable, roman(syllable)});
  pstest::WriteFolkModel(root(), "latn_kor", pstest::SpellingModel(spellings, names));
  // A single entry with the other tag, so that the origin dictionary is not all native.
  origins.push_back({"존", "foreign"});
  pstest::WriteTextDictionary(root(), pstest::kKoreanOriginFile, origins);

  std::vector<std::pair<std::string, std::string>> cases;
  for (const std::u16string& last : lists.lastNames) {
    // Every surname meets every seventh given name (0, 7, 14 and so on), which bounds the number
    // of cases.
    for (size_t i = 0; i < lists.firstNames.size(); i += 7) {
      const std::u16string& given = lists.firstNames[i];
      // The given name is romanised as a whole, while the model learnt its syllables one by one.
      // The expected Hangul has no space between surname and given name.
      cases.push_back({Capitalised(roman(Utf8(last))) + " " + Capitalised(roman(Utf8(given))),
                       Utf8(last + given)});
    }
  }
  // Readings of one spelling by several names may come first: the share
  // below is what this test holds the translator to.
  std::set<std::string> all;
  // Every expected name is excused from coming first, so Run reports only names that are missing
  // altogether.
  for (const auto& c : cases) all.insert(c.second);
  const Shares s =
      Run(pstest::Domain(215, 26, 1997), pstest::Domain(286, 26, 1999), cases, 10, all);
  std::printf("Korean: %zu names, %zu first (%.1f%%), %zu among the results\n", s.names, s.first,
              100.0 * s.first / s.names, s.among);
  // At least nine in ten must come first, in whole numbers: 90 of 100 passes (900 >= 900), 89 does
  // not (890 < 900).
  EXPECT_GE(s.first * 10, s.names * 9);
  EXPECT_EQ(s.among, s.names);
}

// The toneless kMandarin reading of every character that has one; ü as v.
std::map<std::string, std::string> ToneslessReadings() {
  std::map<std::string, std::string> readings;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  qdtest::ForEachUnihanRecord(
      "Unihan_Readings.txt",
      [&](const qdtest::UnihanRecord& r) {
        if (r.field != "kMandarin") return;
        // Of several readings separated by spaces only the first counts; without a space, find
        // returns npos and substr takes the whole value.
        std::string first = r.value.substr(0, r.value.find(' '));
        icu::UnicodeString decomposed = nfd->normalize(icu::UnicodeString::fromUTF8(first), status);
        std::string plain;
        for (int32_t i = 0; i < decomposed.length(); ++i) {
          const char16_t u = decomposed[i];
          if (u == 0x0308) {
            // NFD puts the mark after its base letter, so the letter to replace is the last one
            // written.
            plain.back() = 'v';
          } else if (u < 0x80) {
            plain.push_back(static_cast<char>(u));
          }
        }
        std::string key;
        // The key is the character in UTF-8, the same form Characters produces for the lookups.
        icu::UnicodeString(static_cast<UChar32>(r.codePoint)).toUTF8String(key);
        readings[key] = plain;
      },
      QD_UNICODE_DATA_DIR);
  return readings;
}

TEST_F(FakerFolkNames, ChineseNamesComeBackInCharacters) {
  const qdtest::FakerNameLists lists = qdtest::FakerPersonNameLists("zh_CN");
  ASSERT_FALSE(lists.lastNames.empty());
  const std::map<std::string, std::string> readings = ToneslessReadings();
  ASSERT_FALSE(readings.empty());
  // Each name's syllables, and the names under each joined pinyin.
  std::set<std::string> syllables;
  std::vector<std::vector<std::string>> names;
  std::map<std::string, std::vector<std::string>> byPinyin;
  std::map<std::string, std::string> pinyinOf;
  for (const auto* list : {&lists.lastNames, &lists.firstNames}) {
    for (const std::u16string& name : *list) {
      std::vector<std::string> sequence;
      for (const std::string& c : Characters(name)) {
        auto found = readings.find(c);
        // Stopping early leaves the sequence shorter than the name, and the size check below then
        // drops the name.
        if (found == readings.end()) break;
        sequence.push_back(found->second);
      }
      if (sequence.size() != Characters(name).size()) continue;
      // Joining loses the syllable boundaries, so names read "xi an" and "xian" share the key
      // "xian".
      std::string joined;
      for (const std::string& s : sequence) joined += s;
      std::vector<std::string>& under = byPinyin[joined];
      // A name already stored, for instance one present in both lists, is not entered twice;
      // otherwise it would look like its own homophone.
      if (std::find(under.begin(), under.end(), Utf8(name)) != under.end()) continue;
      under.push_back(Utf8(name));
      pinyinOf[Utf8(name)] = joined;
      syllables.insert(sequence.begin(), sequence.end());
      // Unlike the Korean model, this one holds pinyin syllables; the characters are found only in
      // the pinyin dictionary written below.
      names.push_back(sequence);
    }
  }
  std::vector<pstest::Spelling> spellings;
  // Each syllable is spelled as itself, the input being plain pinyin already.
  for (const std::string& s : syllables) spellings.push_back({s, s});
  pstest::WriteFolkModel(root(), "latn_zho", pstest::SpellingModel(spellings, names));
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& [pinyin, under] : byPinyin) {
    std::string value;
    // Names under one pinyin all get the same 0.5, so nothing in the entry prefers one homophone
    // to another.
    for (const std::string& n : under) value += n + "|0.5|chinese;";
    entries.push_back({pinyin, value});
  }
  pstest::WriteTextDictionary(root(), pstest::kPinyinFile, entries);

  std::vector<std::pair<std::string, std::string>> cases;
  std::set<std::string> homophones;
  // Every tenth surname with every ninth given name keeps the run short.
  for (size_t k = 0; k < lists.lastNames.size(); k += 10) {
    const std::string l = Utf8(lists.lastNames[k]);
    // Names dropped above for want of a reading have no pinyin to build an input from.
    if (pinyinOf.count(l) == 0) continue;
    for (size_t i = 0; i < lists.firstNames.size(); i += 9) {
      const std::string g = Utf8(lists.firstNames[i]);
      if (pinyinOf.count(g) == 0) continue;
      cases.push_back({Capitalised(pinyinOf[l]) + " " + Capitalised(pinyinOf[g]), l + g});
      // If either part shares its pinyin with another name, the input cannot tell them apart, so
      // the full name need not come first.
      if (byPinyin[pinyinOf[l]].size() > 1 || byPinyin[pinyinOf[g]].size() > 1) {
        homophones.insert(l + g);
      }
    }
  }
  // Up to 100 results are requested, against 10 for Korean, because homophones of both parts
  // multiply.
  const Shares s =
      Run(pstest::Domain(215, 6, 1997), pstest::Domain(500, 6, 1999), cases, 100, homophones);
  std::printf(
      "Chinese: %zu names, %zu first (%.1f%%), %zu among the results, %zu with homophones\n",
      s.names, s.first, 100.0 * s.first / s.names, s.among, homophones.size());
  // No share of first places is required here: Run has already demanded first place for names
  // without homophones.
  EXPECT_EQ(s.among, s.names);
}

} // namespace
