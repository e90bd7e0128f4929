#include "names/parsers/japanese_name_parser.h"

#include "parser_test_support.h"
#include "reference_program.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using namespace qdtest_parsers;

namespace {

std::vector<std::u16string> ParseJapanese(const std::u16string& text) {
  std::unique_ptr<QDNM::JapaneseNameParser> parser(QDNM::JapaneseNameParser::Create());
  std::unique_ptr<QDNM::Name> name(parser->Parse(U(text), 0));
  EXPECT_EQ(name->Language(), QD_LANGUAGE_JAPANESE);
  EXPECT_EQ(name->Script(), QD_ISO15924_Zyyy);
  return Strings(*name);
}

TEST(JapaneseNameParser, Runs) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> components;
  } cases[] = {
      {u"ヤマダ タロウ", {u"ヤマダ", u"タロウ"}},
      {u"ヤマダ\u3000タロウ", {u"ヤマダ", u"タロウ"}},
      {u"やまだ", {u"ヤマダ"}},
      {u"山田たろう", {u"タロウ"}},
      {u"ヤマダ・タロウ", {u"ヤマダ・タロウ"}},
      {u"、ヤマダ タロウ", {u"タロウ"}},
      {u"「ヤマダ」 タロウ", {u"タロウ"}},
      {u"。ヤマダ", {}},
      {u"Yamada Taro", {}},
      {u"ﾊﾞﾊﾟ", {u"バパ"}},
      {u"ｼﾞ", {u"ジ"}},
      // Mended: every kana composes with a following mark where Unicode has
      // the composed form.
      {u"ﾔﾏﾀﾞ", {u"ヤマダ"}},
      {u"ｶﾞｳﾞ", {u"ガヴ"}},
      // A mark after a kana without such a form is removed.
      {u"ﾏﾞﾅﾟ", {u"マナ"}},
      {u"ﾔﾏﾀﾞ ﾀﾛｳ", {u"ヤマダ", u"タロウ"}},
      // The marks belong to the runs of their kana; marks alone give nothing.
      {u"ﾞﾟ ﾀ", {u"タ"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseJapanese(c.text), c.components) << Utf8(c.text);
  }
}

// Every half-width kana, alone and before each sound mark with which it has
// a composed form, against Python's NFKC; U+FF65 becomes a space.
TEST(JapaneseNameParser, HalfWidthKanaAgainstNfkc) {
  const std::string program =
      "import unicodedata\n"
      "for k in range(0xFF66, 0xFF9E):\n"
      "  for m in ('', '\\uff9e', '\\uff9f'):\n"
      "    s = chr(k) + m\n"
      "    n = unicodedata.normalize('NFKC', s)\n"
      "    if m and len(n) != 1: continue\n"
      "    print(' '.join('%x' % ord(c) for c in s), '|', ' '.join('%x' % ord(c) for c in n))\n";
  std::string output;
  ASSERT_TRUE(qdtest::RunReference({"python3", "-c", program}, "python3", "", &output));
  std::istringstream lines(output);
  std::string line;
  int checked = 0;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::u16string source, expected;
    std::string word;
    bool right = false;
    while (in >> word) {
      if (word == "|") {
        right = true;
        continue;
      }
      (right ? expected : source) += static_cast<char16_t>(std::stoul(word, nullptr, 16));
    }
    EXPECT_EQ(QDNM::NormalizeKanaRun(U(source)), U(expected)) << line;
    ++checked;
  }
  EXPECT_GT(checked, 56 + 20);
  EXPECT_EQ(QDNM::NormalizeKanaRun(U(u"\uFF65")), U(u" "));
}

TEST(JapaneseNameParser, KatakanaPrefix) {
  struct Case {
    std::u16string text;
    unsigned length;
    unsigned split;
  } cases[] = {
      {u"ビンラディン", 2, 2},   {u"バーニサドル", 3, 3},
      {u"アブーバクル", 3, 3},   {u"アブドゥルラフマン", 5, 3},
      {u"アブデルアジズ", 4, 3}, {u"アブド", 0, 99},
      {u"ビン", 0, 99},          {u"ヤマダ", 0, 99},
      {u"ベンアリー", 2, 2},
  };
  for (const Case& c : cases) {
    unsigned split = 99;
    EXPECT_EQ(QDNM::KatakanaPrefix(reinterpret_cast<const unsigned short*>(c.text.data()),
                                   static_cast<unsigned>(c.text.size()), split),
              c.length)
        << Utf8(c.text);
    EXPECT_EQ(split, c.split) << Utf8(c.text);
  }
  // Nothing at or beyond the length is read: each prefix of a long text,
  // copied into a buffer of exactly its size (ASan watches the end).
  const std::u16string longText = u"アブドゥルラフマン";
  for (std::size_t n = 0; n <= longText.size(); ++n) {
    std::unique_ptr<unsigned short[]> buffer(new unsigned short[n == 0 ? 1 : n]);
    for (std::size_t i = 0; i < n; ++i) buffer[i] = longText[i];
    unsigned split = 0;
    const unsigned got = QDNM::KatakanaPrefix(buffer.get(), static_cast<unsigned>(n), split);
    EXPECT_LE(got, n);
  }
}

} // namespace
