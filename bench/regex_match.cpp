// Matching throughput of qd_regexec on translator-like patterns over a
// mixed-script text of names (Latin, Cyrillic, Arabic, CJK) and over a text
// of Russian full names, one per line, finding every match from left to
// right, with ICU's uregex (timed here, in the same run: BM_IcuFindAll) and
// Tcl's regexp on the same patterns and texts for comparison. Both timed
// engines record every group's span, and before timing they must find the
// same matches (same spans, in order), or the row is skipped with the place
// where they part. Some patterns
// are match-dense (a match every few dozen units), where the fixed cost of a
// successful call dominates.
//
// Tcl runs once per pattern, outside the timed loop: a generated script reads
// the text from its standard input, times `regexp -all` with `clock
// microseconds` and prints the match count and the time, which are reported
// as the counters tcl_count and tcl_units_per_second beside this run's own
// count and units per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/uregex.h>
#include <unicode/utypes.h>

#include "qd_regexec.h"
#include "tcl_shell.h"

namespace {

constexpr size_t kTextUnits = 1u << 20;

// A deterministic text of name-like words in four scripts, one name per line.
const std::u16string& MixedText() {
  static const std::u16string text = [] {
    const char16_t* const latin[] = {u"Mohammed",    u"al-Rahman", u"el Hadi", u"Ivanov",
                                     u"Petrova",     u"Abdul",     u"Zhang",   u"Wei",
                                     u"M\u00FCller", u"Jos\u00E9", u"bin",     u"Sergeevna"};
    const char16_t* const cyrillic[] = {u"\u0418\u0432\u0430\u043D\u043E\u0432",
                                        u"\u041F\u0435\u0442\u0440", u"\u0410\u043D\u043D\u0430"};
    const char16_t* const arabic[] = {u"\u0645\u062D\u0645\u062F",
                                      u"\u0639\u0628\u062F \u0627\u0644\u0644\u0647",
                                      u"\u0627\u0644\u0631\u062D\u0645\u0646"};
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state](unsigned bound) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<unsigned>((state >> 33) % bound);
    };
    std::u16string t;
    while (t.size() < kTextUnits) {
      const int words = 1 + static_cast<int>(next(3));
      for (int w = 0; w < words; w++) {
        if (w > 0) t += u' ';
        switch (next(4)) {
        case 0:
        case 1: t += latin[next(12)]; break;
        case 2: t += cyrillic[next(3)]; break;
        default:
          if (next(2)) {
            t += arabic[next(3)];
          } else {
            for (unsigned i = 0, n = 2 + next(2); i < n; i++)
              t += static_cast<char16_t>(0x4E00 + next(20902));
          }
        }
      }
      t += u'\n';
    }
    return t;
  }();
  return text;
}

// A deterministic text of Russian full names (surname, name, patronymic),
// one per line, about 25 units a line.
const std::u16string& RussianNamesText() {
  static const std::u16string text = [] {
    uint64_t state = 0x2545F4914F6CDD1Dull;
    auto next = [&state](unsigned bound) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<unsigned>((state >> 33) % bound);
    };
    auto word = [&](unsigned min, unsigned spread) {
      std::u16string w(1, static_cast<char16_t>(next(7) == 0 ? 0x0401 : 0x0410 + next(32)));
      for (unsigned i = 0, n = min + next(spread); i < n; i++)
        w += static_cast<char16_t>(next(20) == 0 ? 0x0451 : 0x0430 + next(32));
      return w;
    };
    std::u16string t;
    while (t.size() < kTextUnits) {
      t += word(4, 7);
      t += u' ';
      t += word(2, 5);
      t += u' ';
      t += word(3, 3);
      t += next(2) ? u"\u043E\u0432\u0438\u0447" : u"\u043E\u0432\u043D\u0430";
      t += u'\n';
    }
    return t;
  }();
  return text;
}

struct Pattern {
  const char* name;
  const char16_t* source;
  const char16_t* icu; // the same pattern in ICU's syntax
  bool names;          // over RussianNamesText, else MixedText
  bool lines;          // newline-sensitive: ^ and $ at line ends
};

const std::u16string& TextOf(const Pattern& p) {
  return p.names ? RussianNamesText() : MixedText();
}

#define RU_UPPER u"[\u0410-\u042F\u0401]"
#define RU_LOWER u"[\u0430-\u044F\u0451]"
#define RU_WORD RU_UPPER RU_LOWER u"+"

const Pattern kPatterns[] = {
    {"article", u"\\m(al|el)[- ](\\w+)", u"\\b(?=\\w)(al|el)[- ](\\w+)", false, false},
    {"arabic_run", u"[\u0621-\u064A]+", u"[\u0621-\u064A]+", false, false},
    {"surname_suffix", u"(\\w+)(ov|ova|ev|eva)\\M", u"(\\w+)(ov|ova|ev|eva)\\b", false, false},
    {"cjk_name", u"[\u4E00-\u9FFF]{2,3}", u"[\u4E00-\u9FFF]{2,3}", false, false},
    {"doubled_letter", u"(\\w)\\1", u"(\\w)\\1", false, false},
    {"name_before_name", u"\\m[A-Z]\\w+(?= [A-Z])", u"\\b[A-Z]\\w+(?= [A-Z])", false, false},
    // Match-dense patterns.
    {"ru_prefix", u"\u0410\u043D" RU_LOWER u"+", u"\u0410\u043D" RU_LOWER u"+", false, false},
    {"ru_nine_letters", RU_UPPER RU_LOWER u"{8}", RU_UPPER RU_LOWER u"{8}", true, false},
    {"ru_full_name_lines", u"^" RU_WORD u" " RU_WORD u" " RU_WORD u"$",
     u"^" RU_WORD u" " RU_WORD u" " RU_WORD u"$", true, true},
};

// Every match from left to right, as Tcl's regexp -all finds them, with every
// group's span recorded, as ICU records them; `spans` (if given) gets each
// whole match's start and end.
size_t CountMatches(const regex_t* re, const std::u16string& text,
                    std::vector<std::pair<size_t, size_t>>* spans = nullptr) {
  const auto* t = reinterpret_cast<const unsigned short*>(text.data());
  size_t count = 0, at = 0;
  std::vector<regmatch_t> m(re->re_nsub + 1);
  while (at <= text.size()) {
    const int eflags = (at > 0 && text[at - 1] != u'\n') ? REG_NOTBOL : 0;
    if (qd_regexec(re, t + at, text.size() - at, nullptr, m.size(), m.data(), eflags) != REG_OKAY)
      break;
    count++;
    if (spans != nullptr)
      spans->emplace_back(at + static_cast<size_t>(m[0].rm_so),
                          at + static_cast<size_t>(m[0].rm_eo));
    at += static_cast<size_t>(m[0].rm_eo > 0 ? m[0].rm_eo : 1);
  }
  return count;
}

// ICU's find-all: setText once, then findNext until it fails.
size_t IcuFindAll(URegularExpression* re, const std::u16string& text, UErrorCode* status,
                  std::vector<std::pair<size_t, size_t>>* spans = nullptr) {
  size_t count = 0;
  uregex_setText(re, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                 status);
  while (uregex_findNext(re, status)) {
    count++;
    if (spans != nullptr)
      spans->emplace_back(static_cast<size_t>(uregex_start(re, 0, status)),
                          static_cast<size_t>(uregex_end(re, 0, status)));
  }
  return count;
}

URegularExpression* OpenIcu(const Pattern& pattern) {
  const std::u16string source = pattern.icu;
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression* re = uregex_open(reinterpret_cast<const UChar*>(source.data()),
                                       static_cast<int32_t>(source.size()),
                                       pattern.lines ? UREGEX_MULTILINE : 0, nullptr, &status);
  return U_FAILURE(status) ? nullptr : re;
}

// Both engines must find the same matches (the same spans, in order) before
// either is timed; "" if they do, else where they part.
std::string Disagreement(const regex_t* re, const Pattern& pattern) {
  const std::u16string& text = TextOf(pattern);
  std::vector<std::pair<size_t, size_t>> ours, icu;
  CountMatches(re, text, &ours);
  URegularExpression* peer = OpenIcu(pattern);
  if (peer == nullptr) return "ICU does not compile the pattern";
  UErrorCode status = U_ZERO_ERROR;
  IcuFindAll(peer, text, &status, &icu);
  uregex_close(peer);
  if (U_FAILURE(status)) return "ICU failed while matching";
  size_t i = 0;
  while (i < ours.size() && i < icu.size() && ours[i] == icu[i]) ++i;
  if (i == ours.size() && i == icu.size()) return "";
  std::ostringstream why;
  why << "ours and ICU part at match " << i << " of " << ours.size() << " and " << icu.size();
  return why.str();
}

// Tcl's match count and units per second for one pattern, or -1 and 0 with
// the reason in *failure when tclsh cannot be run. The text goes as it is,
// in UTF-16 of this machine's byte order (Tcl's "unicode" encoding); every
// character is in the BMP.
std::pair<double, double> TclReference(const std::u16string& pattern, const std::u16string& text,
                                       bool lines, std::string* failure) {
  const std::string all = lines ? "regexp -all -line -- $p $t" : "regexp -all -- $p $t";
  const qdtest::ProcessResult run = qdtest::RunTclScript(
      "fconfigure stdin -encoding unicode -translation lf\nset t [read stdin]\n"
      "set p " +
          qdtest::TclQuoted(pattern) +
          "\nregexp -- $p x\n"
          "set t0 [clock microseconds]\nset n [" +
          all +
          "]\n"
          "set dt [expr {[clock microseconds] - $t0}]\n"
          "puts \"$n $dt [string length $t]\"\n",
      {},
      std::string_view(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)));
  double count = -1, micros = 0, units = 0;
  std::istringstream answer(run.output);
  if (!run.ok() || !(answer >> count >> micros >> units)) count = -1;
  if (count < 0 || micros <= 0) {
    *failure = run.ok() ? "tclsh gave no count and time" : run.failure;
    return {-1, 0};
  }
  return {count, units / (micros / 1e6)};
}

void BM_FindAll(benchmark::State& state, const Pattern& pattern) {
  const std::u16string source = pattern.source;
  regex_t re{};
  if (qd_regcomp(&re, reinterpret_cast<const unsigned short*>(source.data()), source.size(),
                 REG_ARE | (pattern.lines ? REG_NEWLINE : 0)) != REG_OKAY) {
    state.SkipWithError("pattern does not compile");
    return;
  }
  const std::string disagreement = Disagreement(&re, pattern);
  if (!disagreement.empty()) {
    qd_regfree(&re);
    state.SkipWithError(disagreement.c_str());
    return;
  }
  const std::u16string& text = TextOf(pattern);
  size_t count = 0;
  for (auto _ : state) {
    count = CountMatches(&re, text);
    benchmark::DoNotOptimize(count);
  }
  qd_regfree(&re);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["count"] = static_cast<double>(count);
  std::string failure;
  const auto [tcl_count, tcl_rate] = TclReference(source, text, pattern.lines, &failure);
  if (!failure.empty())
    state.SetLabel("no Tcl reference: " + failure);
  else if (tcl_count != static_cast<double>(count))
    state.SetLabel("Tcl finds another number of matches");
  state.counters["tcl_count"] = tcl_count;
  state.counters["tcl_units_per_second"] = tcl_rate;
}

void BM_IcuFindAll(benchmark::State& state, const Pattern& pattern) {
  URegularExpression* re = OpenIcu(pattern);
  if (re == nullptr) {
    state.SkipWithError("ICU does not compile the pattern");
    return;
  }
  const std::u16string& text = TextOf(pattern);
  UErrorCode status = U_ZERO_ERROR;
  size_t count = 0;
  for (auto _ : state) {
    count = IcuFindAll(re, text, &status);
    benchmark::DoNotOptimize(count);
  }
  uregex_close(re);
  if (U_FAILURE(status)) state.SkipWithError("ICU failed while matching");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["count"] = static_cast<double>(count);
}

const bool kRegistered = [] {
  for (const Pattern& p : kPatterns) {
    benchmark::RegisterBenchmark((std::string("BM_FindAll/") + p.name).c_str(),
                                 [&p](benchmark::State& s) { BM_FindAll(s, p); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_IcuFindAll/") + p.name).c_str(),
                                 [&p](benchmark::State& s) { BM_IcuFindAll(s, p); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

} // namespace

BENCHMARK_MAIN();
