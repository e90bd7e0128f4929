/*
 * Lays out the directory tree the Chinese matcher reads: two small similarity tables are
 * generated, while the dictionaries are linked in from the shared fixtures. For the phonological
 * table, readings are split into initial, final and tone and compared pair by pair. Both tables
 * are Rook7 images keyed by the two sides joined, the smaller first.
 */
#include "support/zh_matcher_root.h"

#include "rook7_writer.h"
#include "support/zh_fixtures.h"

#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace qdwsmtest {
namespace {

struct Syllable {
  std::string initial, final, tone;
};

Syllable Split(const std::string& reading) {
  // Two-letter initials come first because the first match wins: "zhang1" gives "zh", "ang", "1",
  // whereas testing "z" earlier would leave "hang". A reading such as "an1" matches none and keeps
  // an empty initial.
  static const char* const initials[] = {"zh", "ch", "sh", "b", "p", "m", "f", "d",
                                         "t",  "n",  "l",  "g", "k", "h", "j", "q",
                                         "x",  "r",  "z",  "c", "s", "y", "w"};
  Syllable s;
  std::string rest = reading;
  if (!rest.empty() && rest.back() >= '0' && rest.back() <= '9') {
    s.tone = rest.substr(rest.size() - 1);
    rest.pop_back();
  }
  for (const char* i : initials) {
    if (rest.compare(0, std::strlen(i), i) == 0) {
      s.initial = i;
      rest.erase(0, std::strlen(i));
      break;
    }
  }
  s.final = rest;
  return s;
}

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

} // namespace

uint16_t PinyinPairFeatures(const std::string& a, const std::string& b) {
  const Syllable x = Split(a);
  const Syllable y = Split(b);
  const bool initial = x.initial == y.initial;
  const bool final = x.final == y.final;
  // A shared tone alone counts for nothing: "ming2" and "wang2" give 0, but "zhang2" and "wang2"
  // share final and tone and give 0xAA.
  if (!initial && !final) return 0;
  return static_cast<uint16_t>((initial ? 0xA00 : 0) | (final ? 0xA0 : 0) |
                               (x.tone == y.tone ? 0xA : 0));
}

std::string HanziPhonologicalTable(const std::set<std::string>& readings) {
  qdtest::Rook7Writer::Options options;
  options.value_size = 2;
  qdtest::Rook7Writer writer(options);
  std::vector<qdtest::Rook7Entry> entries;
  for (const std::string& a : readings) {
    for (const std::string& b : readings) {
      if (b < a) continue; // the smaller reading first
      const uint16_t f = PinyinPairFeatures(a, b);
      if (f) entries.push_back({Wide(a) + Wide(b), qdtest::Rook7Value16(f)});
    }
  }
  // Only an empty set gets here, since each reading paired with itself scores 0xAAA. The
  // placeholder keeps the table from having no entries.
  if (entries.empty()) entries.push_back({u"a1a1", qdtest::Rook7Value16(0xAAA)});
  writer.AddEntryPoint("main", entries);
  return writer.Build();
}

std::string HanziLexicalTable() {
  const std::pair<std::u16string, double> pairs[] = {
      {u"明亮", 0.4}, {u"华中", 0.2}, {u"伟大", 0.3}, {u"美丽", 0.5}};
  qdtest::Rook7Writer::Options options;
  options.value_size = 8;
  qdtest::Rook7Writer writer(options);
  std::vector<qdtest::Rook7Entry> entries;
  for (const auto& p : pairs) {
    std::u16string key = p.first;
    // Keys hold the lower code unit first: 明亮 is stored as 亮明, while 伟大 stays as it is.
    if (key[1] < key[0]) std::swap(key[0], key[1]);
    entries.push_back({key, qdtest::Rook7ValueDouble(p.second)});
  }
  writer.AddEntryPoint("main", entries);
  return writer.Build();
}

ZhMatcherRoot::ZhMatcherRoot(const std::set<std::string>& readings, bool withLexicon) {
  namespace fs = std::filesystem;
  fs::create_directories(dir_.path() + "/vxpnc/data/wsm/ref");
  fs::create_directories(dir_.path() + "/vxp/wux/dicts");
  WritePhonological(readings);
  dir_.write("vxpnc/data/wsm/ref/Hani_zh_lexemic_LE.bin", HanziLexicalTable());
  if (withLexicon) {
    // A link, not a copy, so roots share one lexicon file and writing through this path would
    // change it for the others.
    fs::create_symlink(JiebaLexiconPath(), dir_.path() + "/vxp/wux/dicts/zh_lex_LE.bin");
  }
  fs::create_symlink(ZhReadingDictionaryPath(), dir_.path() + "/vxp/wux/dicts/zh_reading_LE.bin");
}

void ZhMatcherRoot::WritePhonological(const std::set<std::string>& readings) {
  dir_.write("vxpnc/data/wsm/ref/Hani_zh_LE.bin", HanziPhonologicalTable(readings));
}

} // namespace qdwsmtest
