// The BGN and ISO 9 Russian schemes, through the public interface, against
// ICU's Russian-Latin/BGN and Cyrillic-Latin on every stem of the Russian
// hunspell dictionary (names, places and other words) and on generated
// first-name, patronymic and surname triples.
//
// The schemes and ICU differ by design in a few ways, each one rule of
// russian_icu_rules.h, applied to both sides before they are compared; any
// other difference fails.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>

#include "framework/base_translator.h"
#include "russian_icu_rules.h"
#include "translit_fixtures.h"

namespace {

using russianicu::ByWords;
using russianicu::Icu;
using russianicu::kBgn;
using russianicu::kIso9;
using russianicu::Nfd;
using russianicu::Scheme;
using translittest::Domain;
using translittest::U;

std::vector<std::string> HunspellWords(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> words;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    const std::string word = line.substr(0, line.find('/'));
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

// Male first names with the patronymics made from them, female first
// names, and surnames in their male and female forms.
std::vector<std::string> NameTriples() {
  const char* const male[][3] = {
      {"Александр", "Александрович", "Александровна"},
      {"Алексей", "Алексеевич", "Алексеевна"},
      {"Андрей", "Андреевич", "Андреевна"},
      {"Василий", "Васильевич", "Васильевна"},
      {"Дмитрий", "Дмитриевич", "Дмитриевна"},
      {"Евгений", "Евгеньевич", "Евгеньевна"},
      {"Игорь", "Игоревич", "Игоревна"},
      {"Илья", "Ильич", "Ильинична"},
      {"Юрий", "Юрьевич", "Юрьевна"},
      {"Фёдор", "Фёдорович", "Фёдоровна"},
      {"Пётр", "Петрович", "Петровна"},
      {"Сергей", "Сергеевич", "Сергеевна"},
      {"Николай", "Николаевич", "Николаевна"},
      {"Ярослав", "Ярославович", "Ярославовна"},
      {"Эдуард", "Эдуардович", "Эдуардовна"},
      {"Вячеслав", "Вячеславович", "Вячеславовна"},
  };
  const char* const female[] = {"Анна",    "Ольга", "Татьяна", "Наталья", "Юлия",  "Елена",
                                "Ксения",  "Софья", "Дарья",   "Людмила", "Агния", "Майя",
                                "Эльвира", "Зоя",   "Алёна",   "Ядвига"};
  const char* const surnames[][2] = {
      {"Иванов", "Иванова"},   {"Щукин", "Щукина"},       {"Чайковский", "Чайковская"},
      {"Хрущёв", "Хрущёва"},   {"Соловьёв", "Соловьёва"}, {"Объедков", "Объедкова"},
      {"Тарасов", "Тарасова"}, {"Шульц", "Шульц"},        {"Воробьёв", "Воробьёва"},
      {"Зайцев", "Зайцева"},   {"Гоголь", "Гоголь"},      {"Достоевский", "Достоевская"},
      {"Белых", "Белых"},      {"Подъячев", "Подъячева"}, {"Эйзенштейн", "Эйзенштейн"},
      {"Ёлкин", "Ёлкина"},
  };
  std::vector<std::string> names;
  for (const auto& first : male) {
    for (const auto& father : male) {
      for (const auto& surname : surnames) {
        names.push_back(std::string(first[0]) + " " + father[1] + " " + surname[0]);
      }
    }
  }
  for (const char* first : female) {
    for (const auto& father : male) {
      for (const auto& surname : surnames) {
        names.push_back(std::string(first) + " " + father[2] + " " + surname[1]);
      }
    }
  }
  return names;
}

class RussianAgainstIcu : public translittest::WithFactory {
 protected:
  // Counts the differences and reports the first few.
  size_t Compare(const Scheme& scheme, const std::vector<std::string>& names) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> icu(
        icu::Transliterator::createInstance(scheme.icuId, UTRANS_FORWARD, status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    if (!U_SUCCESS(status)) return names.size();
    const auto t = Create(Domain(220, 41, 1999), Domain(215, 41, scheme.number));
    size_t differences = 0;
    for (const std::string& name : names) {
      const qd_ustring text = translittest::FromUtf8(name);
      icu::UnicodeString reference = Icu(text);
      icu->transliterate(reference);
      const qd_ustring want = ByWords(text, scheme.theirs(Nfd(reference)));
      const qd_ustring got = ByWords(text, scheme.ours(Nfd(Icu(Best(*t, text)))));
      if (got == want) continue;
      if (++differences <= 20) {
        ADD_FAILURE() << scheme.icuId << ": " << name << " gives " << translittest::ToUtf8(got)
                      << ", ICU " << translittest::ToUtf8(want);
      }
    }
    return differences;
  }
};

const std::vector<std::string>& DictionaryWords() {
  static const std::vector<std::string> words = HunspellWords("/usr/share/hunspell/ru_RU.dic");
  return words;
}

TEST_F(RussianAgainstIcu, BgnOnDictionaryWords) {
  const std::vector<std::string>& words = DictionaryWords();
  ASSERT_GT(words.size(), 100000u) << "the Russian word list is missing: install hunspell-ru";
  EXPECT_EQ(Compare(kBgn, words), 0u) << "of " << words.size() << " words";
}

TEST_F(RussianAgainstIcu, Iso9OnDictionaryWords) {
  const std::vector<std::string>& words = DictionaryWords();
  ASSERT_GT(words.size(), 100000u) << "the Russian word list is missing: install hunspell-ru";
  EXPECT_EQ(Compare(kIso9, words), 0u) << "of " << words.size() << " words";
}

TEST_F(RussianAgainstIcu, NameTriples) {
  const std::vector<std::string> names = NameTriples();
  EXPECT_EQ(Compare(kBgn, names), 0u) << "of " << names.size() << " names";
  EXPECT_EQ(Compare(kIso9, names), 0u) << "of " << names.size() << " names";
}

// A word that starts with two of е and ё: the second is written as after a
// vowel (ICU's BGN agrees, see above; IC has no outside reference).
TEST_F(RussianAgainstIcu, WordsStartingWithTwoVowelsE) {
  struct Case {
    int scheme;
    std::u16string_view name, want;
  } cases[] = {
      {1, u"её", u"yey\u00EB"}, {1, u"Ее", u"Yeye"},  {1, u"ёе", u"y\u00EBye"},
      {3, u"её", u"yeye"},      {3, u"Её", u"Yeye"},  {3, u"ее", u"yeye"},
      {101, u"её", u"yeye"},    {1, u"ель", u"yel'"}, {3, u"Ёлка", u"Yelka"},
  };
  for (const Case& c : cases) {
    const auto t = Create(Domain(220, 41, 1999), Domain(215, 41, c.scheme));
    EXPECT_EQ(Best(*t, U(c.name)), U(c.want)) << translittest::ToUtf8(U(c.name));
  }
}

} // namespace
