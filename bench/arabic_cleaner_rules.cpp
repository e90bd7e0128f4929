// The name cleaner's rewrite rules against Tcl's regsub, both in this
// process: a group of cleaning rules (tatweel runs dropped, a joined عبد or
// أبو separated from the article after it, alef with hamza written bare, a
// first ي before a space written ى) applied to full names built from the
// faker's Arabic person lists, a third of them with tatweel or a joined
// عبدال put in. Tcl runs the same harakatized patterns through its
// `regsub` command (`-all` where the rule has no cap), each rule over the
// previous rule's output, from libtcl (Debian package tcl-dev) through
// Tcl_EvalObjv, so the compiled pattern stays cached in its object.
//
// Each engine starts from its own form of the names (our UTF-16 strings,
// Tcl's objects, whose character form Tcl caches after the first run) and
// makes new strings for its results. Before timing, both must give the same
// output for every name, or the row is skipped naming the first name where
// they part.
//
// Rows: /0 .. /3 one rule alone, /4 the whole group; the counter
// "rewritten" is how many of the names the row's rules change.
#include <benchmark/benchmark.h>
#include <tcl.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "arabic_names/cleaner/cleaner_text.h"
#include "arabic_names/cleaner/regexp_mechanism.h"
#include "bench_faker_names.h"

namespace {

struct Rule {
  const char* match;
  const char* result;
  // Tcl's template for the result ("\g<n>" is Tcl's "\n").
  const char* tclResult;
  bool once;
};

const Rule kRules[] = {
    {"(\u0640)+", "", "", false},
    {"(\u0639\u0628\u062F|\u0623\u0628\u0648)(\u0627\u0644)", "\\g<1> \\g<2>", "\\1 \\2", false},
    {"\u0623|\u0625|\u0622", "\u0627", "\u0627", false},
    {"\u064A( )", "\u0649\\g<1>", "\u0649\\1", true},
};
constexpr int kRuleCount = sizeof kRules / sizeof kRules[0];
constexpr int kNames = 2000;

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  return out;
}

// The rules document of one group holding rule `only`, or every rule when
// `only` is kRuleCount.
std::string RulesDocument(int only) {
  std::string xml = "<rules><group priority=\"1\" confidence=\"certainty\">";
  for (int i = 0; i < kRuleCount; ++i) {
    if (only != kRuleCount && only != i) continue;
    xml += std::string("<exp") + (kRules[i].once ? " maxapplications=\"1\"" : "") + "><match>" +
           XmlEscaped(kRules[i].match) + "</match><result>" + XmlEscaped(kRules[i].result) +
           "</result></exp>";
  }
  return xml + "</group></rules>";
}

std::vector<std::string> Names() {
  const std::vector<std::u16string> parts =
      bench_names::FakerProgramNames(qdtest::FakerNamesProgram({"ar_AA", "ar_SA", "ar_PS"}));
  if (parts.size() < 20) {
    std::fprintf(stderr, "too few faker Arabic names\n");
    std::exit(1);
  }
  std::mt19937 random(79);
  std::vector<std::string> names;
  for (int i = 0; i < kNames; ++i) {
    std::u16string name = parts[random() % parts.size()] + u" " + parts[random() % parts.size()];
    switch (random() % 6) {
    case 0:
      name.insert(1 + random() % (name.size() - 1), random() % 2 ? u"\u0640" : u"\u0640\u0640");
      break;
    case 1:
      // A joined عبد before the article, as in عبدالله.
      name = (name.compare(0, 2, u"\u0627\u0644") == 0 ? u"\u0639\u0628\u062F"
                                                       : u"\u0639\u0628\u062F\u0627\u0644") +
             name;
      break;
    default: break;
    }
    names.push_back(QD_VORLIX::Utf16ToUtf8(qd_ustring(name.begin(), name.end())));
  }
  return names;
}

const std::vector<std::string>& TheNames() {
  static const std::vector<std::string> names = Names();
  return names;
}

// One interpreter for the whole run; regsub is built in, so it needs no
// init.tcl.
Tcl_Interp* Interp() {
  static Tcl_Interp* interp = [] {
    Tcl_FindExecutable(nullptr);
    return Tcl_CreateInterp();
  }();
  return interp;
}

Tcl_Obj* Kept(Tcl_Obj* object) {
  Tcl_IncrRefCount(object);
  return object;
}

// The rules that row `only` applies, as Tcl's command words: regsub,
// -all or not, --, the harakatized pattern and the template.
struct TclRule {
  std::vector<Tcl_Obj*> words;
  size_t subjectAt;
};

std::vector<TclRule> TclRules(int only) {
  std::vector<TclRule> rules;
  for (int i = 0; i < kRuleCount; ++i) {
    if (only != kRuleCount && only != i) continue;
    const std::string pattern = QD_VORLIX::Utf16ToUtf8(QD_VORLIX::harakatize(
        QD_VORLIX::Utf8ToUtf16(kRules[i].match, std::char_traits<char>::length(kRules[i].match))));
    TclRule rule;
    rule.words.push_back(Kept(Tcl_NewStringObj("regsub", -1)));
    if (!kRules[i].once) rule.words.push_back(Kept(Tcl_NewStringObj("-all", -1)));
    rule.words.push_back(Kept(Tcl_NewStringObj("--", -1)));
    rule.words.push_back(Kept(Tcl_NewStringObj(pattern.data(), static_cast<int>(pattern.size()))));
    rule.subjectAt = rule.words.size();
    rule.words.push_back(nullptr);
    rule.words.push_back(Kept(Tcl_NewStringObj(kRules[i].tclResult, -1)));
    rules.push_back(rule);
  }
  return rules;
}

// The name after every rule, each over the previous one's output; the
// caller owns a reference to the result. Null with Tcl's message in `error`
// when a command fails.
Tcl_Obj* TclApply(std::vector<TclRule>& rules, Tcl_Obj* name, std::string* error) {
  Tcl_Obj* current = Kept(name);
  for (TclRule& rule : rules) {
    rule.words[rule.subjectAt] = current;
    const int status =
        Tcl_EvalObjv(Interp(), static_cast<int>(rule.words.size()), rule.words.data(), 0);
    Tcl_DecrRefCount(current);
    if (status != TCL_OK) {
      if (error != nullptr) *error = Tcl_GetStringResult(Interp());
      return nullptr;
    }
    current = Kept(Tcl_GetObjResult(Interp()));
    Tcl_ResetResult(Interp());
  }
  return current;
}

struct Row {
  std::unique_ptr<QD_VORLIX::Regexp_Mechanism> mechanism;
  std::vector<qd_ustring> ours;
  std::vector<Tcl_Obj*> tcl;
  std::vector<TclRule> tclRules;
  // Empty when both engines agree on every name.
  std::string disagreement;
  // How many names the rules change.
  size_t rewritten = 0;
};

Row& TheRow(int only) {
  static std::vector<std::unique_ptr<Row>> rows(kRuleCount + 1);
  std::unique_ptr<Row>& row = rows[static_cast<size_t>(only)];
  if (row) return *row;
  row = std::make_unique<Row>();
  try {
    row->mechanism = QD_VORLIX::Regexp_Mechanism::Create(RulesDocument(only));
  } catch (const QD_VORLIX::Exception& e) {
    row->disagreement = "our rules fail: " + e.Message();
    return *row;
  }
  row->tclRules = TclRules(only);
  const std::unique_ptr<QD_VORLIX::Queue> queue = row->mechanism->CreateQueue();
  for (const std::string& name : TheNames()) {
    row->ours.push_back(QD_VORLIX::Utf8ToUtf16(name.data(), name.size()));
    row->tcl.push_back(Kept(Tcl_NewStringObj(name.data(), static_cast<int>(name.size()))));
    bool changed = false;
    const std::string ours = QD_VORLIX::Utf16ToUtf8(queue->Apply(row->ours.back(), changed));
    std::string error;
    Tcl_Obj* out = TclApply(row->tclRules, row->tcl.back(), &error);
    if (out == nullptr) {
      row->disagreement = "Tcl failed on " + name + ": " + error;
      break;
    }
    row->rewritten += ours != name ? 1 : 0;
    const std::string theirs = Tcl_GetString(out);
    Tcl_DecrRefCount(out);
    if (ours != theirs && row->disagreement.empty())
      row->disagreement = "on " + name + ": ours " + ours + ", Tcl " + theirs;
  }
  return *row;
}

void BM_Mechanism(benchmark::State& state) {
  Row& row = TheRow(static_cast<int>(state.range(0)));
  if (!row.disagreement.empty()) {
    state.SkipWithError(row.disagreement.c_str());
    return;
  }
  const std::unique_ptr<QD_VORLIX::Queue> queue = row.mechanism->CreateQueue();
  for (auto _ : state) {
    for (const qd_ustring& name : row.ours) {
      bool changed = false;
      benchmark::DoNotOptimize(queue->Apply(name, changed));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * row.ours.size()));
  state.counters["rewritten"] = static_cast<double>(row.rewritten);
}

void BM_TclRegsub(benchmark::State& state) {
  Row& row = TheRow(static_cast<int>(state.range(0)));
  if (!row.disagreement.empty()) {
    state.SkipWithError(row.disagreement.c_str());
    return;
  }
  for (auto _ : state) {
    for (Tcl_Obj* name : row.tcl) {
      Tcl_Obj* out = TclApply(row.tclRules, name, nullptr);
      benchmark::DoNotOptimize(out);
      if (out != nullptr) Tcl_DecrRefCount(out);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * row.tcl.size()));
  state.counters["rewritten"] = static_cast<double>(row.rewritten);
}

BENCHMARK(BM_Mechanism)->DenseRange(0, kRuleCount);
BENCHMARK(BM_TclRegsub)->DenseRange(0, kRuleCount);

} // namespace

BENCHMARK_MAIN();
