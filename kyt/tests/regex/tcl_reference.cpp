// Tcl's regexp as a black-box reference: one generated script holds every
// case (each character written as \uXXXX so that no quoting can go wrong),
// tclsh prints one line per case, and a case that does not finish in time is
// marked and skipped by restarting the script after it.
#include "regex/tcl_reference.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "temp_dir.h"

namespace regex_test {

namespace {

constexpr int kSecondsPerRun = 1;

std::string TclString(const std::u16string& s) {
  std::string out = "\"";
  char buf[8];
  for (char16_t c : s) {
    std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
    out += buf;
  }
  return out + "\"";
}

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
    s << "lappend cases [list " << TclOptions(c.cflags) << ' ' << TclString(c.pattern) << ' '
      << TclString(c.text) << ' ' << c.start << "]\n";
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

bool TclAvailable() { return std::system("command -v tclsh >/dev/null 2>&1") == 0; }

std::vector<TclOutcome> RunTcl(const std::vector<RegexCase>& cases) {
  std::vector<TclOutcome> outcomes(cases.size());
  qdtest::TempDir dir;
  const std::string script = dir.write("cases.tcl", Script(cases));
  size_t next = 0;
  while (next < cases.size()) {
    const std::string command = "timeout " + std::to_string(kSecondsPerRun) + " tclsh " +
                                script + " " + std::to_string(next) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) break;
    std::string line;
    bool done = false;
    int c;
    while ((c = std::fgetc(pipe)) != EOF) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      size_t index;
      TclOutcome outcome;
      if (line == "DONE") {
        done = true;
      } else if (ParseLine(line, &index, &outcome) && index < cases.size()) {
        outcomes[index] = outcome;
        next = index + 1;
      }
      line.clear();
    }
    pclose(pipe);
    if (done) break;
    // The case after the last one reported did not finish.
    outcomes[next].kind = TclOutcome::Hang;
    next++;
  }
  return outcomes;
}

} // namespace regex_test
