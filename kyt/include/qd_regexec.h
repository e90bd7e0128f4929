/*
 * Matching of a compiled regular expression (qd_regcomp, qd_regex.h) against
 * length-delimited UTF-16 text.
 *
 * Offsets in regmatch_t count 16-bit units from the start of the text, the
 * end exclusive; a subexpression that took no part in the match gets -1 for
 * both. The call keeps no state between calls and never throws; any number
 * of threads may match with one compiled expression at once.
 */
#ifndef QD_REGEXEC_H
#define QD_REGEXEC_H

#include <cstddef>

#include "qd_kyt_export.h"
#include "qd_regex.h"

/* Execution flags. */
constexpr int REG_NOTBOL = 0x0001; /* the text does not begin a line */
constexpr int REG_NOTEOL = 0x0002; /* the text does not end a line */
constexpr int REG_SMALL = 0x0020;  /* keep a small state-set cache (7 sets) */

/* What a match attempt looked at: required (non-null) for expressions
 * compiled with REG_WANTDETAILS. */
struct regdetail_t {
  regmatch_t rm_extend; /* from the cold start (the earliest position where a
                           match could still begin) to the end of the text */
};

/* Matches `re` against `length` units of `text` (no terminator needed).
 * On REG_OKAY slot 0 of `pmatch` holds the match and slot n subexpression n,
 * for n below `nmatch`. Returns REG_OKAY, REG_NOMATCH, or REG_INVARG (null
 * arguments, a record that is not compiled, a missing details record, a text
 * of 2^31 - 1 units or more), REG_MIXED (another character width),
 * REG_ESPACE (out of memory, or the work budget spent: see below) or
 * REG_ASSERT (an inconsistent record).
 *
 * Work budget: an expression with back references is matched by
 * backtracking, which on some pattern/text pairs would take time growing as
 * a power of the text. Such a search gets a budget of work that depends on
 * the text's length alone: generous per unit for the first 1,024 units
 * (backtracking searches on names and fields of a few hundred units are
 * answered), a small amount per unit beyond. Work is counted in the steps of
 * the automata (a step through a larger automaton counting for more) and in
 * the backtracking's steps, the same whatever earlier calls left in the
 * expression's caches, so the answer never depends on them. A search that
 * spends its budget stops with REG_ESPACE: on texts of a few thousand units
 * that is within about half a second, whatever the pattern. Searches within
 * the budget give the answers they always gave. Expressions without back
 * references need no budget: their search is linear in the text. */
QD_KYT_EXPORT int qd_regexec(const regex_t* re, const unsigned short* text, size_t length,
                             regdetail_t* details, size_t nmatch, regmatch_t pmatch[], int eflags);

#endif
