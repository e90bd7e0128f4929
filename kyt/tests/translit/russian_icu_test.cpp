// The BGN and ISO 9 Russian schemes, through the public interface, against
// ICU's Russian-Latin/BGN and Cyrillic-Latin on every stem of the Russian
// hunspell dictionary (names, places and other words) and on generated
// first-name, patronymic and surname triples.
//
// The schemes and ICU differ by design in a few ways; each is one rule
// below, applied to both sides before they are compared, and any other
// difference fails:
// - BGN: the soft sign is written U+0027 and the hard sign U+0022, as in the
//   BGN tables of this library; ICU writes the modifier primes U+02B9 and
//   U+02BA.
// - BGN: ICU separates letter pairs that could be read as one sound (тс,
//   шч, ыа, йа ...) with a middle dot U+00B7; the BGN tables write none.
// - ISO 9: the soft sign is written U+00B4 by the tables, U+02B9 by ICU.
// - ISO 9: э is è in ISO 9:1995 and in the tables, é in ICU.
// - Both: ICU writes the multi-letter forms of a capital in capitals when
//   another capital follows (ЩУКА is SHCHUKA, МХАТу MKHATu) and, in its BGN
//   rules, before э (Чэнду is CHendu); it marks a capital hard or soft sign
//   with a macron below. The tables know no word case, so such words are
//   compared in capitals and without that mark.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>

#include "framework/base_translator.h"
#include "translit_fixtures.h"

namespace {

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

qd_ustring Nfd(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString nfd = icu::Normalizer2::getNFDInstance(status)->normalize(text, status);
  return qd_ustring(reinterpret_cast<const unsigned short*>(nfd.getBuffer()),
                    static_cast<size_t>(nfd.length()));
}

icu::UnicodeString Icu(const qd_ustring& text) {
  return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.data()),
                            static_cast<int32_t>(text.size()));
}

// A word with a capital followed by another capital or by э.
bool InCapitals(const qd_ustring& word) {
  for (size_t i = 0; i + 1 < word.size(); ++i) {
    if (u_isupper(word[i]) && (u_isupper(word[i + 1]) || word[i + 1] == 0x044D)) return true;
  }
  return word.size() == 1 && u_isupper(word[0]);
}

// Each space-separated word of the translation in NFD; words whose source
// is in capitals in capitals and without the macron below.
qd_ustring ByWords(const qd_ustring& source, const qd_ustring& latin) {
  std::vector<qd_ustring> sourceWords, latinWords;
  std::vector<size_t> offsets;
  qd::kyt::internal::BaseTranslator::WhitespaceTokenize(source, sourceWords, offsets);
  qd::kyt::internal::BaseTranslator::WhitespaceTokenize(latin, latinWords, offsets);
  qd_ustring out;
  for (size_t i = 0; i < latinWords.size(); ++i) {
    qd_ustring word = latinWords[i];
    if (i < sourceWords.size() && InCapitals(sourceWords[i])) {
      qd_ustring upper;
      for (unsigned short unit : word) {
        if (unit != 0x0331) upper += static_cast<unsigned short>(u_toupper(unit));
      }
      word = upper;
    }
    if (i != 0) out += ' ';
    out += word;
  }
  return out;
}

qd_ustring Replace(qd_ustring text, unsigned short from, unsigned short to) {
  for (unsigned short& unit : text) {
    if (unit == from) unit = to;
  }
  return text;
}

qd_ustring Remove(qd_ustring text, unsigned short unit) {
  qd_ustring out;
  for (unsigned short u : text) {
    if (u != unit) out += u;
  }
  return out;
}

struct Scheme {
  int number;
  const char* icuId;
  qd_ustring (*ours)(qd_ustring);   // the rules applied to our output (in NFD)
  qd_ustring (*theirs)(qd_ustring); // the rules applied to ICU's (in NFD)
};

const Scheme kBgn = {1, "Russian-Latin/BGN",
                     [](qd_ustring t) { return Replace(Replace(t, 0x27, 0x02B9), 0x22, 0x02BA); },
                     [](qd_ustring t) { return Remove(t, 0x00B7); }};
const Scheme kIso9 = {16, "Cyrillic-Latin", [](qd_ustring t) { return Replace(t, 0x00B4, 0x02B9); },
                      [](qd_ustring t) {
                        // é of э as the è of the tables
                        for (size_t i = 1; i < t.size(); ++i) {
                          if (t[i] == 0x0301 && (t[i - 1] == 'e' || t[i - 1] == 'E')) t[i] = 0x0300;
                        }
                        return t;
                      }};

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
