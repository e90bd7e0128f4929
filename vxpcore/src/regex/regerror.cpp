// qd_regerror: the texts and names of the result codes.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qd_regex.h"

namespace {

// One result code with its symbolic name and its message; the lookups below scan these rows
// linearly and stop at the first hit.
struct ErrorRow {
  int code;
  const char* name;
  const char* text;
};

// Searched in this order; the last row ends the table and is never reported.
const ErrorRow rerrs[] = {
    {REG_OKAY, "REG_OKAY", "no errors detected"},
    {REG_NOMATCH, "REG_NOMATCH", "failed to match"},
    {REG_BADPAT, "REG_BADPAT", "invalid regexp (reg version 0.8)"},
    {REG_ECOLLATE, "REG_ECOLLATE", "invalid collating element"},
    {REG_ECTYPE, "REG_ECTYPE", "invalid character class"},
    {REG_EESCAPE, "REG_EESCAPE", "invalid escape \\ sequence"},
    {REG_ESUBREG, "REG_ESUBREG", "invalid backreference number"},
    {REG_EBRACK, "REG_EBRACK", "brackets [] not balanced"},
    {REG_EPAREN, "REG_EPAREN", "parentheses () not balanced"},
    {REG_EBRACE, "REG_EBRACE", "braces {} not balanced"},
    {REG_BADBR, "REG_BADBR", "invalid repetition count(s)"},
    {REG_ERANGE, "REG_ERANGE", "invalid character range"},
    {REG_ESPACE, "REG_ESPACE", "out of memory"},
    {REG_BADRPT, "REG_BADRPT", "quantifier operand invalid"},
    {REG_ASSERT, "REG_ASSERT", "\"can't happen\" -- you found a bug"},
    {REG_INVARG, "REG_INVARG", "invalid argument to regex function"},
    {REG_MIXED, "REG_MIXED", "character widths of regex and string differ"},
    {REG_BADOPT, "REG_BADOPT", "invalid embedded option"},
    {-1, "", "oops"},
};
// Leaving out the end row means a lookup for -1 finds nothing and takes the fallback, not "oops"
// or an empty name.
constexpr size_t kRows = sizeof(rerrs) / sizeof(rerrs[0]) - 1; // without the end row

} // namespace

// Returns the size the whole text needs, terminator included, even when nothing or only part of it
// was copied, so a call with size 0 measures. For the two conversion codes the buffer is also the
// input, read as a terminated string whatever `size` says.
size_t qd_regerror(int code, const regex_t* /*re*/, char* buffer, size_t size) {
  char number[64];
  const char* text = nullptr;
  switch (code) {
  case REG_NAME_TO_CODE: {
    int found = -1;
    if (buffer != nullptr) {
      for (size_t i = 0; i < kRows; i++) {
        if (std::strcmp(rerrs[i].name, buffer) == 0) {
          found = rerrs[i].code;
          break;
        }
      }
    }
    // An unknown name or a null buffer gives "-1".
    std::snprintf(number, sizeof number, "%d", found);
    text = number;
    break;
  }
  case REG_CODE_TO_NAME: {
    // A null buffer counts as code 0, as does text that doesn't start with a number.
    long wanted = buffer != nullptr ? std::strtol(buffer, nullptr, 10) : 0;
    for (size_t i = 0; i < kRows; i++) {
      if (rerrs[i].code == wanted) {
        text = rerrs[i].name;
        break;
      }
    }
    if (text == nullptr) {
      // The cast wraps negative codes: "-1" becomes "REG_4294967295".
      std::snprintf(number, sizeof number, "REG_%u", static_cast<unsigned>(wanted));
      text = number;
    }
    break;
  }
  default:
    for (size_t i = 0; i < kRows; i++) {
      if (rerrs[i].code == code) {
        text = rerrs[i].text;
        break;
      }
    }
    if (text == nullptr) {
      std::snprintf(number, sizeof number, "*** unknown regex error code 0x%x ***",
                    static_cast<unsigned>(code));
      text = number;
    }
    break;
  }
  size_t length = std::strlen(text) + 1;
  if (size > 0 && buffer != nullptr) {
    if (size > length) {
      std::memcpy(buffer, text, length);
    } else {
      // With size 5, "out of memory" is cut to "out " plus the terminator, and 14 is returned.
      std::memcpy(buffer, text, size - 1);
      buffer[size - 1] = '\0';
    }
  }
  return length;
}
