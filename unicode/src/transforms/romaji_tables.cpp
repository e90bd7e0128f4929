// Hepburn and Kunrei differ in five kana: シ ジ チ ツ フ.
#include "transforms/romaji_tables.h"

// U+30A0 to U+30FF by rows of sixteen; the rest stays null.
const char* const gHebonRomajiTable[256] = {
    nullptr, "a",  "a",  "i",  "i",  "u",  "u",   "e",  "e",  "o",  "o",  "ka", "ga", "ki", "gi", "ku",   // 30A0
    "gu",    "ke", "ge", "ko", "go", "sa", "za",  "shi", "ji", "su", "zu", "se", "ze", "so", "zo", "ta", // 30B0
    "da",    "chi", "di", nullptr, "tsu", "du", "te", "de", "to", "do", "na", "ni", "nu", "ne", "no", "ha", // 30C0
    "ba",    "pa", "hi", "bi", "pi", "fu", "bu",  "pu", "he", "be", "pe", "ho", "bo", "po", "ma", "mi",   // 30D0
    "mu",    "me", "mo", nullptr, "ya", nullptr, "yu", nullptr, "yo", "ra", "ri", "ru", "re", "ro", nullptr, "wa", // 30E0
    "wi",    "we", "wo", "n",  "vu", nullptr, nullptr, "va", "vi", "ve", "vo", nullptr, nullptr, nullptr, nullptr, nullptr, // 30F0
};

const char* const gKunreiRomajiTable[256] = {
    nullptr, "a",  "a",  "i",  "i",  "u",  "u",   "e",  "e",  "o",  "o",  "ka", "ga", "ki", "gi", "ku",   // 30A0
    "gu",    "ke", "ge", "ko", "go", "sa", "za",  "si", "zi", "su", "zu", "se", "ze", "so", "zo", "ta",   // 30B0
    "da",    "ti", "di", nullptr, "tu", "du", "te", "de", "to", "do", "na", "ni", "nu", "ne", "no", "ha",  // 30C0
    "ba",    "pa", "hi", "bi", "pi", "hu", "bu",  "pu", "he", "be", "pe", "ho", "bo", "po", "ma", "mi",   // 30D0
    "mu",    "me", "mo", nullptr, "ya", nullptr, "yu", nullptr, "yo", "ra", "ri", "ru", "re", "ro", nullptr, "wa", // 30E0
    "wi",    "we", "wo", "n",  "vu", nullptr, nullptr, "va", "vi", "ve", "vo", nullptr, nullptr, nullptr, nullptr, nullptr, // 30F0
};
