/*
 * Holds the constant texts that pinyin syllables are spelled from. A text's position in the
 * initials or finals is its number, so inserting or moving an entry renumbers the ones after it.
 */
#include "analysis/pinyin/pinyin_tables.h"

namespace qd::wsm::internal {

// clang-format off
const char16_t* const g_py_initials[kPinyinInitials] = {
    u"b", u"p", u"m", u"f", u"d", u"t", u"n", u"l", u"g", u"k", u"h",
    u"z", u"c", u"s", u"zh", u"ch", u"sh", u"r", u"j", u"q", u"x", u"*"};

// ü is U+00FC.
const char16_t* const g_py_finals[kPinyinFinals] = {
    u"a",   u"o",    u"e",  u"ai", u"ei", u"ao",  u"ou", u"an",  u"ang",  u"en",   //  0- 9
    u"eng", u"ong",  u"u",  u"ua", u"ue", u"uo",  u"uai", u"ui", u"uan",  u"uang", // 10-19
    u"un",  u"ueng", u"i",  u"ia", u"ie", u"iao", u"iu", u"ian", u"iang", u"in",   // 20-29
    u"ing", u"iong", u"\u00FC", u"\u00FCe", u"\u00FCan", u"\u00FCn",             // 30-35
    u"er",  u"yo",   u"zi", u"r"};                                               // 36-39

// The numbers are indexes into g_py_finals and must follow any change of its order. Final 12 is
// "u", spelled "wu" without an initial; final 26 is "iu", spelled "you".
const ZeroInitialSpelling g_pinyin_0_init_specials[kZeroInitialSpellings] = {
    {12, u"wu"}, {17, u"wei"}, {20, u"wen"},  {22, u"yi"},  {26, u"you"},
    {32, u"yu"}, {33, u"yue"}, {34, u"yuan"}, {35, u"yun"}};

// The forms run from tone 1 to tone 4, so a tone's index is the tone less one: "a" in tone 3 is
// toned[2], 0x01CE.
const TonedVowel g_PinyinTonedVowels[kTonedVowels] = {
    {u'a', {0x0101, 0x00E1, 0x01CE, 0x00E0}}, {u'e', {0x0113, 0x00E9, 0x011B, 0x00E8}},
    {u'i', {0x012B, 0x00ED, 0x01D0, 0x00EC}}, {u'o', {0x014D, 0x00F3, 0x01D2, 0x00F2}},
    {u'u', {0x016B, 0x00FA, 0x01D4, 0x00F9}}, {0x00FC, {0x01D6, 0x01D8, 0x01DA, 0x01DC}}};
// clang-format on

} // namespace qd::wsm::internal
