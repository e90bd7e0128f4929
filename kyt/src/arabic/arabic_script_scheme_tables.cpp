// The letter tables of the table-driven Arabic-script scheme classes:
// Persian and Arabic-script text to a plain Latin spelling ("melts": one
// Latin form per letter, emphatics doubled), and Latin to Urdu by IC.
#include "arabic/arabic_latin_schemes.h"
#include "arabic/latin_arabic_schemes.h"

namespace qd {
namespace kyt {
namespace internal {

#define QD_ARABIC_LETTERS_TO_PLAIN_LATIN                                                         \
  {u"\u0621", u"'"}, {u"\u0622", u"a"}, {u"\u0623", u"a"}, {u"\u0624", u"o"}, {u"\u0625", u"e"}, \
      {u"\u0626", u"e"}, {u"\u0627", u"a"}, {u"\u0628", u"b"}, {u"\u0629", u"x"},                \
      {u"\u062A", u"t"}, {u"\u062B", u"th"}, {u"\u062C", u"j"}, {u"\u062D", u"h"},               \
      {u"\u062E", u"kh"}, {u"\u062F", u"d"}, {u"\u0630", u"dh"}, {u"\u0631", u"r"},              \
      {u"\u0632", u"z"}, {u"\u0633", u"s"}, {u"\u0634", u"sh"}, {u"\u0635", u"ss"},              \
      {u"\u0636", u"dd"}, {u"\u0637", u"tt"}, {u"\u0638", u"zz"}, {u"\u0639", u"'"},             \
      {u"\u063A", u"gh"}, {u"\u0641", u"f"}, {u"\u0642", u"q"}, {u"\u0643", u"k"},               \
      {u"\u0644", u"l"}, {u"\u0645", u"m"}, {u"\u0646", u"n"}, {u"\u0647", u"h"},                \
      {u"\u0648", u"v"}, {u"\u0649", u"a"}, {u"\u064A", u"y"}, {u"\u064E", u"a"},                \
      {u"\u064F", u"o"}, {u"\u0650", u"e"}, {u"\u0652", u""}, {u"\u067E", u"p"},                 \
      {u"\u0686", u"ch"}, {u"\u0698", u"zh"}, {u"\u06A9", u"k"}, {u"\u06AF", u"g"}, {            \
    u"\u06CC", u"i"                                                                              \
  }

// 46 rows (the named pairs: sheen sh, sad ss, dad dd, farsi yeh i, teh
// marbuta x).
const SimpleXLitMappingTable x_ARAB_to_LATN_FA_MELTS[] = {
    QD_ARABIC_LETTERS_TO_PLAIN_LATIN,
    {nullptr, nullptr},
};

// The letters, both sets of Arabic-Indic digits and the Arabic decimal and
// thousands separators.
const SimpleXLitMappingTable x_ARAB_to_LATN_XX_MELTS[] = {
    QD_ARABIC_LETTERS_TO_PLAIN_LATIN,
    {u"\u0660", u"0"},
    {u"\u0661", u"1"},
    {u"\u0662", u"2"},
    {u"\u0663", u"3"},
    {u"\u0664", u"4"},
    {u"\u0665", u"5"},
    {u"\u0666", u"6"},
    {u"\u0667", u"7"},
    {u"\u0668", u"8"},
    {u"\u0669", u"9"},
    {u"\u06F0", u"0"},
    {u"\u06F1", u"1"},
    {u"\u06F2", u"2"},
    {u"\u06F3", u"3"},
    {u"\u06F4", u"4"},
    {u"\u06F5", u"5"},
    {u"\u06F6", u"6"},
    {u"\u06F7", u"7"},
    {u"\u06F8", u"8"},
    {u"\u06F9", u"9"},
    {u"\u066B", u"."},
    {u"\u066C", u","},
    {u"\u060C", u","},
    {u"\u061F", u"?"},
    {nullptr, nullptr},
};

#undef QD_ARABIC_LETTERS_TO_PLAIN_LATIN

// An initial a is alef madda.
const SimpleXLitMappingTable x_LATN_to_ARAB_UR_IC_INITIAL[] = {
    {u"a", u"\u0622"},
    {nullptr, nullptr},
};

// Urdu letters by their IC spellings (the tokens are lower-cased first).
const SimpleXLitMappingTable x_LATN_to_ARAB_UR_IC[] = {
    {u"b", u"\u0628"},  {u"p", u"\u067E"},  {u"t", u"\u062A"},  {u"s", u"\u0633"},
    {u"j", u"\u062C"},  {u"ch", u"\u0686"}, {u"kh", u"\u062E"}, {u"d", u"\u062F"},
    {u"z", u"\u0632"},  {u"r", u"\u0631"},  {u"zh", u"\u0698"}, {u"sh", u"\u0634"},
    {u"gh", u"\u063A"}, {u"f", u"\u0641"},  {u"q", u"\u0642"},  {u"k", u"\u06A9"},
    {u"g", u"\u06AF"},  {u"l", u"\u0644"},  {u"m", u"\u0645"},  {u"n", u"\u0646"},
    {u"v", u"\u0648"},  {u"w", u"\u0648"},  {u"h", u"\u06C1"},  {u"y", u"\u06CC"},
    {u"aa", u"\u0627"}, {u"a", u"\u064E"},  {u"i", u"\u0650"},  {u"u", u"\u064F"},
    {u"ii", u"\u06CC"}, {u"ee", u"\u06D2"}, {u"e", u"\u06D2"},  {u"uu", u"\u0648"},
    {u"oo", u"\u0648"}, {u"o", u"\u0648"},  {u"'", u"\u0621"},  {nullptr, nullptr},
};

} // namespace internal
} // namespace kyt
} // namespace qd
