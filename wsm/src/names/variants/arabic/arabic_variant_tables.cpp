/*
 * Turns one UTF-16 code unit into Latin spellings: a single default string and, for some letters,
 * a list of alternatives. Two sparse tables of code and value are each spread once, on first use,
 * into a dense array indexed by code minus 0x0621, so a lookup is a range check and one array
 * read. A list is known by its address, which is how its class code is found. Nothing changes
 * after the arrays are built, and the returned pointers stay valid for the whole run.
 */
#include "names/variants/arabic/arabic_variant_tables.h"
#include "qd_arabic_letters.h"

#include <array>

namespace QDNM {

// Namespace-scope const arrays have internal linkage by default; the extern declarations in the
// included header are what make these visible to other units. Every list must end in nullptr,
// since no length is kept.
const char* const A_STRINGS[] = {"a", "e", nullptr};
const char* const I_STRINGS[] = {"i", "e", nullptr};
const char* const U_STRINGS[] = {"u", "o", "ou", nullptr};
const char* const AA_STRINGS[] = {"a", "aa", nullptr};
const char* const AAfinal_STRINGS[] = {"a", "aa", "ah", nullptr};
const char* const II_STRINGS[] = {"i", "ee", "iy", nullptr};
const char* const IIY_STRINGS[] = {"i", "y", "ie", "ee", "iy", nullptr};
const char* const UU_STRINGS[] = {"u", "ou", "o", "oo", nullptr};
const char* const UWW_STRINGS[] = {"u", "ou", "uw", "uww", nullptr};
const char* const AW_STRINGS[] = {"aw", "au", "aou", nullptr};
const char* const AWW_STRINGS[] = {"aw", "aw", "aww", "aou", nullptr};
const char* const AY_STRINGS[] = {"ay", "ai", "ey", "ei", nullptr};
const char* const AYY_STRINGS[] = {"ay", "ai", "ey", "ei", "ayy", "eyy", nullptr};
const char* const AY_WITH_I_STRINGS[] = {"i", "ay", "ai", "ey", "ei", "ee", "e", nullptr};
const char* const A_AYN_SUKUN_STRINGS[] = {"a`a", "a'a", "aa", "a`", "a'", "a", nullptr};
// The empty first string is a real alternative that writes nothing for the letter. Only the null
// pointer ends a list, so a loop must test the pointer and not the text.
const char* const AYN_STRINGS[] = {"", "`", "'", nullptr};
const char* const J_STRINGS[] = {"j", "g", "dj", nullptr};
const char* const KH_STRINGS[] = {"kh", "ch", "k", "h", nullptr};
const char* const DH_STRINGS[] = {"d", "dh", "th", "z", nullptr};
const char* const Demph_STRINGS[] = {"d", "dh", "z", nullptr};
const char* const SH_STRINGS[] = {"sh", "ch", nullptr};
const char* const G_STRINGS[] = {"g", "gh", nullptr};
const char* const Q_STRINGS[] = {"q", "k", "g", "gh", nullptr};
const char* const K_STRINGS[] = {"k", "c", nullptr};
const char* const W_STRINGS[] = {"w", "ou", nullptr};
const char* const W_EXOTO_STRINGS[] = {"w", "v", "ou", nullptr};
const char* const CH_STRINGS[] = {"j", "ch", "tch", nullptr};
const char* const Fhack_STRINGS[] = {"f", "ff", "ph", nullptr};
const char* const EZAFE_STRINGS[] = {"i", "e", "-e", nullptr};
const char* const JEH_STRINGS[] = {"j", "zh", nullptr};
const char* const HEH_WITH_YEH_ABOVE_STRINGS[] = {"-e", "-ye", "ie", "h-ye", nullptr};
const char* const DDAL_STRINGS_URDU[] = {"t", "d", nullptr};
const char* const ZHE_STRINGS_PASHTO[] = {"z", "dz", "zh", nullptr};
const char* const HAH_WITH_THREE_DOTS_ABOVE_STRINGS_PASHTO[] = {"s", "z", "ts", nullptr};
const char* const SEEN_WITH_DOT_BELOW_AND_DOT_ABOVE_STRINGS_PASHTO[] = {"h", "sh", "kh", "ss",
                                                                        nullptr};
const char* const YEH_WITH_TAIL_STRINGS_PASHTO[] = {"ey", "ei", nullptr};
const char* const PASHTO_IYv_STRINGS[] = {"iy", "ey", "i", "y", "e", nullptr};
const char* const PASHTO_UWv_STRINGS[] = {"uw", "uv", "ow", "ov", "u", "o", "w", "v", nullptr};
const char* const W_STRINGS_ALT[] = {"w", "3", nullptr};

namespace {

constexpr unsigned short kFirst = 0x0621;
constexpr unsigned short kLast = 0x06FF;
// Both ends are included, hence the + 1.
constexpr int kEntries = kLast - kFirst + 1; // 223

struct LetterEntry {
  unsigned short code;
  const char* letters;
};

// Order is free, but each code must lie within kFirst..kLast, because the fill loop does not check
// it. A code left out, such as 0x0627, reads as "".
constexpr LetterEntry kLetters[] = {
    {0x0621, "'"},  {0x0622, "'a"}, {0x0624, "'"},  {0x0625, "'"}, {0x0626, "'"}, {0x0628, "b"},
    {0x0629, "+"},  {0x062A, "t"},  {0x062B, "th"}, {0x062C, "j"}, {0x062D, "h"}, {0x062E, "kh"},
    {0x062F, "d"},  {0x0630, "dh"}, {0x0631, "r"},  {0x0632, "z"}, {0x0633, "s"}, {0x0634, "sh"},
    {0x0635, "s"},  {0x0636, "d"},  {0x0637, "t"},  {0x0638, "z"}, {0x0639, "`"}, {0x063A, "gh"},
    {0x0641, "f"},  {0x0642, "q"},  {0x0643, "k"},  {0x0644, "l"}, {0x0645, "m"}, {0x0646, "n"},
    {0x0647, "h"},  {0x0648, "w"},  {0x0649, "9"},  {0x064A, "y"}, {0x064B, "a"}, {0x064C, "u"},
    {0x064D, "in"}, {0x064E, "a"},  {0x064F, "u"},  {0x0650, "i"}, {0x0659, "e"}, {0x067C, "t"},
    {0x067E, "p"},  {0x0689, "d"},  {0x0690, "d"},  {0x0691, "r"}, {0x0693, "r"}, {0x0696, "g"},
    {0x0699, "r"},  {0x06A4, "v"},  {0x06A9, "k"},  {0x06AA, "k"}, {0x06AB, "g"}, {0x06AF, "g"},
    {0x06BC, "n"},  {0x06BE, "h"},  {0x06C1, "h"},  {0x06C2, "h"}, {0x06C3, "t"}, {0x06CC, "y"},
    {0x06D0, "e"},
};

struct ListEntry {
  unsigned short code;
  AVStringList list;
};

// Independent of kLetters: 0x0686 has a list here and no default letter, while 0x0628 has a
// default letter and no list. Two codes may share one list, as 0x064B and 0x064E do.
const ListEntry kLists[] = {
    {0x062C, J_STRINGS},
    {0x062E, KH_STRINGS},
    {0x0630, DH_STRINGS},
    {0x0634, SH_STRINGS},
    {0x0636, Demph_STRINGS},
    {0x0639, AYN_STRINGS},
    {0x063A, G_STRINGS},
    {0x0642, Q_STRINGS},
    {0x0648, W_STRINGS},
    {0x064B, A_STRINGS},
    {0x064E, A_STRINGS},
    {0x064C, U_STRINGS},
    {0x064F, U_STRINGS},
    {0x0650, I_STRINGS},
    {0x0679, DDAL_STRINGS_URDU},
    {0x0688, DDAL_STRINGS_URDU},
    {0x0681, ZHE_STRINGS_PASHTO},
    {0x0685, HAH_WITH_THREE_DOTS_ABOVE_STRINGS_PASHTO},
    {0x0686, CH_STRINGS},
    {0x0698, JEH_STRINGS},
    {0x069A, SEEN_WITH_DOT_BELOW_AND_DOT_ABOVE_STRINGS_PASHTO},
    {0x06C0, HEH_WITH_YEH_ABOVE_STRINGS},
    {0x06CC, IIY_STRINGS},
};

const std::array<const char*, kEntries>& LetterTable() {
  // A function-local static is built by the first caller, and the language makes concurrent first
  // calls wait until it is complete.
  static const std::array<const char*, kEntries> table = [] {
    std::array<const char*, kEntries> t;
    // A std::array of pointers starts out indeterminate, so the fill must come before the sparse
    // rows are written.
    t.fill("");
    // For example, 0x0628 - 0x0621 = 7, so slot 7 gets "b". If a code were listed twice, the later
    // row would win.
    for (const LetterEntry& e : kLetters) t[e.code - kFirst] = e.letters;
    return t;
  }();
  return table;
}

const std::array<AVStringList, kEntries>& ListTable() {
  static const std::array<AVStringList, kEntries> table = [] {
    std::array<AVStringList, kEntries> t;
    // Null marks a character without alternatives, unlike the letter table, where the empty string
    // plays that part.
    t.fill(nullptr);
    for (const ListEntry& e : kLists) t[e.code - kFirst] = e.list;
    return t;
  }();
  return table;
}

} // namespace

const char* FRuleGVN(unsigned short c) {
  // The range check comes first because a smaller code would give a negative index. The result is
  // never null, so it can be appended without a test.
  return c >= kFirst && c <= kLast ? LetterTable()[c - kFirst] : "";
}

AVStringList CLists_ARABIC(unsigned short c) {
  return c >= kFirst && c <= kLast ? ListTable()[c - kFirst] : nullptr;
}

const char* AVStringListCode(AVStringList list) {
  // These compare addresses, not contents: a copy of U_STRINGS with the same text would get null.
  // A new list needs its own test here if it is to have a class code.
  if (list == U_STRINGS) return "U";
  if (list == A_STRINGS) return "A";
  if (list == I_STRINGS) return "I";
  if (list == A_AYN_SUKUN_STRINGS) return "0";
  if (list == KH_STRINGS) return "X";
  // Several lists share one code, so the code alone does not tell which list was used.
  if (list == UU_STRINGS || list == UWW_STRINGS || list == AWW_STRINGS || list == AW_STRINGS)
    return "6";
  if (list == II_STRINGS || list == IIY_STRINGS || list == AYY_STRINGS || list == AY_STRINGS ||
      list == AY_WITH_I_STRINGS)
    return "5";
  if (list == AA_STRINGS || list == AAfinal_STRINGS) return "4";
  return nullptr;
}

// The qualified name is needed: an unqualified call would find this function itself and recurse
// without end.
bool IsSunLetter(unsigned short c) { return qd::arabic::IsSunLetter(c); }

// Both yeh codes, 0x064A and 0x06CC, are listed, so either spelling of the letter gets the same
// answer. Membership does not follow from the length of the default: "sh", "dh", "th" and "gh" are
// in, while 0x062E with "kh" is not.
bool IsNoBogoshadda(unsigned short c) {
  switch (c) {
  case 0x0648:
  case 0x064A:
  case 0x06CC:
  case 0x062D:
  case 0x0647:
  case 0x0634:
  case 0x0630:
  case 0x062B:
  case 0x063A: return true;
  default: return false;
  }
}

} // namespace QDNM
