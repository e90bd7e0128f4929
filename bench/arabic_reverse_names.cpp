// Latin names into Arabic script: names per second through
// ArabicRevTransliterate (scheme 0, generic Arabic), against ICU's
// Latin-Arabic transliterator in the same run, on the same 100,000
// generated two- and three-word names. Before timing, the two sides'
// outputs are compared name by name and every difference is counted under
// the rule that explains it (Rules); a difference no rule explains ends
// both rows with an error.
#include <benchmark/benchmark.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_transliterator_names.h"
#include "qd_kyt_arabic_rev_transliterate.h"

namespace {

constexpr std::size_t kNames = 100000;

// Built on the first call and then shared, so the comparison and both rows work on the same names.
const std::vector<icu::UnicodeString>& Names() {
  static const std::vector<icu::UnicodeString> names = [] {
    const char* const given[] = {"muhammad", "ahmad",  "mahmud", "khalid", "yusuf",
                                 "ibrahim",  "umar",   "hasan",  "husayn", "salim",
                                 "fatima",   "zaynab", "aisha",  "maryam", "layla",
                                 "nur",      "karim",  "rashid", "tariq",  "jamal"};
    const char* const family[] = {"abd al-rahman", "al-hashimi", "ibn sina",  "al-masri",
                                  "haddad",        "khoury",     "al-najjar", "mansur",
                                  "qasim",         "shams",      "bakr",      "al-sharif"};
    std::vector<icu::UnicodeString> out;
    bench_names::NameDice dice;
    auto next = [&dice](std::size_t bound) { return dice.Below(bound); };
    while (out.size() < kNames) {
      // The bounds 20 and 12 are the lengths of given and family and must change with them.
      std::string name = given[next(20)];
      // Half of the names get a second given name. A family entry such as "abd al-rahman" brings a
      // space of its own.
      if (next(2) == 0) {
        name += ' ';
        name += given[next(20)];
      }
      name += ' ';
      name += family[next(12)];
      out.push_back(icu::UnicodeString::fromUTF8(name));
    }
    return out;
  }();
  return names;
}

// Each rule pairs an explanation with a function that edits the two outputs in place, removing the
// one difference it describes. Three rules edit only the peer's text, the last only ours.
const std::vector<bench_names::KnownDifference>& Rules() {
  static const std::vector<bench_names::KnownDifference> rules = {
      {"ICU writes o and u each as a damma, so ou as two; ours reads ou as the long "
       "vowel, a waw: two dammas in a row read as waw",
       [](std::u16string&, std::u16string& peer) {
         // The pair sought here lies in the range of marks that the next rule deletes, so this has
         // to see the text first. Each replacement shortens the text by one unit and a waw cannot
         // form a new pair, so the loop ends. In "khoury" the two dammas from o and u become one
         // waw.
         for (std::size_t at; (at = peer.find(u"\u064F\u064F")) != std::u16string::npos;)
           peer.replace(at, 2, 1, u'\u0648');
       }},
      {"ICU writes every a, i and u as a short-vowel mark (fatha, kasra, damma), a "
       "word's first vowel included; ours writes short vowels not at all: the marks "
       "left out",
       [](std::u16string&, std::u16string& peer) {
         std::u16string kept;
         // The range is U+064B to U+0652 inclusive, which covers fatha (U+064E), damma (U+064F)
         // and kasra (U+0650) but also the tanween marks, shadda and sukun. Anything outside it is
         // kept and can still count as a difference.
         for (char16_t c : peer)
           if (c < 0x064B || c > 0x0652) kept += c;
         peer = kept;
       }},
      {"ICU writes each Latin letter alone (sh as seen-heh, kh as kaf-heh), ours reads "
       "the digraphs sh and kh as sheen and khah",
       [](std::u16string&, std::u16string& peer) {
         // Neither replacement letter occurs in a searched pair, so both loops end. No name in the
         // lists has a short vowel between s or k and a following h. Once the marks are stripped,
         // such a name would match here as well.
         for (const auto& [pair, letter] :
              {std::pair<const char16_t*, char16_t>{u"\u0633\u0647", u'\u0634'},
               {u"\u0643\u0647", u'\u062E'}})
           for (std::size_t at; (at = peer.find(pair)) != std::u16string::npos;)
             peer.replace(at, 2, 1, letter);
       }},
      {"ours writes a word's first vowel on an alef (abd, al-, ibn), ICU as the mark "
       "alone: a word's first alef left out of ours",
       [](std::u16string& ours, std::u16string&) {
         std::u16string kept;
         // A word starts at index 0 or after a space or hyphen, so "abd al-rahman" loses the alef
         // of both abd and al-, while an alef inside a word stays. The unit before is read from
         // the unedited text, so of two alefs opening a word only the first goes.
         for (std::size_t i = 0; i < ours.size(); ++i)
           if (ours[i] != u'\u0627' || (i != 0 && ours[i - 1] != u' ' && ours[i - 1] != u'-'))
             kept += ours[i];
         ours = kept;
       }},
  };
  return rules;
}

// Ours for every name, as the timed loop calls it.
std::vector<std::u16string> OurOutputs() {
  std::vector<std::u16string> outputs;
  // One unit larger than the 255 passed to the call.
  std::vector<uint16_t> out(256);
  for (const auto& text : bench_names::NulTerminated(Names())) {
    // Clears the last result, so that a call which writes nothing yields an empty string and not
    // the previous name's output.
    out[0] = 0;
    ArabicRevTransliterate(text.data(), out.data(), 255, 0, nullptr, 0);
    std::u16string s;
    for (const uint16_t* p = out.data(); *p != 0; ++p) s += static_cast<char16_t>(*p);
    outputs.push_back(s);
  }
  return outputs;
}

// Both sides' outputs compared once, before either is timed.
bool Compared(benchmark::State& state) {
  // The static makes whichever row runs first do the comparison, and the other reuses its result.
  static const bench_names::OutputComparison comparison = bench_names::CompareOutputs(
      Names(), OurOutputs(), bench_names::IcuOutputs("Latin-Arabic", Names()), Rules());
  return bench_names::Report(state, comparison);
}

void BM_ArabicRevTransliterate(benchmark::State& state) {
  // Returns before the timing loop starts, so a row whose comparison is rejected measures nothing.
  if (!Compared(state)) return;
  const std::vector<icu::UnicodeString>& names = Names();
  // The terminated copies are made ahead of the loop and are not timed.
  const std::vector<std::vector<unsigned short>> texts = bench_names::NulTerminated(names);
  std::vector<uint16_t> out(256);
  for (auto _ : state) {
    std::size_t units = 0;
    for (const auto& text : texts) {
      ArabicRevTransliterate(text.data(), out.data(), 255, 0, nullptr, 0);
      // The length is found by walking to the terminator, so this short scan is part of the
      // measured time.
      for (const uint16_t* p = out.data(); *p != 0; ++p) ++units;
    }
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
}

void BM_IcuLatinArabic(benchmark::State& state) {
  if (!Compared(state)) return;
  bench_names::RunIcuTransliterator(state, "Latin-Arabic", Names());
}

BENCHMARK(BM_ArabicRevTransliterate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuLatinArabic)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
