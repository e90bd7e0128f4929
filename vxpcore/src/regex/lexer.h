// The lexer: turns the pattern into tokens for the parser, reading the
// directors and embedded options first.
#ifndef QD_VXPCORE_REGEX_LEXER_H
#define QD_VXPCORE_REGEX_LEXER_H

#include "regex/compiler.h"

namespace qd::vxpcore::internal {

// Token kinds. An operator is its own character ('|', '*', '+', '?', '{',
// '}', '(', ')', '[', ']', '.', '^', '$', '<', '>', ','); the others lie
// above the character range.
enum TokenKind : int {
  TOK_CHAR = 0x100, // value: the character
  TOK_EOS,          // end of pattern; the only token after an error
  TOK_START,        // before the first token
  TOK_DIGIT,        // value 0-9, inside a bound
  TOK_BACKREF,      // value: the group number
  TOK_COLLATE,      // "[." inside brackets
  TOK_EQUIV,        // "[=" inside brackets
  TOK_CLASS,        // "[:" inside brackets; value the letter of \d \s \w ...
  TOK_CLOSE,        // ".]", "=]" or ":]"; value '.', '=' or ':'
  TOK_RANGE,        // '-' between the ends of a range
  TOK_LOOKAHEAD,    // "(?=" value 1, "(?!" value 0
  TOK_WORDBOUND,    // \y
  TOK_NOTWORDBOUND, // \Y
  TOK_STRBEGIN,     // \A
  TOK_STREND,       // \Z
};

// Lexical contexts.
enum LexContext : int {
  LEX_ERE = 1,
  LEX_BRE,
  LEX_LITERAL,
  LEX_EBOUND, // inside {m,n} of ERE and ARE
  LEX_BBOUND, // inside \{m,n\} of BRE
  LEX_BRACKET,
  LEX_COLLATE, // inside [. .]
  LEX_EQUIV,   // inside [= =]
  LEX_CLASS,   // inside [: :]
};

// Reads the directors and embedded options at the start of the pattern
// [v->pos, v->end), which may change v->cflags, then reads the first token.
// Returns 0 when an error is recorded.
int lexstart(RegCompiler* v);

// Advances to the next token (v->next_kind, v->next_value); 1 normally, 0
// once an error is recorded.
int next(RegCompiler* v);

// next() for a plain character or '|' of an extended pattern, inline;
// anything else goes to next(). Every character that the extended syntax
// treats specially is ASCII punctuation at or below '|', so neither a
// lower-case letter nor anything above '|' is special, and it is a plain
// character whenever nothing is being substituted or spaced out; '|' is
// always the alternation there.
inline int next_inline(RegCompiler* v) {
  if (v->err == 0 && v->context == LEX_ERE && v->saved_pos == nullptr &&
      !(v->cflags & REG_FREEFORM) && v->pos < v->end && v->next_kind != TOK_START) {
    unsigned short c = *v->pos;
    if (c > '|' || (c >= 'a' && c <= 'z')) {
      v->prev_kind = v->next_kind;
      v->pos++;
      v->next_kind = TOK_CHAR;
      v->next_value = c;
      return 1;
    }
    if (c == '|') {
      v->prev_kind = v->next_kind;
      v->pos++;
      v->next_kind = '|';
      v->next_value = 0;
      return 1;
    }
  }
  return next(v);
}

// Reads one advanced-syntax escape; the backslash is already consumed and at
// least one unit remains.
int lexescape(RegCompiler* v);

// Reads digits of `base` (8, 10 or 16), at most `maxlen` of them; fewer than
// `minlen` records REG_EESCAPE. The value wraps as a 32-bit number; when
// `exceeds16` is given it tells whether the value went past 0xFFFF.
int lexdigits(RegCompiler* v, int base, int minlen, int maxlen, bool* exceeds16 = nullptr);

// In expanded mode: passes white space and #-comments.
void skip(RegCompiler* v);

// The character named `name`, or `fallback` when the table has no such name.
unsigned short chrnamed(RegCompiler* v, const char* name, unsigned short fallback);

// Points the lexer at one of the constant texts that stand for \d, \s, \w
// and their complements (inside brackets: the text of the bracket body),
// resuming at the current position when that text is exhausted.
void substitute(RegCompiler* v, unsigned short letter, bool in_bracket);

} // namespace qd::vxpcore::internal

#endif
