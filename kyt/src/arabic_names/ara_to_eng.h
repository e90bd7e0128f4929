// The per-token rule: puts over every terminal reachable from the first
// position one edge per way of rendering it in the target script.
#ifndef KYT_ARABIC_NAMES_ARA_TO_ENG_H
#define KYT_ARABIC_NAMES_ARA_TO_ENG_H

#include <vector>

#include "arabic_names/ar_terminal.h"
#include "arabic_names/chart/chart.h"

namespace qd {
namespace kyt {
namespace internal {

class AraToEng : public QD_ChartRule, public AR_Xliterator {
 public:
  AraToEng(const QD_Text_Domain& source, const QD_Text_Domain& target, unsigned entity,
           bool toEnglish)
      : AR_Xliterator(source, target, entity), targetIsEnglish(toEnglish) {}
  void run(QD_Chart* chart) override;

  // Foreign names, titles and initials: their translation into English,
  // else one edge per transliteration.
  void addXlat(AR_Terminal* terminal);
  // Native names; the full-name rule renders them.
  void addXlit(AR_Terminal* terminal, bool native, double score);
  void addGarbage(AR_Terminal* terminal);

  bool targetIsEnglish;

 private:
  void recrun(QD_ChartPosition* position);

  QD_Chart* chart = nullptr;
  std::vector<bool> visited;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
