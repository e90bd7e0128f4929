// IPADIC's person names against kakasi: 2,000 pairs of a surname and a
// given name, in kanji with a space between them, into Hepburn and Kunrei.
// Each result is kakasi's romanisation of the pair's readings, capitalised.
// Where the kana-to-romaji tables knowingly differ from kakasi's (ウィ, ン
// before a vowel, ヂ and ヅ, long vowels, a final small tsu) the pair is
// counted apart; any other disagreement is printed. Into hiragana the
// results are the readings themselves.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ja_translator_fixtures.h"
#include "process_runner.h"
#include "reference_program.h"
#include "zh_translator_fixtures.h"

namespace {

using zhtest::Domain;
using zhtest::U16;
using zhtest::Utf8;

bool AllKanji(const std::u16string& s) {
  for (char16_t c : s)
    if (!((c >= 0x4E00 && c <= 0x9FFF) || c == 0x3005)) return false;
  return !s.empty();
}

struct Pair {
  std::u16string surname, given, surnameReading, givenReading;
};

std::vector<Pair> NamePairs(size_t count) {
  std::vector<const jatest::JaName*> surnames, givens;
  for (const auto& n : jatest::IpadicSurnames())
    if (AllKanji(n.surface)) surnames.push_back(&n);
  for (const auto& n : jatest::IpadicGivenNames())
    if (AllKanji(n.surface)) givens.push_back(&n);
  std::vector<Pair> pairs;
  if (surnames.empty() || givens.empty()) return pairs;
  for (size_t i = 0; i < count; ++i) {
    const auto* s = surnames[(i * 7919) % surnames.size()];
    const auto* g = givens[(i * 104729 + 13) % givens.size()];
    pairs.push_back({s->surface, g->surface, s->reading, g->reading});
  }
  return pairs;
}

// Kana where the romaji tables knowingly differ from kakasi's.
bool KnownDifference(const std::u16string& kana) {
  for (size_t i = 0; i < kana.size(); ++i) {
    const char16_t c = kana[i];
    const char16_t next = i + 1 < kana.size() ? kana[i + 1] : 0;
    if (c == u'ぢ' || c == u'づ' || c == u'ー') return true;
    if (c == u'う' && (next == u'ぃ' || next == u'ぇ' || next == u'ぉ')) return true;
    if (c == u'ん' && (next == u'あ' || next == u'い' || next == u'う' || next == u'え' ||
                       next == u'お' || next == u'や' || next == u'ゆ' || next == u'よ'))
      return true;
    if (c == u'っ' && (next == 0 || next == u' ')) return true;
    // Long vowels: a vowel kana repeated or おう, えい.
    if ((c == u'お' || c == u'う') && i > 0 && next == 0) return true;
  }
  return false;
}

std::string Capitalised(const std::string& a, const std::string& b) {
  std::string out = a + " " + b;
  bool start = true;
  for (char& c : out) {
    if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    start = c == ' ';
  }
  return out;
}

class JaRealNamesKakasi : public jatest::JaRoot {};

TEST_F(JaRealNamesKakasi, KanjiNamesRomaniseAsKakasiReadsTheirReadings) {
  ASSERT_TRUE(qdtest::ProgramInstalled("kakasi", "kakasi"));
  const std::vector<Pair> pairs = NamePairs(2000);
  ASSERT_EQ(pairs.size(), 2000u);
  std::string input;
  for (const Pair& p : pairs) input += Utf8(p.surnameReading) + "\n" + Utf8(p.givenReading) + "\n";
  for (int scheme : {400, 401}) {
    SCOPED_TRACE(scheme);
    std::string output;
    ASSERT_TRUE(qdtest::RunReference(
        {"kakasi", "-iutf8", "-outf8", "-Ha", "-Ka", scheme == 400 ? "-rhepburn" : "-rkunrei"},
        "kakasi", input, &output));
    const std::vector<std::string> lines = qdtest::OutputLines(output);
    ASSERT_EQ(lines.size(), 2 * pairs.size());
    auto translator = Create(Domain(500, 24, 1999), Domain(215, 24, scheme));
    size_t agree = 0, known = 0, other = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
      const Pair& p = pairs[i];
      const auto results = jatest::TranslateAll(
          *translator, U16(Utf8(p.surname + u" " + p.given).c_str()), 0x10000, 24);
      const std::string expected = Capitalised(lines[2 * i], lines[2 * i + 1]);
      if (!results.empty() && results[0].name == expected) {
        ++agree;
      } else if (KnownDifference(p.surnameReading) || KnownDifference(p.givenReading)) {
        ++known;
      } else if (++other <= 20) {
        std::printf("%s %s: %s against kakasi %s\n", Utf8(p.surname).c_str(), Utf8(p.given).c_str(),
                    results.empty() ? "(none)" : results[0].name.c_str(), expected.c_str());
      }
    }
    std::printf("scheme %d: %zu agree, %zu known differences, %zu other\n", scheme, agree, known,
                other);
    EXPECT_EQ(other, 0u);
  }
}

TEST_F(JaRealNamesKakasi, IntoHiraganaTheResultsAreTheReadings) {
  const std::vector<Pair> pairs = NamePairs(300);
  auto translator = Create(Domain(500, 24, 1999), Domain(410, 24, 1999));
  size_t differ = 0;
  for (const Pair& p : pairs) {
    const auto results = jatest::TranslateAll(
        *translator, U16(Utf8(p.surname + u" " + p.given).c_str()), 0x10000, 24);
    const std::string expected = Utf8(p.surnameReading + u" " + p.givenReading);
    if ((results.empty() || results[0].name != expected) && ++differ <= 10)
      ADD_FAILURE() << Utf8(p.surname + u" " + p.given) << ": "
                    << (results.empty() ? "(none)" : results[0].name) << " against " << expected;
  }
  EXPECT_EQ(differ, 0u);
}

} // namespace
