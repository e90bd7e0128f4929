// Pairs per second of MatchManager::Match on parsed names, by kind of
// pair: Latin-Latin, Latin-Arabic, Latin-Hangul and Han-Han, beside
// jellyfish's Jaro-Winkler on the same pairs' strings (the Latin forms for
// the cross-script pairs), timed by Python in the same run
// (python3-jellyfish). Names: the person-name lists of python3-fake-factory;
// Latin forms of the Arabic and Korean names by ICU's Arabic-Latin and
// Hangul-Latin (syllable by syllable), Traditional forms of the Simplified
// ones by ICU's Simplified-Traditional. Each pair is a name against its own
// other form or another name's, half and half. The Han pairs need the
// Chinese matcher's data: the test root of wsm/tests/support.
// BM_Match matches names parsed beforehand; BM_MatchFromStrings does
// jellyfish's job, from the strings, parsing both names inside the loop.
#include "names/matchers/chinese_name_matcher.h"
#include "names/matchers/domain_matchers.h"

#include "bench_faker_names.h"
#include "support/zh_matcher_root.h"
#include "temp_dir.h"

#include "qd_nm_environment.h"
#include "qd_nm_exceptions.h"
#include "qd_nm_match_manager.h"
#include "qd_nm_parser_manager.h"

#include <unicode/translit.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Pairs made for each kind. It is also the number of matches in one pass of a timed loop.
const int kPairs = 20000;

// The faker names of the locales, one per line as hexadecimal code points.
std::vector<std::u16string> FakerNames(const std::string& locale, bool firstNames, bool lastNames) {
  // Builds a Python program that unites the chosen lists in a set, which drops duplicates. Sorting
  // matters because the order of a set of strings changes between Python runs, and the pairs are
  // picked by index. Printing code points in hexadecimal keeps the output plain ASCII whatever the
  // script.
  const std::string program =
      "import importlib\n"
      "p = importlib.import_module('faker.providers.person." +
      locale +
      "').Provider\n"
      "names = set()\n" +
      std::string(firstNames ? "names |= set(p.first_names)\n" : "") +
      std::string(lastNames ? "names |= set(p.last_names)\n" : "") +
      "for n in sorted(names):\n"
      "  print(' '.join('%x' % ord(c) for c in n))\n";
  return bench_names::FakerProgramNames(program);
}

// Ends the process when ICU cannot create the transliterator, so callers get a usable object and
// need no check. The caller owns it.
std::unique_ptr<icu::Transliterator> Transliterator(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
      icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
  if (U_FAILURE(status) || !t) {
    std::fprintf(stderr, "ICU has no %s transliterator\n", id);
    std::exit(1);
  }
  return t;
}

std::u16string Apply(icu::Transliterator& t, const std::u16string& text) {
  // transliterate rewrites its argument in place, so it works on a copy and the caller's text
  // stays as it was.
  icu::UnicodeString s(text.data(), static_cast<int32_t>(text.size()));
  t.transliterate(s);
  return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

std::string Utf8(const std::u16string& text) {
  std::string out;
  icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
  return out;
}

// One name of a pair. The matcher side parses text with the given script and language, while latin
// goes only to Python. For the Han pairs latin holds the Han text itself.
struct Side {
  std::u16string text;
  QD_ISO15924_Code_enum script;
  QD_LanguageID_enum language;
  std::u16string latin; // what Jaro-Winkler compares
};

// names[i] is parsed from sides[i], so the two vectors have the same order and length. The rate
// stays 0 until TimeJellyfish has filled it in.
struct Kind {
  std::vector<std::pair<Side, Side>> sides;
  std::vector<std::pair<std::unique_ptr<QDNM::Name>, std::unique_ptr<QDNM::Name>>> names;
  double jellyfishPairsPerSecond = 0;
};

// Half the pairs hold a name's two forms, half two names' forms.
template <typename Make>
void AddPairs(Kind& kind, size_t count, std::mt19937& random, Make make) {
  for (int i = 0; i < kPairs; ++i) {
    const size_t a = random() % count;
    // Odd i pairs a name with itself; even i draws a second index, which can by chance be the same
    // one. The braces below evaluate from left to right, so random draws made inside make also
    // come in a fixed order.
    const size_t b = i % 2 ? a : random() % count;
    kind.sides.push_back({make(a, true), make(b, false)});
  }
}

struct Corpus {
  std::map<std::string, Kind> kinds;
  std::unique_ptr<qdwsmtest::ZhMatcherRoot> root;
  std::unique_ptr<QDNM::Environment> environment;
};

// Python times Jaro-Winkler over each kind's string pairs.
void TimeJellyfish(Corpus& corpus) {
  // Writes one line per pair, with the kind and both strings separated by tabs. The strings must
  // therefore hold no tab or line break, or the Python side would split them wrongly.
  qdtest::TempDir dir;
  std::string pairs;
  for (const auto& kind : corpus.kinds) {
    for (const auto& s : kind.second.sides) {
      pairs += kind.first + "\t" + Utf8(s.first.latin) + "\t" + Utf8(s.second.latin) + "\n";
    }
  }
  const std::string file = dir.write("pairs.txt", pairs);
  // The getattr line accepts either name of the jellyfish function. Each kind is run through once
  // untimed, then once timed, and the rate is printed after the kind: 20000 pairs in 0.01 seconds
  // would print 2000000. With -c, the first argument after the program is sys.argv[1], here the
  // path of the pairs file.
  const std::string program =
      "import sys, time, collections\n"
      "import jellyfish\n"
      "jw = getattr(jellyfish, 'jaro_winkler_similarity', None) or jellyfish.jaro_winkler\n"
      "kinds = collections.OrderedDict()\n"
      "for line in open(sys.argv[1], encoding='utf-8'):\n"
      "  k, a, b = line.rstrip('\\n').split('\\t')\n"
      "  kinds.setdefault(k, []).append((a, b))\n"
      "for k, pairs in kinds.items():\n"
      "  for a, b in pairs: jw(a, b)\n"
      "  start = time.perf_counter()\n"
      "  for a, b in pairs: jw(a, b)\n"
      "  print(k, len(pairs) / (time.perf_counter() - start))\n";
  qdtest::ProcessOptions options;
  options.package = "python3-jellyfish";
  const qdtest::ProcessResult r =
      qdtest::RunProcess({"/usr/bin/python3", "-c", program, file}, {}, options);
  if (!r.ok()) {
    std::fprintf(stderr, "%s\n%s\n", r.failure.c_str(), r.errors.c_str());
    std::exit(1);
  }
  // Each output line is a kind and a number. The kinds contain no spaces, so reading word by word
  // is enough to separate them.
  std::istringstream lines(r.output);
  std::string name;
  double rate = 0;
  while (lines >> name >> rate) corpus.kinds[name].jellyfishPairsPerSecond = rate;
}

Corpus& GetCorpus() {
  // Built on the first call and never deleted, so the parsed names, the data root and the
  // environment last until the process ends.
  static Corpus* corpus = [] {
    auto c = new Corpus();
    // The fixed seed gives the same pairs in each run over the same name lists. All kinds draw
    // from this one generator in turn, so a change in the draws of one kind also changes the pairs
    // of the kinds after it.
    std::mt19937 random(50);
    auto arabicLatin = Transliterator("Arabic-Latin");
    auto hangulLatin = Transliterator("Hangul-Latin");
    auto s2t = Transliterator("Simplified-Traditional");

    const auto firsts = FakerNames("en_US", true, false);
    const auto lasts = FakerNames("en_US", false, true);
    std::vector<std::u16string> latin;
    for (size_t i = 0; i < 2000; ++i) {
      // Both indexes wrap around their lists, and the step of 7 varies the combinations: i = 3
      // joins first name 3 to last name 21.
      latin.push_back(firsts[i % firsts.size()] + u" " + lasts[(i * 7) % lasts.size()]);
    }
    AddPairs(c->kinds["latin-latin"], latin.size(), random, [&](size_t i, bool first) {
      std::u16string text = latin[i];
      // The second form gets one character overwritten by one of eight letters. The position may
      // be the space, and the letter may equal the old one, so a name's two forms differ in at
      // most one place.
      if (!first) text[random() % text.size()] = u"aeioukhs"[random() % 8];
      return Side{text, QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH, text};
    });

    const auto arabic = FakerNames("ar_SA", true, true);
    AddPairs(c->kinds["latin-arabic"], arabic.size(), random, [&](size_t i, bool first) {
      const std::u16string latinForm = Apply(*arabicLatin, arabic[i]);
      // Both sides carry the same Latin form of their own name, so for a name paired with itself
      // jellyfish compares equal strings. The matcher gets Latin text on one side and Arabic on
      // the other, both marked as Arabic language.
      return first ? Side{latinForm, QD_ISO15924_Latn, QD_LANGUAGE_ARABIC, latinForm}
                   : Side{arabic[i], QD_ISO15924_Arab, QD_LANGUAGE_ARABIC, latinForm};
    });

    std::vector<std::u16string> korean;
    const auto koSurnames = FakerNames("ko_KR", false, true);
    const auto koGiven = FakerNames("ko_KR", true, false);
    for (size_t i = 0; i < 2000; ++i) {
      korean.push_back(koSurnames[i % koSurnames.size()] + koGiven[(i * 7) % koGiven.size()]);
    }
    auto syllables = [&](const std::u16string& text) {
      std::u16string out;
      // Going by single UTF-16 units works because a precomposed Hangul syllable is one unit. A
      // name of three syllables becomes three Latin words with spaces between them.
      for (char16_t s : text) {
        if (!out.empty()) out += u' ';
        out += Apply(*hangulLatin, std::u16string(1, s));
      }
      return out;
    };
    AddPairs(c->kinds["latin-hangul"], korean.size(), random, [&](size_t i, bool first) {
      const std::u16string latinForm = syllables(korean[i]);
      return first ? Side{latinForm, QD_ISO15924_Latn, QD_LANGUAGE_KOREAN, latinForm}
                   : Side{korean[i], QD_ISO15924_Hang, QD_LANGUAGE_KOREAN, latinForm};
    });

    std::vector<std::u16string> han;
    const auto zhSurnames = FakerNames("zh_CN", false, true);
    const auto zhGiven = FakerNames("zh_CN", true, false);
    for (size_t i = 0; i < 2000; ++i) {
      han.push_back(zhSurnames[i % zhSurnames.size()] + zhGiven[(i * 7) % zhGiven.size()]);
    }
    AddPairs(c->kinds["han-han"], han.size(), random, [&](size_t i, bool first) {
      // The second side is converted to Traditional characters. Characters that are the same in
      // both forms stay unchanged, so some names have two equal forms.
      const std::u16string text = first ? han[i] : Apply(*s2t, han[i]);
      return Side{text, first ? QD_ISO15924_Hans : QD_ISO15924_Hant, QD_LANGUAGE_CHINESE, text};
    });

    // The Chinese data: a phonological table over the readings of every
    // Han character of the pairs.
    c->root = std::make_unique<qdwsmtest::ZhMatcherRoot>();
    c->environment.reset(QDNM::Environment::Get(false, c->root->path().c_str()));
    QDNM::ChineseNameMatcher::Startup();
    std::u16string all;
    // Both sides are collected, so the Traditional characters get their readings too. Repeated
    // characters do no harm, since the set below keeps each reading once.
    for (const auto& s : c->kinds["han-han"].sides) all += s.first.text + s.second.text;
    std::vector<QDNM::HanziData> data;
    QDNM::ChineseNameMatcher::getHanziData(reinterpret_cast<const unsigned short*>(all.data()),
                                           data, static_cast<unsigned>(all.size()));
    std::set<std::string> readings;
    for (const QDNM::HanziData& d : data) readings.insert(d.readings.begin(), d.readings.end());
    QDNM::ChineseNameMatcher::Shutdown();
    c->root->WritePhonological(readings);

    std::unique_ptr<QDNM::ParserManager> parsers(QDNM::ParserManager::Create());
    auto parse = [&](const Side& s) {
      // Parse returns a raw pointer, and the unique_ptr takes ownership of it.
      return std::unique_ptr<QDNM::Name>(parsers->Parse(
          reinterpret_cast<const unsigned short*>(s.text.c_str()), 0, s.script, s.language));
    };
    for (auto& kind : c->kinds) {
      for (const auto& s : kind.second.sides) {
        kind.second.names.emplace_back(parse(s.first), parse(s.second));
      }
    }
    // Runs last because it needs the sides of all the kinds; it only adds the rates.
    TimeJellyfish(*c);
    return c;
  }();
  return *corpus;
}

void BM_Match(benchmark::State& state, const char* kindName) {
  Corpus& corpus = GetCorpus();
  // kindName must be one of the keys filled in GetCorpus. An unknown key would insert an empty
  // kind, and names[0] below would then read past the end.
  const Kind& kind = corpus.kinds[kindName];
  std::unique_ptr<QDNM::MatchManager> manager(QDNM::MatchManager::Create());
  try {
    // A trial match before timing, so that a missing matcher skips the row with a message instead
    // of throwing out of the timed loop, which has no handler.
    manager->Match(*kind.names[0].first, *kind.names[0].second);
  } catch (const QDNM::MatcherFactoryException& e) {
    state.SkipWithError(e.what()); // a domain this build has no matcher for
    return;
  }
  // Adding up the scores and handing the sum to DoNotOptimize keeps the compiler from dropping the
  // matches.
  double sum = 0;
  for (auto _ : state) {
    for (const auto& pair : kind.names) sum += manager->Match(*pair.first, *pair.second);
  }
  benchmark::DoNotOptimize(sum);
  // One iteration matches all the pairs, so 3 iterations count as 60000 items and the reported
  // items per second are pairs per second, the same unit as the jellyfish counter.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kind.names.size()));
  state.counters["jellyfish_jw_pairs_per_s"] = kind.jellyfishPairsPerSecond;
}
// The same job as jellyfish's: from the pairs' strings, so both names of
// each pair are parsed inside the timed loop.
void BM_MatchFromStrings(benchmark::State& state, const char* kindName) {
  Corpus& corpus = GetCorpus();
  const Kind& kind = corpus.kinds[kindName];
  std::unique_ptr<QDNM::MatchManager> manager(QDNM::MatchManager::Create());
  // The parser manager is created once, outside the loop, so only its Parse calls are timed and
  // not its setup.
  std::unique_ptr<QDNM::ParserManager> parsers(QDNM::ParserManager::Create());
  auto parse = [&](const Side& s) {
    return std::unique_ptr<QDNM::Name>(parsers->Parse(
        reinterpret_cast<const unsigned short*>(s.text.c_str()), 0, s.script, s.language));
  };
  try {
    // The trial uses the names parsed for the corpus, so it tests for a matcher without parsing
    // anything here.
    manager->Match(*kind.names[0].first, *kind.names[0].second);
  } catch (const QDNM::MatcherFactoryException& e) {
    state.SkipWithError(e.what());
    return;
  }
  double sum = 0;
  for (auto _ : state) {
    for (const auto& pair : kind.sides) {
      // Both names are freed at the end of each round, so the time covers creating and destroying
      // them as well as the match.
      const std::unique_ptr<QDNM::Name> a = parse(pair.first);
      const std::unique_ptr<QDNM::Name> b = parse(pair.second);
      sum += manager->Match(*a, *b);
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kind.sides.size()));
  state.counters["jellyfish_jw_pairs_per_s"] = kind.jellyfishPairsPerSecond;
}
// The second argument only labels the row; the string after it is passed as kindName and must
// match a key of the corpus exactly.
BENCHMARK_CAPTURE(BM_Match, LatinLatin, "latin-latin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Match, LatinArabic, "latin-arabic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Match, LatinHangul, "latin-hangul")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Match, HanHan, "han-han")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchFromStrings, LatinLatin, "latin-latin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchFromStrings, LatinArabic, "latin-arabic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchFromStrings, LatinHangul, "latin-hangul")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchFromStrings, HanHan, "han-han")->Unit(benchmark::kMillisecond);

} // namespace

// This defines main, so it has to stand outside the unnamed namespace to be the program's entry
// point.
BENCHMARK_MAIN();
