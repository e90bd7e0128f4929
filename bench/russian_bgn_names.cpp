// Russian names into Latin by BGN: names per second through the public
// TranslateName (Cyrillic Russian to Latin, scheme bgn), against ICU's
// Russian-Latin/BGN transliterator in the same run, on the same 200,000
// generated three-word names (first name, patronymic, surname).
//
// The names are generated deterministically from first names, the
// patronymics made from them and surnames built of common stems and
// endings, so most names are different.
#include <benchmark/benchmark.h>
#include <unicode/unistr.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bench_kyt_translator.h"

namespace {

constexpr std::size_t kNames = 200000;

const std::vector<icu::UnicodeString>& Names() {
  static const std::vector<icu::UnicodeString> names = [] {
    const char* const first[][2] = {
        {"Александр", "Александров"}, {"Алексей", "Алексеев"},   {"Андрей", "Андреев"},
        {"Василий", "Васильев"},      {"Дмитрий", "Дмитриев"},   {"Евгений", "Евгеньев"},
        {"Игорь", "Игорев"},          {"Юрий", "Юрьев"},         {"Фёдор", "Фёдоров"},
        {"Пётр", "Петров"},           {"Сергей", "Сергеев"},     {"Николай", "Николаев"},
        {"Ярослав", "Ярославов"},     {"Эдуард", "Эдуардов"},    {"Вячеслав", "Вячеславов"},
        {"Михаил", "Михайлов"},       {"Григорий", "Григорьев"}, {"Олег", "Олегов"},
        {"Борис", "Борисов"},         {"Матвей", "Матвеев"},
    };
    const char* const stems[] = {
        "Иван",   "Щук",    "Кузнец", "Соловь", "Воробь", "Объедк", "Тарас",   "Зайц",   "Хрущ",
        "Медвед", "Соколь", "Ёлк",    "Волк",   "Орл",    "Жук",    "Чернышь", "Белоус", "Подъяч",
        "Лебед",  "Гусь",   "Козл",   "Морозь", "Степан", "Яковл",  "Шапошник"};
    const char* const endings[][2] = {{"ов", "ова"},    {"ёв", "ёва"},    {"ин", "ина"},
                                      {"ский", "ская"}, {"енко", "енко"}, {"ых", "ых"}};
    const char* const female[] = {"Анна",  "Ольга",  "Татьяна", "Наталья", "Юлия",
                                  "Елена", "Ксения", "Софья",   "Дарья",   "Алёна"};
    std::vector<icu::UnicodeString> out;
    bench_names::NameDice dice;
    auto next = [&dice](std::size_t bound) { return dice.Below(bound); };
    while (out.size() < kNames) {
      const bool woman = next(2) == 0;
      const auto& father = first[next(20)];
      std::string name = woman ? female[next(10)] : first[next(20)][0];
      name += ' ';
      name += father[1];
      name += woman ? "на" : "ич";
      name += ' ';
      name += stems[next(25)];
      name += endings[next(6)][woman ? 1 : 0];
      out.push_back(icu::UnicodeString::fromUTF8(name));
    }
    return out;
  }();
  return names;
}

const qd::kyt::Translator& TheTranslator() {
  static const bench_names::TranslatorRig rig(
      QD_Text_Domain(QD_ISO15924_Cyrl, QD_LANGUAGE_RUSSIAN, QD_XLIT_SCHEME_NATIVE),
      QD_Text_Domain(QD_ISO15924_Latn, QD_LANGUAGE_RUSSIAN, QD_XLIT_SCHEME_BGN));
  return rig.translator();
}

void BM_LibraryBgn(benchmark::State& state) {
  bench_names::RunTranslateName(state, TheTranslator(), Names());
}

void BM_IcuRussianLatinBgn(benchmark::State& state) {
  bench_names::RunIcuTransliterator(state, "Russian-Latin/BGN", Names());
}

BENCHMARK(BM_LibraryBgn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuRussianLatinBgn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
