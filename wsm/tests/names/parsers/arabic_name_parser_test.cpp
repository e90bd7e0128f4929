#include "names/parsers/arabic_name_parser.h"

#include "names/model/arabic_name_component.h"
#include "parser_test_support.h"
#include "reference_program.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using namespace qdtest_parsers;

namespace {

const unsigned kPerson = 0x10000;
const unsigned kPlace = 0x20000;

std::unique_ptr<QDNM::Name> ParseArabic(const std::u16string& text, unsigned entityType,
                                        QD_LanguageID_enum language = QD_LANGUAGE_ARABIC) {
  std::unique_ptr<QDNM::ArabicNameParser> parser(QDNM::ArabicNameParser::Create(language));
  return std::unique_ptr<QDNM::Name>(parser->Parse(U(text), entityType));
}

const QDNM::ArabicNameComponent& At(const QDNM::Name& name, unsigned i) {
  unsigned count = 0;
  const QDNM::NameComponent* const* cs = name.Components(count);
  EXPECT_LT(i, count);
  return *dynamic_cast<const QDNM::ArabicNameComponent*>(cs[i]);
}

std::vector<unsigned> Types(const QDNM::Name& name) {
  unsigned count = 0;
  const QDNM::NameComponent* const* cs = name.Components(count);
  std::vector<unsigned> out;
  for (unsigned i = 0; i < count; ++i) out.push_back(cs[i]->Type());
  return out;
}

TEST(ArabicNameParser, Roles) {
  struct Case {
    std::u16string text;
    unsigned entityType;
    std::vector<unsigned> types;
  } cases[] = {
      // Three plain words: surname from the right for persons.
      {u"محمد احمد حسن", kPerson, {2, 3, 1}},
      {u"محمد احمد حسن", kPlace, {2, 3, 3}},
      // Servant word: modifier, keeps its type; the word for God follows.
      {u"عبد الله حسن", kPerson, {5, 3, 1}},
      // A leading honorific of a person.
      {u"حاج محمد", kPerson, {4, 1}},
      {u"حاج محمد", kPlace, {2, 3}},
      // With the hamza alef the listed word still matches.
      {u"أمير محمد حسن", kPerson, {4, 3, 1}},
      // Son of: a modifier, the next word tagged.
      {u"علي بن حسن", kPerson, {3, 5, 1}},
  };
  for (const Case& c : cases) {
    auto name = ParseArabic(c.text, c.entityType);
    EXPECT_EQ(name->Script(), QD_ISO15924_Arab) << Utf8(c.text);
    EXPECT_EQ(Types(*name), c.types) << Utf8(c.text);
  }
}

TEST(ArabicNameParser, Attributes) {
  // Servant followed by God.
  auto abd = ParseArabic(u"عبد الله", kPerson);
  EXPECT_TRUE(At(*abd, 0).HasAttribute(6));
  EXPECT_EQ(At(*abd, 0).Type(), 5u);
  EXPECT_TRUE(At(*abd, 1).HasAttribute(2));
  EXPECT_NE(At(*abd, 0).AvgWithRightBrother(), nullptr);
  EXPECT_EQ(At(*abd, 1).AvgWithRightBrother(), nullptr);
  // A nisba tag marks the next word.
  auto ibn = ParseArabic(u"علي بن حسن", kPerson);
  EXPECT_TRUE(At(*ibn, 1).HasAttribute(9));
  EXPECT_TRUE(At(*ibn, 2).HasAttribute(3));
  EXPECT_FALSE(At(*ibn, 0).HasAttribute(3));
  // Father of, two words: the kunya name attribute.
  auto kunya = ParseArabic(u"ابو بكر", kPerson);
  EXPECT_TRUE(At(*kunya, 0).HasAttribute(8));
  EXPECT_TRUE(kunya->HasAttribute(3));
  auto notKunya = ParseArabic(u"ابو بكر علي", kPerson);
  EXPECT_FALSE(notKunya->HasAttribute(3));
  // Alef variants match the listed words.
  auto hamza = ParseArabic(u"أبو بكر", kPerson);
  EXPECT_TRUE(At(*hamza, 0).HasAttribute(8));
  // Persian suffix words.
  auto persian = ParseArabic(u"علی نژاد", kPerson, QD_LANGUAGE_PERSIAN);
  EXPECT_TRUE(At(*persian, 1).HasAttribute(12));
}

TEST(ArabicNameParser, Strings) {
  // Harakat stay in the string and leave the normalised string; U+0671
  // reads as U+0627; U+0670 leaves the normalised string, and the string
  // too for Western Farsi only.
  const std::u16string word = u"\u0671\u062D\u0645\u064E\u0670\u062F";
  for (QD_LanguageID_enum language : {QD_LANGUAGE_ARABIC, QD_LANGUAGE_WESTERN_FARSI}) {
    auto name = ParseArabic(u"x " + word + u" 12", kPerson, language);
    ASSERT_EQ(Strings(*name).size(), 1u);
    const auto& c = At(*name, 0);
    const std::u16string expected = language == QD_LANGUAGE_WESTERN_FARSI
                                        ? std::u16string(u"\u0671\u062D\u0645\u064E\u062F")
                                        : word;
    EXPECT_EQ(S(c.String()), expected);
    EXPECT_EQ(S(c.NormalizedString()), u"\u0627\u062D\u0645\u062F");
    EXPECT_EQ(c.StemString(), U(expected));
  }
  // Latin only: one component holding the whole text, script 215.
  auto latin = ParseArabic(u"Ali, 12", kPerson);
  EXPECT_EQ(latin->Script(), QD_ISO15924_Latn);
  EXPECT_EQ(Strings(*latin), std::vector<std::u16string>{u"Ali, 12"});
  EXPECT_EQ(At(*latin, 0).Avg(), nullptr);
  EXPECT_EQ(latin->Language(), QD_LANGUAGE_ARABIC);
}

// Every first and last name of the Arabic and Persian name lists parses
// into components of Arabic letters only, each with its generator.
TEST(ArabicNameParser, FakerNames) {
  const std::string program =
      "import importlib\n"
      "for loc in ('ar_AA', 'ar_SA', 'ar_PS', 'fa_IR'):\n"
      "  p = importlib.import_module('faker.providers.person.' + loc).Provider\n"
      "  for n in sorted(set(p.first_names) | set(p.last_names)):\n"
      "    print(loc, ' '.join('%x' % ord(c) for c in n))\n";
  std::string output;
  ASSERT_TRUE(qdtest::RunReference({"/usr/bin/python3", "-c", program}, "python3-fake-factory", "",
                                   &output));
  std::istringstream lines(output);
  std::string line;
  int names = 0;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string loc, hex;
    in >> loc;
    std::u16string text;
    while (in >> hex) text += static_cast<char16_t>(std::stoul(hex, nullptr, 16));
    if (text.empty()) continue; // the lists hold one empty entry
    auto name =
        ParseArabic(text, kPerson, loc == "fa_IR" ? QD_LANGUAGE_PERSIAN : QD_LANGUAGE_ARABIC);
    ++names;
    ASSERT_EQ(name->Script(), QD_ISO15924_Arab) << Utf8(text);
    unsigned count = 0;
    name->Components(count);
    ASSERT_GT(count, 0u);
    for (unsigned i = 0; i < count; ++i) {
      const auto& c = At(*name, i);
      for (char16_t u : S(c.String())) EXPECT_TRUE(QDNM::IsArabicUnit(u)) << Utf8(text);
      EXPECT_NE(c.Avg(), nullptr) << Utf8(text);
    }
  }
  EXPECT_GT(names, 1000);
}

} // namespace
