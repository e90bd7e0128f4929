// The jamo romanisation tables, one row per jamo and one column per system
// (slots 1..8: Korda, Morse, Yale, McCune-Reischauer, Lukoff, 1959 South
// Korean, Joseon Gwahagwon, 2000 South Korean).
#include "names/variants/korean/korean_romanisation_tables.h"

namespace QDNM {
namespace korean_tables {

namespace {

constexpr int kColumns = kSlots - 1;

constexpr Entry kInitialRows[kInitials][kColumns] = {
    {u"g", u"l", u"k", u"k", u"k", u"g", u"k", u"g"},           // U+1100 kiyeok
    {u"gg", u"ll", u"kk", u"kk", u"kk", u"gg", u"kk", u"kk"},   // U+1101 ssangkiyeok
    {u"n", u"f", u"n", u"n", u"n", u"n", u"n", u"n"},           // U+1102 nieun
    {u"d", u"b", u"t", u"t", u"t", u"d", u"t", u"d"},           // U+1103 tikeut
    {u"dd", u"bb", u"tt", u"tt", u"tt", u"dd", u"tt", u"tt"},   // U+1104 ssangtikeut
    {u"r", u"v", u"l", u"l", u"l", u"l", u"r", u"r"},           // U+1105 rieul
    {u"m", u"m", u"m", u"m", u"m", u"m", u"m", u"m"},           // U+1106 mieum
    {u"b", u"w", u"p", u"p", u"p", u"b", u"p", u"b"},           // U+1107 pieup
    {u"bb", u"ww", u"pp", u"pp", u"pp", u"bb", u"pp", u"pp"},   // U+1108 ssangpieup
    {u"s", u"g", u"s", u"s", u"s", u"s", u"s", u"s"},           // U+1109 sios
    {u"ss", u"gg", u"ss", u"ss", u"ss", u"ss", u"ss", u"ss"},   // U+110A ssangsios
    {u"", u"k", u"ng", u"ng", u"ng", u"ng", u"ng", u"ng"},      // U+110B ieung
    {u"j", u"p", u"c", u"ch", u"j", u"j", u"ts", u"j"},         // U+110C cieuc
    {u"jj", u"pp", u"cc", u"tch", u"jj", u"jj", u"tss", u"jj"}, // U+110D ssangcieuc
    {u"ch", u"c", u"ch", u"ch'", u"jh", u"ch", u"tsh", u"ch"},  // U+110E chieuch
    {u"k", u"x", u"kh", u"k'", u"kh", u"k", u"kh", u"k"},       // U+110F khieukh
    {u"t", u"z", u"th", u"t'", u"th", u"t", u"th", u"t"},       // U+1110 thieuth
    {u"p", u"o", u"ph", u"p'", u"ph", u"p", u"ph", u"p"},       // U+1111 phieuph
    {u"h", u"j", u"h", u"h", u"h", u"h", u"h", u"h"},           // U+1112 hieuh
};

constexpr Entry kVowelRows[kVowels][kColumns] = {
    {u"a", u"e", u"a", u"a", u"a", u"a", u"a", u"a"},                         // U+1161 a
    {u"ae", u"eu", u"ay", u"ae", u"\u00E4", u"ae", u"ai", u"ae"},             // U+1162 ae
    {u"ya", u"i", u"ya", u"ya", u"ya", u"ya", u"ya", u"ya"},                  // U+1163 ya
    {u"yae", u"iu", u"yay", u"yae", u"y\u00E4", u"yae", u"yai", u"yae"},      // U+1164 yae
    {u"u", u"t", u"e", u"\u014F", u"\u00F8", u"eo", u"\u014F", u"eo"},        // U+1165 eo
    {u"e", u"tu", u"ey", u"e", u"e", u"e", u"e", u"e"},                       // U+1166 e
    {u"yu", u"s", u"ye", u"y\u014F", u"y\u00F8", u"yeo", u"y\u014F", u"yeo"}, // U+1167 yeo
    {u"ye", u"su", u"yey", u"ye", u"ye", u"ye", u"ye", u"ye"},                // U+1168 ye
    {u"o", u"a", u"o", u"o", u"o", u"o", u"o", u"o"},                         // U+1169 o
    {u"wa", u"ae", u"wa", u"wa", u"wa", u"wa", u"wa", u"wa"},                 // U+116A wa
    {u"wae", u"aeu", u"way", u"wae", u"w\u00E4", u"wae", u"wai", u"wae"},     // U+116B wae
    {u"oe", u"au", u"oy", u"oe", u"\u00F6", u"oe", u"oi", u"oe"},             // U+116C oe
    {u"yo", u"n", u"yo", u"yo", u"yo", u"yo", u"yo", u"yo"},                  // U+116D yo
    {u"oo", u"h", u"wu", u"u", u"u", u"u", u"u", u"u"},                       // U+116E u
    {u"wo", u"ht", u"we", u"w\u014F", u"w\u00F8", u"weo", u"wo", u"wo"},      // U+116F weo
    {u"we", u"we", u"wey", u"we", u"we", u"we", u"we", u"we"},                // U+1170 we
    {u"wi", u"htu", u"wi", u"wi", u"wi", u"wi", u"wi", u"wi"},                // U+1171 wi
    {u"yoo", u"r", u"yu", u"yu", u"yu", u"yu", u"yu", u"yu"},                 // U+1172 yu
    {u"eu", u"d", u"u", u"\u016D", u"\u0289", u"eu", u"\u016D", u"eu"},       // U+1173 eu
    {u"ui", u"du", u"uy", u"\u016Di", u"\u0289i", u"eui", u"\u016Di", u"ui"}, // U+1174 yi
    {u"i", u"u", u"i", u"i", u"i", u"i", u"i", u"i"},                         // U+1175 i
};

constexpr Entry kFinalRows[kFinals][kColumns] = {
    {u"", u"", u"", u"", u"", u"", u"", u""},                  // U+11A7 none
    {u"g", u"l", u"k", u"k", u"k", u"g", u"k", u"g"},          // U+11A8 kiyeok
    {u"gg", u"ll", u"kk", u"kk", u"kk", u"gg", u"kk", u"kk"},  // U+11A9 ssangkiyeok
    {u"gs", u"lg", u"", u"", u"", u"", u"", u""},              // U+11AA kiyeok-sios
    {u"n", u"f", u"n", u"n", u"n", u"n", u"n", u"n"},          // U+11AB nieun
    {u"nj", u"fp", u"", u"", u"", u"", u"", u""},              // U+11AC nieun-cieuc
    {u"nh", u"fj", u"", u"", u"", u"", u"", u""},              // U+11AD nieun-hieuh
    {u"d", u"b", u"t", u"t", u"t", u"d", u"t", u"d"},          // U+11AE tikeut
    {u"l", u"v", u"l", u"l", u"l", u"l", u"r", u"r"},          // U+11AF rieul
    {u"lg", u"vl", u"", u"", u"", u"", u"", u""},              // U+11B0 rieul-kiyeok
    {u"lm", u"vm", u"", u"", u"", u"", u"", u""},              // U+11B1 rieul-mieum
    {u"lb", u"vw", u"", u"", u"", u"", u"", u""},              // U+11B2 rieul-pieup
    {u"ls", u"vg", u"", u"", u"", u"", u"", u""},              // U+11B3 rieul-sios
    {u"lt", u"vz", u"", u"", u"", u"", u"", u""},              // U+11B4 rieul-thieuth
    {u"lb", u"vw", u"", u"", u"", u"", u"", u""},              // U+11B5 rieul-phieuph
    {u"lh", u"vj", u"", u"", u"", u"", u"", u""},              // U+11B6 rieul-hieuh
    {u"m", u"m", u"m", u"m", u"m", u"m", u"m", u"m"},          // U+11B7 mieum
    {u"b", u"w", u"", u"", u"", u"", u"", u""},                // U+11B8 pieup
    {u"bs", u"wg", u"", u"", u"", u"", u"", u""},              // U+11B9 pieup-sios
    {u"s", u"g", u"s", u"s", u"s", u"s", u"s", u"s"},          // U+11BA sios
    {u"ss", u"gg", u"ss", u"ss", u"ss", u"ss", u"ss", u"ss"},  // U+11BB ssangsios
    {u"ng", u"k", u"ng", u"ng", u"ng", u"ng", u"ng", u"ng"},   // U+11BC ieung
    {u"j", u"p", u"c", u"ch", u"j", u"j", u"ts", u"j"},        // U+11BD cieuc
    {u"ch", u"c", u"ch", u"ch'", u"jh", u"ch", u"tsh", u"ch"}, // U+11BE chieuch
    {u"k", u"x", u"kh", u"k'", u"kh", u"k", u"kh", u"k"},      // U+11BF khieukh
    {u"d", u"b", u"th", u"t'", u"th", u"t", u"th", u"t"},      // U+11C0 thieuth
    {u"b", u"w", u"ph", u"p'", u"ph", u"p", u"ph", u"p"},      // U+11C1 phieuph
    {u"h", u"j", u"h", u"h", u"h", u"h", u"h", u"h"},          // U+11C2 hieuh
};

// The one syllable table, named after McCune-Reischauer though it sits in
// the Yale slot; it renders nothing.
constexpr char16_t kEmptyEntry[6] = {};

template <int Rows>
const char16_t* Cell(const Entry (&rows)[Rows][kColumns], int slot, int i) {
  if (slot < 1 || slot >= kSlots || i < 0 || i >= Rows) return nullptr;
  return rows[i][slot - 1];
}

} // namespace

const char16_t* InitialEntry(int slot, int i) { return Cell(kInitialRows, slot, i); }
const char16_t* VowelEntry(int slot, int i) { return Cell(kVowelRows, slot, i); }
const char16_t* FinalEntry(int slot, int i) { return Cell(kFinalRows, slot, i); }

const char16_t* SyllableEntry(int slot, int i) {
  return slot == 3 && i >= 0 && i < kSyllables ? kEmptyEntry : nullptr;
}

const PopularSurname kPopularSurnameTable[kPopularSurnames] = {
    {0xAE40, "kim"},   {0xC774, "lee"},   {0xBC15, "park"}, {0xC815, "chung"}, {0xCD5C, "choi"},
    {0xC870, "cho"},   {0xAC15, "kang"},  {0xC724, "yoon"}, {0xC7A5, "chang"}, {0xC2E0, "shin"},
    {0xD55C, "hahn"},  {0xC624, "oh"},    {0xC11C, "suh"},  {0xC804, "jun"},   {0xAD8C, "kwon"},
    {0xD669, "whang"}, {0xC1A1, "soung"}, {0xC548, "ahn"},  {0xC784, "lim"},   {0xB958, "ryu"},
    {0xD64D, "houng"}, {0xC591, "ryang"}, {0xC720, "yoo"},  {0xACE0, "ko"},    {0xBB38, "moon"},
    {0xC190, "sohn"},  {0xBC30, "bai"},   {0xBC31, "baik"}, {0xD5C8, "hur"},   {0xB178, "noh"},
    {0xB0A8, "nahm"},  {0xC2EC, "shim"},  {0xC8FC, "joo"},  {0xD558, "hah"},   {0xACFD, "kwak"},
    {0xC131, "sung"},  {0xCC28, "char"},  {0xC6B0, "woo"},  {0xB098, "ra"},    {0xC9C4, "chin"},
    {0xBBFC, "minn"},  {0xC9C0, "jee"},   {0xC5C4, "um"},   {0xBCC0, "byun"},  {0xC6D0, "weon"},
    {0xBC29, "pang"},  {0xCC44, "chai"},  {0xCC9C, "chun"},
};

} // namespace korean_tables
} // namespace QDNM
