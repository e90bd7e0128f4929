// What a Chinese word costs in a segmentation, and the few word pairs and
// final words that lower a segmentation's total. Costs are unsigned and
// lower is better; modifiers are 0 or negative.
#include "qd_chinese_morpheme.h"

#include "analysis/chinese/zh_cost_row.h"
#include "qd_chinese_word_info.h"

namespace {

constexpr unsigned short kNian = 0x5E74; // 年
constexpr unsigned short kYue = 0x6708;  // 月
constexpr unsigned short kRi = 0x65E5;   // 日
constexpr unsigned short kShi = 0x65F6;  // 时
constexpr unsigned short kFen = 0x5206;  // 分
constexpr unsigned short kMiao = 0x79D2; // 秒
constexpr unsigned short kDai = 0x4EE3;  // 代
constexpr unsigned short kDu = 0x5EA6;   // 度
constexpr unsigned short kZhi = 0x4E4B;  // 之
constexpr unsigned short kGeng = 0x66F4; // 更
constexpr unsigned short kLe = 0x4E86;   // 了

constexpr uint32_t kUserCost = 10000;

// Rows by the lowest cost-class bit (the last row when none is set);
// columns: part-of-speech word exactly 0x100000; exactly 0x800 with second
// word 8; anything else; exactly 0x20000.
constexpr uint32_t kCostTable[5][4] = {
    {98500, 139000, 99000, 149000},   {99000, 139500, 99500, 149500},
    {100500, 141000, 101000, 151000}, {119500, 160000, 120000, 170000},
    {199500, 240000, 200000, 250000},
};

unsigned CostColumn(uint32_t partOfSpeech, uint32_t second) {
  if (partOfSpeech == 0x100000) return 0;
  if (partOfSpeech == QD_ZH_POS_PERSON_NAME && second == 8) return 1;
  if (partOfSpeech == QD_ZH_POS_UNKNOWN) return 3;
  return 2;
}

bool Has(const QD_ChineseMorpheme* word, uint32_t bits) {
  return (word->GetPartOfSpeech() & bits) != 0;
}

bool IsSingle(const QD_ChineseMorpheme* word, unsigned short unit) {
  return word->Length() == 1 && word->Word()[0] == unit;
}

bool EndsWith(const QD_ChineseMorpheme* word, unsigned short unit) {
  return word->Length() > 0 && word->Word()[word->Length() - 1] == unit;
}

bool IsFullwidthDigit(unsigned short c) { return c >= 0xFF10 && c <= 0xFF19; }

// Consecutive date units: year-month, month-day, hour-minute,
// minute-second.
bool DatePairEnds(const QD_ChineseMorpheme* left, const QD_ChineseMorpheme* right) {
  return (EndsWith(left, kNian) && EndsWith(right, kYue)) ||
         (EndsWith(left, kYue) && EndsWith(right, kRi)) ||
         (EndsWith(left, kShi) && EndsWith(right, kFen)) ||
         (EndsWith(left, kFen) && EndsWith(right, kMiao));
}

} // namespace

unsigned QD_ChineseMorpheme::GetPrimaryCost() const {
  if (!IsUserWord())
    return kCostTable[qd::wsm::internal::ZhCostRow(costClass_)][CostColumn(partOfSpeech_, second_)];
  if ((optionBits_ & kFavorUserDictionary) == 0) return kUserCost;
  // The longer the user word, the cheaper, down to 0.
  const unsigned long long scaled = 5ULL * Length();
  return scaled > 499 ? 0 : static_cast<unsigned>(500 - scaled);
}

int QD_ChineseMorpheme::CalculateAdjacencyModifier(const QD_ChineseMorpheme* previous) const {
  if (previous == nullptr) return 0;
  const QD_ChineseMorpheme* left = previous;
  const QD_ChineseMorpheme* right = this;

  // A number followed by a measure word; a lone fullwidth digit, and a
  // four-unit number before 年, go on to the date rules.
  if (Has(right, 0x200) && Has(left, QD_ZH_POS_NUMERIC)) {
    const bool fullwidthDigit = left->Length() == 1 && IsFullwidthDigit(left->Word()[0]);
    const bool yearOfFour = left->Length() == 4 && IsSingle(right, kNian);
    if (!fullwidthDigit && !yearOfFour) return -5000;
  }
  const bool leftDate = Has(left, QD_ZH_POS_DATE_TIME);
  if (leftDate && left->Length() > 1) {
    return Has(right, QD_ZH_POS_DATE_TIME) && DatePairEnds(left, right) ? -50000 : 0;
  }
  if (Has(left, QD_ZH_POS_NUMERIC) && Has(right, 0x100) && right->Length() == 2 &&
      right->Word()[0] == kNian && (right->Word()[1] == kDai || right->Word()[1] == kDu)) {
    return -50000;
  }
  if (Has(left, 0x40000) && Has(right, 0x1000) && IsSingle(right, kZhi)) return -50000;
  if (Has(right, 0x40000) && Has(left, 0x1000) && IsSingle(left, kZhi)) return -50000;
  if (Has(right, 0x1) && Has(left, 0x2) && IsSingle(left, kGeng)) return -90000;
  return 0;
}

int QD_ChineseMorpheme::EndOfSentenceModifier() const {
  return IsSingle(this, kLe) && Has(this, 0x10) ? -50000 : 0;
}
