/*
 * Answers whether reading on, or a tie-break, can raise a detector's score, going by the run-time
 * class of the detector and, for a tie-break, of the language detector. typeid admits exactly the
 * named class, while the dynamic_cast to ScoreOnlyFalls also admits whatever derives from that
 * marker. An unrecognised class gets false, which costs speed but not correctness: the chooser
 * then brings that detector up to date and runs its tie-break.
 */
#include "detection/falling_scores.h"

#include <typeinfo>

#include "byte_order_variations.h"
#include "cjk_auto_detect_encodings.h"
#include "hz_encoding.h"
#include "mbcs_encoding.h"
#include "modal_encoding.h"
#include "utf8_encoding.h"

namespace qd::unicode::internal {

bool ScoreNeverRises(const CharEncodingDetector& detector) {
  const std::type_info& type = typeid(detector);
  return type == typeid(MBCSDetector) || type == typeid(UTF8Detector) ||
         dynamic_cast<const ScoreOnlyFalls*>(&detector) != nullptr;
}

namespace {

bool NoWeightAbove0(const DetectNGramCollection& grams) {
  DetectNGramCollection::GramCursor cursor; // level 100: every pattern
  while (const DetectNGram* gram = grams.NextGram(cursor))
    if (gram->weight > 0) return false;
  return true;
}

// With no language detector or at level 0 no weight is added, so nothing can rise. Otherwise each
// static is filled on the first call that reaches it and kept; since the walk covers every
// pattern, one answer serves all levels.
bool WeighsOnlyDown(const LanguageDetector* language, unsigned char level) {
  if (language == nullptr || level == 0) return true;
  const std::type_info& type = typeid(*language);
  if (type == typeid(ChineseDetector)) {
    static const bool down = NoWeightAbove0(DetectChineseNGramCollection::Get());
    return down;
  }
  if (type == typeid(JapaneseDetector)) {
    static const bool down = NoWeightAbove0(DetectJapaneseNGramCollection::Get());
    return down;
  }
  if (type == typeid(KoreanDetector)) {
    static const bool down = NoWeightAbove0(DetectKoreanNGramCollection::Get());
    return down;
  }
  // A class derived from one of the three also ends here, since it may weigh text differently.
  return false;
}

} // namespace

bool TieBreakNeverRises(const CharEncodingDetector& detector, const LanguageDetector* language,
                        unsigned char level) {
  if (!WeighsOnlyDown(language, level)) return false;
  // Private-use characters and the weights cost points; nothing else moves
  // the tie-break score of these (the last four leave it as it is).
  const std::type_info& type = typeid(detector);
  return type == typeid(MBCSDetector) || type == typeid(ModalDetector) ||
         type == typeid(ISO2022JPDetector) || type == typeid(UTF8Detector) ||
         type == typeid(UCS2Detector) || type == typeid(UTF32Detector) ||
         type == typeid(HZEncoding::EncodingDetector) ||
         dynamic_cast<const ScoreOnlyFalls*>(&detector) != nullptr;
}

} // namespace qd::unicode::internal
