#include "qd_sgml_entity_transform.h"
#include "sgml/html4_entities.h"

#include "reference_program.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::u16string Transform(const std::u16string& text) {
  std::vector<unsigned short> buffer(text.size() + 1, 0xBEEF);
  unsigned short* out = buffer.data();
  unsigned int length = 12345;
  SGML_Entity_Transform::SGMLEntityTransform(reinterpret_cast<const unsigned short*>(text.data()),
                                             static_cast<unsigned>(text.size()), &out, &length);
  EXPECT_EQ(out, buffer.data()) << "the buffer pointer moved";
  EXPECT_LE(length, text.size());
  EXPECT_EQ(buffer[length], 0xBEEF) << "wrote past the output";
  return std::u16string(buffer.begin(), buffer.begin() + length);
}

TEST(SgmlEntityTransform, References) {
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"a&amp;b", u"a&b"},
      {u"&#65;&#x42;", u"AB"},
      {u"&eacute;", u"\u00E9"},
      {u"&quot;&lt;&gt;&nbsp;&euro;", u"\"<>\u00A0\u20AC"},
      {u"&#xFFFF;&#65535;&#0;&#x0041;&#xaB;", std::u16string(u"\uFFFF\uFFFF") + u'\0' + u"A\u00AB"},
      // not references: copied as they stand
      {u"&nosuchname;", u"&nosuchname;"},
      {u"&Amp;&AMP;&apos;", u"&Amp;&AMP;&apos;"},
      {u"&#X41;", u"&#X41;"},
      {u"&#70000;&#x10000;", u"&#70000;&#x10000;"},
      {u"&#99999999999999999999999;", u"&#99999999999999999999999;"},
      {u"&amp", u"&amp"},
      {u"&", u"&"},
      {u"&;", u"&;"},
      {u"&amp&lt;", u"&amp<"},
      {u"&&amp;", u"&&"},
      // an empty numeric reference names no character
      {u"&#;&#x;", u"&#;&#x;"},
      // digits only: no sign, white space or second prefix
      {u"&#+65;&#-1;&# 65;&#x 41;&#x0x41;&#6 5;&#x4g;",
       u"&#+65;&#-1;&# 65;&#x 41;&#x0x41;&#6 5;&#x4g;"},
      // names of 30 units still count; longer ones make the '&' plain text
      {u"&#" + std::u16string(27, u'0') + u"65;", u"A"},
      {u"&#" + std::u16string(28, u'0') + u"65;", u"&#" + std::u16string(28, u'0') + u"65;"},
      // a name with a zero unit or a non-ASCII unit is unknown
      {std::u16string(u"&amp") + u'\0' + u";", std::u16string(u"&amp") + u'\0' + u";"},
      {u"&\u00E9;", u"&\u00E9;"},
      {u"", u""},
      {u"\u4E2D&amp;\U0001F600", u"\u4E2D&\U0001F600"},
  };
  for (const auto& c : cases) {
    std::string label(c.in.begin(), c.in.end()); // ASCII view is enough to tell cases apart
    EXPECT_EQ(Transform(c.in), c.out) << label;
  }
}

TEST(SgmlEntityTransform, NullArgumentsWriteNothing) {
  unsigned int length = 99;
  SGML_Entity_Transform::SGMLEntityTransform(nullptr, 5, nullptr, &length);
  EXPECT_EQ(length, 0u);
  unsigned short buffer[4] = {7, 7, 7, 7};
  unsigned short* out = buffer;
  SGML_Entity_Transform::SGMLEntityTransform(nullptr, 4, &out, &length);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(buffer[0], 7);
}

// The named set is HTML 4.01's, exactly as Python's html.entities has it:
// every name of name2codepoint decodes to its code point, and every other
// name of the HTML5 list (apos, the multi-character and astral ones, ...)
// stays text.
TEST(SgmlEntityTransform, NamedSetMatchesPython) {
  const char* const script =
      "import html.entities as e\n"
      "names = set(n.rstrip(\";\") for n in e.html5) | set(e.name2codepoint)\n"
      "for n in sorted(names):\n"
      "    print(n, e.name2codepoint.get(n, -1))\n";
  std::string output;
  ASSERT_TRUE(qdtest::RunReference({"python3", "-c", script}, "python3", "", &output));

  std::map<std::string, long> reference;
  std::istringstream lines(output);
  std::string name;
  long code;
  while (lines >> name >> code) reference[name] = code;
  ASSERT_GT(reference.size(), 2000u);

  size_t html4 = 0;
  for (const auto& [entity, expected] : reference) {
    std::u16string in = u"&" + std::u16string(entity.begin(), entity.end()) + u";";
    std::u16string got = Transform(in);
    if (expected < 0) {
      EXPECT_EQ(got, in) << entity << " is not an HTML 4 entity";
    } else {
      ++html4;
      EXPECT_EQ(got, std::u16string(1, static_cast<char16_t>(expected))) << entity;
    }
  }
  EXPECT_EQ(html4, 252u);
  EXPECT_EQ(qd_sgml::Html4EntitiesEnd() - qd_sgml::Html4EntitiesBegin(), 252);
}

} // namespace
