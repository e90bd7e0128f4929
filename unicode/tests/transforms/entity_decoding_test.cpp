// Decoding of character references: the table against Python's
// html.entities (HTML 4.01's 252 names), numeric references, the texts that
// must stay as they are, references split across source windows, and long
// texts of rejected references that fill the output window.
#include "from_sgml_entity_transform.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "normalization/normalization_fixtures.h"
#include "reference_program.h"

namespace {

using normalization_fixtures::WindowedSource;

std::u32string drain(Char32Source& source) {
  std::u32string out;
  const unsigned int* begin;
  const unsigned int* end;
  while (source.GetBuffer(begin, end)) {
    EXPECT_LE(end - begin, 1024);
    out.append(begin, end);
    source.DoneWith(end);
  }
  return out;
}

std::u32string decode(const std::u32string& text, std::vector<std::size_t> cuts = {}) {
  WindowedSource<Char32Source> source(std::vector<unsigned int>(text.begin(), text.end()),
                                      std::move(cuts));
  FromSGMLEntityTransform transform(source);
  return drain(transform);
}

std::u32string decode16(const std::u16string& text) {
  StringChar16Source source(reinterpret_cast<const unsigned short*>(text.data()),
                            reinterpret_cast<const unsigned short*>(text.data() + text.size()));
  FromSGMLEntityTransform transform(source);
  return drain(transform);
}

TEST(EntityDecoding, EveryHtml401NameAsPythonHasIt) {
  std::string answer;
  ASSERT_TRUE(qdtest::RunReference({"python3", "-c",
                                    "import html.entities as e\n"
                                    "for n, c in sorted(e.name2codepoint.items()): print(n, c)\n"},
                                   "python3", "", &answer));
  std::map<std::string, unsigned int> python;
  std::istringstream in(answer);
  std::string name;
  unsigned int value;
  while (in >> name >> value) python[name] = value;
  ASSERT_EQ(python.size(), 252u);

  std::map<std::string, unsigned int> ours;
  for (int i = 0; FromSGMLEntityTransform::entity_names[i] != nullptr; ++i)
    ours[FromSGMLEntityTransform::entity_names[i]] = FromSGMLEntityTransform::entity_values[i];
  EXPECT_EQ(ours, python);

  // And every one decodes inside text, in one pass over all of them.
  std::u32string text, expected;
  for (const auto& [n, v] : python) {
    text += U"<&" + std::u32string(n.begin(), n.end()) + U";>";
    expected += U"<" + std::u32string(1, static_cast<char32_t>(v)) + U">";
  }
  EXPECT_EQ(decode(text), expected);
  EXPECT_EQ(decode(text, {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377}), expected);
}

TEST(EntityDecoding, ReferencesAndTextThatStays) {
  struct Case {
    std::u32string text;
    std::u32string decoded;
  } cases[] = {
      {U"a&amp;b", U"a&b"},
      {U"&lt;&gt;", U"<>"},
      {U"&eacute;&Eacute;&EACUTE;", U"\u00E9\u00C9&EACUTE;"},
      {U"&#233;&#xe9;&#xE9;&#x00e9;", U"\u00E9\u00E9\u00E9\u00E9"},
      {U"&#x1F600;&#X41;&#;&#x;", U"&#x1F600;&#X41;&#;&#x;"},
      {U"&#65535;&#65536;", U"\uFFFF&#65536;"},
      {U"x&amp", U"x&amp"},
      {U"&amp &lt;", U"&amp <"},
      {U"&&amp;", U"&&"},
      {U"&nbsp x;", U"&nbsp x;"},
      {U"&apos;", U"&apos;"},
      {U"&;", U"&;"},
      {U"&", U"&"},
      {U"&\U0001F600;", U"&\U0001F600;"},
      // References that would name no character text can hold.
      {U"&#0;&#00;&#x0;", U"&#0;&#00;&#x0;"},
      {U"&#xD800;&#55296;&#xDFFF;&#xD7FF;", U"&#xD800;&#55296;&#xDFFF;\uD7FF"},
      // The full value counts: 4294967356 is 2^32 + 60, not "<".
      {U"&#4294967356;&#x10000003C;", U"&#4294967356;&#x10000003C;"},
      // Only digits: no blank, no sign, no second prefix.
      {U"&# 65;&#+65;&#-65;&#x 41;&#x+41;&#x0x41;&#65 ;",
       U"&# 65;&#+65;&#-65;&#x 41;&#x+41;&#x0x41;&#65 ;"},
      {U"&#00065;&#x00000041;", U"AA"},
  };
  for (const Case& c : cases) {
    std::string shown(c.text.begin(), c.text.end());
    SCOPED_TRACE(shown);
    EXPECT_EQ(decode(c.text), c.decoded);
    // Cut into windows of one code point: a reference split anywhere
    // decodes whole.
    std::vector<std::size_t> everywhere;
    for (std::size_t i = 1; i < c.text.size(); ++i) everywhere.push_back(i);
    EXPECT_EQ(decode(c.text, everywhere), c.decoded);
  }
  // Over a 16-bit source, surrogate pairs arrive as one code point.
  EXPECT_EQ(decode16(u"\U0001F600&amp;\U0001F600"), U"\U0001F600&\U0001F600");
}

TEST(EntityDecoding, LongReferencesAndFullWindows) {
  // 40 letters and a semicolon stay; 31 and 32 code points are the limit.
  std::u32string forty = U"&" + std::u32string(40, U'a') + U";";
  EXPECT_EQ(decode(forty), forty);
  std::u32string name30 = U"&" + std::u32string(30, U'b') + U";";
  EXPECT_EQ(decode(name30), name30);
  std::u32string num30 = U"&#" + std::u32string(27, U'0') + U"65;";
  EXPECT_EQ(decode(num30), U"A"); // 31 code points collected: decoded
  std::u32string num31 = U"&#" + std::u32string(28, U'0') + U"65;";
  EXPECT_EQ(decode(num31), num31);

  // Rejected references one after another write 33 code points for one
  // read; the windows never exceed the output buffer and nothing is lost.
  std::u32string text, expected;
  for (int i = 0; i < 200; ++i) {
    std::u32string bad = U"&" + std::u32string(31, static_cast<char32_t>(U'a' + i % 26));
    text += bad + U"x";
    expected += bad + U"x";
    text += U"&amp;";
    expected += U"&";
  }
  EXPECT_EQ(decode(text), expected);
  EXPECT_EQ(decode(text, {1000, 1023, 1024, 1025, 2048, 3000}), expected);
}

} // namespace
