// One reading of one Arabic token in the chart, and the types of reading.
#ifndef KYT_ARABIC_NAMES_AR_TERMINAL_H
#define KYT_ARABIC_NAMES_AR_TERMINAL_H

#include <memory>

#include "arabic_names/chart/chart.h"
#include "qd_kyt_translator_result.h"
#include "qd_text_domain.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

enum AR_SymbolType : unsigned {
  NativeDictionaryName = 1, // a native name found in the dictionary
  NativeName = 2,           // a native name the dictionary does not know
  Garbage = 3,              // characters that are not Arabic, passed through
  ForeignName = 4,          // a foreign name written in Arabic script
  PersonTitle = 5,
  Initial = 6,
};

class AR_Terminal : public QD_ChartTerminal {
 public:
  AR_Terminal() = default;
  AR_Terminal(const qd_ustring& readingText, double readingWeight, AR_SymbolType readingType,
              bool fromDictionary)
      : text(readingText), weight(readingWeight), type(readingType), known(fromDictionary) {}
  ~AR_Terminal() override = default;

  // The token in Arabic script, for some readings its vocalised form.
  qd_ustring text;
  // The prior confidence of the reading, 0 to 1.
  double weight = 0.0;
  AR_SymbolType type = NativeName;
  // Set for dictionary readings and pass-through runs; a reading made any
  // other way has its rendering marked as transliterated.
  bool known = false;
  bool hasTranslation = false;
  qd_ustring translation; // Latin script; empty unless hasTranslation
  double translationScore = 0.0;
  std::unique_ptr<TokenInfo> tokenInfo; // may be null
};

// The context in which the rules transliterate.
struct AR_Xliterator {
  AR_Xliterator(const QD_Text_Domain& source, const QD_Text_Domain& target, unsigned entity)
      : sourceDomain(source), targetDomain(target), entityType(entity) {}

  QD_Text_Domain sourceDomain;
  QD_Text_Domain targetDomain;
  unsigned entityType;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
