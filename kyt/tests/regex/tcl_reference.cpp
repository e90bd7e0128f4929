// Tcl's regexp as a black-box reference: one generated script holds every
// case (each character written as \uXXXX so that no quoting can go wrong),
// tclsh prints one line per case, and a case that does not finish in time is
// marked and skipped by restarting the script after it.
#include "regex/tcl_reference.h"

#include <sstream>
#include <string_view>

#include "tcl_shell.h"

namespace regex_test {

namespace {

constexpr int kSecondsPerRun = 1;

std::string TclOptions(int cflags) {
  std::string opts;
  if (cflags & REG_ICASE) opts += " -nocase";
  if (cflags & REG_FREEFORM) opts += " -expanded";
  if (cflags & REG_NLEXCLUDE) opts += " -linestop";
  if (cflags & REG_NLANCHOR) opts += " -lineanchor";
  return "{" + opts + "}";
}

std::string Script(const std::vector<RegexCase>& cases) {
  std::ostringstream s;
  s << "set cases {}\n";
  for (const RegexCase& c : cases) {
    s << "lappend cases [list " << TclOptions(c.cflags) << ' ' << qdtest::TclQuoted(c.pattern)
      << ' ' << qdtest::TclQuoted(c.text) << ' ' << c.start << "]\n";
  }
  s << "fconfigure stdout -buffering line\n"
       "set n [llength $cases]\n"
       "for {set i [lindex $argv 0]} {$i < $n} {incr i} {\n"
       "  lassign [lindex $cases $i] opts p t s\n"
       "  if {[catch {regexp {*}$opts -start $s -indices -inline -- $p $t} r]} {\n"
       "    puts \"$i E\"\n"
       "  } else {\n"
       "    puts \"$i M [join [concat {*}$r]]\"\n"
       "  }\n"
       "}\n"
       "puts DONE\n";
  return s.str();
}

// Parses "i E" or "i M s e s e ..." (end inclusive) into `out`.
bool ParseLine(const std::string& line, size_t* index, TclOutcome* out) {
  std::istringstream in(line);
  std::string kind;
  if (!(in >> *index >> kind)) return false;
  out->slots.clear();
  if (kind == "E") {
    out->kind = TclOutcome::Error;
    return true;
  }
  long so, eo;
  while (in >> so >> eo) {
    regmatch_t m{static_cast<int32_t>(so), static_cast<int32_t>(so < 0 ? -1 : eo + 1)};
    out->slots.push_back(m);
  }
  out->kind = out->slots.empty() ? TclOutcome::NoMatch : TclOutcome::Match;
  return true;
}

} // namespace

std::vector<TclOutcome> RunTcl(const std::vector<RegexCase>& cases) {
  std::vector<TclOutcome> outcomes(cases.size());
  const qdtest::TclScript script(Script(cases));
  size_t next = 0;
  while (next < cases.size()) {
    const qdtest::ProcessResult run = script.Run({std::to_string(next)}, {}, kSecondsPerRun);
    if (!run.started) break;
    // Only whole lines count: a run cut off at the time limit may end in
    // the middle of one.
    std::string_view output = run.output;
    output = output.substr(0, output.rfind('\n') + 1);
    bool done = false;
    for (const std::string& line : qdtest::OutputLines(output)) {
      size_t index;
      TclOutcome outcome;
      if (line == "DONE") {
        done = true;
      } else if (ParseLine(line, &index, &outcome) && index < cases.size()) {
        outcomes[index] = outcome;
        next = index + 1;
      }
    }
    if (done) break;
    // The case after the last one reported did not finish.
    outcomes[next].kind = TclOutcome::Hang;
    next++;
  }
  return outcomes;
}

} // namespace regex_test
