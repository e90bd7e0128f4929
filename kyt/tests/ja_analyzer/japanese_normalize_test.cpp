// Japanese normalisation over two small dictionaries that share a word: the
// first opened decides, the capacity cuts the form, and a token that no
// dictionary holds leaves the caller's buffer alone.
#include "ja_analyzer/japanese_normalize.h"

#include "ja_reading_writer.h"
#include "qd_xma_result.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every row asks a fresh context for the form of one token and then checks the code, the length
// and the whole buffer. The codes seen here are 1 for a complete form, -2 for one cut by the
// capacity and 2 for a token found in neither dictionary.
TEST(JapaneseNormalize, FirstDictionaryDecidesAndCapacityCuts) {
  qdtest::TempDir dir;
  x_Japanese_Normalize_Environment environment;
  ASSERT_EQ(environment.OpenDictionary(
                dir.write("1.dic", qdtest::BuildJaNormalizeDictionary(
                                       {{u"ぶどう", u"葡萄"}, {u"空", u""}, {u"行なう", u"行う"}}))
                    .c_str()),
            1);
  ASSERT_EQ(environment.OpenDictionary(
                dir.write("2.dic", qdtest::BuildJaNormalizeDictionary(
                                       {{u"ぶどう", u"ブドウ"}, {u"すし", u"寿司"}}))
                    .c_str()),
            1);
  struct Case {
    const char* what;
    std::u16string text;
    unsigned capacity;
    int result;
    std::u16string form; // what the buffer then holds
    unsigned length;
  };
  // The length goes in as the capacity and comes out as the number of units written. 行う has two
  // units, so capacity 2 gives 1, while capacity 1 gives -2 with 行 and length 1. On a miss the
  // length keeps the 5 that was passed in.
  const std::vector<Case> cases = {
      {"first opened decides", u"ぶどう", 8, 1, u"葡萄", 2},
      {"second answers what the first lacks", u"すし", 8, 1, u"寿司", 2},
      {"capacity equal to the form", u"行なう", 2, 1, u"行う", 2},
      {"capacity cuts", u"行なう", 1, -2, u"行", 1},
      {"capacity 0", u"行なう", 0, -2, u"", 0},
      {"empty form", u"空", 8, 1, u"", 0},
      {"no dictionary holds it: untouched", u"寿司", 5, 2, u"", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The filler exposes stray writes: after 行う the buffer must read 行う######, so even a
    // terminating zero behind the form would fail the comparison.
    std::u16string buffer(8, u'#');
    QD_Normalize_Result result{reinterpret_cast<unsigned short*>(buffer.data()), c.capacity};
    // The token takes a mutable pointer, so it gets a copy of the const row. The copy is declared
    // before the token and therefore outlives it.
    std::u16string text = c.text;
    QD_XMA_Result token;
    token.token.buffer = reinterpret_cast<unsigned short*>(text.data());
    token.token.length = static_cast<unsigned>(text.size());
    // The caller owns the context that GetContext returns, hence the unique_ptr.
    std::unique_ptr<QD_Normalize_Context> context(environment.GetContext());
    EXPECT_EQ(context->GetNormalizedResult(&token, &result), c.result);
    EXPECT_EQ(result.length, c.length);
    EXPECT_EQ(buffer, c.form + std::u16string(8 - c.form.size(), u'#'));
  }
}

// Null and empty paths give -51 and a file that cannot be found gives -1. As none of the three
// calls adds a dictionary, a lookup then answers -1, which differs from the 2 for a word that
// opened dictionaries lack.
TEST(JapaneseNormalize, WithoutDictionariesOrPaths) {
  qdtest::TempDir dir;
  x_Japanese_Normalize_Environment environment;
  EXPECT_EQ(environment.OpenDictionary(nullptr), -51);
  EXPECT_EQ(environment.OpenDictionary(""), -51);
  EXPECT_EQ(environment.OpenDictionary(dir.file("missing.dic").c_str()), -1);
  std::unique_ptr<QD_Normalize_Context> context(environment.GetContext());
  unsigned short buffer[4];
  QD_Normalize_Result result{buffer, 4};
  const unsigned short text[] = {0x7A7A};
  EXPECT_EQ(context->GetNormalizedResult(text, 1, &result), -1);
  // A context can be built without any environment; a lookup through it reports -1 as well.
  x_Japanese_Normalize_Context orphan(nullptr);
  EXPECT_EQ(orphan.GetNormalizedResult(text, 1, &result), -1);
}

// A dictionary built from JUMAN's representative spellings: every variant
// headword reads back as its representative form through the binary
// reader, representative forms themselves are no entries, and a few
// variants known by hand map as JUMAN says.
TEST(JapaneseNormalize, JumanVariantsReadBackThroughTheBinaryDictionary) {
  const std::map<std::u16string, std::u16string> forms = qdtest::JumanNormalForms();
  // Stops here on an empty or badly cut map, with which the loop below would check little or
  // nothing and still pass.
  ASSERT_GT(forms.size(), 20000u);
  EXPECT_EQ(forms.at(u"相いれない"), u"相容れない");
  EXPECT_EQ(forms.at(u"あい容れない"), u"相容れない");
  EXPECT_EQ(forms.at(u"あいいく"), u"愛育");
  qdtest::TempDir dir;
  x_Japanese_Normalize_Environment environment;
  ASSERT_EQ(environment.OpenDictionary(
                dir.write("juman.dic", qdtest::BuildJaNormalizeDictionary(forms)).c_str()),
            1);
  std::unique_ptr<QD_Normalize_Context> context(environment.GetContext());
  std::size_t checked = 0;
  for (const auto& [variant, representative] : forms) {
    unsigned short buffer[64];
    QD_Normalize_Result result{buffer, 64};
    // A form of up to 64 units must come back whole with 1; a longer one must give -2 and its
    // first 64 units.
    ASSERT_EQ(context->GetNormalizedResult(reinterpret_cast<const unsigned short*>(variant.data()),
                                           static_cast<unsigned>(variant.size()), &result),
              representative.size() <= 64 ? 1 : -2);
    ASSERT_EQ(std::u16string(reinterpret_cast<const char16_t*>(buffer), result.length),
              representative.substr(0, 64));
    // A representative that is itself a key of the map would be found, so the miss is expected
    // just from those that are not.
    if (forms.count(representative) == 0) {
      // The first call left the length of the form here. The field is read as the capacity, so it
      // goes back to the full buffer before the next call.
      result.length = 64;
      EXPECT_EQ(context->GetNormalizedResult(
                    reinterpret_cast<const unsigned short*>(representative.data()),
                    static_cast<unsigned>(representative.size()), &result),
                2);
    }
    ++checked;
  }
  EXPECT_EQ(checked, forms.size());
}

} // namespace
