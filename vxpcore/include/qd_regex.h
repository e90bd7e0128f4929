/*
 * Regular expressions over 16-bit characters: the caller's handle, the
 * match record, the compile flags, the property bits and the error codes.
 *
 * Every UTF-16 code unit is one character (U+0000..U+FFFF; surrogates are
 * ordinary characters). Patterns are length-delimited and may contain U+0000.
 * These definitions are the suite's own and differ from the C library's
 * <regex.h>, which must never be included beside this header.
 */
#ifndef QD_REGEX_H
#define QD_REGEX_H

#include <cstddef>
#include <cstdint>

#include "qd_vxpcore_export.h"

struct RegProgram;
struct regex_t;

/* The function table of a compiled record: how it is released. */
struct RegFunctions {
  void (*free)(regex_t* re);
};

/* The caller-owned handle of a compiled expression. */
struct regex_t {
  int re_sig;                      /* 0xFED7 while a program is held, else 0 */
  size_t re_nsub;                  /* number of capturing subexpressions */
  long re_props;                   /* REG_INFO_* bits of the pattern */
  int re_unitsize;                 /* bytes per character: always 2 */
  const unsigned short* re_endptr; /* never written by this engine */
  RegProgram* re_prog;             /* the program (opaque to callers) */
  const RegFunctions* re_ops;      /* the function table */
};

/* Start and end of a match or submatch, in 16-bit units; -1 when absent. */
struct regmatch_t {
  int32_t rm_so;
  int32_t rm_eo;
};

/* Compile flags. Without REG_EXTENDED the syntax is POSIX basic. */
constexpr int REG_EXTENDED = 0x0001;
constexpr int REG_AREFEATURES = 0x0002; /* only together with REG_EXTENDED */
constexpr int REG_ARE = 0x0003;
constexpr int REG_LITERAL = 0x0004;
constexpr int REG_ICASE = 0x0008;
constexpr int REG_NOSUB = 0x0010;
constexpr int REG_FREEFORM = 0x0020;
constexpr int REG_NLEXCLUDE = 0x0040;
constexpr int REG_NLANCHOR = 0x0080;
constexpr int REG_NEWLINE = 0x00C0;
constexpr int REG_WANTDETAILS = 0x0200;
constexpr int REG_STARTONLY = 0x0400;
constexpr int REG_TESTECLASS = 0x1000;
constexpr int REG_TRACE = 0x2000;
constexpr int REG_NOCAPTURE = 0x4000;

/* Property bits of a compiled pattern (re_props). */
constexpr long REG_INFO_BACKREF = 0x0001;
constexpr long REG_INFO_LOOKAHEAD = 0x0002;
constexpr long REG_INFO_BOUNDS = 0x0004;
constexpr long REG_INFO_BRACES = 0x0008;
constexpr long REG_INFO_BSALNUM = 0x0010;
constexpr long REG_INFO_PARENBOTCH = 0x0020;
constexpr long REG_INFO_BRACKETBS = 0x0040;
constexpr long REG_INFO_NONPOSIX = 0x0080;
constexpr long REG_INFO_UNSPEC = 0x0100;
constexpr long REG_INFO_UNPORT = 0x0200;
constexpr long REG_INFO_LOCALE = 0x0400;
constexpr long REG_INFO_EMPTYMATCH = 0x0800;
constexpr long REG_INFO_IMPOSSIBLE = 0x1000;
constexpr long REG_INFO_SHORTEST = 0x2000;

/* Result codes. 14 does not exist. */
constexpr int REG_OKAY = 0;
constexpr int REG_NOMATCH = 1;
constexpr int REG_BADPAT = 2;
constexpr int REG_ECOLLATE = 3;
constexpr int REG_ECTYPE = 4;
constexpr int REG_EESCAPE = 5;
constexpr int REG_ESUBREG = 6;
constexpr int REG_EBRACK = 7;
constexpr int REG_EPAREN = 8;
constexpr int REG_EBRACE = 9;
constexpr int REG_BADBR = 10;
constexpr int REG_ERANGE = 11;
constexpr int REG_ESPACE = 12;
constexpr int REG_BADRPT = 13;
constexpr int REG_ASSERT = 15;
constexpr int REG_INVARG = 16;
constexpr int REG_MIXED = 17;
constexpr int REG_BADOPT = 18;

/* Requests to qd_regerror rather than errors. */
constexpr int REG_NAME_TO_CODE = 101; /* buffer holds a name; text is its code */
constexpr int REG_CODE_TO_NAME = 102; /* buffer holds a code; text is its name */

/* Compiles `length` units of `pattern` into `re`; 0 or an error code. */
QD_VXPCORE_EXPORT int qd_regcomp(regex_t* re, const unsigned short* pattern, size_t length,
                                 int flags);

/* Writes the text of `code` into `buffer` (at most `size` bytes with the
 * terminator); returns the length of the whole text plus one. */
QD_VXPCORE_EXPORT size_t qd_regerror(int code, const regex_t* re, char* buffer, size_t size);

/* Releases the program of a compiled record; harmless on an empty one. */
QD_VXPCORE_EXPORT void qd_regfree(regex_t* re);

#endif
