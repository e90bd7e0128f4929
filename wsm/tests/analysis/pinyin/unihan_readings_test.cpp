// Every Mandarin reading of Unihan (kMandarin) that the syllable codes can
// hold is spelled back exactly: the code built from the reading gives the
// reading itself with tone marks, and the tone-number, toneless and CJK TeX
// forms derived from its text. The parse of the readings here is the test's
// own, by the rules of pinyin orthography; Unihan and ICU's normalisation
// are the references.
#include "analysis/pinyin/pinyin_test_support.h"
#include "analysis/pinyin/syllable_converters.h"
#include "pinyin_parse.h"
#include "unihan_file.h"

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

using qdtest::Analyse;
using qdtest::Parse;
using qdtest::Reading;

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
  qdtest::ForEachUnihanRecord(
      "Unihan_Readings.txt",
      [&](const qdtest::UnihanRecord& record) {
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
