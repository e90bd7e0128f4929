/*
 * Turns small in-memory tables into the bytes of compact dictionaries and returns them without
 * touching the disk. The table functions collect keys and encoded values as raw entries, then pass
 * them to one of two builders, which store them under the single entry point "main": IndirectUnits
 * for 16-bit text, Fixed for doubles. The key functions build the strings that index the
 * vocalisation and pair tables, so a table and its lookups must spell them alike.
 */
#include "arabic_model_writers.h"

#include <cstring>
#include <stdexcept>

#include "rook7_writer.h"

namespace qdtest {

namespace {

std::string UnitBytes(const std::u16string& units) {
  std::string bytes;
  for (char16_t u : units) bytes += Rook7Value16(static_cast<uint16_t>(u));
  return bytes;
}

std::string IndirectUnits(std::vector<Rook7Entry> entries) {
  Rook7Writer::Options options;
  options.value_kind = Rook7Writer::ValueKind::kIndirect;
  options.value_size = 2;
  Rook7Writer writer(options);
  writer.AddEntryPoint("main", std::move(entries));
  return writer.Build();
}

// Each entry's bytes must be exactly `size` long; the callers pass 8 for one double and 480 for
// sixty.
std::string Fixed(size_t size, std::vector<Rook7Entry> entries) {
  Rook7Writer::Options options;
  options.value_kind = Rook7Writer::ValueKind::kFixed;
  options.value_size = static_cast<uint32_t>(size);
  Rook7Writer writer(options);
  writer.AddEntryPoint("main", std::move(entries));
  return writer.Build();
}

// Adds 48 within one 16-bit unit: 3 becomes 51, the digit '3', and 65487 becomes 65535, the
// largest value that fits.
char16_t Counted(size_t n) {
  if (n > 0xFFFF - 48) throw std::invalid_argument("count too large for the grammar encoding");
  return static_cast<char16_t>(n + 48);
}

std::string DoubleBytes(double value) { return Rook7ValueDouble(value); }

} // namespace

// The texts "ab" and "c" give '2', '2', 'a', 'b', '1', 'c', 0. An empty list gives just '0' and
// the zero.
std::u16string GrammarValue(const std::vector<std::u16string>& texts) {
  std::u16string value(1, Counted(texts.size()));
  for (const std::u16string& text : texts) {
    value.push_back(Counted(text.size()));
    value += text;
  }
  value.push_back(u'\0');
  return value;
}

std::string GrammarDictionary(const std::vector<GrammarEntry>& entries,
                              const std::optional<std::u16string>& grammar) {
  std::vector<Rook7Entry> raw;
  for (const GrammarEntry& entry : entries) {
    raw.push_back({entry.key, UnitBytes(GrammarValue(entry.texts))});
  }
  // The grammar is stored as plain text without counts; one that is present but empty still gets
  // its entry, a lone zero unit.
  if (grammar) raw.push_back({u"%grammar", UnitBytes(*grammar + u'\0')});
  return IndirectUnits(std::move(raw));
}

std::string RawGrammarDictionary(
    const std::vector<std::pair<std::u16string, std::u16string>>& values) {
  std::vector<Rook7Entry> raw;
  for (const auto& value : values) raw.push_back({value.first, UnitBytes(value.second)});
  return IndirectUnits(std::move(raw));
}

// Cloud "b" with -1 gives "b-1"; a number outside -2 to 2 adds nothing and raises no error.
std::u16string VocStateKey(const std::u16string& cloud, int n) {
  std::u16string key = cloud;
  if (n >= -2 && n <= 2) {
    if (n < 0) key.push_back(u'-');
    key.push_back(static_cast<char16_t>(u'0' + (n < 0 ? -n : n)));
  }
  return key;
}

std::u16string VocTransitionKey(const std::u16string& fromCloud, int fromN,
                                const std::u16string& toCloud, int toN) {
  return VocStateKey(fromCloud, fromN) + VocStateKey(toCloud, toN);
}

std::u16string VocEmissionKey(const std::u16string& cloud, int n, char16_t observed) {
  return VocStateKey(cloud, n) + observed;
}

std::string DoubleTable(const std::map<std::u16string, double>& values) {
  std::vector<Rook7Entry> raw;
  for (const auto& value : values) raw.push_back({value.first, DoubleBytes(value.second)});
  return Fixed(8, std::move(raw));
}

std::string FourgramTable(const std::map<std::u16string, FourgramScores>& windows) {
  std::vector<Rook7Entry> raw;
  for (const auto& window : windows) {
    if (window.first.size() != 4) throw std::invalid_argument("four-gram keys have four units");
    std::string bytes;
    for (double score : window.second) bytes += DoubleBytes(score);
    raw.push_back({window.first, bytes});
  }
  return Fixed(60 * sizeof(double), std::move(raw));
}

std::u16string PairKey(const std::u16string& a, const std::u16string& b) { return a + u',' + b; }

} // namespace qdtest
