// The parser: recursive descent over the lexer's tokens, building the main
// automaton and the subexpression tree together.
#ifndef QD_VXPCORE_REGEX_PARSER_H
#define QD_VXPCORE_REGEX_PARSER_H

#include "regex/compiler.h"

namespace qd::vxpcore::internal {

// Kinds of segment being parsed.
enum ParseType : int { PARSE_PLAIN = 'p', PARSE_LACON = 'a' };

// Deepest nesting of groups and lookaheads; deeper patterns fail with
// REG_ESPACE instead of exhausting the call stack.
constexpr int REG_MAX_NESTING = 1000;

// Parses alternatives between `init` and `final` up to the token `stopper`
// (TOK_EOS at the top, ')' inside groups).
subre* parse(RegCompiler* v, int stopper, int type, RegState* init, RegState* final);

// Whether the parser builds runs of plain characters on its short path (on
// unless a test turns it off to compare the programs built either way; set
// it only while no other thread compiles).
bool& parser_literal_runs();

// Turns the segment lp..rp into m to n repetitions (n 256: unbounded).
void repeat(RegCompiler* v, RegState* lp, RegState* rp, int m, int n);

// Brackets (bracket.cpp): the parts up to ']' as arcs lp -> rp; the
// complemented form adds arcs for every colour the parts do not name.
void bracket(RegCompiler* v, RegState* lp, RegState* rp);
void cbracket(RegCompiler* v, RegState* lp, RegState* rp);
// One character, with its case variants under REG_ICASE; then the caller
// settles the colours.
void onechr(RegCompiler* v, unsigned short c, RegState* lp, RegState* rp);

} // namespace qd::vxpcore::internal

#endif
