// Which neighbouring Chinese words make one longer candidate: separator
// runs, a number with a date or time unit, one reduplication pattern and a
// number with a number; and the year expressions after a number that are
// vetoed instead (the following word is marked invalid).
//
// The rules are tried in order and the first whose condition holds decides:
// a number followed by a one-unit word joins only as a date (a one-unit
// number after a number does not reach the numeric pair), a number followed
// by a two-unit word only through the veto.
#include "qd_chinese_morpheme.h"

#include "qd_chinese_word_info.h"

#include <cstddef>

namespace {

// 〇 ○ 一 二 三 四 五 六 七 八 九 十
constexpr unsigned short kLing = 0x3007, kCircle = 0x25CB, kYi = 0x4E00, kEr = 0x4E8C,
                         kSan = 0x4E09, kSi = 0x56DB, kWu = 0x4E94, kLiu = 0x516D, kQi = 0x4E03,
                         kBa = 0x516B, kJiu = 0x4E5D, kShi = 0x5341;
constexpr unsigned short kNian = 0x5E74;     // 年
constexpr unsigned short kYue = 0x6708;      // 月
constexpr unsigned short kRi = 0x65E5;       // 日
constexpr unsigned short kHour = 0x65F6;     // 时
constexpr unsigned short kHourTrad = 0x6642; // 時
constexpr unsigned short kMinute = 0x5206;   // 分
constexpr unsigned short kSecond = 0x79D2;   // 秒
constexpr unsigned short kDuo = 0x591A;      // 多

// The attributes of a joined word by join index.
struct JoinerResult {
  uint32_t partOfSpeech;
  uint32_t second;
  uint32_t costClass;
};
constexpr JoinerResult kJoinerResults[] = {
    {0x800, 1, 2}, {0x8000000, 0, 1}, {0x100, 0, 2}, {0x800, 1, 1}, {0x40000, 0, 2},
    {0x100, 0, 2}, {0x200, 0, 2},     {0x2, 0, 2},   {0x400, 0, 2},
};
constexpr int kDateJoin = 1;
constexpr int kReduplicationJoin = 4;
constexpr int kVeto = -2;

bool IsAsciiDigit(unsigned short c) { return c >= '0' && c <= '9'; }
bool IsFullwidthDigit(unsigned short c) { return c >= 0xFF10 && c <= 0xFF19; }

// C: the Chinese numerals.
bool IsChineseNumeral(unsigned short c) {
  switch (c) {
  case kLing:
  case kCircle:
  case kYi:
  case kEr:
  case kSan:
  case kSi:
  case kWu:
  case kLiu:
  case kQi:
  case kBa:
  case kJiu:
  case kShi: return true;
  default: return false;
  }
}

// N: the digits, fullwidth digits and Chinese numerals.
bool IsNumeral(unsigned short c) {
  return IsAsciiDigit(c) || IsFullwidthDigit(c) || IsChineseNumeral(c);
}

// Digit d in ASCII or fullwidth form.
bool IsDigit(unsigned short c, unsigned d) { return c == '0' + d || c == 0xFF10 + d; }

// 0 or 〇 ○ (zero), 1 or 一, 2 or 二, ...: digit d in any of its forms
// (ten has only 十).
bool IsValue(unsigned short c, unsigned d) {
  static constexpr unsigned short kChinese[] = {kLing, kYi, kEr, kSan, kSi, kWu,
                                                kLiu,  kQi, kBa, kJiu, kShi};
  if (d < 10 && IsDigit(c, d)) return true;
  if (d == 0 && c == kCircle) return true;
  return d <= 10 && c == kChinese[d];
}

bool IsValueUpTo(unsigned short c, unsigned highest) {
  for (unsigned d = 0; d <= highest; ++d) {
    if (IsValue(c, d)) return true;
  }
  return false;
}

bool FitsYear(const unsigned short* l, unsigned n) {
  return (n == 1 && IsNumeral(l[0])) || (n == 2 && IsNumeral(l[0]) && IsNumeral(l[1])) || n == 4;
}

bool FitsMonth(const unsigned short* l, unsigned n) {
  if (n == 1) return IsNumeral(l[0]);
  if (n != 2) return false;
  if (IsValue(l[0], 0)) return IsNumeral(l[1]);
  // 1 or 一 before 0, 1 or 2 in a digit form (〇 and ○ included), or 一, 二.
  if (IsDigit(l[0], 1) || l[0] == kYi) return IsValueUpTo(l[1], 2);
  if (l[0] == kShi) return l[1] == kYi || l[1] == kEr;
  return false;
}

bool FitsDay(const unsigned short* l, unsigned n) {
  if (n == 1) return IsNumeral(l[0]);
  if (n == 2) {
    if (IsValueUpTo(l[0], 2)) return IsNumeral(l[1]);
    if (IsDigit(l[0], 3) || l[0] == kSan) return IsValueUpTo(l[1], 1) || l[1] == kShi;
    if (l[0] == kShi) return IsChineseNumeral(l[1]);
    return false;
  }
  if (n == 3) {
    if (l[0] == kEr && l[1] == kShi) return IsChineseNumeral(l[2]);
    return l[0] == kSan && l[1] == kShi && l[2] == kYi;
  }
  return false;
}

bool FitsHour(const unsigned short* l, unsigned n) {
  if (n == 1) return IsNumeral(l[0]);
  if (n != 2) return false;
  if (IsValueUpTo(l[0], 1)) return IsNumeral(l[1]);
  if (IsValue(l[0], 2)) return IsValueUpTo(l[1], 3) && !IsValue(l[1], 0);
  return false;
}

bool FitsMinuteOrSecond(const unsigned short* l, unsigned n) {
  if (n == 1) return IsNumeral(l[0]);
  return n == 2 && IsValueUpTo(l[0], 5) && IsNumeral(l[1]);
}

// The date-unit table: whether number l of n units takes the unit u.
bool FitsDateUnit(const unsigned short* l, unsigned n, unsigned short u) {
  switch (u) {
  case kNian: return FitsYear(l, n);
  case kYue: return FitsMonth(l, n);
  case kRi: return FitsDay(l, n);
  case kHour:
  case kHourTrad: return FitsHour(l, n);
  case kMinute:
  case kSecond: return FitsMinuteOrSecond(l, n);
  default: return false;
  }
}

// 年中 年内 年前 年期 年间, and 多年.
bool IsVetoedYearExpression(const unsigned short* r) {
  if (r[0] == kNian) {
    switch (r[1]) {
    case 0x4E2D:
    case 0x5185:
    case 0x524D:
    case 0x671F:
    case 0x95F4: return true;
    default: return false;
    }
  }
  return r[0] == kDuo && r[1] == kNian;
}

// The one entry of the joining rule table: each side's part-of-speech mask,
// second-word mask (all ones: any) and minimum length; the right side is
// read from its sense.
struct JoiningRule {
  uint32_t leftPos, leftSecond, leftMinLength;
  uint32_t rightPos, rightSecond, rightMinLength;
};
constexpr JoiningRule kJoiningRules[] = {
    {QD_ZH_POS_NUMERIC, 0xFFFFFFFF, 1, QD_ZH_POS_NUMERIC, 0xFFFFFFFF, 1},
};

bool MatchesSide(uint32_t pos, uint32_t second, unsigned length, uint32_t posMask,
                 uint32_t secondMask, uint32_t minLength) {
  const bool secondFits = secondMask == 0xFFFFFFFF || (second & secondMask) != 0;
  return (pos & posMask) != 0 && secondFits && length >= minLength;
}

} // namespace

const uint32_t QD_ChineseMorpheme::kDateSense[4] = {QD_ZH_POS_DATE_TIME, 0, 1, 0};

bool QD_ChineseMorpheme::Joinable(const QD_ChineseMorpheme* next, int& index) const {
  index = -1;
  if (next == nullptr) return false;
  const unsigned leftLength = Length();
  const unsigned rightLength = next->Length();
  const unsigned short* left = word_;
  const unsigned short* right = next->Word();
  const bool numeric = (partOfSpeech_ & QD_ZH_POS_NUMERIC) != 0;

  if (separator_ && next->separator_) return true;
  if (numeric && rightLength == 1) {
    if (!FitsDateUnit(left, leftLength, right[0])) return false;
    index = kDateJoin;
    return true;
  }
  if (numeric && rightLength == 2) {
    if (!IsVetoedYearExpression(right)) return false;
    index = kVeto;
    return true;
  }
  if ((partOfSpeech_ & 0x40000) && (next->partOfSpeech_ & 0x40000) && leftLength == 1 &&
      rightLength == 2 && right[0] == left[0]) {
    index = kReduplicationJoin;
    return true;
  }
  const uint32_t* rightSense = next->GetSense();
  const uint32_t rightPos = rightSense ? rightSense[0] : 0;
  const uint32_t rightSecond = rightSense ? rightSense[1] : 0;
  for (const JoiningRule& rule : kJoiningRules) {
    if (MatchesSide(partOfSpeech_, second_, leftLength, rule.leftPos, rule.leftSecond,
                    rule.leftMinLength) &&
        MatchesSide(rightPos, rightSecond, rightLength, rule.rightPos, rule.rightSecond,
                    rule.rightMinLength)) {
      return true;
    }
  }
  return false;
}

void QD_ChineseMorpheme::ExtendOver(const QD_ChineseMorpheme* next, int index) {
  if (next == nullptr) return;
  info_.length += next->Length();
  if (index < 0 || static_cast<std::size_t>(index) >= std::size(kJoinerResults)) return;
  const JoinerResult& result = kJoinerResults[index];
  partOfSpeech_ = result.partOfSpeech;
  second_ = result.second;
  costClass_ = result.costClass;
}

void QD_ChineseMorpheme::Join(const QD_ChineseMorpheme* next, int index) {
  ExtendOver(next, index);
  if (next != nullptr && index == kDateJoin) info_.value = kDateSense;
}

void QD_ChineseMorpheme::ForceJoin(const QD_ChineseMorpheme* next, int index) {
  ExtendOver(next, index);
}
