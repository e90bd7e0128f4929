// Hepburn and Kunrei differ in five kana: シ ジ チ ツ フ.
#include "transforms/romaji_tables.h"

namespace qd::unicode::internal {

// U+30A0 to U+30FF by rows of eight; the rest stays null.
const char* const gHebonRomajiTable[256] = {
    nullptr, "a",   "a",  "i",     "i",     "u",     "u",     "e",     // U+30A0
    "e",     "o",   "o",  "ka",    "ga",    "ki",    "gi",    "ku",    // U+30A8
    "gu",    "ke",  "ge", "ko",    "go",    "sa",    "za",    "shi",   // U+30B0
    "ji",    "su",  "zu", "se",    "ze",    "so",    "zo",    "ta",    // U+30B8
    "da",    "chi", "di", nullptr, "tsu",   "du",    "te",    "de",    // U+30C0
    "to",    "do",  "na", "ni",    "nu",    "ne",    "no",    "ha",    // U+30C8
    "ba",    "pa",  "hi", "bi",    "pi",    "fu",    "bu",    "pu",    // U+30D0
    "he",    "be",  "pe", "ho",    "bo",    "po",    "ma",    "mi",    // U+30D8
    "mu",    "me",  "mo", nullptr, "ya",    nullptr, "yu",    nullptr, // U+30E0
    "yo",    "ra",  "ri", "ru",    "re",    "ro",    nullptr, "wa",    // U+30E8
    "wi",    "we",  "wo", "n",     "vu",    nullptr, nullptr, "va",    // U+30F0
    "vi",    "ve",  "vo", nullptr, nullptr, nullptr, nullptr, nullptr, // U+30F8
};

const char* const gKunreiRomajiTable[256] = {
    nullptr, "a",  "a",  "i",     "i",     "u",     "u",     "e",     // U+30A0
    "e",     "o",  "o",  "ka",    "ga",    "ki",    "gi",    "ku",    // U+30A8
    "gu",    "ke", "ge", "ko",    "go",    "sa",    "za",    "si",    // U+30B0
    "zi",    "su", "zu", "se",    "ze",    "so",    "zo",    "ta",    // U+30B8
    "da",    "ti", "di", nullptr, "tu",    "du",    "te",    "de",    // U+30C0
    "to",    "do", "na", "ni",    "nu",    "ne",    "no",    "ha",    // U+30C8
    "ba",    "pa", "hi", "bi",    "pi",    "hu",    "bu",    "pu",    // U+30D0
    "he",    "be", "pe", "ho",    "bo",    "po",    "ma",    "mi",    // U+30D8
    "mu",    "me", "mo", nullptr, "ya",    nullptr, "yu",    nullptr, // U+30E0
    "yo",    "ra", "ri", "ru",    "re",    "ro",    nullptr, "wa",    // U+30E8
    "wi",    "we", "wo", "n",     "vu",    nullptr, nullptr, "va",    // U+30F0
    "vi",    "ve", "vo", nullptr, nullptr, nullptr, nullptr, nullptr, // U+30F8
};

} // namespace qd::unicode::internal
