/*
 * Checks the converters that turn a 16-bit syllable code into pinyin: plain, with tone marks, with
 * tone numbers, and for CJK TeX. A code holds the initial in its top five bits, the tone in the
 * next three and the final in the low eight. Converters creates the set under test, and Spell runs
 * one of them into a buffer of an exact size, returning the result and the units counted. The
 * syllable table drives the spelling test and the buffer size test; the others go through all
 * codes, the raw initials and finals, and the factory.
 */
#include "analysis/pinyin/pinyin_test_support.h"
#include "analysis/pinyin/syllable_converters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace qd::wsm::internal;
using qdwsmtest::Code;
using qdwsmtest::Spell;

// Encodes each unit by itself in one to three bytes and does not join surrogate pairs, which the
// pinyin letters do not need. For ü, U+00FC, the two bytes are 0xC0 | 3 = 0xC3 and 0x80 | 0x3C =
// 0xBC.
std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The converters of the five reading types (type 2 twice: ü as v off, on).
struct Converters {
  std::unique_ptr<x_WUR_ConversionBase> marks = CreateSyllableConverter(1, 0);
  std::unique_ptr<x_WUR_ConversionBase> numbers = CreateSyllableConverter(2, 0);
  std::unique_ptr<x_WUR_ConversionBase> numbersV = CreateSyllableConverter(2, 0x4);
  std::unique_ptr<x_WUR_ConversionBase> plain = CreateSyllableConverter(3, 0);
  std::unique_ptr<x_WUR_ConversionBase> tex = CreateSyllableConverter(4, 0);
  // This converter can be created but spells nothing: the tests expect -4 for every code and null
  // for the raw initial and final.
  std::unique_ptr<x_WUR_ConversionBase> zhuyin = CreateSyllableConverter(5, 0);
};

// One code with the text expected from each form. The plain spelling also labels the case in
// failure messages.
struct SyllableCase {
  unsigned short code;
  std::u16string plain, marks, numbers, numbersV, tex;
};

// 0x3A1D is initial 7, tone 2 and final 29, giving lin2. Initial 21 means that no consonant comes
// first, which changes how a final is written: final 17 gives gui after g but wei alone, and final
// 26 gives liu after l but you alone.
const SyllableCase kSyllables[] = {
    {0x3A1D, u"lin", u"lín", u"lin2", u"lin2", u"\\lin2"},
    {Code(21, 3, 12), u"wu", u"wǔ", u"wu3", u"wu3", u"\\wu3"},
    {Code(21, 3, 13), u"wa", u"wǎ", u"wa3", u"wa3", u"\\wa3"},
    {Code(21, 1, 29), u"yin", u"yīn", u"yin1", u"yin1", u"\\yin1"},
    {Code(7, 4, 32), u"lü", u"lǜ", u"lü4", u"lv4", u"\\lv4"},
    {Code(6, 3, 33), u"nüe", u"nüě", u"nüe3", u"nve3", u"\\nve3"},
    // Tone 0: no mark and no digit; TeX writes 5.
    {Code(4, 0, 2), u"de", u"de", u"de", u"de", u"\\de5"},
    // The mark: the first a, e or o, else the last of i, u and ü.
    {Code(10, 3, 5), u"hao", u"hǎo", u"hao3", u"hao3", u"\\hao3"},
    {Code(8, 2, 15), u"guo", u"guó", u"guo2", u"guo2", u"\\guo2"},
    {Code(8, 4, 17), u"gui", u"guì", u"gui4", u"gui4", u"\\gui4"},
    {Code(7, 2, 26), u"liu", u"liú", u"liu2", u"liu2", u"\\liu2"},
    {Code(18, 3, 26), u"jiu", u"jiǔ", u"jiu3", u"jiu3", u"\\jiu3"},
    {Code(6, 2, 26), u"niu", u"niú", u"niu2", u"niu2", u"\\niu2"},
    {Code(20, 1, 26), u"xiu", u"xiū", u"xiu1", u"xiu1", u"\\xiu1"},
    {Code(21, 2, 26), u"you", u"yóu", u"you2", u"you2", u"\\you2"},
    {Code(21, 4, 17), u"wei", u"wèi", u"wei4", u"wei4", u"\\wei4"},
    {Code(21, 2, 34), u"yuan", u"yuán", u"yuan2", u"yuan2", u"\\yuan2"},
    {Code(21, 3, 32), u"yu", u"yǔ", u"yu3", u"yu3", u"\\yu3"},
    {Code(21, 1, 31), u"yong", u"yōng", u"yong1", u"yong1", u"\\yong1"},
    {Code(21, 4, 21), u"weng", u"wèng", u"weng4", u"weng4", u"\\weng4"},
    {Code(21, 2, 36), u"er", u"ér", u"er2", u"er2", u"\\er2"},
    {Code(21, 1, 37), u"yo", u"yō", u"yo1", u"yo1", u"\\yo1"},
    {Code(14, 1, 28), u"zhiang", u"zhiāng", u"zhiang1", u"zhiang1", u"\\zhiang1"},
    // The final r alone has no vowel to carry a mark.
    {Code(21, 4, 39), u"r", u"r", u"r4", u"r4", u"\\r4"},
};

TEST(SyllableConverters, SpellEveryForm) {
  Converters c;
  for (const SyllableCase& s : kSyllables) {
    SCOPED_TRACE(Utf8(s.plain));
    // Pairs each converter with its expected text. The references point into the table row, which
    // outlives this array.
    const struct {
      x_WUR_ConversionBase* converter;
      const std::u16string& text;
    } forms[] = {{c.plain.get(), s.plain},
                 {c.marks.get(), s.marks},
                 {c.numbers.get(), s.numbers},
                 {c.numbersV.get(), s.numbersV},
                 {c.tex.get(), s.tex}};
    for (const auto& form : forms) {
      const auto spelled = Spell(*form.converter, s.code);
      EXPECT_EQ(spelled.result, 1);
      EXPECT_EQ(Utf8(spelled.text), Utf8(form.text));
    }
  }
}

// The syllable has three letters, so three units fail with -2 and four succeed, although the
// fourth is not written. A marked vowel is one unit, so lín needs the same room as lin.
TEST(SyllableConverters, RoomForTheLettersOnlyIsNotEnough) {
  Converters c;
  EXPECT_EQ(Spell(*c.plain, 0x3A1D, 3).result, -2) << "one free unit must remain";
  EXPECT_EQ(Spell(*c.plain, 0x3A1D, 4).result, 1);
  EXPECT_EQ(Spell(*c.marks, 0x3A1D, 3).result, -2);
}

// Every code whose fields are outside the tables (initial above 21, tone
// above 4, final above 39) writes nothing and fails, whatever the room.
TEST(SyllableConverters, CodesOutsideTheTablesWriteNothing) {
  Converters c;
  x_WUR_ConversionBase* const pinyin[] = {c.plain.get(), c.marks.get(), c.numbers.get(),
                                          c.numbersV.get(), c.tex.get()};
  int valid = 0;
  // The counter is wider than 16 bits on purpose: an unsigned short would wrap from 0xFFFF to 0
  // and the loop would never end.
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    // Undoes the packing done by Code: 0x3A1D gives 7, 2 and 29.
    const unsigned initial = code >> 11, tone = code >> 8 & 7, final = code & 0xFF;
    const bool inRange = initial <= 21 && tone <= 4 && final <= 39;
    valid += inRange;
    for (x_WUR_ConversionBase* converter : pinyin) {
      const auto spelled = Spell(*converter, static_cast<unsigned short>(code));
      if (inRange) {
        ASSERT_EQ(spelled.result, 1) << std::hex << code;
        ASSERT_FALSE(spelled.text.empty());
      } else {
        ASSERT_EQ(spelled.result, -52) << std::hex << code;
        ASSERT_TRUE(spelled.text.empty()) << std::hex << code;
      }
    }
    // The result is the same for codes inside and outside the tables.
    EXPECT_EQ(Spell(*c.zhuyin, static_cast<unsigned short>(code)).result, -4);
  }
  // 22 initials, 5 tones and 40 finals make 4400 valid codes, which confirms that the loop has met
  // every combination once.
  EXPECT_EQ(valid, 22 * 5 * 40);
}

// The raw forms are table entries before any spelling rule: initial 21 is "*", which no spelling
// shows, and final 34 is üan although it is written yuan when it stands alone. An index past the
// table gives null, so those results are compared as pointers and not made into strings.
TEST(SyllableConverters, RawInitialsAndFinals) {
  Converters c;
  EXPECT_EQ(std::u16string(c.plain->GetRawInitial(Code(14, 0, 0))), u"zh");
  EXPECT_EQ(std::u16string(c.plain->GetRawInitial(Code(21, 0, 0))), u"*");
  EXPECT_EQ(std::u16string(c.plain->GetRawFinal(Code(0, 0, 34))), u"üan");
  EXPECT_EQ(std::u16string(c.tex->GetRawFinal(Code(0, 0, 39))), u"r");
  EXPECT_EQ(c.plain->GetRawInitial(Code(22, 0, 0)), nullptr);
  EXPECT_EQ(c.plain->GetRawFinal(Code(0, 0, 40)), nullptr);
  EXPECT_EQ(c.zhuyin->GetRawInitial(0x3A1D), nullptr);
  EXPECT_EQ(c.zhuyin->GetRawFinal(0x3A1D), nullptr);
}

TEST(SyllableConverters, OnlyTheFiveReadingTypesHaveConverters) {
  EXPECT_EQ(CreateSyllableConverter(0, 0), nullptr);
  EXPECT_EQ(CreateSyllableConverter(6, 0), nullptr);
  // ü as v is a setting of the tone-number form only.
  EXPECT_EQ(Utf8(Spell(*CreateSyllableConverter(3, 0x4), Code(7, 4, 32)).text), Utf8(u"lü"));
  EXPECT_EQ(Utf8(Spell(*CreateSyllableConverter(1, 0x4), Code(7, 4, 32)).text), Utf8(u"lǜ"));
  // The neutral-tone unit of the tone-number form is a setting too.
  x_PinyinToneNumbers neutral(false, u'0');
  EXPECT_EQ(Utf8(Spell(neutral, Code(4, 0, 2)).text), "de0");
}

// What stays counted when a syllable does not fit, over every buffer size:
// the CJK TeX backslash once written, and the letters once they fit with a
// free unit after them; the tone digit takes that unit. Expected results are
// derived from the complete spelling.
TEST(SyllableConverters, PartialWritesOverEveryBufferSize) {
  Converters c;
  struct Form {
    const char* name;
    x_WUR_ConversionBase* converter;
    bool backslash; // the form writes one first
  };
  const Form forms[] = {{"plain", c.plain.get(), false},
                        {"marks", c.marks.get(), false},
                        {"numbers", c.numbers.get(), false},
                        {"numbersV", c.numbersV.get(), false},
                        {"tex", c.tex.get(), true}};
  for (const SyllableCase& s : kSyllables) {
    for (const Form& form : forms) {
      const std::u16string whole = Spell(*form.converter, s.code).text;
      // The last unit tells whether a tone digit was written: lin2 has one, de with tone 0 has
      // none, and its TeX form \\de5 has one.
      const bool toneDigit = whole.back() >= u'0' && whole.back() <= u'9';
      // The two bools count as 0 or 1, so \\lin2 with its 5 units has 5 - 1 - 1 = 3 letters.
      const std::size_t letters = whole.size() - form.backslash - toneDigit;
      // Runs one past the full length, because a form without a tone digit needs a unit more than
      // it writes. For \\lin2, size 0 counts nothing, sizes 1 to 4 count only the backslash, and
      // size 5 holds everything.
      for (std::size_t size = 0; size <= whole.size() + 1; ++size) {
        SCOPED_TRACE(std::string(form.name) + " " + Utf8(whole) + " in " + std::to_string(size));
        int result = 1;
        std::size_t counted = 0;
        std::size_t room = size;
        if (form.backslash) {
          if (room == 0) {
            result = -2;
          } else {
            counted = 1;
            room -= 1;
          }
        }
        if (result == 1) {
          // The comparison is strict, so at least one unit is left after the letters, and the tone
          // digit can take it. This is why lin and lin2 both need four units.
          if (room > letters) {
            counted += letters;
            room -= letters;
          } else {
            result = -2;
          }
        }
        if (result == 1 && toneDigit) {
          if (room >= 1) {
            counted += 1;
          } else {
            result = -2;
          }
        }
        const auto spelled = Spell(*form.converter, s.code, size);
        EXPECT_EQ(spelled.result, result);
        // A failed call must leave counted exactly the pieces that were completed, never some of
        // the letters.
        EXPECT_EQ(Utf8(spelled.text), Utf8(whole.substr(0, counted)));
      }
    }
  }
}

} // namespace
