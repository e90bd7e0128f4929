/*
 * Turns word lists into the spelling model and the two trigram models of the Russian translator,
 * writes them below a root and translates names in an environment opened there. Pairs of English
 * and Cyrillic spellings are cut into units to train the spelling model, while the trigram tables
 * are either smoothed from counts or list fixed values. RuRoot writes the root before it opens the
 * environment and drops the factory before the environment. The larger name lists come from
 * installed packages, the small one from a table here.
 */
#include "ru_translator_fixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "faker_names.h"
#include "folk_model_writer.h"
#include "hunspell_words.h"
#include "process_runner.h"
#include "reference_program.h"

namespace rutest {

const char* const kModelFile = "/vxpnc/data/kyt/ref/rus_eng/qd_rus_eng_model.txt";
const char* const kClassifierConfiguration =
    "/vxpnc/data/kyt/ref/rus_eng/classification/qd_rus_model_conf";

namespace {

// Ends in a slash because the model file names are appended to it directly.
const char kClassificationDirectory[] = "/vxpnc/data/kyt/ref/rus_eng/classification/";

std::string Lower(const std::string& utf8) {
  std::string out;
  // The root locale keeps the result independent of the machine's language settings.
  icu::UnicodeString::fromUTF8(utf8).toLower(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

// The trigram windows of a word as the model reads them: two start
// symbols (1) before it, one end symbol (2) after it.
std::vector<std::vector<int>> Windows(const qd_ustring& word) {
  std::vector<int> s = {1, 1};
  for (unsigned short unit : word) s.push_back(unit);
  s.push_back(2);
  std::vector<std::vector<int>> windows;
  // A word of n units gives n + 1 windows: "Ян" gives (1, 1, Я), (1, Я, н) and (Я, н, 2), and an
  // empty word gives just (1, 1, 2).
  for (size_t i = 2; i < s.size(); ++i) windows.push_back({s[i - 2], s[i - 1], s[i]});
  return windows;
}

std::string Line(const std::vector<int>& key, double value) {
  std::ostringstream line;
  // 17 significant digits bring a double back unchanged when the text is read again.
  line.precision(17);
  line << key[0] << ',' << key[1] << ',' << key[2] << '\t' << value << '\n';
  return line.str();
}

} // namespace

const std::vector<std::pair<std::string, std::string>>& SpellingUnits() {
  // CutIntoUnits tries the units in this order, so the longer ones must stay in front. Two units
  // may share a Cyrillic letter, as "ts" and "c" do with ц; the English text then decides. No unit
  // holds q, w or x, so names with these letters cannot be cut.
  static const std::vector<std::pair<std::string, std::string>> units = {
      {"sch", "щ"}, {"zh", "ж"}, {"ts", "ц"}, {"ch", "ч"}, {"sh", "ш"}, {"ju", "ю"},
      {"ja", "я"},  {"a", "а"},  {"b", "б"},  {"v", "в"},  {"g", "г"},  {"d", "д"},
      {"e", "е"},   {"z", "з"},  {"i", "и"},  {"j", "й"},  {"k", "к"},  {"l", "л"},
      {"m", "м"},   {"n", "н"},  {"o", "о"},  {"p", "п"},  {"r", "р"},  {"s", "с"},
      {"t", "т"},   {"u", "у"},  {"f", "ф"},  {"h", "х"},  {"c", "ц"},  {"y", "ы"},
  };
  return units;
}

std::vector<std::string> CutIntoUnits(const std::string& english, const std::string& cyrillic) {
  const qd_ustring target = U16(cyrillic);
  std::vector<std::pair<std::string, qd_ustring>> units;
  for (const auto& [latin, letters] : SpellingUnits()) units.emplace_back(latin, U16(letters));
  // Depth-first over the English text, longer units first; the positions
  // that failed are remembered, so every (English, Cyrillic) position is
  // tried once.
  std::set<std::pair<size_t, size_t>> failed;
  std::vector<std::string> cut;
  std::function<bool(size_t, size_t)> search = [&](size_t i, size_t j) {
    // Both texts must run out together. "jackson" against "яцксон" is cut into ja, c, k, s, o, n:
    // "ja" takes я in one step, and the remaining letters match one to one.
    if (i == english.size()) return j == target.size();
    if (failed.count({i, j})) return false;
    for (const auto& [latin, letters] : units) {
      if (english.compare(i, latin.size(), latin) != 0) continue;
      if (target.compare(j, letters.size(), letters) != 0) continue;
      cut.push_back(latin);
      if (search(i + latin.size(), j + letters.size())) return true;
      cut.pop_back();
    }
    failed.insert({i, j});
    return false;
  };
  // An empty result means that no cut covers both texts, and ForeignSpellingModel leaves such a
  // name out.
  if (!search(0, 0)) cut.clear();
  return cut;
}

qdtest::HmmModelDef ForeignSpellingModel(const std::vector<ForeignName>& names) {
  std::vector<qdtest::FolkSpelling> spellings;
  for (const auto& [latin, letters] : SpellingUnits()) spellings.push_back({latin, letters, 1.0});
  std::vector<std::vector<std::string>> cuts;
  std::set<std::vector<std::string>> seen;
  for (const ForeignName& name : names) {
    std::vector<std::string> cut = CutIntoUnits(Lower(name.english), Lower(name.cyrillic));
    // Both texts were lowered first because the units are small letters. Names that give the same
    // cut count once in the training data.
    if (!cut.empty() && seen.insert(cut).second) cuts.push_back(std::move(cut));
  }
  return qdtest::FolkSpellingModel(spellings, cuts);
}

std::string TrigramModelText(const std::vector<qd_ustring>& words) {
  std::map<std::vector<int>, double> trigrams;
  std::set<int> symbols;
  for (const qd_ustring& word : words) {
    for (const std::vector<int>& w : Windows(word)) {
      ++trigrams[w];
      // Just the last symbol of a window is collected, since that is the one predicted. The start
      // symbol never stands there, but the end symbol does.
      symbols.insert(w[2]);
    }
  }
  // The lower orders count continuations: a bigram (y, z) by the distinct
  // x before it, a symbol z by the distinct y before it.
  std::map<std::vector<int>, double> bigrams, unigrams;
  // For the words "аб" and "вб" the bigram (б, 2) counts 2, once after а and once after в, though
  // the unigram 2 counts 1, because б alone comes before it. The number of occurrences n plays no
  // part.
  for (const auto& [key, n] : trigrams) ++bigrams[{key[1], key[2]}];
  for (const auto& [key, n] : bigrams) ++unigrams[{key[1]}];
  // The discount of an order from its counts of counts (n1 / (n1 + 2 n2)).
  auto discount = [](const std::map<std::vector<int>, double>& counts) {
    double once = 0, twice = 0;
    for (const auto& [key, n] : counts) {
      once += n == 1;
      twice += n == 2;
    }
    // Three keys seen once and one seen twice give 3 / (3 + 2) = 0.6. The 0.5 avoids a division by
    // zero when no key has either count.
    return once + twice == 0 ? 0.5 : once / (once + 2 * twice);
  };
  const double d3 = discount(trigrams), d2 = discount(bigrams);
  // Each context's total and its number of distinct continuations.
  std::map<std::vector<int>, std::pair<double, double>> contexts3, contexts2;
  for (const auto& [key, n] : trigrams) {
    auto& c = contexts3[{key[0], key[1]}];
    c.first += n;
    ++c.second;
  }
  for (const auto& [key, n] : bigrams) {
    auto& c = contexts2[{key[0]}];
    c.first += n;
    ++c.second;
  }
  double total = 0;
  for (const auto& [key, n] : unigrams) total += n;
  const double size = static_cast<double>(symbols.size());
  auto get = [](const std::map<std::vector<int>, double>& m, const std::vector<int>& key) {
    const auto it = m.find(key);
    return it == m.end() ? 0.0 : it->second;
  };
  // Half a count is added for each symbol: a count of 2 in a total of 6 with 4 symbols gives 2.5 /
  // 8 = 0.3125. The values over all symbols sum to 1.
  auto unigram = [&](int z) { return (get(unigrams, {z}) + 0.5) / (total + 0.5 * size); };
  auto bigram = [&](int y, int z) {
    const auto it = contexts2.find({y});
    if (it == contexts2.end()) return unigram(z);
    const auto [n, types] = it->second;
    // The discount is at most 1 and each seen count at least 1, so the mass taken off is exactly
    // what the unigram shares out, and the values after one y still sum to 1.
    return (std::max(get(bigrams, {y, z}) - d2, 0.0) + d2 * types * unigram(z)) / n;
  };
  std::string text = "0,0,0\t1e-6\n";
  // The start symbol is added by hand because it is never predicted, and the end symbol is left
  // out because nothing follows it.
  std::vector<int> contextSymbols = {1};
  for (int s : symbols) {
    if (s != 2) contextSymbols.push_back(s);
  }
  for (int x : contextSymbols) {
    for (int y : contextSymbols) {
      if (x != 1 && y == 1) continue; // the start symbols only begin a text
      const auto it = contexts3.find({x, y});
      // Each context lists every symbol, seen or not. With 33 distinct letters there are 1 + 33 +
      // 33 * 33 = 1123 contexts of 34 lines each, 38182 in all. Without words there are no
      // symbols, and only the first line remains.
      for (int z : symbols) {
        double p = bigram(y, z);
        // An unseen pair (x, y) keeps the bigram value. For a seen one with total 4 and 3
        // continuations, a trigram count of 2, a discount of 0.5 and a bigram value of 0.2 give
        // (1.5 + 0.5 * 3 * 0.2) / 4 = 0.45.
        if (it != contexts3.end()) {
          const auto [n, types] = it->second;
          p = (std::max(get(trigrams, {x, y, z}) - d3, 0.0) + d3 * types * p) / n;
        }
        text += Line({x, y, z}, p);
      }
    }
  }
  return text;
}

std::string ListedTrigramsText(const std::vector<qd_ustring>& words, double seen, double floor) {
  std::set<std::vector<int>> trigrams;
  for (const qd_ustring& word : words) {
    for (const std::vector<int>& w : Windows(word)) trigrams.insert(w);
  }
  // Repeated windows are listed once and all with the same value, so these are fixed scores rather
  // than probabilities that sum to 1. With no words the floor line is the whole model.
  std::string text = Line({0, 0, 0}, floor);
  for (const std::vector<int>& key : trigrams) text += Line(key, seen);
  return text;
}

void WriteRuRoot(const std::string& root, const qdtest::HmmModelDef& model,
                 const std::string& foreignModelText, const std::string& russianModelText) {
  qdtest::WriteFolkModel(root, "rus_eng", model);
  const std::string directory = root + kClassificationDirectory;
  // The configuration lies in this directory too, so it must exist before any of the three files
  // is opened.
  std::filesystem::create_directories(directory);
  std::ofstream(directory + "foreign.lm") << foreignModelText;
  std::ofstream(directory + "russian.lm") << russianModelText;
  // The order of the lines matters: the tests expect class 0 for foreign names and class 1 for
  // Russian ones.
  std::ofstream(root + kClassifierConfiguration) << "foreign.lm\t1\t3\nrussian.lm\t1\t3\n";
}

const std::vector<ForeignName>& SmallForeignNames() {
  // The Cyrillic follows SpellingUnits rather than the sound: Smith is Смитх because t and h are
  // separate units. A new entry must follow the table as well, or it drops out of the spelling
  // model.
  static const std::vector<ForeignName> names = {
      {"John", "Йохн"},         {"Smith", "Смитх"},
      {"Mary", "Мары"},         {"Jane", "Яне"},
      {"Thompson", "Тхомпсон"}, {"Jackson", "Яцксон"},
      {"Jones", "Йонес"},       {"Christopher", "Чристопхер"},
      {"Charles", "Чарлес"},
  };
  return names;
}

void WriteSmallRuRoot(const std::string& root) {
  std::vector<qd_ustring> foreign;
  for (const ForeignName& name : SmallForeignNames()) foreign.push_back(U16(name.cyrillic));
  // The foreign model lists its windows at 0.5 over a floor of 1e-6, while the Russian one has
  // nothing but a floor of 0.01, which lies between the two.
  WriteRuRoot(root, ForeignSpellingModel(SmallForeignNames()),
              ListedTrigramsText(foreign, 0.5, 1e-6), ListedTrigramsText({}, 0.0, 0.01));
}

namespace {

std::vector<qd_ustring> RussianPersonNames() {
  std::vector<qd_ustring> names;
  std::set<qd_ustring> seen;
  const qdtest::FakerNameLists faker = qdtest::FakerPersonNameLists("ru_RU");
  // First names come before last names, and a name found in both lists keeps its first place.
  for (const auto* list : {&faker.firstNames, &faker.lastNames}) {
    for (const std::u16string& name : *list) {
      const qd_ustring text(name.begin(), name.end());
      if (seen.insert(text).second) names.push_back(text);
    }
  }
  return names;
}

} // namespace

// RussianNames starts with exactly these names, so the count is also the index at which its
// dictionary words begin. The list is built anew on each call.
size_t RussianPersonNameCount() { return RussianPersonNames().size(); }

std::vector<qd_ustring> RussianNames() {
  std::vector<qd_ustring> names;
  std::set<qd_ustring> seen;
  auto add = [&](const qd_ustring& name) {
    if (seen.insert(name).second) names.push_back(name);
  };
  for (const qd_ustring& name : RussianPersonNames()) add(name);
  // A capital and small letters, the Russian alphabet only.
  auto properName = [](const qd_ustring& word) {
    // Ё and ё lie outside the contiguous ranges of the alphabet and need their own tests.
    auto capital = [](unsigned short u) { return (u >= 0x0410 && u <= 0x042F) || u == 0x0401; };
    auto small = [](unsigned short u) { return (u >= 0x0430 && u <= 0x044F) || u == 0x0451; };
    // "Москва" passes; "НАТО" fails at its second letter, "Нью-Йорк" at the hyphen, and a single
    // letter is too short.
    if (word.size() < 2 || !capital(word[0])) return false;
    for (size_t i = 1; i < word.size(); ++i) {
      if (!small(word[i])) return false;
    }
    return true;
  };
  for (const std::string& word : qdtest::ReadHunspellWords("ru_RU", "hunspell-ru")) {
    const qd_ustring text = U16(word);
    if (properName(text)) add(text);
  }
  return names;
}

std::vector<ForeignName> ForeignNames() {
  // Sorting the set gives the same order on each run, which keeps a split by index, such as every
  // fifth name held out, stable. The Cyrillic is printed as hexadecimal code points: Йохн becomes
  // "419 43e 445 43d".
  const std::string program =
      "import importlib\n"
      "from transliterate import translit\n"
      "p = importlib.import_module('faker.providers.person.en_US').Provider\n"
      "for n in sorted(set(p.first_names) | set(p.last_names)):\n"
      "  print(n + '\\t' + ' '.join('%x' % ord(c) for c in translit(n, 'ru')))\n";
  qdtest::ProcessOptions options;
  options.package = "python3-transliterate";
  const qdtest::ProcessResult run =
      qdtest::RunProcess({"/usr/bin/python3", "-c", program}, {}, options);
  // An ASSERT cannot be used in a function that returns a value, so after a failed run the code
  // goes on with whatever output there is.
  EXPECT_TRUE(qdtest::RanSuccessfully(run))
      << "needs python3-transliterate and python3-fake-factory";
  std::vector<ForeignName> names;
  for (const std::string& line : qdtest::OutputLines(run.output)) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::istringstream hex(line.substr(tab + 1));
    qd_ustring cyrillic;
    bool allCyrillic = true;
    for (std::string unit; hex >> unit;) {
      const unsigned long c = std::stoul(unit, nullptr, 16);
      allCyrillic = allCyrillic && c >= 0x0400 && c <= 0x04FF;
      // A code point above FFFF would be cut short here, but it has already cleared allCyrillic,
      // so the name is dropped.
      cyrillic.push_back(static_cast<unsigned short>(c));
    }
    if (allCyrillic && !cyrillic.empty()) names.push_back({line.substr(0, tab), Utf8(cyrillic)});
  }
  return names;
}

void RuRoot::SetUp() {
  // Derived fixtures override WriteRoot to supply other models, as RuRealNames does, so the data
  // must be in place before the environment opens.
  WriteRoot(root_.path());
  env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
  factory_.reset(qd::kyt::TranslatorFactory::Create());
}

void RuRoot::TearDown() {
  factory_.reset();
  env_.reset();
}

std::unique_ptr<qd::kyt::Translator> RuRoot::Create(const QD_Text_Domain& target) {
  return std::unique_ptr<qd::kyt::Translator>(
      factory_->CreateTranslator(Domain(220, 41, 1999), target));
}

std::vector<Result> Translate(const qd::kyt::Translator& translator, const std::string& name,
                              unsigned languageOfOrigin, unsigned entityType) {
  qd::kyt::TranslatorResult* raw[8] = {};
  const qd_ustring text = U16(name);
  const unsigned n = translator.TranslateName(text.c_str(), entityType, languageOfOrigin, 8, raw);
  std::vector<Result> results;
  for (unsigned i = 0; i < n; ++i) {
    // Takes ownership, so the result is deleted at the end of each pass; everything kept is copied
    // into out before that.
    const std::unique_ptr<qd::kyt::TranslatorResult> r(raw[i]);
    Result out;
    out.name = Utf8(qd_ustring(r->GetTranslatedName()));
    out.confidence = r->GetOverallConfidence();
    if (r->GetUnknownIndices() != nullptr) {
      out.unknown.assign(r->GetUnknownIndices(), r->GetUnknownIndices() + r->GetNumIndices());
    }
    const size_t spans = r->GetNumLangOfOriginIndices();
    // Each language has two offsets, hence half as many languages as offsets.
    if (spans != 0 && r->GetLanguageOfOrigin() != nullptr) {
      out.languages.assign(r->GetLanguageOfOrigin(), r->GetLanguageOfOrigin() + spans / 2);
      out.languageSpans.assign(r->GetLanguageOfOriginIndices(),
                               r->GetLanguageOfOriginIndices() + spans);
    }
    results.push_back(std::move(out));
  }
  return results;
}

} // namespace rutest
