// The syllables that word analysis tests by name, as CombinationCodes, and
// small tests over syllable codes that several analysis steps share.
#ifndef QD_HWR_ENGINE_WORD_SYLLABLES_H
#define QD_HWR_ENGINE_WORD_SYLLABLES_H

#include <cstddef>

#include "engine/combination_code.h"

namespace qd::hwr::engine::syllable {

constexpr CombinationCode kGa = 0x8861;    // 가
constexpr CombinationCode kGe = 0x8941;    // 게
constexpr CombinationCode kGo = 0x89A1;    // 고
constexpr CombinationCode kGon = 0x89A5;   // 곤
constexpr CombinationCode kNa = 0x9061;    // 나
constexpr CombinationCode kNae = 0x9081;   // 내
constexpr CombinationCode kNeo = 0x90E1;   // 너
constexpr CombinationCode kNe = 0x9141;    // 네
constexpr CombinationCode kNeu = 0x9361;   // 느
constexpr CombinationCode kNeun = 0x9365;  // 는
constexpr CombinationCode kNi = 0x93A1;    // 니
constexpr CombinationCode kDa = 0x9461;    // 다
constexpr CombinationCode kDan = 0x9465;   // 단
constexpr CombinationCode kDae = 0x9481;   // 대
constexpr CombinationCode kDo = 0x95A1;    // 도
constexpr CombinationCode kDeul = 0x9769;  // 들
constexpr CombinationCode kDeun = 0x9765;  // 든
constexpr CombinationCode kDeung = 0x9777; // 등
constexpr CombinationCode kRa = 0x9C61;    // 라
constexpr CombinationCode kRang = 0x9C77;  // 랑
constexpr CombinationCode kRo = 0x9DA1;    // 로
constexpr CombinationCode kReul = 0x9F69;  // 를
constexpr CombinationCode kMan = 0xA065;   // 만
constexpr CombinationCode kMyeo = 0xA161;  // 며
constexpr CombinationCode kPpun = 0xAA85;  // 뿐
constexpr CombinationCode kSa = 0xAC61;    // 사
constexpr CombinationCode kSo = 0xADA1;    // 소
constexpr CombinationCode kSeup = 0xAF73;  // 습
constexpr CombinationCode kSi = 0xAFA1;    // 시
constexpr CombinationCode kSsik = 0xB3A2;  // 씩
constexpr CombinationCode kA = 0xB461;     // 아
constexpr CombinationCode kAt = 0xB476;    // 았
constexpr CombinationCode kYa = 0xB4A1;    // 야
constexpr CombinationCode kEo = 0xB4E1;    // 어
constexpr CombinationCode kEot = 0xB4F6;   // 었
constexpr CombinationCode kYeo = 0xB561;   // 여
constexpr CombinationCode kO = 0xB5A1;     // 오
constexpr CombinationCode kWa = 0xB5C1;    // 와
constexpr CombinationCode kYo = 0xB661;    // 요
constexpr CombinationCode kEu = 0xB761;    // 으
constexpr CombinationCode kEun = 0xB765;   // 은
constexpr CombinationCode kEul = 0xB769;   // 을
constexpr CombinationCode kEum = 0xB771;   // 음
constexpr CombinationCode kEup = 0xB773;   // 읍
constexpr CombinationCode kI = 0xB7A1;     // 이
constexpr CombinationCode kJa = 0xB861;    // 자
constexpr CombinationCode kJeo = 0xB8E1;   // 저
constexpr CombinationCode kJe = 0xB941;    // 제
constexpr CombinationCode kJi = 0xBBA1;    // 지
constexpr CombinationCode kJin = 0xBBA5;   // 진
constexpr CombinationCode kJil = 0xBBA9;   // 질
constexpr CombinationCode kJjeum = 0xBF71; // 쯤
constexpr CombinationCode kCheuk = 0xC362; // 측
constexpr CombinationCode kChi = 0xC3A1;   // 치
constexpr CombinationCode kKeon = 0xC4E5;  // 컨
constexpr CombinationCode kKe = 0xC541;    // 케
constexpr CombinationCode kKo = 0xC5A1;    // 코
constexpr CombinationCode kKeum = 0xC771;  // 큼
constexpr CombinationCode kKi = 0xC7A1;    // 키
constexpr CombinationCode kGi = 0x8BA1;    // 기
constexpr CombinationCode kGeon = 0x88E5;  // 건
constexpr CombinationCode kHa = 0xD061;    // 하
constexpr CombinationCode kGet = 0x8956;   // 겠

// Field values of the code's parts.
constexpr unsigned kInitialFill = 1;
constexpr unsigned kMedialFill = 2;
constexpr unsigned kFinalFill = 1;
constexpr unsigned kInitialRieul = 7; // ㄹ

// The code at `text` (two bytes, high first).
inline CombinationCode At(const char* text) {
  return static_cast<CombinationCode>(static_cast<unsigned char>(text[0]) << 8 |
                                      static_cast<unsigned char>(text[1]));
}

// True for a lone consonant jamo: a code with the medial fill.
constexpr bool IsLoneConsonant(CombinationCode code) {
  return (code & 0x8000) != 0 && MedialField(code) == kMedialFill;
}

} // namespace qd::hwr::engine::syllable

#endif
