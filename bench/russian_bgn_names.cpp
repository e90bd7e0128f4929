// Russian names into Latin by BGN: names per second through the public
// TranslateName (Cyrillic Russian to Latin, scheme bgn), against ICU's
// Russian-Latin/BGN transliterator in the same run, on the same 200,000
// generated three-word names (first name, patronymic, surname).
//
// The names are generated deterministically from first names, the
// patronymics made from them and surnames built of common stems and
// endings, so most names are different.
#include <benchmark/benchmark.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"
#include "qd_kyt_translator_result.h"
#include "temp_dir.h"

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
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state](unsigned bound) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<unsigned>((state >> 33) % bound);
    };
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

struct Library {
  qdtest::TempDir root;
  std::unique_ptr<qd::kyt::Environment> env;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory;
  std::unique_ptr<qd::kyt::Translator> bgn;

  Library() {
    try {
      env.reset(qd::kyt::Environment::Get(false, root.path().c_str()));
      factory.reset(qd::kyt::TranslatorFactory::Create());
      bgn.reset(factory->CreateTranslator(
          QD_Text_Domain(QD_ISO15924_Cyrl, QD_LANGUAGE_RUSSIAN, QD_XLIT_SCHEME_NATIVE),
          QD_Text_Domain(QD_ISO15924_Latn, QD_LANGUAGE_RUSSIAN, QD_XLIT_SCHEME_BGN)));
    } catch (const qd::kyt::TranslatorException& e) {
      std::fprintf(stderr, "translator: %s\n", e.message);
      std::exit(1);
    }
  }
};

Library& TheLibrary() {
  static Library library;
  return library;
}

void BM_LibraryBgn(benchmark::State& state) {
  const qd::kyt::Translator& bgn = *TheLibrary().bgn;
  const std::vector<icu::UnicodeString>& names = Names();
  // NUL-terminated copies, as the interface takes them.
  std::vector<std::vector<unsigned short>> texts;
  for (const icu::UnicodeString& name : names) {
    texts.emplace_back(name.getBuffer(), name.getBuffer() + name.length());
    texts.back().push_back(0);
  }
  for (auto _ : state) {
    std::size_t units = 0;
    for (const auto& text : texts) {
      qd::kyt::TranslatorResult* result = nullptr;
      if (bgn.TranslateName(text.data(), 0, 0, 1, &result) == 1) {
        for (const unsigned short* out = result->GetTranslatedName(); *out != 0; ++out) ++units;
        delete result;
      }
    }
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
}

void BM_IcuRussianLatinBgn(benchmark::State& state) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> icu(
      icu::Transliterator::createInstance("Russian-Latin/BGN", UTRANS_FORWARD, status));
  if (U_FAILURE(status)) {
    state.SkipWithError("ICU has no Russian-Latin/BGN");
    return;
  }
  const std::vector<icu::UnicodeString>& names = Names();
  for (auto _ : state) {
    std::size_t units = 0;
    for (const icu::UnicodeString& name : names) {
      icu::UnicodeString text = name;
      icu->transliterate(text);
      units += static_cast<std::size_t>(text.length());
    }
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
}

BENCHMARK(BM_LibraryBgn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuRussianLatinBgn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
