// The regular-expression lexer on arbitrary patterns in all three syntaxes,
// with the lookups of the bracket parts it hands out: character classes by
// name and collating elements.
//
// Input: one byte of compile flags (syntax and options), one byte of groups
// already opened (for back references), then the pattern as 16-bit units.
// Until the compiler itself lands this is the first stage that reads a
// caller's pattern.
#include <vector>

#include "fuzz_input.h"
#include "qd_regex.h"
#include "regex/char_classes.h"
#include "regex/char_names.h"
#include "regex/charvec.h"
#include "regex/compiler.h"
#include "regex/lexer.h"

namespace {

using namespace qd::vxpcore::internal;

const int kSyntaxes[] = {0, REG_EXTENDED, REG_ARE, REG_LITERAL};

int FlagsOf(uint8_t b) {
  int flags = kSyntaxes[b & 3];
  if (b & 0x04) flags |= REG_ICASE;
  if (b & 0x08) flags |= REG_FREEFORM;
  if (b & 0x10) flags |= REG_NLEXCLUDE;
  if (b & 0x20) flags |= REG_NLANCHOR;
  if (b & 0x40) flags |= REG_NOSUB;
  if (b & 0x80) flags |= REG_STARTONLY;
  return flags;
}

struct Compiler {
  regex_t re{};
  RegCompiler v;
  Compiler() { v.re = &re; }
  ~Compiler() { freecvec(v.cv); }
};

// Lexes the whole pattern; returns the character tokens.
std::vector<unsigned short> Lex(const std::vector<unsigned short>& pattern, int flags,
                                int nsubexp) {
  Compiler c;
  c.v.pos = pattern.data();
  c.v.end = pattern.data() + pattern.size();
  c.v.cflags = flags;
  c.v.nsubexp = nsubexp;
  std::vector<unsigned short> chars;
  int ok = lexstart(&c.v);
  // Every token takes at least one unit of the pattern, except those of a
  // substituted text (\d and friends, at most a few dozen tokens each).
  const size_t bound = 64 * (pattern.size() + 1);
  size_t tokens = 0;
  while (ok && c.v.next_kind != TOK_EOS) {
    QD_FUZZ_CHECK(++tokens <= bound);
    if (c.v.next_kind == TOK_CHAR) chars.push_back(c.v.next_value);
    ok = next(&c.v);
  }
  QD_FUZZ_CHECK(c.v.next_kind == TOK_EOS);
  // After the end the lexer stays there and keeps any error.
  const int err = c.v.err;
  QD_FUZZ_CHECK((next(&c.v) == 0) == (err != 0));
  QD_FUZZ_CHECK(c.v.next_kind == TOK_EOS && c.v.err == err);
  return chars;
}

// Class names and collating elements spelled by pieces of the pattern.
void Names(const std::vector<unsigned short>& pattern, bool icase) {
  const unsigned short* p = pattern.data();
  const size_t n = pattern.size();
  for (size_t start = 0; start < n && start < 8; ++start) {
    for (size_t len = 0; start + len <= n && len <= 24; len += 3) {
      Compiler c;
      c.v.cflags = REG_ARE;
      cclass(&c.v, p + start, p + start + len, icase);
      Compiler e;
      element(&e.v, p + start, p + start + len);
      lookup_cname(p + start, p + start + len);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const int flags = FlagsOf(in.Byte());
  const int nsubexp = in.Byte() % 12;
  std::vector<unsigned short> pattern = in.RestUnits();
  Lex(pattern, flags, nsubexp);
  Names(pattern, (flags & REG_ICASE) != 0);
  return 0;
}
