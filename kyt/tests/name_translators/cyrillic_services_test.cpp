// What the Russian and Chinese name translators rely on of the scheme
// transliterators: the four Cyrillic schemes behind their pairs, one
// result per token with the unmapped characters marked, the per-word
// capitalisation and the hyphen unit.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qd_kyt_translator_result.h"
#include "translit/latin_capitalization.h"
#include "translit/transliterator.h"
#include "translit/translit_fixtures.h"

namespace {

using translittest::Domain;
using translittest::FromUtf8;
using translittest::ToUtf8;

class CyrillicServices : public translittest::WithFactory {};

TEST_F(CyrillicServices, FourSchemesGiveOneResultPerToken) {
  const struct {
    int scheme;
    const char* token;
    const char* latin;
  } rows[] = {{3, "Щукин", "Shchukin"},
              {1, "Щукин", "Shchukin"},
              {101, "Щукин", "Shchukin"},
              {16, "Щукин", "Ŝukin"}};
  for (const auto& row : rows) {
    const auto translator = Create(Domain(220, 41, 1999), Domain(215, 41, row.scheme));
    ASSERT_TRUE(translator) << row.scheme;
    const auto results = translittest::Translate(*translator, FromUtf8(row.token));
    ASSERT_EQ(results.size(), 1u) << row.scheme;
    EXPECT_EQ(ToUtf8(results[0].name), row.latin) << row.scheme;
    EXPECT_GT(results[0].confidence, 0.0) << row.scheme;
  }
}

// A character outside the tables passes through unchanged, in one result.
TEST_F(CyrillicServices, UnmappedCharactersPassThrough) {
  for (int scheme : {3, 1, 101, 16}) {
    const auto translator = Create(Domain(220, 41, 1999), Domain(215, 41, scheme));
    ASSERT_TRUE(translator);
    const auto results = translittest::Translate(*translator, FromUtf8("Иван中"));
    ASSERT_EQ(results.size(), 1u) << scheme;
    EXPECT_EQ(ToUtf8(results[0].name), "Ivan中") << scheme;
  }
}

TEST(CyrillicServicesText, EachTokenIsCapitalisedAndRejoined) {
  const struct {
    const char* text;
    const char* capitalised;
  } rows[] = {{"ivan petrov", "Ivan Petrov"},
              {"  ivan \t petrov  ", "Ivan Petrov"},
              {"o'neil", "O'neil"},
              {"(ivan) petrov", "(ivan) Petrov"},
              {"éva", "Éva"},
              {"", ""},
              {"123 ivan", "123 Ivan"}};
  for (const auto& row : rows) {
    qd_ustring text = FromUtf8(row.text);
    qd::kyt::internal::capitalizeFirstLatinLetterEachToken(text);
    EXPECT_EQ(ToUtf8(text), row.capitalised) << row.text;
  }
  EXPECT_EQ(qd::kyt::internal::Transliterator::HYPHEN, 0x2D);
}

} // namespace
