// The dictionary readings of Arabic name tokens: one reading (a vocalised
// form with its gloss or Latin spelling, part-of-speech label and ranking
// attributes), one run of a name with its readings, the labels the readings
// carry, and the order in which readings rank.
//
// A reading's rank key (SortPrio, lower first) is dominated by where its
// gloss came from (sourceClass), then lifted by a confirmed back-translation,
// then ordered by the part of speech and by the rank dictionary of the
// Arabic models (ARSingleton), which must have been loaded.
#ifndef KYT_ARABIC_NAMES_DICT_RESULT_H
#define KYT_ARABIC_NAMES_DICT_RESULT_H

#include <cstdint>
#include <vector>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// Labels of readings.
extern const char16_t PN_POS[];           // "Name"
extern const char16_t FOREIGN_NAME_POS[]; // "Foreign name"
extern const char16_t TITLE_POS[];        // "Person title"
extern const char16_t ART_POS[];          // "Definite Article"
extern const char16_t NOUN_POS[];         // "Noun"
extern const char16_t ADJ_POS[];          // "Adjective"
extern const char16_t ABBREVIATION_POS[]; // "Abbreviation"
extern const char16_t INITIAL_POS[];      // "Initial"
// The source of readings that no analysis made.
extern const char16_t org_sgen[]; // "Generated"

// The forms IsNameHoistable knows: vocalised Ali, Hasan, al-Hasan, Ibrahim
// and bin.
extern const char16_t textHoistName1[];
extern const char16_t textHoistName2[];
extern const char16_t textHoistName3[];
extern const char16_t textHoistName4[];
extern const char16_t textHoistName5[];

// The zero-terminated text as a string.
qd_ustring ReadingText(const char16_t* text);
// Whether the string equals the zero-terminated text.
bool SameText(const qd_ustring& s, const char16_t* text);

class DictResult {
 public:
  // A reading that no analysis made: the three texts (zero-terminated),
  // source "Generated", confidence 1, source class 0, the article flag as
  // given and every other flag false.
  DictResult(const unsigned short* vocalized, const unsigned short* gloss,
             const unsigned short* pos, bool article);
  // An empty reading (source empty) that an analysis fills in.
  DictResult() = default;

  // Same vocalised form and label.
  bool equalsExceptPossiblyGloss(const DictResult& other) const;
  // ... and the same gloss.
  bool operator==(const DictResult& other) const;

  // The ranking values: the part of speech (0 for a hoistable form up to 6
  // for any other label), the rank dictionary's (0 when the reading is not
  // in it, else minus the rank value's L-th root, L the written form's
  // length), and the rank key built from them.
  double GetPOSPriority() const;
  double GetDiaPriority() const;
  double SortPrio() const;

  qd_ustring vocalized;
  qd_ustring written;
  qd_ustring gloss;
  qd_ustring pos;
  qd_ustring source;
  double confidence = 1.0;
  int32_t sourceClass = 0;
  bool roundTrip = false;
  int32_t nonVowelLetters = 0;
  bool hoistable = false;
  bool article = false;
  bool lowStemCategory = false;
};

// One run of a name: Arabic characters or other ones, with the readings of
// an Arabic run, best first.
struct TokenAndDictResult {
  qd_ustring token;
  bool isArabic = false;
  // 0: the length of `token`.
  uint64_t span = 0;
  std::vector<DictResult> results;
};

// Counts the letters of the vocalised form (U+0621 to U+064A, or above
// U+0670) into nonVowelLetters.
void NVLComputer(DictResult& result);
// Whether the form is one of textHoistName1 to textHoistName5.
bool IsNameHoistable(const qd_ustring& form);
// The order of readings: the lower rank key first; at equal keys a reading
// glossed "George" goes before the others, so that it leads one glossed
// "Georges". A strict weak order.
bool sorter(const DictResult& a, const DictResult& b);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
