// qd_regcomp on arbitrary patterns in all three syntaxes and with every
// option, then qd_regexec of what compiles on a short text: each pattern
// compiles or fails with one of the listed codes, matches lie inside the
// text, and the error text and release work either way. Every other input
// leaves every tree node's automaton for its first use, and after the
// search each one is built.
//
// Input: two bytes of compile flags, one byte of execution flags and text
// length (at most 15 units), the text, then the pattern, all text as 16-bit
// units.
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "qd_regex.h"
#include "qd_regex_program.h"
#include "qd_regexec.h"
#include "regex/lazy_nodes.h"

namespace {

// Valid settings only, so that every input reaches the compiler: a literal
// pattern takes none of the other syntaxes' options (qd_regcomp refuses
// them with REG_INVARG).
const int kSyntaxes[] = {0, REG_EXTENDED, REG_ARE, REG_LITERAL};
constexpr int kNotWithLiteral = REG_ARE | REG_FREEFORM | REG_NEWLINE;

int FlagsOf(uint8_t a, uint8_t b) {
  int flags = kSyntaxes[a & 3];
  if (a & 0x04) flags |= REG_ICASE;
  if (a & 0x08) flags |= REG_FREEFORM;
  if (a & 0x10) flags |= REG_NLEXCLUDE;
  if (a & 0x20) flags |= REG_NLANCHOR;
  if (a & 0x40) flags |= REG_NOSUB;
  if (a & 0x80) flags |= REG_STARTONLY;
  if (b & 0x01) flags |= REG_NOCAPTURE;
  if (b & 0x02) flags |= REG_WANTDETAILS;
  if (flags & REG_LITERAL) flags &= ~kNotWithLiteral;
  return flags;
}

bool KnownCode(int code) {
  return code == REG_OKAY || (code >= REG_BADPAT && code <= REG_BADOPT && code != 14);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t a = in.Byte();
  const uint8_t b = in.Byte();
  const int flags = FlagsOf(a, b);
  const uint8_t e = in.Byte();
  std::vector<unsigned short> text;
  for (unsigned i = 0; i < (e & 15u); ++i) text.push_back(in.Unit());
  const int eflags =
      (e & 0x10 ? REG_NOTBOL : 0) | (e & 0x20 ? REG_NOTEOL : 0) | (e & 0x40 ? REG_SMALL : 0);
  const std::vector<unsigned short> pattern = in.RestUnits();

  regex_t re;
  std::memset(&re, 0, sizeof re);
  // An empty pattern still needs a pointer.
  static const unsigned short kEmpty = 0;
  using qd::vxpcore::internal::LazyNodes;
  using qd::vxpcore::internal::lazynodes;
  if (b & 0x04) lazynodes(LazyNodes::Always);
  const int code =
      qd_regcomp(&re, pattern.empty() ? &kEmpty : pattern.data(), pattern.size(), flags);
  lazynodes(LazyNodes::WhenItPays);
  QD_FUZZ_CHECK(KnownCode(code));
  QD_FUZZ_CHECK(code != REG_INVARG); // the settings are valid
  if (code == REG_OKAY) {
    QD_FUZZ_CHECK(re.re_sig == 0xFED7 && re.re_prog != nullptr);
    QD_FUZZ_CHECK(re.re_nsub <= pattern.size());
    regmatch_t match[10];
    regdetail_t details;
    // An empty text still needs a pointer.
    const unsigned short none = 0;
    const unsigned short* units = text.empty() ? &none : text.data();
    const int r = qd_regexec(&re, units, text.size(), &details, 10, match, eflags);
    QD_FUZZ_CHECK(r == REG_OKAY || r == REG_NOMATCH || r == REG_ESPACE);
    if (r == REG_OKAY && !(flags & REG_NOSUB)) {
      for (size_t i = 0; i < 10 && i <= re.re_nsub; ++i) {
        if (match[i].rm_so == -1) {
          QD_FUZZ_CHECK(match[i].rm_eo == -1);
          continue;
        }
        QD_FUZZ_CHECK(match[i].rm_so >= 0 && match[i].rm_so <= match[i].rm_eo);
        QD_FUZZ_CHECK(static_cast<size_t>(match[i].rm_eo) <= text.size());
      }
    }
    std::vector<const subre*> nodes;
    if (re.re_prog->tree != nullptr) nodes.push_back(re.re_prog->tree);
    while (!nodes.empty()) {
      const subre* t = nodes.back();
      nodes.pop_back();
      const RegCompactNfa* c = reg_nodecnfa(re.re_prog, t);
      QD_FUZZ_CHECK(c != nullptr && c->nstates > 0 && t->pending == 0);
      if (t->left != nullptr) nodes.push_back(t->left);
      if (t->right != nullptr) nodes.push_back(t->right);
    }
  } else {
    QD_FUZZ_CHECK(re.re_prog == nullptr);
  }
  char message[128];
  const size_t needed = qd_regerror(code, &re, message, sizeof message);
  QD_FUZZ_CHECK(needed >= 1 && std::strlen(message) < sizeof message);
  qd_regfree(&re);
  qd_regfree(&re); // harmless on an empty record
  return 0;
}
