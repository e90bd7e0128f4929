/*
 * Serialises reading and normalisation dictionaries, and derives their contents from IPADIC and
 * JUMAN. The result of IpadicJaReadings can go straight into BuildJaReadingDictionary, and that of
 * JumanNormalForms into BuildJaNormalizeDictionary. Both builders share one set of writer options
 * with two-byte value units and add their entries in the sorted order of the map.
 */
#include "ja_reading_writer.h"

#include "ipadic_csv.h"
#include "rook7_writer.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <stdexcept>

namespace qdtest {
namespace {

// Low byte first whatever the host's byte order: U+3042 is written as 42 30.
void Put16(std::string& out, char16_t unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>(unit >> 8));
}

Rook7Writer TwoByteWriter() {
  Rook7Writer::Options options;
  options.value_kind = Rook7Writer::ValueKind::kIndirect;
  options.value_size = 2;
  return Rook7Writer(options);
}

// Katakana from U+30A1 to U+30F6 and the two repetition marks lie 0x60 above their hiragana: タ
// U+30BF becomes た U+305F. Other units pass unchanged, among them the long-vowel mark ー.
char16_t ToHiragana(char16_t unit) {
  if ((unit >= 0x30A1 && unit <= 0x30F6) || unit == 0x30FD || unit == 0x30FE)
    return static_cast<char16_t>(unit - 0x60);
  return unit;
}

std::u16string Hiragana(const std::u16string& katakana) {
  std::u16string out;
  for (char16_t c : katakana) out.push_back(ToHiragana(c));
  return out;
}

} // namespace

// Lengths count UTF-16 units, including the "-" before an ending. The one reading たべ-る gives 1, 4
// and four text units, twelve bytes in all.
std::string JaReadingValue(const std::vector<std::u16string>& readings) {
  // The count and each length must fit one 16-bit unit; a larger number would be cut by the cast
  // and misplace the texts that follow.
  if (readings.size() > 0xFFFF) throw std::invalid_argument("too many readings");
  std::string out;
  Put16(out, static_cast<char16_t>(readings.size()));
  for (const auto& r : readings) {
    if (r.size() > 0xFFFF) throw std::invalid_argument("reading too long");
    Put16(out, static_cast<char16_t>(r.size()));
  }
  for (const auto& r : readings)
    for (char16_t c : r) Put16(out, c);
  return out;
}

std::string BuildJaReadingDictionary(const JaReadings& words) {
  Rook7Writer writer = TwoByteWriter();
  std::vector<Rook7Entry> entries;
  for (const auto& [word, readings] : words) entries.push_back({word, JaReadingValue(readings)});
  writer.AddEntryPoint("main", std::move(entries));
  return writer.Build();
}

std::string BuildJaNormalizeDictionary(const std::map<std::u16string, std::u16string>& forms) {
  Rook7Writer writer = TwoByteWriter();
  std::vector<Rook7Entry> entries;
  for (const auto& [word, form] : forms) entries.push_back({word, Rook7ValueText(form)});
  writer.AddEntryPoint("main", std::move(entries));
  return writer.Build();
}

JaReadings IpadicJaReadings(const std::vector<IpadicEntry>& entries) {
  // Each reading with the lowest cost IPADIC gives it for the word: a word
  // lists its readings commonest first (定義 is ていぎ before the given
  // name さだよし).
  std::map<std::u16string, std::map<std::u16string, int>> costs;
  for (const IpadicEntry& e : entries) {
    // Features up to index 7 are read below, so shorter entries are skipped first.
    if (e.features.size() < 8 || e.surface.empty()) continue;
    const std::u16string& base = e.features[6];
    const std::u16string& reading = e.features[7];
    if (reading == u"*" || reading.empty()) continue;
    std::u16string value = Hiragana(reading);
    const bool inflects = e.features[4] != u"*";
    if (inflects) {
      // Only the dictionary form carries the word's reading; the other forms
      // are read through it.
      if (base != e.surface) continue;
      // The ending is the last kana, where every conjugation of IPADIC's
      // verbs and adjectives begins (書く: か-く, 食べる: たべ-る, 高い:
      // たか-い); the irregular する and 来る keep it too, and read wrongly
      // in forms that change their stem.
      const char16_t last = e.surface.back();
      // 食べる ends in る, as does its reading たべる, so the mark goes before the last kana: たべ-る. When
      // the surface does not end in hiragana or the two endings differ, the reading is kept
      // without a mark.
      if (last >= 0x3041 && last <= 0x3096 && !value.empty() && value.back() == last)
        value.insert(value.size() - 1, u"-");
    }
    auto& known = costs[e.surface];
    const auto found = known.find(value);
    // The same reading can come from several entries of a word; the lowest cost is the one that
    // ranks it.
    if (found == known.end() || e.cost < found->second) known[value] = e.cost;
  }
  JaReadings out;
  for (auto& [word, readings] : costs) {
    std::vector<std::pair<int, std::u16string>> order;
    for (auto& [reading, cost] : readings) order.push_back({cost, reading});
    // Readings arrive here in text order, and the stable sort keeps that order among equal costs,
    // so the result does not depend on the order of the entries.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto& list = out[word];
    for (auto& [cost, reading] : order) list.push_back(std::move(reading));
  }
  return out;
}

namespace {

// The length is passed explicitly because ICU's buffer need not end in a zero.
std::u16string FromUtf8(const std::string& s) {
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
  return std::u16string(reinterpret_cast<const char16_t*>(u.getBuffer()),
                        static_cast<std::size_t>(u.length()));
}

// The headwords of "(見出し語 a (b 1.6) c)": a, b and c.
std::vector<std::string> Headwords(const std::string& line) {
  std::vector<std::string> out;
  const std::string key = "(見出し語 ";
  std::size_t at = line.find(key);
  if (at == std::string::npos) return out;
  // Scanning starts behind the key, already inside the list's own parenthesis, so depth 0 means
  // the list itself and depth 1 a group such as "(b 1.6)". The scan goes byte by byte, which suits
  // UTF-8: the ASCII delimiters cannot occur inside a multibyte character.
  at += key.size();
  int depth = 0;
  std::string word;
  bool first = true; // the first word inside a nested group is a headword
  for (; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '(') {
      ++depth;
      first = true;
      continue;
    }
    if (c == ')' || c == ' ') {
      // At depth 0 each word counts; in a group only the first does. For "a (b 1.6) c)" this takes
      // a, then b, skips 1.6 because first is false by then, and takes c at the closing
      // parenthesis, where depth 0 ends the scan.
      if (!word.empty() && (depth == 0 || first)) out.push_back(word);
      if (!word.empty() && depth > 0) first = false;
      word.clear();
      if (c == ')') {
        if (depth == 0) break;
        --depth;
      }
      continue;
    }
    word.push_back(c);
  }
  return out;
}

} // namespace

std::map<std::u16string, std::u16string> JumanNormalForms(const std::string& dir) {
  std::vector<std::string> files;
  // A directory that cannot be opened leaves the list empty and ends in the same error as one
  // without dictionaries.
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dic") == 0)
        files.push_back(dir + "/" + name);
    }
    closedir(d);
  }
  if (files.empty())
    throw std::runtime_error(std::string("no JUMAN dictionaries in ") + dir + ": install " +
                             kJumanPackage);
  // readdir gives no fixed order; sorting decides which entry is first when two claim a headword.
  std::sort(files.begin(), files.end());
  std::map<std::u16string, std::u16string> out;
  const std::string mark = "代表表記:";
  for (const std::string& file : files) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      const std::size_t at = line.find(mark);
      if (at == std::string::npos) continue;
      const std::size_t from = at + mark.size();
      // The representative spelling ends at the slash: "代表表記:食べる/たべる" gives 食べる. A mark without a
      // slash is skipped.
      const std::size_t slash = line.find('/', from);
      if (slash == std::string::npos) continue;
      const std::u16string representative = FromUtf8(line.substr(from, slash - from));
      for (const std::string& h : Headwords(line)) {
        const std::u16string variant = FromUtf8(h);
        // No form maps to itself, and emplace leaves an existing mapping alone.
        if (variant != representative && !variant.empty()) out.emplace(variant, representative);
      }
    }
  }
  return out;
}

} // namespace qdtest
