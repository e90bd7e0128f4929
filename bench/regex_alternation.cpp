// Find-all throughput of qd_regexec on an alternation of 300 names, the
// shape of a watch list, over a text of about a million units of names,
// one to three a line, half of them on the list; beside RE2 on the same
// pattern and the same text in the same run. The text is ASCII, so its
// UTF-8 (RE2's input) has the same offsets as its UTF-16 (ours). Both
// engines record the whole match and the group around the alternation. No
// name on the list is the start of another, so the first alternative that
// matches (RE2) is also the longest (ours), and before timing both must
// find the same spans in the same order, or the row is skipped with the
// place where they part.
//
// RE2 comes from the Debian package libre2-dev; without it at configure
// time its row says so.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "qd_regexec.h"

#ifdef QD_HAVE_RE2
#include <re2/re2.h>
#endif

namespace {

constexpr size_t kNames = 300;
constexpr size_t kTextUnits = 1u << 20;

class Dice {
 public:
  unsigned Below(unsigned bound) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>((state_ >> 33) % bound);
  }

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// 600 distinct names of two or three syllables, no one the start of
// another: the first 300 are the list, the others only in the text.
const std::vector<std::string>& AllNames() {
  static const std::vector<std::string> names = [] {
    const char* const syllables[] = {"ab", "al", "an", "ar", "ba", "da", "el", "fa", "ha",
                                     "ib", "ja", "ka", "la", "ma", "mi", "mu", "na", "ni",
                                     "om", "ra", "sa", "se", "ta", "um", "ya", "za", "zi"};
    Dice dice;
    std::set<std::string> chosen;
    std::vector<std::string> out;
    while (out.size() < 2 * kNames) {
      std::string name;
      for (unsigned n = 2 + dice.Below(2); n > 0; --n) name += syllables[dice.Below(27)];
      name[0] = static_cast<char>(name[0] - 'a' + 'A');
      bool clash = false;
      for (const std::string& other : chosen)
        clash = clash || other.compare(0, name.size(), name) == 0 ||
                name.compare(0, other.size(), other) == 0;
      if (clash) continue;
      chosen.insert(name);
      out.push_back(name);
    }
    return out;
  }();
  return names;
}

std::string PatternUtf8() {
  std::string p = "(";
  for (size_t i = 0; i < kNames; ++i) {
    if (i > 0) p += '|';
    p += AllNames()[i];
  }
  return p + ")";
}

const std::string& TextUtf8() {
  static const std::string text = [] {
    Dice dice;
    std::string t;
    while (t.size() < kTextUnits) {
      for (unsigned w = 1 + dice.Below(3); w > 0; --w) {
        t += AllNames()[dice.Below(2 * kNames)];
        t += w > 1 ? ' ' : '\n';
      }
    }
    return t;
  }();
  return text;
}

std::u16string Utf16(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

using Spans = std::vector<std::pair<size_t, size_t>>;

// Every match from left to right with every group's span recorded; `spans`
// (if given) gets each whole match's start and end.
size_t OurFindAll(const regex_t* re, const std::u16string& text, Spans* spans = nullptr) {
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

#ifdef QD_HAVE_RE2
size_t Re2FindAll(const re2::RE2& re, const std::string& text, Spans* spans = nullptr) {
  re2::StringPiece m[2];
  size_t count = 0, at = 0;
  while (at <= text.size() && re.Match(text, at, text.size(), re2::RE2::UNANCHORED, m, 2)) {
    count++;
    const size_t start = static_cast<size_t>(m[0].data() - text.data());
    const size_t end = start + m[0].size();
    if (spans != nullptr) spans->emplace_back(start, end);
    at = end > start ? end : end + 1;
  }
  return count;
}

std::unique_ptr<re2::RE2> OpenRe2() {
  re2::RE2::Options options;
  options.set_max_mem(64 << 20);
  auto re = std::make_unique<re2::RE2>(PatternUtf8(), options);
  return re->ok() ? std::move(re) : nullptr;
}
#endif

bool Compile(regex_t& re) {
  const std::u16string source = Utf16(PatternUtf8());
  return qd_regcomp(&re, reinterpret_cast<const unsigned short*>(source.data()), source.size(),
                    REG_ARE) == REG_OKAY;
}

// "" when both engines find the same spans in the same order, else where
// they part (or why there is no peer).
const std::string& Disagreement() {
  static const std::string why = []() -> std::string {
#ifdef QD_HAVE_RE2
    regex_t re{};
    if (!Compile(re)) return "our compiler refuses the pattern";
    Spans ours, theirs;
    OurFindAll(&re, Utf16(TextUtf8()), &ours);
    qd_regfree(&re);
    const auto peer = OpenRe2();
    if (!peer) return "RE2 refuses the pattern";
    Re2FindAll(*peer, TextUtf8(), &theirs);
    size_t i = 0;
    while (i < ours.size() && i < theirs.size() && ours[i] == theirs[i]) ++i;
    if (i == ours.size() && i == theirs.size()) return "";
    std::ostringstream s;
    s << "ours and RE2 part at match " << i << " of " << ours.size() << " and " << theirs.size();
    return s.str();
#else
    return "";
#endif
  }();
  return why;
}

void BM_FindAll300Names(benchmark::State& state) {
  if (!Disagreement().empty()) {
    state.SkipWithError(Disagreement().c_str());
    return;
  }
  regex_t re{};
  if (!Compile(re)) {
    state.SkipWithError("our compiler refuses the pattern");
    return;
  }
  const std::u16string text = Utf16(TextUtf8());
  size_t count = 0;
  for (auto _ : state) {
    count = OurFindAll(&re, text);
    benchmark::DoNotOptimize(count);
  }
  qd_regfree(&re);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["count"] = static_cast<double>(count);
}
BENCHMARK(BM_FindAll300Names)->Unit(benchmark::kMillisecond);

void BM_Re2FindAll300Names(benchmark::State& state) {
#ifdef QD_HAVE_RE2
  if (!Disagreement().empty()) {
    state.SkipWithError(Disagreement().c_str());
    return;
  }
  const auto re = OpenRe2();
  const std::string& text = TextUtf8();
  size_t count = 0;
  for (auto _ : state) {
    count = Re2FindAll(*re, text);
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["count"] = static_cast<double>(count);
#else
  state.SkipWithError("RE2 was not found at configure time: install the Debian package libre2-dev");
#endif
}
BENCHMARK(BM_Re2FindAll300Names)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
