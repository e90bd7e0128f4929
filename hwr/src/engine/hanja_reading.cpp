#include "engine/hanja_reading.h"

#include "engine/code_tables.h"
#include "engine/combination_code.h"

namespace qd::hwr::engine {

namespace {

struct HanjaRange {
  std::uint16_t first;
  std::uint16_t last;
  int soundClass;
};

// KS X 1001 code ranges of the Hanja whose readings change at the start of
// a word: 녀 년 념 녕 뇨 뉴 니 닉 and 략 ... 립 become ㅇ-initial (class 1),
// 라 ... 랭, 로 ... 뢰, 루, 륵 름 릉 become ㄴ-initial (class 2).
constexpr HanjaRange kInitialSoundRanges[] = {
    {0xD2B3, 0xD2BC, 1}, {0xD2E3, 0xD2E3, 1}, {0xD2EE, 0xD2EF, 1}, {0xD2F9, 0xD2FC, 1},
    {0xD4FA, 0xD4FE, 2}, {0xD5A1, 0xD5D2, 2}, {0xD5D3, 0xD5FE, 1}, {0xD6A1, 0xD6CB, 1},
    {0xD6CC, 0xD6F4, 2}, {0xD6F5, 0xD6FE, 1}, {0xD7A1, 0xD7A3, 1}, {0xD7A4, 0xD7B0, 2},
    {0xD7B1, 0xD7CC, 1}, {0xD7CD, 0xD7D5, 2}, {0xD7D6, 0xD7FE, 1}, {0xD8A1, 0xD8A3, 1},
};

constexpr unsigned kInitialIeung = 13; // ㅇ
constexpr unsigned kInitialNieun = 4;  // ㄴ

} // namespace

std::uint16_t HanjaReading(unsigned char lead, unsigned char trail) {
  if (!IsKsHanjaLead(lead) || !IsKsTrail(trail)) {
    return 0;
  }
  return kHanjaReading[(lead - 0xCA) * 94 + (trail - 0xA1)];
}

char* HanjaToReadingInPlace(char* text) {
  return RewriteDoubleBytesInPlace(text, [](unsigned char* p) {
    const std::uint16_t reading = HanjaReading(p[0], p[1]);
    if (reading != 0) {
      p[0] = static_cast<unsigned char>(reading >> 8);
      p[1] = static_cast<unsigned char>(reading & 0xFF);
    }
  });
}

int InitialSoundClass(unsigned char lead, unsigned char trail) {
  const unsigned code = static_cast<unsigned>(lead) << 8 | trail;
  for (const HanjaRange& range : kInitialSoundRanges) {
    if (code >= range.first && code <= range.last) {
      return range.soundClass;
    }
  }
  return 0;
}

void ApplyInitialSoundRule(unsigned char firstLead, unsigned char firstTrail, char* converted) {
  if (firstLead < 0xCA) {
    return;
  }
  auto* p = reinterpret_cast<unsigned char*>(converted);
  if (p[0] < 0x80 || p[0] == kEscapeByte || p[1] == 0) {
    return;
  }
  const int soundClass = InitialSoundClass(firstLead, firstTrail);
  if (soundClass == 0) {
    return;
  }
  const auto code = static_cast<CombinationCode>(p[0] << 8 | p[1]);
  const CombinationCode changed =
      WithInitial(code, soundClass == 1 ? kInitialIeung : kInitialNieun);
  p[0] = static_cast<unsigned char>(changed >> 8);
  p[1] = static_cast<unsigned char>(changed & 0xFF);
}

} // namespace qd::hwr::engine
