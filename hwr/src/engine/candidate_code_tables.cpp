// The category strings and the code tables of word candidates. Each code
// table exists in engine text and in EUC-KR with the same rows; the Hangul
// of each row is in its comment. Rows 39-58 of PrefinalTable begin with a
// vowel that carries the final ㅆ but no initial consonant: engine text
// writes it as one code (initial fill, the vowel, final ㅆ), while EUC-KR,
// which has no such character, writes "0" and 았, 었, 였 or 앴, or "5" and
// 앴 for ㅙ.
#include <cstring>

#include "engine/word_candidate.h"

namespace qd::hwr::engine {

const char* const CategoryTable[kCategoryCount] = {
    "",     "N",     "NU",       "U",      "NP",
    "M",    "P",     "NM",       "NUM",    "NPU", // 0-9
    "",     "PU",    "NPUM",     "J",      "I",
    "T",    "TI",    "Jb",       "S",      "Jh", // 10-19
    "C",    "Tl",    "",         "IJ",     "TJ",
    "",     "Jl",    "IS",       "Ig",     "TC", // 20-29
    "TIJ",  "Il",    "In",       "CS",     "Td",
    "Tg",   "Tn",    "Ts",       "",       "ICS", // 30-39
    "TW",   "TS",    "Tb",       "Id",     "IC",
    "TCS",  "TICS",  "Jr",       "Is",     "TlIl", // 40-49
    "TlJl", "TIS",   "Ib",       "W",      "K",
    "TsIs", "TnIn",  "IWK",      "IW",     "TIW", // 50-59
    "TIC",  "TWK",   "WK",       "TgIg",   "IgW",
    "TbIb", "TId",   "TICJW",    "TIl",    "TdId", // 60-69
    "TIs",  "TdIId", "JWK",      "TlIlJl", "TTdI",
    "IJ",   "IJbJ",  "TJ",       "TTsIs",  "JK", // 70-79
    "TbJ",  "InW",   "TlIlIrJl", "IIg",    "IgJWK",
    "TgI",  "TICW",  "IWK",      "TTd",    "TlI", // 80-89
    "Tu",   "TS",    "IsJs",     "TJWK",   "B",
    "D",    "L",     "BL",       "BD",     "DL", // 90-99
    "c",                                         // 100
};

const char* CategoryString(int index) {
  return index >= 0 && index < kCategoryCount ? CategoryTable[index] : "";
}

bool CategoryHasLetter(int index, char letter) {
  return index != 0 && letter != 0 && std::strchr(CategoryString(index), letter) != nullptr;
}

const char* const NounSuffixTable[] = {
    "",                         // 0
    "\x97\x69",                 // 1 들
    "\xB8\xE2",                 // 2 적
    "\xBA\x97",                 // 3 중
    "\x97\x77",                 // 4 등
    "\x9C\x77",                 // 5 랑
    "\xAA\x85",                 // 6 뿐
    "\xAF\xA2",                 // 7 식
    "\xAC\x77",                 // 8 상
    "\xAC\xF7",                 // 9 성
    "\xD1\x77",                 // 10 형
    "\xD1\xC1",                 // 11 화
    "\xA5\x69",                 // 12 별
    "\xB6\x77",                 // 13 용
    "\xC3\x62",                 // 14 측
    "\x88\x65",                 // 15 간
    "\xBC\x81",                 // 16 째
    "\xBD\xA2",                 // 17 쪽
    "\xBF\x71",                 // 18 쯤
    "\xAF\xA1",                 // 19 시
    "\x90\x81",                 // 20 내
    "\xD0\x61",                 // 21 하
    "\x8C\xF5",                 // 22 껏
    "\xB3\xA2",                 // 23 씩
    "\xAD\xA2",                 // 24 속
    "\x96\xE1",                 // 25 뒤
    "\xB3\xA1",                 // 26 씨
    "\xA3\xB9",                 // 27 및
    "\xD2\x81",                 // 28 후
    "\x89\x77",                 // 29 경
    "\x94\x77",                 // 30 당
    "\x97\x69\xAA\x85",         // 31 들뿐
    "\x8F\xA1\x9F\xA1",         // 32 끼리
    "\x97\x69\x8F\xA1\x9F\xA1", // 33 들끼리
    "\xBC\x61\x9F\xA1",         // 34 짜리
    "\x97\x69\x88\x65",         // 35 들간
    "\xA1\x65",                 // 36 면
    "\x91\x41",                 // 37 네
    "\xB6\x41",                 // 38 외
    "\x98\x81\xA2\x85",         // 39 때문
    "\x97\x69\xBA\x97",         // 40 들중
};

const char* const NounSuffixTableEucKr[] = {
    "",                         // 0
    "\xB5\xE9",                 // 1 들
    "\xC0\xFB",                 // 2 적
    "\xC1\xDF",                 // 3 중
    "\xB5\xEE",                 // 4 등
    "\xB6\xFB",                 // 5 랑
    "\xBB\xD3",                 // 6 뿐
    "\xBD\xC4",                 // 7 식
    "\xBB\xF3",                 // 8 상
    "\xBC\xBA",                 // 9 성
    "\xC7\xFC",                 // 10 형
    "\xC8\xAD",                 // 11 화
    "\xBA\xB0",                 // 12 별
    "\xBF\xEB",                 // 13 용
    "\xC3\xF8",                 // 14 측
    "\xB0\xA3",                 // 15 간
    "\xC2\xB0",                 // 16 째
    "\xC2\xCA",                 // 17 쪽
    "\xC2\xEB",                 // 18 쯤
    "\xBD\xC3",                 // 19 시
    "\xB3\xBB",                 // 20 내
    "\xC7\xCF",                 // 21 하
    "\xB2\xAF",                 // 22 껏
    "\xBE\xBF",                 // 23 씩
    "\xBC\xD3",                 // 24 속
    "\xB5\xDA",                 // 25 뒤
    "\xBE\xBE",                 // 26 씨
    "\xB9\xD7",                 // 27 및
    "\xC8\xC4",                 // 28 후
    "\xB0\xE6",                 // 29 경
    "\xB4\xE7",                 // 30 당
    "\xB5\xE9\xBB\xD3",         // 31 들뿐
    "\xB3\xA2\xB8\xAE",         // 32 끼리
    "\xB5\xE9\xB3\xA2\xB8\xAE", // 33 들끼리
    "\xC2\xA5\xB8\xAE",         // 34 짜리
    "\xB5\xE9\xB0\xA3",         // 35 들간
    "\xB8\xE9",                 // 36 면
    "\xB3\xD7",                 // 37 네
    "\xBF\xDC",                 // 38 외
    "\xB6\xA7\xB9\xAE",         // 39 때문
    "\xB5\xE9\xC1\xDF",         // 40 들중
};

const char* const CopulaTable[] = {
    "",                 // 0
    "\xB7\xA1",         // 1 이
    "\xD0\x61",         // 2 하
    "\x96\x41",         // 3 되
    "\xAF\x61\x9C\xF3", // 4 스럽
    "\xAF\xA1\xC7\xA1", // 5 시키
    "\xB7\xB6",         // 6 있
    "\xB4\xF4",         // 7 없
    "\x88\x7B",         // 8 같
    "\x94\x73",         // 9 답
    "\x94\x77\xD0\x61", // 10 당하
    "\xA0\x65\xD0\x61", // 11 만하
    "\x97\x61\x9F\xA1", // 12 드리
    "\xA4\x68",         // 13 받
    "null",             // 14 null
};

const char* const CopulaTableEucKr[] = {
    "",                 // 0
    "\xC0\xCC",         // 1 이
    "\xC7\xCF",         // 2 하
    "\xB5\xC7",         // 3 되
    "\xBD\xBA\xB7\xB4", // 4 스럽
    "\xBD\xC3\xC5\xB0", // 5 시키
    "\xC0\xD6",         // 6 있
    "\xBE\xF8",         // 7 없
    "\xB0\xB0",         // 8 같
    "\xB4\xE4",         // 9 답
    "\xB4\xE7\xC7\xCF", // 10 당하
    "\xB8\xB8\xC7\xCF", // 11 만하
    "\xB5\xE5\xB8\xAE", // 12 드리
    "\xB9\xDE",         // 13 받
    "null",             // 14 null
};

const char* const ConnectiveTable[] = {
    "\xB4\xE1", // 0 어
    "\x89\xA1", // 1 고
    "\x89\x41", // 2 게
    "\xB4\x61", // 3 아
    "\xB4\xA1", // 4 야
    "\x84\x61", // 5 ㅏ
    "\x84\xE1", // 6 ㅓ
    "\x85\x61", // 7 ㅕ
    "\x84\x81", // 8 ㅐ
    "\x85\xE1", // 9 ㅙ
    "nu",       // 10 nu
    "\xBB\xA1", // 11 지
};

const char* const ConnectiveTableEucKr[] = {
    "\xBE\xEE", // 0 어
    "\xB0\xED", // 1 고
    "\xB0\xD4", // 2 게
    "\xBE\xC6", // 3 아
    "\xBE\xDF", // 4 야
    "\xA4\xBF", // 5 ㅏ
    "\xA4\xC3", // 6 ㅓ
    "\xA4\xC5", // 7 ㅕ
    "\xA4\xC0", // 8 ㅐ
    "\xA4\xC9", // 9 ㅙ
    "nu",       // 10 nu
    "\xC1\xF6", // 11 지
};

const char* const PrefinalTable[] = {
    "",                                         // 0
    "\x89\x56",                                 // 1 겠
    "\xB4\xF6",                                 // 2 었
    "\xB4\xF6\x89\x56",                         // 3 었겠
    "\xB4\xF6",                                 // 4 었
    "\xB4\xF6\x89\x56",                         // 5 었겠
    "\xB4\xF6\xB4\xF6",                         // 6 었었
    "\xB4\xF6\xB4\xF6\x89\x56",                 // 7 었었겠
    "\xAF\xA1",                                 // 8 시
    "\xAF\xA1\x89\x56",                         // 9 시겠
    "\xAF\xA1\xB4\xF6",                         // 10 시었
    "\xAF\xA1\xB4\xF6\x89\x56",                 // 11 시었겠
    "\xAF\xA1\xB4\xF6",                         // 12 시었
    "\xAF\xA1\xB4\xF6\x89\x56",                 // 13 시었겠
    "\xAF\xA1\xB4\xF6\xB4\xF6",                 // 14 시었었
    "\xAF\xA1\xB4\xF6\xB4\xF6\x89\x56",         // 15 시었었겠
    "\xB4\x76",                                 // 16 았
    "\xB4\x76\x89\x56",                         // 17 았겠
    "\xB4\x76\xB4\xF6",                         // 18 았었
    "\xB4\x76\xB4\xF6\x89\x56",                 // 19 았었겠
    "\xB5\x76",                                 // 20 였
    "\xB5\x76\x89\x56",                         // 21 였겠
    "\xB5\x76\xB4\xF6",                         // 22 였었
    "\xB5\x76\xB4\xF6\x89\x56",                 // 23 였었겠
    "\xB7\x61\xAF\xA1",                         // 24 으시
    "\xB7\x61\xAF\xA1\x89\x56",                 // 25 으시겠
    "\xB7\x61\xAF\xA1\xB4\xF6",                 // 26 으시었
    "\xB7\x61\xAF\xA1\xB4\xF6\x89\x56",         // 27 으시었겠
    "\xB7\x61\xAF\xA1\xB4\xF6\xB4\xF6",         // 28 으시었었
    "\xB7\x61\xAF\xA1\xB4\xF6\xB4\xF6\x89\x56", // 29 으시었었겠
    "\xAD\x61",                                 // 30 셔
    "\xAD\x76",                                 // 31 셨
    "\xAD\x76\x89\x56",                         // 32 셨겠
    "\xAD\x76\xB4\xF6",                         // 33 셨었
    "\xAD\x76\xB4\xF6\x89\x56",                 // 34 셨었겠
    "\xB0\x41",                                 // 35 ㅆ
    "\xB0\x41\x89\x56",                         // 36 ㅆ겠
    "\xB0\x41\xB4\xF6",                         // 37 ㅆ었
    "\xB0\x41\xB4\xF6\x89\x56",                 // 38 ㅆ었겠
    "\x84\x76",                                 // 39 ㅏ+ㅆ
    "\x84\x76\x89\x56",                         // 40 ㅏ+ㅆ겠
    "\x84\x76\xB4\xF6",                         // 41 ㅏ+ㅆ었
    "\x84\x76\xB4\xF6\x89\x56",                 // 42 ㅏ+ㅆ었겠
    "\x84\xF6",                                 // 43 ㅓ+ㅆ
    "\x84\xF6\x89\x56",                         // 44 ㅓ+ㅆ겠
    "\x84\xF6\xB4\xF6",                         // 45 ㅓ+ㅆ었
    "\x84\xF6\xB4\xF6\x89\x56",                 // 46 ㅓ+ㅆ었겠
    "\x85\x76",                                 // 47 ㅕ+ㅆ
    "\x85\x76\x89\x56",                         // 48 ㅕ+ㅆ겠
    "\x85\x76\xB4\xF6",                         // 49 ㅕ+ㅆ었
    "\x85\x76\xB4\xF6\x89\x56",                 // 50 ㅕ+ㅆ었겠
    "\x84\x96",                                 // 51 ㅐ+ㅆ
    "\x84\x96\x89\x56",                         // 52 ㅐ+ㅆ겠
    "\x84\x96\xB4\xF6",                         // 53 ㅐ+ㅆ었
    "\x84\x96\xB4\xF6\x89\x56",                 // 54 ㅐ+ㅆ었겠
    "\x85\xF6",                                 // 55 ㅙ+ㅆ
    "\x85\xF6\x89\x56",                         // 56 ㅙ+ㅆ겠
    "\x85\xF6\xB4\xF6",                         // 57 ㅙ+ㅆ었
    "\x85\xF6\xB4\xF6\x89\x56",                 // 58 ㅙ+ㅆ었겠
    "\xB7\x61\xAD\x61",                         // 59 으셔
    "\xB7\x61\xAD\x76",                         // 60 으셨
    "\xB7\x61\xAD\x76\x89\x56",                 // 61 으셨겠
    "\xB7\x61\xAD\x76\xB4\xF6",                 // 62 으셨었
    "\xB7\x61\xAD\x76\xB4\xF6\x89\x56",         // 63 으셨었겠
    "\x9C\xF6",                                 // 64 렀
    "\x9C\xF6\x89\x56",                         // 65 렀겠
    "\x9C\xF6\xB4\xF6",                         // 66 렀었
    "\x9C\xF6\xB4\xF6\x89\x56",                 // 67 렀었겠
};

const char* const PrefinalTableEucKr[] = {
    "",                                         // 0
    "\xB0\xDA",                                 // 1 겠
    "\xBE\xFA",                                 // 2 었
    "\xBE\xFA\xB0\xDA",                         // 3 었겠
    "\xBE\xFA",                                 // 4 었
    "\xBE\xFA\xB0\xDA",                         // 5 었겠
    "\xBE\xFA\xBE\xFA",                         // 6 었었
    "\xBE\xFA\xBE\xFA\xB0\xDA",                 // 7 었었겠
    "\xBD\xC3",                                 // 8 시
    "\xBD\xC3\xB0\xDA",                         // 9 시겠
    "\xBD\xC3\xBE\xFA",                         // 10 시었
    "\xBD\xC3\xBE\xFA\xB0\xDA",                 // 11 시었겠
    "\xBD\xC3\xBE\xFA",                         // 12 시었
    "\xBD\xC3\xBE\xFA\xB0\xDA",                 // 13 시었겠
    "\xBD\xC3\xBE\xFA\xBE\xFA",                 // 14 시었었
    "\xBD\xC3\xBE\xFA\xBE\xFA\xB0\xDA",         // 15 시었었겠
    "\xBE\xD2",                                 // 16 았
    "\xBE\xD2\xB0\xDA",                         // 17 았겠
    "\xBE\xD2\xBE\xFA",                         // 18 았었
    "\xBE\xD2\xBE\xFA\xB0\xDA",                 // 19 았었겠
    "\xBF\xB4",                                 // 20 였
    "\xBF\xB4\xB0\xDA",                         // 21 였겠
    "\xBF\xB4\xBE\xFA",                         // 22 였었
    "\xBF\xB4\xBE\xFA\xB0\xDA",                 // 23 였었겠
    "\xC0\xB8\xBD\xC3",                         // 24 으시
    "\xC0\xB8\xBD\xC3\xB0\xDA",                 // 25 으시겠
    "\xC0\xB8\xBD\xC3\xBE\xFA",                 // 26 으시었
    "\xC0\xB8\xBD\xC3\xBE\xFA\xB0\xDA",         // 27 으시었겠
    "\xC0\xB8\xBD\xC3\xBE\xFA\xBE\xFA",         // 28 으시었었
    "\xC0\xB8\xBD\xC3\xBE\xFA\xBE\xFA\xB0\xDA", // 29 으시었었겠
    "\xBC\xC5",                                 // 30 셔
    "\xBC\xCC",                                 // 31 셨
    "\xBC\xCC\xB0\xDA",                         // 32 셨겠
    "\xBC\xCC\xBE\xFA",                         // 33 셨었
    "\xBC\xCC\xBE\xFA\xB0\xDA",                 // 34 셨었겠
    "\xA4\xB6",                                 // 35 ㅆ
    "\xA4\xB6\xB0\xDA",                         // 36 ㅆ겠
    "\xA4\xB6\xBE\xFA",                         // 37 ㅆ었
    "\xA4\xB6\xBE\xFA\xB0\xDA",                 // 38 ㅆ었겠
    "\x30\xBE\xD2",                             // 39 ㅏ+ㅆ
    "\x30\xBE\xD2\xB0\xDA",                     // 40 ㅏ+ㅆ겠
    "\x30\xBE\xD2\xBE\xFA",                     // 41 ㅏ+ㅆ었
    "\x30\xBE\xD2\xBE\xFA\xB0\xDA",             // 42 ㅏ+ㅆ었겠
    "\x30\xBE\xFA",                             // 43 ㅓ+ㅆ
    "\x30\xBE\xFA\xB0\xDA",                     // 44 ㅓ+ㅆ겠
    "\x30\xBE\xFA\xBE\xFA",                     // 45 ㅓ+ㅆ었
    "\x30\xBE\xFA\xBE\xFA\xB0\xDA",             // 46 ㅓ+ㅆ었겠
    "\x30\xBF\xB4",                             // 47 ㅕ+ㅆ
    "\x30\xBF\xB4\xB0\xDA",                     // 48 ㅕ+ㅆ겠
    "\x30\xBF\xB4\xBE\xFA",                     // 49 ㅕ+ㅆ었
    "\x30\xBF\xB4\xBE\xFA\xB0\xDA",             // 50 ㅕ+ㅆ었겠
    "\x30\xBE\xDD",                             // 51 ㅐ+ㅆ
    "\x30\xBE\xDD\xB0\xDA",                     // 52 ㅐ+ㅆ겠
    "\x30\xBE\xDD\xBE\xFA",                     // 53 ㅐ+ㅆ었
    "\x30\xBE\xDD\xBE\xFA\xB0\xDA",             // 54 ㅐ+ㅆ었겠
    "\x35\xBE\xDD",                             // 55 ㅙ+ㅆ
    "\x35\xBE\xDD\xB0\xDA",                     // 56 ㅙ+ㅆ겠
    "\x35\xBE\xDD\xBE\xFA",                     // 57 ㅙ+ㅆ었
    "\x35\xBE\xDD\xBE\xFA\xB0\xDA",             // 58 ㅙ+ㅆ었겠
    "\xC0\xB8\xBC\xC5",                         // 59 으셔
    "\xC0\xB8\xBC\xCC",                         // 60 으셨
    "\xC0\xB8\xBC\xCC\xB0\xDA",                 // 61 으셨겠
    "\xC0\xB8\xBC\xCC\xBE\xFA",                 // 62 으셨었
    "\xC0\xB8\xBC\xCC\xBE\xFA\xB0\xDA",         // 63 으셨었겠
    "\xB7\xB6",                                 // 64 렀
    "\xB7\xB6\xB0\xDA",                         // 65 렀겠
    "\xB7\xB6\xBE\xFA",                         // 66 렀었
    "\xB7\xB6\xBE\xFA\xB0\xDA",                 // 67 렀었겠
};

} // namespace qd::hwr::engine
