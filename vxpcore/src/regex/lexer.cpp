// The lexer reads the pattern one token at a time for the parser.
//
// It is a hand-written state machine over lexical contexts: the ordinary
// contexts of the three syntaxes (basic, extended and advanced, the last
// being extended plus REG_AREFEATURES), a literal context, the inside of a
// bound, of a bracket expression and of the [. .], [= =] and [: :] elements
// of brackets. Most decisions need one unit of lookahead; a few look at the
// previous token (a ']' right after '[' is literal, a BRE '*' at the start
// is literal).
//
// Before the first token, the pattern's prefix may hold a director ("***="
// literal, "***:" advanced) and, in advanced syntax, embedded options
// "(?letters)" that change the flags in force.
//
// The class shorthands \d \s \w and their complements are expanded by
// substitution: the lexer saves its place, reads a constant text such as
// "[[:digit:]]" as if it were pattern, and resumes when the text runs out.
// There is only one level, since no substituted text holds a backslash.
//
// Property bits (re_props) are noted as constructs are met. Once an error is
// recorded, every call reports end of pattern so the parser unwinds.
#include "regex/lexer.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "regex/char_names.h"

namespace qd::vxpcore::internal {

namespace {

// A constant text of 16-bit units.
struct Text {
  unsigned short units[16];
  int length;
};

constexpr Text make_text(const char* s) {
  Text t{};
  while (s[t.length] != '\0') {
    t.units[t.length] = static_cast<unsigned char>(s[t.length]);
    t.length++;
  }
  return t;
}

constexpr Text kDigits = make_text("[[:digit:]]");
constexpr Text kNotDigits = make_text("[^[:digit:]]");
constexpr Text kSpaces = make_text("[[:space:]]");
constexpr Text kNotSpaces = make_text("[^[:space:]]");
constexpr Text kWordChars = make_text("[[:alnum:]_]");
constexpr Text kNotWordChars = make_text("[^[:alnum:]_]");
constexpr Text kBracketDigits = make_text("[:digit:]");
constexpr Text kBracketSpaces = make_text("[:space:]");
constexpr Text kBracketWordChars = make_text("[:alnum:]_");

bool is_ascii_alpha(unsigned short c) { return c < 128 && std::isalpha(c); }
bool is_ascii_digit(unsigned short c) { return c < 128 && std::isdigit(c); }
bool is_ascii_alnum(unsigned short c) { return c < 128 && std::isalnum(c); }

bool is_ascii_space(unsigned short c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool at_end(const RegCompiler* v) { return v->pos >= v->end; }
bool have(const RegCompiler* v, long n) { return v->end - v->pos >= n; }
bool next_is(const RegCompiler* v, unsigned short c) { return !at_end(v) && *v->pos == c; }

bool next_are(const RegCompiler* v, const char* text) {
  for (long i = 0; text[i] != '\0'; i++) {
    if (!have(v, i + 1) || v->pos[i] != static_cast<unsigned char>(text[i])) return false;
  }
  return true;
}

bool advanced(const RegCompiler* v) { return (v->cflags & REG_AREFEATURES) != 0; }

int ordinary_context(const RegCompiler* v) {
  return (v->cflags & REG_EXTENDED) ? LEX_ERE : LEX_BRE;
}

// Sets the current token; always returns 1 (the value of a successful next).
int token(RegCompiler* v, int kind, unsigned short value = 0) {
  v->next_kind = kind;
  v->next_value = value;
  return 1;
}

// Records an error and turns the current token into end of pattern.
int fail(RegCompiler* v, int code) {
  seterr(v, code);
  v->next_kind = TOK_EOS;
  v->next_value = 0;
  return 0;
}

int digit_value(unsigned short c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The flags that choose the syntax.
constexpr int kSyntax = REG_EXTENDED | REG_AREFEATURES | REG_LITERAL;

// Embedded options "(?letters)" at the very start of an advanced pattern.
int embedded_options(RegCompiler* v) {
  note(v, REG_INFO_NONPOSIX);
  v->pos += 2; // "(?"
  while (!at_end(v) && is_ascii_alpha(*v->pos)) {
    switch (*v->pos) {
    case 'b': v->cflags &= ~kSyntax; break;
    case 'c': v->cflags &= ~REG_ICASE; break;
    case 'e': v->cflags = (v->cflags & ~kSyntax) | REG_EXTENDED; break;
    case 'i': v->cflags |= REG_ICASE; break;
    case 'm':
    case 'n': v->cflags |= REG_NEWLINE; break;
    case 'p': v->cflags = (v->cflags | REG_NLEXCLUDE) & ~REG_NLANCHOR; break;
    case 'q': v->cflags = (v->cflags & ~kSyntax) | REG_LITERAL; break;
    case 's': v->cflags &= ~REG_NEWLINE; break;
    case 't': v->cflags &= ~REG_FREEFORM; break;
    case 'w': v->cflags = (v->cflags & ~REG_NLEXCLUDE) | REG_NLANCHOR; break;
    case 'x': v->cflags |= REG_FREEFORM; break;
    default: return fail(v, REG_BADOPT);
    }
    v->pos++;
  }
  if (!next_is(v, ')')) return fail(v, REG_BADOPT);
  v->pos++;
  return 1;
}

// Bound contexts: {m,n} in ERE/ARE, \{m,n\} in BRE.
int lex_bound(RegCompiler* v, unsigned short c) {
  if (is_ascii_digit(c)) return token(v, TOK_DIGIT, static_cast<unsigned short>(c - '0'));
  if (c == ',') return token(v, ',');
  if (v->context == LEX_EBOUND && c == '}') {
    v->context = LEX_ERE;
    if (advanced(v) && next_is(v, '?')) {
      v->pos++;
      note(v, REG_INFO_NONPOSIX);
      return token(v, '}', 0);
    }
    return token(v, '}', 1);
  }
  if (v->context == LEX_BBOUND && c == '\\' && next_is(v, '}')) {
    v->pos++;
    v->context = LEX_BRE;
    return token(v, '}', 1);
  }
  return fail(v, REG_BADBR);
}

// '[' outside brackets: a word-boundary form or the start of a bracket.
int lex_open_bracket(RegCompiler* v) {
  if (have(v, 6) && next_are(v, "[:<:]]")) {
    v->pos += 6;
    note(v, REG_INFO_NONPOSIX);
    return token(v, '<');
  }
  if (have(v, 6) && next_are(v, "[:>:]]")) {
    v->pos += 6;
    note(v, REG_INFO_NONPOSIX);
    return token(v, '>');
  }
  v->context = LEX_BRACKET;
  if (next_is(v, '^')) {
    v->pos++;
    return token(v, '[', 0);
  }
  return token(v, '[', 1);
}

// Returns 1 with a token, 0 on error, -1 when a substitution began and the
// caller must read on.
int lex_bracket(RegCompiler* v, unsigned short c) {
  switch (c) {
  case ']':
    if (v->prev_kind == '[') return token(v, TOK_CHAR, c);
    v->context = ordinary_context(v);
    return token(v, ']');
  case '\\':
    note(v, REG_INFO_BRACKETBS);
    if (!advanced(v)) return token(v, TOK_CHAR, c);
    note(v, REG_INFO_NONPOSIX);
    if (at_end(v)) return fail(v, REG_EESCAPE);
    if (!lexescape(v)) return 0;
    if (v->next_kind == TOK_CHAR) return 1;
    if (v->next_kind == TOK_CLASS &&
        (v->next_value == 'd' || v->next_value == 's' || v->next_value == 'w')) {
      substitute(v, v->next_value, true);
      return v->err ? 0 : -1;
    }
    return fail(v, REG_EESCAPE);
  case '-':
    if (v->prev_kind == '[' || next_is(v, ']')) return token(v, TOK_CHAR, c);
    return token(v, TOK_RANGE, c);
  case '[':
    if (at_end(v)) return fail(v, REG_EBRACK);
    switch (*v->pos) {
    case '.':
      v->pos++;
      v->context = LEX_COLLATE;
      return token(v, TOK_COLLATE);
    case ':':
      v->pos++;
      v->context = LEX_CLASS;
      note(v, REG_INFO_LOCALE);
      return token(v, TOK_CLASS);
    case '=':
      v->pos++;
      v->context = LEX_EQUIV;
      note(v, REG_INFO_LOCALE);
      return token(v, TOK_EQUIV);
    default: return token(v, TOK_CHAR, c);
    }
  default: return token(v, TOK_CHAR, c);
  }
}

// Inside [. .], [= =] and [: :].
int lex_element(RegCompiler* v, unsigned short c) {
  unsigned short closer = v->context == LEX_COLLATE ? '.' : v->context == LEX_EQUIV ? '=' : ':';
  if (c == closer && next_is(v, ']')) {
    v->pos++;
    v->context = LEX_BRACKET;
    return token(v, TOK_CLOSE, closer);
  }
  return token(v, TOK_CHAR, c);
}

// Returns 1 with a token, 0 on error, -1 when the caller must read on
// (after a comment or when a substitution began).
int lex_ere(RegCompiler* v, unsigned short c) {
  switch (c) {
  case '|':
  case '.':
  case '^':
  case '$': return token(v, c);
  case '*':
  case '+':
  case '?':
    if (advanced(v) && next_is(v, '?')) {
      v->pos++;
      note(v, REG_INFO_NONPOSIX);
      return token(v, c, 0);
    }
    return token(v, c, 1);
  case '{':
    if (v->cflags & REG_FREEFORM) skip(v);
    if (!at_end(v) && is_ascii_digit(*v->pos)) {
      note(v, REG_INFO_BOUNDS);
      v->context = LEX_EBOUND;
      return token(v, '{');
    }
    note(v, REG_INFO_BRACES | REG_INFO_UNSPEC);
    return token(v, TOK_CHAR, c);
  case '(':
    if (advanced(v) && next_is(v, '?')) {
      note(v, REG_INFO_NONPOSIX);
      v->pos++;
      if (at_end(v)) return fail(v, REG_BADRPT);
      switch (*v->pos++) {
      case ':': return token(v, '(', 0);
      case '#':
        while (!at_end(v) && *v->pos != ')') v->pos++;
        if (!at_end(v)) v->pos++;
        return -1;
      case '=': note(v, REG_INFO_LOOKAHEAD); return token(v, TOK_LOOKAHEAD, 1);
      case '!': note(v, REG_INFO_LOOKAHEAD); return token(v, TOK_LOOKAHEAD, 0);
      default: return fail(v, REG_BADRPT);
      }
    }
    return token(v, '(', (v->cflags & (REG_NOSUB | REG_NOCAPTURE)) ? 0 : 1);
  case ')':
    if (v->prev_kind == '(') note(v, REG_INFO_UNSPEC);
    return token(v, ')');
  case '[': return lex_open_bracket(v);
  case '\\':
    if (at_end(v)) return fail(v, REG_EESCAPE);
    if (!advanced(v)) {
      c = *v->pos++;
      if (is_ascii_alnum(c)) note(v, REG_INFO_BSALNUM | REG_INFO_UNSPEC);
      return token(v, TOK_CHAR, c);
    }
    if (!lexescape(v)) return 0;
    if (v->next_kind == TOK_CLASS) {
      substitute(v, v->next_value, false);
      return v->err ? 0 : -1;
    }
    return 1;
  default: return token(v, TOK_CHAR, c);
  }
}

int lex_bre(RegCompiler* v, unsigned short c) {
  switch (c) {
  case '*':
    if (v->prev_kind == TOK_START || v->prev_kind == '(' || v->prev_kind == '^') {
      return token(v, TOK_CHAR, c);
    }
    return token(v, '*', 1);
  case '[': return lex_open_bracket(v);
  case '.': return token(v, '.');
  case '^':
    if (v->prev_kind == TOK_START) return token(v, '^');
    if (v->prev_kind == '(') {
      note(v, REG_INFO_UNSPEC);
      return token(v, '^');
    }
    return token(v, TOK_CHAR, c);
  case '$':
    if (v->cflags & REG_FREEFORM) skip(v);
    if (at_end(v)) return token(v, '$');
    if (next_are(v, "\\)")) {
      note(v, REG_INFO_UNSPEC);
      return token(v, '$');
    }
    return token(v, TOK_CHAR, c);
  case '\\':
    if (at_end(v)) return fail(v, REG_EESCAPE);
    c = *v->pos++;
    switch (c) {
    case '{':
      note(v, REG_INFO_BOUNDS);
      v->context = LEX_BBOUND;
      return token(v, '{');
    case '(':
      // REG_NOSUB and REG_NOCAPTURE make every group non-capturing, in
      // basic syntax as in the others.
      return token(v, '(', (v->cflags & (REG_NOSUB | REG_NOCAPTURE)) ? 0 : 1);
    case ')': return token(v, ')');
    case '<':
    case '>': note(v, REG_INFO_NONPOSIX); return token(v, c);
    default:
      if (c >= '1' && c <= '9') {
        note(v, REG_INFO_BACKREF);
        return token(v, TOK_BACKREF, static_cast<unsigned short>(c - '0'));
      }
      if (is_ascii_alnum(c)) note(v, REG_INFO_BSALNUM | REG_INFO_UNSPEC);
      return token(v, TOK_CHAR, c);
    }
  default: return token(v, TOK_CHAR, c);
  }
}

// \1 to \9: a back-reference when it is a single digit or names a group
// opened so far, else an octal escape.
int digit_escape(RegCompiler* v) {
  const unsigned short* first = v->pos - 1;
  v->pos = first;
  bool exceeds16 = false;
  int value = lexdigits(v, 10, 1, 255, &exceeds16);
  if (v->err) return fail(v, v->err);
  // A long number that wrapped must not pass for a small group number.
  if (v->pos - first == 1 || (!exceeds16 && value <= v->nsubexp)) {
    note(v, REG_INFO_BACKREF);
    return token(v, TOK_BACKREF, static_cast<unsigned short>(value));
  }
  v->pos = first;
  if (*first >= '8') return fail(v, REG_EESCAPE);
  note(v, REG_INFO_UNPORT);
  value = lexdigits(v, 8, 1, 3);
  return token(v, TOK_CHAR, static_cast<unsigned short>(value));
}

} // namespace

unsigned short chrnamed(RegCompiler* v, const char* name, unsigned short fallback) {
  note(v, REG_INFO_LOCALE);
  for (int i = 0; i < cnamesSize; i++) {
    if (std::strcmp(cnames[i].name, name) == 0) return cnames[i].code;
  }
  return fallback;
}

void substitute(RegCompiler* v, unsigned short letter, bool in_bracket) {
  const Text* text = nullptr;
  switch (letter) {
  case 'd': text = in_bracket ? &kBracketDigits : &kDigits; break;
  case 's': text = in_bracket ? &kBracketSpaces : &kSpaces; break;
  case 'w': text = in_bracket ? &kBracketWordChars : &kWordChars; break;
  case 'D': text = in_bracket ? nullptr : &kNotDigits; break;
  case 'S': text = in_bracket ? nullptr : &kNotSpaces; break;
  case 'W': text = in_bracket ? nullptr : &kNotWordChars; break;
  default: break;
  }
  if (text == nullptr || v->saved_pos != nullptr) {
    fail(v, REG_ASSERT);
    return;
  }
  v->saved_pos = v->pos;
  v->saved_end = v->end;
  v->pos = text->units;
  v->end = text->units + text->length;
}

int lexdigits(RegCompiler* v, int base, int minlen, int maxlen, bool* exceeds16) {
  uint32_t value = 0;
  uint32_t exact = 0; // saturates instead of wrapping
  int length = 0;
  while (length < maxlen && !at_end(v)) {
    int d = digit_value(*v->pos);
    if (d < 0 || d >= base) break;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    if (exact <= 0xFFFF) exact = exact * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    v->pos++;
    length++;
  }
  if (exceeds16 != nullptr) *exceeds16 = exact > 0xFFFF;
  if (length < minlen) fail(v, REG_EESCAPE);
  return static_cast<int>(value);
}

int lexescape(RegCompiler* v) {
  unsigned short c = *v->pos++;
  if (!is_ascii_alnum(c)) return token(v, TOK_CHAR, c);
  note(v, REG_INFO_NONPOSIX);
  int value = 0;
  switch (c) {
  case 'a': return token(v, TOK_CHAR, chrnamed(v, "alert", 0x07));
  case 'A': return token(v, TOK_STRBEGIN);
  case 'b': return token(v, TOK_CHAR, 0x08);
  case 'B': return token(v, TOK_CHAR, '\\');
  case 'c':
    note(v, REG_INFO_UNPORT);
    if (at_end(v)) return fail(v, REG_EESCAPE);
    return token(v, TOK_CHAR, static_cast<unsigned short>(*v->pos++ & 0x1F));
  case 'd':
  case 'D':
  case 's':
  case 'S':
  case 'w':
  case 'W': note(v, REG_INFO_LOCALE); return token(v, TOK_CLASS, c);
  case 'e': note(v, REG_INFO_UNPORT); return token(v, TOK_CHAR, chrnamed(v, "ESC", 0x1B));
  case 'f': return token(v, TOK_CHAR, 0x0C);
  case 'm': return token(v, '<');
  case 'M': return token(v, '>');
  case 'n': return token(v, TOK_CHAR, 0x0A);
  case 'r': return token(v, TOK_CHAR, 0x0D);
  case 't': return token(v, TOK_CHAR, 0x09);
  case 'u': value = lexdigits(v, 16, 4, 4); break;
  case 'U': value = lexdigits(v, 16, 8, 8); break;
  case 'v': return token(v, TOK_CHAR, 0x0B);
  case 'x':
    note(v, REG_INFO_UNPORT);
    value = lexdigits(v, 16, 1, 255);
    break;
  case 'y': note(v, REG_INFO_LOCALE); return token(v, TOK_WORDBOUND);
  case 'Y': note(v, REG_INFO_LOCALE); return token(v, TOK_NOTWORDBOUND);
  case 'Z': return token(v, TOK_STREND);
  case '0':
    note(v, REG_INFO_UNPORT);
    v->pos--;
    value = lexdigits(v, 8, 1, 3);
    break;
  default:
    if (c >= '1' && c <= '9') return digit_escape(v);
    return fail(v, REG_EESCAPE);
  }
  if (v->err) return fail(v, v->err);
  return token(v, TOK_CHAR, static_cast<unsigned short>(value & 0xFFFF));
}

void skip(RegCompiler* v) {
  const unsigned short* start = v->pos;
  while (!at_end(v)) {
    if (is_ascii_space(*v->pos)) {
      v->pos++;
    } else if (*v->pos == '#') {
      while (!at_end(v) && *v->pos != '\n') v->pos++;
    } else {
      break;
    }
  }
  if (v->pos != start) note(v, REG_INFO_NONPOSIX);
}

int lexstart(RegCompiler* v) {
  v->next_kind = TOK_START;
  v->context = 0;
  if (v->cflags & REG_LITERAL) {
    v->context = LEX_LITERAL;
  } else if (have(v, 4) && next_are(v, "***")) {
    switch (v->pos[3]) {
    case '=':
      v->cflags = (v->cflags | REG_LITERAL) & ~(REG_ARE | REG_FREEFORM | REG_NEWLINE);
      v->context = LEX_LITERAL;
      break;
    case ':': v->cflags |= REG_ARE; break;
    case '?': return fail(v, REG_BADPAT);
    default: return fail(v, REG_BADRPT);
    }
    note(v, REG_INFO_NONPOSIX);
    v->pos += 4;
  }
  if (v->context != LEX_LITERAL) {
    if ((v->cflags & REG_ARE) == REG_ARE && have(v, 3) && v->pos[0] == '(' && v->pos[1] == '?' &&
        is_ascii_alpha(v->pos[2])) {
      if (!embedded_options(v)) return 0;
    }
    if (v->cflags & REG_LITERAL) {
      v->cflags &= ~(REG_FREEFORM | REG_NEWLINE);
      v->context = LEX_LITERAL;
    } else {
      v->context = ordinary_context(v);
    }
  }
  v->next_kind = TOK_START;
  return next(v);
}

int next(RegCompiler* v) {
  if (v->err) return fail(v, v->err);
  v->prev_kind = v->next_kind;
  if (v->prev_kind == TOK_START && (v->cflags & REG_STARTONLY)) return token(v, TOK_STRBEGIN);
  // Plain characters of an extended pattern, the bulk of long alternations,
  // skip the general loop: every character that lex_ere treats specially is
  // ASCII punctuation at or below '|' (so neither a lower-case letter nor
  // anything above '|'), and nothing is being substituted or spaced out.
  if (v->context == LEX_ERE && v->saved_pos == nullptr && !(v->cflags & REG_FREEFORM) &&
      !at_end(v)) {
    unsigned short c = *v->pos;
    if (c > '|' || (c >= 'a' && c <= 'z')) {
      v->pos++;
      return token(v, TOK_CHAR, c);
    }
  }

  for (;;) { // comments and substitutions read on without recursion
    if (v->saved_pos != nullptr && at_end(v)) {
      v->pos = v->saved_pos;
      v->end = v->saved_end;
      v->saved_pos = v->saved_end = nullptr;
    }
    bool ordinary = v->context == LEX_ERE || v->context == LEX_BRE || v->context == LEX_EBOUND ||
                    v->context == LEX_BBOUND;
    if ((v->cflags & REG_FREEFORM) && ordinary) skip(v);
    if (at_end(v)) {
      switch (v->context) {
      case LEX_EBOUND:
      case LEX_BBOUND: return fail(v, REG_EBRACE);
      case LEX_BRACKET:
      case LEX_COLLATE:
      case LEX_EQUIV:
      case LEX_CLASS: return fail(v, REG_EBRACK);
      default: return token(v, TOK_EOS);
      }
    }
    unsigned short c = *v->pos++;
    int result;
    switch (v->context) {
    case LEX_LITERAL: return token(v, TOK_CHAR, c);
    case LEX_EBOUND:
    case LEX_BBOUND: return lex_bound(v, c);
    case LEX_BRACKET: result = lex_bracket(v, c); break;
    case LEX_COLLATE:
    case LEX_EQUIV:
    case LEX_CLASS: return lex_element(v, c);
    case LEX_BRE: return lex_bre(v, c);
    case LEX_ERE: result = lex_ere(v, c); break;
    default: return fail(v, REG_ASSERT);
    }
    if (result >= 0) return result;
  }
}

} // namespace qd::vxpcore::internal
