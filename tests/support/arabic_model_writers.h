// Writers of the small model files of the Arabic name translation, on top of
// the compact dictionary writer:
//
//   grammar dictionary     spelling -> list of texts, counts and lengths
//                          stored as their value plus 48, with the grammar
//                          text under "%grammar" (2-byte indirect values)
//   vocalisation tables    transitions "<cloud><n><cloud><n>" and emissions
//                          "<cloud><n><character>" -> one double
//   four-gram table        four-unit window -> 60 doubles
//   pair dictionary        "a,b" -> one double
//
//   std::string image = qdtest::GrammarDictionary({{u"ali", {u"علي"}}}, u"i->ee");
//   temp.write("vole-LE.bin", image);
//
// Each function returns the file's bytes.
#ifndef QD_TEST_SUPPORT_ARABIC_MODEL_WRITERS_H
#define QD_TEST_SUPPORT_ARABIC_MODEL_WRITERS_H

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qdtest {

struct GrammarEntry {
  std::u16string key;
  std::vector<std::u16string> texts;
};

// The encoded value of a list of texts, with its terminating zero unit
// (texts of at most 65487 units; throws std::invalid_argument otherwise).
std::u16string GrammarValue(const std::vector<std::u16string>& texts);
// The dictionary; the grammar entry is written when a grammar is given.
std::string GrammarDictionary(const std::vector<GrammarEntry>& entries,
                              const std::optional<std::u16string>& grammar = std::nullopt);
// The same with raw values, for damaged or hand-made ones (each value is
// written as it stands, without a terminating zero).
std::string RawGrammarDictionary(
    const std::vector<std::pair<std::u16string, std::u16string>>& values);

// State keys of the vocalisation model: the cloud's text and its number
// (-1 entry, -2 exit, 0..2 emitting).
std::u16string VocStateKey(const std::u16string& cloud, int n);
std::u16string VocTransitionKey(const std::u16string& fromCloud, int fromN,
                                const std::u16string& toCloud, int toN);
std::u16string VocEmissionKey(const std::u16string& cloud, int n, char16_t observed);
// A table of one double per key (transitions, emissions, pair dictionaries).
std::string DoubleTable(const std::map<std::u16string, double>& values);

// Four-gram scores: value 15 i + k scores harakat index k at window
// position i.
typedef std::array<double, 60> FourgramScores;
std::string FourgramTable(const std::map<std::u16string, FourgramScores>& windows);

// The pair dictionary's key "a,b".
std::u16string PairKey(const std::u16string& a, const std::u16string& b);

} // namespace qdtest

#endif
