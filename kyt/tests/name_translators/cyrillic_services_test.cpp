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
// A letter of another script among them (a Cyrillic letter the scheme has
// no row for, a Han character) marks its token's output span unknown;
// digits, punctuation and combining marks do not.
TEST_F(CyrillicServices, UnmappedLettersPassThroughAndMarkTheirToken) {
  const struct {
    int scheme;
    const char* name;
    const char* latin;
    std::vector<size_t> unknown;
  } rows[] = {
      {3, "Иван中", "Ivan中", {0, 5}},
      {1, "Иван中", "Ivan中", {0, 5}},
      {101, "Иван中", "Ivan中", {0, 5}},
      {16, "Иван中", "Ivan中", {0, 5}},
      // Ukrainian і has no row in any scheme; the spans are those of the
      // composed output (ї and й reach the tables decomposed).
      {1, "Петро Іваненко", "Petro Іvanenko", {6, 14}},
      {3, "Їжак Петро Єва", "Їzhak Petro Єva", {0, 5, 12, 15}},
      {1, "Йїй Ї", "Yїy Ї", {0, 3, 4, 5}},
      {1, "Хрущёв", "Khrushchëv", {}},
      // Digits, hyphens, Latin letters and the stress mark are no letters
      // of another script.
      {3, "Иванов-Петров 2-й", "Ivanov-Petrov 2-y", {}},
      {1, "Ива́н Smith", "Iván Smith", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " in scheme " + std::to_string(row.scheme));
    const auto translator = Create(Domain(220, 41, 1999), Domain(215, 41, row.scheme));
    ASSERT_TRUE(translator);
    qd::kyt::TranslatorResult* results[2] = {};
    const qd_ustring name = FromUtf8(row.name);
    ASSERT_EQ(translator->TranslateName(name.c_str(), 0, 0, 2, results), 1u);
    std::unique_ptr<qd::kyt::TranslatorResult> result(results[0]);
    EXPECT_EQ(ToUtf8(qd_ustring(result->GetTranslatedName())), row.latin);
    const size_t* spans = result->GetUnknownIndices();
    const std::vector<size_t> unknown =
        spans ? std::vector<size_t>(spans, spans + result->GetNumIndices()) : std::vector<size_t>();
    EXPECT_EQ(unknown, row.unknown);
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
