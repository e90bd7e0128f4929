// The Latin, Korean and Chinese parsers, and the reading table.
#include "names/parsers/afghani_latin_name_parser.h"
#include "names/parsers/chinese_name_parser.h"
#include "names/parsers/hanja_hangul_map.h"
#include "names/parsers/korean_name_parser.h"

#include "names/model/korean_name_component.h"
#include "names/model/latin_name.h"
#include "parser_test_support.h"
#include "reference_program.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using namespace qdtest_parsers;

namespace {

// Takes ownership of the parser and deletes it on return, while the parsed name goes to the
// caller. A name must therefore not refer back to the parser that made it.
std::unique_ptr<QDNM::Name> ParseWith(QDNM::NameParserImpl* parser, const std::u16string& text) {
  std::unique_ptr<QDNM::NameParserImpl> owned(parser);
  return std::unique_ptr<QDNM::Name>(owned->Parse(U(text), 0));
}

std::unique_ptr<QDNM::Name> Korean(const std::u16string& text) {
  return ParseWith(new QDNM::KoreanNameParser(), text);
}

// Syllable code, string, normalised string and jamo of each component.
struct Syllable {
  std::u16string string;
  std::u16string normalized;
  std::u16string jamo;
};

// Stops at the first component that is not a Korean syllable and returns what it has so far. The
// callers compare sizes first, so a component of the wrong type shows up as a size mismatch and
// not as a null dereference.
std::vector<Syllable> Syllables(const QDNM::Name& name) {
  unsigned count = 0;
  const QDNM::NameComponent* const* cs = name.Components(count);
  std::vector<Syllable> out;
  for (unsigned i = 0; i < count; ++i) {
    const auto* e = dynamic_cast<const QDNM::KoreanNameComponentEumjeol*>(cs[i]);
    if (e == nullptr) return out;
    Syllable s{S(e->String()), S(e->NormalizedString()), u""};
    // Takes the first unit of each jamo's string, so a syllable gives as many units here as its
    // jamo count.
    for (unsigned j = 0; j < e->JamoCount(); ++j)
      s.jamo += static_cast<char16_t>(*e->getJamo()[j]->String());
    out.push_back(s);
  }
  return out;
}

TEST(LatinNameParser, Components) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> components;
    // Expected value of attribute 7 for each component. A full stop standing alone sets it on the
    // word before it, as in "J . Smith"; in "J. Smith" the stop belongs to the word and sets
    // nothing.
    std::vector<bool> abbreviated;
    // Left empty where the canonical form is not compared.
    std::string canonical;
  } cases[] = {
      {u"J. Smith", {u"J.", u"Smith"}, {false, false}, "j. smith"},
      {u"J . Smith", {u"J", u"Smith"}, {true, false}, "j . smith"},
      {u"J \uFF61 Smith", {u"J", u"Smith"}, {true, false}, ""},
      {u"Jean-Paul", {u"Jean", u"Paul"}, {false, false}, "jean-paul"},
      {u". Smith", {u"Smith"}, {false}, ". smith"},
      {u" - -\t", {}, {}, " - -"},
      {u"Müller\u00A0Jr", {u"Müller\u00A0Jr"}, {false}, ""},
      // Words that begin with a full stop are words; only one made of full
      // stops alone marks an abbreviation.
      {u".Abad", {u".Abad"}, {false}, ""},
      {u"John .Smith", {u"John", u".Smith"}, {false, false}, ""},
      {u".John Smith", {u".John", u"Smith"}, {false, false}, ""},
      {u"Dr. .Who", {u"Dr.", u".Who"}, {false, false}, ""},
      {u"J .. Smith", {u"J", u"Smith"}, {true, false}, ""},
      {u"J \u3002. Smith", {u"J", u"Smith"}, {true, false}, ""},
  };
  for (const Case& c : cases) {
    auto name = ParseWith(QDNM::AfghaniLatinNameParser::Create(QD_LANGUAGE_ENGLISH), c.text);
    SCOPED_TRACE(Utf8(c.text));
    // Must stay an ASSERT ahead of the static_cast to LatinName below, which has no check of its
    // own.
    ASSERT_EQ(name->GetImplType(), 2);
    EXPECT_EQ(name->Script(), QD_ISO15924_Latn);
    EXPECT_EQ(name->Language(), QD_LANGUAGE_ENGLISH);
    EXPECT_EQ(Strings(*name), c.components);
    unsigned count = 0;
    const QDNM::NameComponent* const* cs = name->Components(count);
    // Bounded by both lengths: a wrong component count has already failed the comparison above,
    // and must not lead to a read past the expected flags.
    for (unsigned i = 0; i < count && i < c.abbreviated.size(); ++i) {
      EXPECT_EQ(cs[i]->HasAttribute(7), c.abbreviated[i]) << i;
    }
    if (!c.canonical.empty()) {
      EXPECT_EQ(static_cast<QDNM::LatinName&>(*name).Canonical(), c.canonical);
    }
  }
  // Without an argument, Create gives a parser whose names are Pushto.
  auto pushto = ParseWith(QDNM::AfghaniLatinNameParser::Create(), u"Khan");
  EXPECT_EQ(pushto->Language(), QD_LANGUAGE_PUSHTO);
}

TEST(KoreanNameParser, Syllables) {
  struct Case {
    std::u16string text;
    // A hanja stays as typed in the string, and its hangul reading goes into the normalised string
    // and the jamo. Conjoining jamo are composed: 1100 1161 11A8 has lead 0, vowel 0 and tail 1,
    // so AC00 + 1 = AC01. 11A7 is tail 0, which composes to AC00 yet is still listed as a third
    // jamo.
    std::vector<std::u16string> strings, normalized, jamo;
  } cases[] = {
      {u"\uAC01", {u"\uAC01"}, {u"\uAC01"}, {u"\u1100\u1161\u11A8"}},
      {u"\uAC00", {u"\uAC00"}, {u"\uAC00"}, {u"\u1100\u1161"}},
      {u"\u1100\u1161\u11A8", {u"\uAC01"}, {u"\uAC01"}, {u"\u1100\u1161\u11A8"}},
      {u"\u1100\u1161\u11A7", {u"\uAC00"}, {u"\uAC00"}, {u"\u1100\u1161\u11A7"}},
      {u"\u1100\uAC00", {u"\uAC00"}, {u"\uAC00"}, {u"\u1100\u1161"}},
      {u"\u5B78", {u"\u5B78"}, {u"\uD559"}, {u"\u1112\u1161\u11A8"}},
      {u"\u4E00 \u4E01",
       {u"\u4E00", u"\u4E01"},
       {u"\uC77C", u"\uC815"},
       {u"\u110B\u1175\u11AF", u"\u110C\u1165\u11BC"}},
      {u"\uF900", {u"\uF900"}, {u"\uAC1C"}, {u"\u1100\u1162"}},
      // A lone vowel, a compatibility letter and a lone lead are skipped.
      {u"\u1161\u3131\uAC00\u1100", {u"\uAC00"}, {u"\uAC00"}, {u"\u1100\u1161"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    auto name = Korean(c.text);
    EXPECT_EQ(name->Script(), QD_ISO15924_Hang);
    EXPECT_EQ(name->Language(), QD_LANGUAGE_KOREAN);
    const auto got = Syllables(*name);
    // The loop indexes the expected lists by the parsed size, so a mismatch has to end the test
    // here.
    ASSERT_EQ(got.size(), c.strings.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].string, c.strings[i]);
      EXPECT_EQ(got[i].normalized, c.normalized[i]);
      EXPECT_EQ(got[i].jamo, c.jamo[i]);
    }
  }
  // Latin text given to the Korean parser comes back as a Latin name with one component, its space
  // and hyphen kept.
  auto latin = Korean(u"Kim Chul-su");
  EXPECT_EQ(latin->Script(), QD_ISO15924_Latn);
  EXPECT_EQ(Strings(*latin), std::vector<std::u16string>{u"Kim Chul-su"});
}

// All 11,172 syllables decompose as Python's NFD does.
TEST(KoreanNameParser, SyllablesAgainstNfd) {
  // Padding with full stops gives each syllable exactly three characters, so syllable i starts at
  // 3 * i in the output.
  const std::string program =
      "import unicodedata\n"
      "print(''.join(unicodedata.normalize('NFD', chr(c)).ljust(3, '.') for c in range(0xAC00, "
      "0xD7A4)))\n";
  std::string output;
  ASSERT_TRUE(qdtest::RunReference({"python3", "-c", program}, "python3", "", &output));
  // The output is UTF-8: jamo are three bytes, '.' one.
  std::u16string expected;
  for (std::size_t i = 0; i < output.size();) {
    const unsigned char b = static_cast<unsigned char>(output[i]);
    if (b < 0x80) {
      // The newline that print adds is dropped here; the padding stops are the one-byte characters
      // kept.
      if (b == '.') expected += u'.';
      ++i;
    } else {
      // Joins the payload bits of a three-byte sequence: E1 84 80 gives 1000 + 100 + 0 = U+1100.
      expected += static_cast<char16_t>(((b & 0x0F) << 12) | ((output[i + 1] & 0x3F) << 6) |
                                        (output[i + 2] & 0x3F));
      i += 3;
    }
  }
  ASSERT_EQ(expected.size(), 11172u * 3);
  std::u16string all;
  // The syllables form one unbroken text, so the parser must find the boundaries without spaces.
  for (unsigned c = 0xAC00; c <= 0xD7A3; ++c) all += static_cast<char16_t>(c);
  auto name = Korean(all);
  const auto got = Syllables(*name);
  ASSERT_EQ(got.size(), 11172u);
  for (std::size_t i = 0; i < got.size(); ++i) {
    std::u16string jamo = got[i].jamo;
    // A syllable without a tail has two jamo and gets one full stop, as in the reference.
    jamo.resize(3, u'.');
    ASSERT_EQ(jamo, expected.substr(i * 3, 3)) << std::hex << 0xAC00 + i;
  }
}

TEST(HanjaHangulMap, Coverage) {
  unsigned mapped = 0, total = 0;
  for (unsigned lo : {0x3400u, 0x4E00u, 0xF900u}) {
    // Last code of the range that starts at lo. The three ranges hold 6582, 20902 and 302 codes,
    // 27786 together.
    const unsigned hi = lo == 0x3400 ? 0x4DB5 : lo == 0x4E00 ? 0x9FA5 : 0xFA2D;
    for (unsigned c = lo; c <= hi; ++c) {
      ++total;
      const unsigned short d = QDNM::HjHgMap[c];
      // An entry equal to its own index means the character has no reading. That holds for 27786 -
      // 27764 = 22 codes in these ranges.
      if (d == c) continue;
      ++mapped;
      EXPECT_TRUE(d >= 0xAC00 && d <= 0xD790) << std::hex << c;
    }
  }
  EXPECT_EQ(total, 27786u);
  EXPECT_EQ(mapped, 27764u);
  unsigned others = 0;
  // Walks all 65536 indices, so the table must have an entry for each 16-bit unit, and outside the
  // three ranges the entry must be the unit itself.
  for (unsigned c = 0; c < 0x10000; ++c) {
    const bool inRange = (c >= 0x3400 && c <= 0x4DB5) || (c >= 0x4E00 && c <= 0x9FA5) ||
                         (c >= 0xF900 && c <= 0xFA2D);
    if (!inRange && QDNM::HjHgMap[c] != c) ++others;
  }
  EXPECT_EQ(others, 0u);
  EXPECT_EQ(QDNM::Hanja2Hangul(0x4E00), 0xC77C);
  EXPECT_EQ(QDNM::Hanja2Hangul(0x4E01), 0xC815);
  EXPECT_EQ(QDNM::Hanja2Hangul(0x5B78), 0xD559);
  EXPECT_EQ(QDNM::Hanja2Hangul(0xF900), 0xAC1C);
  EXPECT_EQ(QDNM::Hanja2Hangul(0x0041), 0x0041);
}

TEST(ChineseNameParser, HanRuns) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> components;
    // 500 in the cases with Han characters, 998 in the one without. The Han characters of a text
    // are joined into one component across spaces, hyphens and dropped Latin letters, so "Mao 泽-东
    // 1" gives 泽东; a text without them gives no component at all.
    int script;
  } cases[] = {
      {u"毛 泽东", {u"毛泽东"}, 500},
      {u"Mao 泽-东 1", {u"泽东"}, 500},
      {u"\u3400\u9FFF\uA000", {u"\u3400\u9FFF"}, 500},
      {u"Mao Zedong", {}, 998},
  };
  for (const Case& c : cases) {
    auto name = ParseWith(new QDNM::ChineseNameParser(), c.text);
    EXPECT_EQ(Strings(*name), c.components) << Utf8(c.text);
    EXPECT_EQ(name->Script(), c.script);
    EXPECT_EQ(name->Language(), QD_LANGUAGE_CHINESE);
  }
}

} // namespace
