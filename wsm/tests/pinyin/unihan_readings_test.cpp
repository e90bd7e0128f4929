// Every Mandarin reading of Unihan (kMandarin) that the syllable codes can
// hold is spelled back exactly: the code built from the reading gives the
// reading itself with tone marks, and the tone-number, toneless and CJK TeX
// forms derived from its text. The parse of the readings here is the test's
// own, by the rules of pinyin orthography; Unihan and ICU's normalisation
// are the references.
#include "pinyin/pinyin_test_support.h"
#include "pinyin/syllable_converters.h"
#include "support/unihan_file.h"

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace qd::wsm::internal;
using qdwsmtest::Code;
using qdwsmtest::Spell;

// The initials and finals as pinyin writes them, by their index in a code.
const char16_t* const kInitials[] = {u"b",  u"p",  u"m",  u"f", u"d", u"t", u"n",
                                     u"l",  u"g",  u"k",  u"h", u"z", u"c", u"s",
                                     u"zh", u"ch", u"sh", u"r", u"j", u"q", u"x"};
const char16_t* const kFinals[] = {
    u"a",   u"o",    u"e", u"ai", u"ei",  u"ao",  u"ou",  u"an",  u"ang",  u"en",
    u"eng", u"ong",  u"u", u"ua", u"ue",  u"uo",  u"uai", u"ui",  u"uan",  u"uang",
    u"un",  u"ueng", u"i", u"ia", u"ie",  u"iao", u"iu",  u"ian", u"iang", u"in",
    u"ing", u"iong", u"ü", u"üe", u"üan", u"ün",  u"er",  u"yo",  u"zi",   u"r"};
constexpr unsigned kZero = 21;

std::optional<unsigned> FinalIndex(const std::u16string& text) {
  for (unsigned i = 0; i < std::size(kFinals); ++i) {
    if (text == kFinals[i]) return i;
  }
  return std::nullopt;
}

struct Syllable {
  unsigned initial;
  unsigned final;
};

// A syllable without an initial as pinyin spells it: y- and w- forms, or a
// final that begins with a, o or e.
std::optional<Syllable> ZeroInitial(const std::u16string& s) {
  static const std::map<std::u16string, unsigned> kWhole = {
      {u"wu", 12},  {u"wei", 17},  {u"wen", 20}, {u"yi", 22},  {u"you", 26},  {u"yu", 32},
      {u"yue", 33}, {u"yuan", 34}, {u"yun", 35}, {u"yin", 29}, {u"ying", 30}, {u"yo", 37}};
  if (const auto it = kWhole.find(s); it != kWhole.end()) return Syllable{kZero, it->second};
  if (s.size() > 1 && (s[0] == u'w' || s[0] == u'y')) {
    // wa = ua, ya = ia ...
    const auto final = FinalIndex((s[0] == u'w' ? u"u" : u"i") + s.substr(1));
    if (final) return Syllable{kZero, *final};
    return std::nullopt;
  }
  if (!s.empty() && (s[0] == u'a' || s[0] == u'o' || s[0] == u'e')) {
    if (const auto final = FinalIndex(s)) return Syllable{kZero, *final};
  }
  return std::nullopt;
}

std::optional<Syllable> Parse(const std::u16string& s) {
  // The longest initial first: zh before z.
  std::optional<unsigned> initial;
  std::size_t length = 0;
  for (unsigned i = 0; i < std::size(kInitials); ++i) {
    const std::u16string text = kInitials[i];
    if (s.compare(0, text.size(), text) == 0 && text.size() > length) {
      initial = i;
      length = text.size();
    }
  }
  if (initial) {
    if (const auto final = FinalIndex(s.substr(length))) return Syllable{*initial, *final};
  }
  return ZeroInitial(s);
}

struct Reading {
  std::u16string toneless; // with ü
  unsigned tone = 0;
  bool otherMarks = false; // a mark that is not a tone mark or the ü's
};

Reading Analyse(const icu::UnicodeString& reading) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  const icu::UnicodeString decomposed = nfd->normalize(reading, status);
  icu::UnicodeString letters;
  Reading r;
  for (int32_t i = 0; i < decomposed.length(); ++i) {
    const char16_t c = decomposed[i];
    switch (c) {
    case 0x0304: r.tone = 1; break;
    case 0x0301: r.tone = 2; break;
    case 0x030C: r.tone = 3; break;
    case 0x0300: r.tone = 4; break;
    default:
      if (c >= 0x0300 && c <= 0x036F && c != 0x0308) r.otherMarks = true;
      letters.append(c);
    }
  }
  const icu::UnicodeString composed = nfc->normalize(letters, status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  r.toneless.assign(composed.getBuffer(), composed.getBuffer() + composed.length());
  return r;
}

std::string Utf8(const std::u16string& text) {
  std::string out;
  icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
  return out;
}

std::u16string WithV(std::u16string text) {
  for (char16_t& c : text) {
    if (c == u'ü') c = u'v';
  }
  return text;
}

TEST(UnihanReadings, EveryHoldableReadingIsSpelledAsUnihanWritesIt) {
  const auto marks = CreateSyllableConverter(1, 0);
  const auto numbers = CreateSyllableConverter(2, 0);
  const auto numbersV = CreateSyllableConverter(2, 0x4);
  const auto plain = CreateSyllableConverter(3, 0);
  const auto tex = CreateSyllableConverter(4, 0);

  std::size_t checked = 0;
  std::map<std::string, std::size_t> unholdable; // toneless form -> readings
  int failures = 0;
  qdwsmtest::ForEachUnihanRecord(
      "Unihan_Readings.txt",
      [&](const qdwsmtest::UnihanRecord& record) {
        if (record.field != "kMandarin" || failures > 20) return;
        std::istringstream words(record.value);
        for (std::string word; words >> word;) {
          const icu::UnicodeString reading = icu::UnicodeString::fromUTF8(word);
          const Reading r = Analyse(reading);
          const auto syllable = r.otherMarks ? std::nullopt : Parse(r.toneless);
          if (!syllable) {
            ++unholdable[Utf8(r.toneless)];
            continue;
          }
          ++checked;
          const unsigned short code = Code(syllable->initial, r.tone, syllable->final);
          const std::u16string digit = r.tone ? std::u16string(1, u'0' + r.tone) : u"";
          const std::u16string written(reading.getBuffer(), reading.getBuffer() + reading.length());
          const struct {
            x_WUR_ConversionBase* converter;
            std::u16string expected;
          } forms[] = {{marks.get(), written},
                       {plain.get(), r.toneless},
                       {numbers.get(), r.toneless + digit},
                       {numbersV.get(), WithV(r.toneless) + digit},
                       {tex.get(), u"\\" + WithV(r.toneless) + (r.tone ? digit : u"5")}};
          for (const auto& form : forms) {
            const auto spelled = Spell(*form.converter, code);
            if (spelled.result == 1 && spelled.text == form.expected) continue;
            ADD_FAILURE() << std::hex << "U+" << record.codePoint << " " << word << ": "
                          << Utf8(spelled.text) << " (" << std::dec << spelled.result
                          << "), expected " << Utf8(form.expected);
            ++failures;
          }
        }
      },
      QD_UNICODE_DATA_DIR);

  std::ostringstream list;
  std::size_t others = 0;
  for (const auto& [text, count] : unholdable) {
    list << " " << text << " (" << count << ")";
    others += count;
  }
  std::cout << "kMandarin: " << checked << " readings spelled back; " << others
            << " the codes cannot hold:" << list.str() << "\n";
  EXPECT_GT(checked, 40000u);
  // The syllabic nasals, ê and wong (a w- form of ong, which the zero
  // initial writes as ong) have no code.
  const std::set<std::string> kNoCode = {"m", "n", "ng", "hm", "hng", "ê", "wong"};
  for (const auto& [text, count] : unholdable)
    EXPECT_EQ(kNoCode.count(text), 1u)
        << text << " (" << count << " readings) was expected to parse";
}

} // namespace
