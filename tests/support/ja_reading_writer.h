// Writes the Japanese reading and normalisation dictionaries for tests, as
// compact binary images with 2-byte value units:
//   reading value:        N, the N reading lengths, the N texts back to back
//                         ("." dropped by readers, "-" before an ending)
//   normalisation value:  the normalised spelling ended by a 0 unit
//
//   std::string image = qdtest::BuildJaReadingDictionary({{u"食べる", {u"たべ-る"}}});
//
// IpadicJaReadings turns IPADIC's katakana readings into the reading
// dictionary's entries: hiragana, and inflecting words at their dictionary
// form with "-" before the ending (食べる: たべ-る); a word with several
// readings keeps them all, the commonest (lowest IPADIC cost) first.
#ifndef QD_TEST_SUPPORT_JA_READING_WRITER_H
#define QD_TEST_SUPPORT_JA_READING_WRITER_H

#include <map>
#include <string>
#include <vector>

namespace qdtest {

struct IpadicEntry;

using JaReadings = std::map<std::u16string, std::vector<std::u16string>>;

// The value bytes of one entry.
std::string JaReadingValue(const std::vector<std::u16string>& readings);
std::string BuildJaReadingDictionary(const JaReadings& words);
std::string BuildJaNormalizeDictionary(const std::map<std::u16string, std::u16string>& forms);

JaReadings IpadicJaReadings(const std::vector<IpadicEntry>& entries);

inline constexpr char kJumanPackage[] = "juman-dic";
// JUMAN's variant headwords with their representative spelling (代表表記),
// from the UTF-8 dictionaries under /usr/share/juman/dic/ (Debian's
// juman-dic): every headword of an entry other than the representative one
// maps to it; a headword that two entries claim keeps the first, in file
// name order. Throws std::runtime_error naming the package when the
// directory has no dictionaries.
std::map<std::u16string, std::u16string> JumanNormalForms(
    const std::string& dir = "/usr/share/juman/dic");

} // namespace qdtest

#endif
