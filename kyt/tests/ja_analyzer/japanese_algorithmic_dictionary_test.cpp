// The algorithmic dictionary: numbers, Latin words and verb contractions
// under each set of switches, each text read from the end of a guarded page.
#include "guarded_text.h"
#include "qd_japanese_dictionary.h"
#include "qd_japanese_language_support.h"
#include "qd_yzt_instance_options.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

namespace wi = QD_JapaneseWordInfo;

// Runs the algorithmic dictionary's three lookups over a table of texts, and FindLongest over the
// prefixes of a few more, under five settings of the switches. A test names its setting by one of
// these values, and OptionsFor turns it into an options object; for kNull the tests pass a null
// pointer instead. Each text is copied into a GuardedText cut to the length the lookup is told, so
// a find that looks too far ahead runs into the guard. The table pins down the length, word info
// and flags of a find; the prefix test checks only bounds, and the last test null and zero
// arguments.
enum class Switches { kDefault, kNull, kOldNoSegment, kOld, kForeign };

// Starts from the default options and changes only what a setting needs. kDefault and kNull both
// come back untouched, since for kNull the callers drop the object and pass nullptr.
QD_YZT_InstanceOptions OptionsFor(Switches s) {
  QD_YZT_InstanceOptions o;
  if (s == Switches::kOldNoSegment) {
    o.ConsistentLatinSegmentation = false;
    // This switch is all that parts kOldNoSegment from kOld: with it off, digits run on through
    // Latin and punctuation, so "12ab,c!あ" gives 7, while under kOld "3D" stops at 1.
    o.SegmentNonJapanese = false;
  } else if (s == Switches::kOld) {
    o.ConsistentLatinSegmentation = false;
  } else if (s == Switches::kForeign) {
    o.ForeignWhitespaceTokenization = true;
  }
  return o;
}

// One row of the table. Lengths count UTF-16 units, and the text is cut to `given` before the
// lookup sees it.
struct AlgorithmicCase {
  const char* what;
  std::u16string text;
  Switches switches;
  unsigned want; // 0: nothing found
  // Compared by address, not content, so a row names the very word info table the find must point
  // to. It is null, and not looked at, where nothing is found.
  const uint32_t* value;
  // The flag1 expected of a find. In the rows below it is 1 where the find starts with a digit or
  // kanji numeral, except under kForeign, where "1,5" expects 0.
  uint8_t flag;
  // Shows that a find needs its whole pattern within the given length: "っちゃった" is found with 5
  // units but not with 4.
  unsigned given = 0; // the length handed to the lookup; 0: the whole text
};

// Puts each row through all three lookups and expects the same single record from each.
TEST(JapaneseAlgorithmicDictionary, Finds) {
  // Separators end the finds without SegmentNonJapanese; the first
  // coordinator fills the set.
  QD_JapaneseLanguageSupport::FillSeparators();
  // To work out a length, count units up to the stop: "rock'n'roll!" is 4+1+1+1+4 = 11 with the
  // "!" left out, and "ab-c!(x)+1あ" is 10 up to the kana.
  const AlgorithmicCase cases[] = {
      {"thousands mark", u"1,000", Switches::kDefault, 5, wi::g_NumericWordInfo, 1},
      {"decimal point", u"3.14", Switches::kDefault, 4, wi::g_NumericWordInfo, 1},
      {"fullwidth digits and mark", u"１，５", Switches::kDefault, 3, wi::g_NumericWordInfo, 1},
      {"time", u"10:30", Switches::kDefault, 5, wi::g_OtherWordInfo, 1},
      {"digit and letter", u"3D", Switches::kDefault, 2, wi::g_OtherWordInfo, 1},
      {"hyphen ends the run", u"1-2", Switches::kDefault, 1, wi::g_NumericWordInfo, 1},
      {"mark without a digit after it", u"12.", Switches::kDefault, 2, wi::g_NumericWordInfo, 1},
      {"lone percent sign", u"%", Switches::kDefault, 1, wi::g_OtherWordInfo, 0},
      {"joiner first", u"/12", Switches::kDefault, 1, wi::g_OtherWordInfo, 0},
      {"lone kanji numeral", u"三", Switches::kDefault, 0, nullptr, 0},
      {"lone kanji numeral before kana", u"三つ", Switches::kDefault, 0, nullptr, 0},
      {"two kanji numerals", u"三十", Switches::kDefault, 2, wi::g_NumericWordInfo, 1},
      {"Latin word stops at a full stop", u"abc.def", Switches::kDefault, 3, wi::g_OtherWordInfo,
       0},
      {"number with unit", u"1.5kg", Switches::kDefault, 5, wi::g_OtherWordInfo, 1},
      {"Latin word takes one mark after a digit", u"a1.5b", Switches::kDefault, 5,
       wi::g_OtherWordInfo, 0},
      {"Latin word and hyphen", u"ab-cd", Switches::kDefault, 2, wi::g_OtherWordInfo, 0},
      {"micro sign", u"µm", Switches::kDefault, 2, wi::g_OtherWordInfo, 0},
      {"kana finds nothing", u"あいう", Switches::kDefault, 0, nullptr, 0},
      {"punctuation finds nothing", u"!!", Switches::kDefault, 0, nullptr, 0},
      // SegmentNonJapanese off: the run goes on to Japanese script or a break.
      {"digits through Latin and punctuation", u"12ab,c!あ", Switches::kOldNoSegment, 7,
       wi::g_OtherWordInfo, 1},
      {"digits to a kanji", u"12ab漢", Switches::kOldNoSegment, 4, wi::g_OtherWordInfo, 1},
      {"digits to katakana", u"3カ", Switches::kOldNoSegment, 1, wi::g_NumericWordInfo, 1},
      {"digits to a separator", u"1,2 3", Switches::kOldNoSegment, 3, wi::g_NumericWordInfo, 1},
      {"digits to a middle dot", u"12・3", Switches::kOldNoSegment, 2, wi::g_NumericWordInfo, 1},
      {"digits to a surrogate", u"12\U0001F600", Switches::kOldNoSegment, 2, wi::g_NumericWordInfo,
       1},
      {"kanji numeral first", u"三1", Switches::kOldNoSegment, 0, nullptr, 0},
      {"Latin to kana", u"ab!1あ", Switches::kOldNoSegment, 4, wi::g_OtherWordInfo, 0},
      // The older finds with SegmentNonJapanese.
      {"old numeric run", u"1,000円", Switches::kOld, 5, wi::g_NumericWordInfo, 1},
      {"old numeric stops at a letter", u"3D", Switches::kOld, 1, wi::g_NumericWordInfo, 1},
      {"old lone kanji numeral", u"三", Switches::kOld, 0, nullptr, 0},
      {"old joiner alone", u"%", Switches::kOld, 1, wi::g_OtherWordInfo, 0},
      {"old Latin word through a joiner", u"rock'n'roll!", Switches::kOld, 11, wi::g_OtherWordInfo,
       0},
      {"old Latin word into katakana", u"a-カナ漢", Switches::kOld, 4, wi::g_OtherWordInfo, 0},
      {"old Latin word, joiner at the end", u"ab-", Switches::kOld, 2, wi::g_OtherWordInfo, 0},
      // No options: as the older finds with SegmentNonJapanese.
      {"no options, numeric", u"1,000", Switches::kNull, 5, wi::g_NumericWordInfo, 1},
      {"no options, Latin", u"a-b", Switches::kNull, 3, wi::g_OtherWordInfo, 0},
      // ForeignWhitespaceTokenization takes Latin, punctuation and symbols.
      {"foreign run", u"ab-c!(x)+1あ", Switches::kForeign, 10, wi::g_OtherWordInfo, 0},
      {"foreign run of punctuation", u"!?", Switches::kForeign, 2, wi::g_OtherWordInfo, 0},
      {"foreign run of a digit", u"1,5", Switches::kForeign, 3, wi::g_OtherWordInfo, 0},
      {"foreign, kana", u"あa", Switches::kForeign, 0, nullptr, 0},
      {"foreign, letterlike symbol", u"℃x", Switches::kForeign, 2, wi::g_OtherWordInfo, 0},
      // Contractions.
      {"chatta, five units", u"っちゃった", Switches::kDefault, 5, wi::g_ChauVerbWordInfo, 0},
      {"chatta, four units given", u"っちゃった", Switches::kDefault, 0, nullptr, 0, 4},
      {"chau", u"っちゃう", Switches::kDefault, 4, wi::g_ChauVerbWordInfo, 0},
      {"jaeba", u"んじゃえば", Switches::kDefault, 5, wi::g_ChauVerbWordInfo, 0},
      {"ichau", u"いちゃう", Switches::kDefault, 4, wi::g_ChauVerbWordInfo, 0},
      {"chuu", u"ちゅう", Switches::kDefault, 3, wi::g_ChauVerbWordInfo, 0},
      {"chao", u"ちゃお", Switches::kDefault, 3, wi::g_ChauVerbWordInfo2, 0},
      {"chao cut short", u"ちゃお", Switches::kDefault, 0, nullptr, 0, 2},
      {"no contraction", u"っちゃ", Switches::kDefault, 0, nullptr, 0},
  };
  const QD_JapaneseAlgorithmicDictionary dictionary;
  using Lookup =
      bool (QD_Dictionary::*)(const unsigned short*, unsigned, void*, QD_Dictionary::WordInfo*,
                              unsigned&, const QD_LookupOptions*) const;
  // Pointers to the base class's virtual methods still reach the algorithmic dictionary's
  // overrides. Even FindExact is held to a find shorter than the text: "1-2" must give 1 from all
  // three.
  const Lookup lookups[] = {&QD_Dictionary::FindExact, &QD_Dictionary::FindLongest,
                            &QD_Dictionary::FindAllMatches};
  for (const AlgorithmicCase& c : cases) {
    SCOPED_TRACE(c.what);
    const unsigned given = c.given ? c.given : static_cast<unsigned>(c.text.size());
    // The text ends where the lookup is told it ends.
    const qdtest::GuardedText text(c.text.substr(0, given));
    QD_YZT_InstanceOptions options = OptionsFor(c.switches);
    // The lookup takes its switches through the untyped user data pointer, so this must be null or
    // point to a QD_YZT_InstanceOptions.
    void* user = c.switches == Switches::kNull ? nullptr : &options;
    for (Lookup lookup : lookups) {
      QD_Dictionary::WordInfo info[3] = {};
      // Fills the record with values a find would not leave by chance, so the checks below can
      // tell a field that was written from one that was left alone.
      info[0].userWord = 77;
      info[0].flag2 = 1;
      info[0].setIndex = 5;
      // Goes in as the room in `info` and comes out as the number of records found. It is set
      // afresh for each lookup because a find lowers it to 1.
      unsigned count = 3;
      const bool found = (dictionary.*lookup)(text.data(), given, user, info, count, nullptr);
      EXPECT_EQ(found, c.want != 0);
      if (!found) {
        // A miss must leave the room as it was given.
        EXPECT_EQ(count, 3u);
        continue;
      }
      EXPECT_EQ(count, 1u);
      EXPECT_EQ(info[0].length, c.want);
      EXPECT_EQ(info[0].value, c.value);
      EXPECT_EQ(wi::EngineWord(info[0]), 1);
      EXPECT_EQ(info[0].flag1, c.flag);
      EXPECT_EQ(info[0].userWord, wi::kPatternNotGiven);
      EXPECT_EQ(info[0].flag2, 0);     // whatever the record held before
      EXPECT_EQ(info[0].setIndex, 5u); // left for the dictionary set
    }
  }
}

// Cutting each text after every unit puts the end of the readable memory at each point where a
// find might look ahead, such as right after the comma of "1,000.5kg".
TEST(JapaneseAlgorithmicDictionary, EveryPrefixOfEveryCaseStaysInsideItsText) {
  // Whatever the switches, a find reads only the units it was given.
  const std::u16string texts[] = {u"1,000.5kg", u"っちゃった", u"a-カナ", u"12ab,c!あ",
                                  u"ab-c!(x)",  u"三十",       u"%"};
  const QD_JapaneseAlgorithmicDictionary dictionary;
  for (Switches s : {Switches::kDefault, Switches::kNull, Switches::kOldNoSegment, Switches::kOld,
                     Switches::kForeign}) {
    QD_YZT_InstanceOptions options = OptionsFor(s);
    for (const std::u16string& whole : texts) {
      // Starts at 1 because a length of zero is a refusal, tested below.
      for (size_t n = 1; n <= whole.size(); ++n) {
        const qdtest::GuardedText text(whole.substr(0, n));
        QD_Dictionary::WordInfo info{};
        unsigned count = 1;
        if (dictionary.FindLongest(text.data(), text.size(),
                                   s == Switches::kNull ? nullptr : &options, &info, count,
                                   nullptr)) {
          // The record means something only after a find, so a miss passes without further checks.
          EXPECT_LE(info.length, n);
          EXPECT_GE(info.length, 1u);
        }
      }
    }
  }
}

// Breaks one argument at a time and keeps the others usable, so each refusal can be put down to
// that argument.
TEST(JapaneseAlgorithmicDictionary, RefusesEmptyArguments) {
  const QD_JapaneseAlgorithmicDictionary dictionary;
  const unsigned short one[] = {'1'};
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  EXPECT_FALSE(dictionary.FindLongest(nullptr, 1, nullptr, &info, count, nullptr));
  EXPECT_FALSE(dictionary.FindLongest(one, 0, nullptr, &info, count, nullptr));
  EXPECT_FALSE(dictionary.FindLongest(one, 1, nullptr, nullptr, count, nullptr));
  // With no room for a record the find must be refused too. This comes last because the calls
  // above need a count of 1.
  count = 0;
  EXPECT_FALSE(dictionary.FindLongest(one, 1, nullptr, &info, count, nullptr));
}

} // namespace
