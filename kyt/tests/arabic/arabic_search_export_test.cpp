// The translator library's Arabic_search, which hands over to the
// utilities' search, as the Arabic name translator calls it: does a text
// begin with an Arabic form (index 0, start 0, marks skipped, anchored, and
// ending at a word boundary when asked)?
#include "qd_arabic_search.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

int BeginsWith(std::u16string_view text, std::u16string_view form, bool wholeWord,
               arabic_search_result* result) {
  const std::vector<unsigned short> t(text.begin(), text.end());
  const std::vector<unsigned short> f(form.begin(), form.end());
  int flags = ARABIC_SEARCH_SKIP_MARKS | ARABIC_SEARCH_ANCHORED;
  if (wholeWord) flags |= ARABIC_SEARCH_WHOLE_END;
  return Arabic_search(t.data(), static_cast<int>(t.size()), f.data(), static_cast<int>(f.size()),
                       result, 0, 0, flags);
}

TEST(ArabicSearchExport, TheTranslatorsPrefixTest) {
  // محمد, vowelled and with hamza'd alef variants around it.
  const struct {
    std::u16string_view text;
    std::u16string_view form;
    bool wholeWord;
    int rc;
    int end;
  } cases[] = {
      {u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F \u0639\u0644\u064A",
       u"\u0645\u062D\u0645\u062F", true, 1, 8},
      {u"\u0645\u062D\u0645\u062F\u064A", u"\u0645\u062D\u0645\u062F", true, 0, -7},
      {u"\u0645\u062D\u0645\u062F\u064A", u"\u0645\u062D\u0645\u062F", false, 1, 4},
      {u"\u0639\u0644\u064A \u0645\u062D\u0645\u062F", u"\u0645\u062D\u0645\u062F", false, 0, -7},
      {u"\u0623\u062D\u0645\u062F", u"\u0627\u062D\u0645\u062F", true, 1, 4},
  };
  for (const auto& c : cases) {
    arabic_search_result result{1, -7, -7};
    EXPECT_EQ(BeginsWith(c.text, c.form, c.wholeWord, &result), c.rc);
    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.start, c.rc == 1 ? 0 : -7);
  }
  arabic_search_result stale{0, -7, -7};
  EXPECT_EQ(BeginsWith(u"\u0645", u"\u0645", false, &stale), -1);
}

} // namespace
