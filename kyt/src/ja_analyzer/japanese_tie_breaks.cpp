// The tie-breaks between equally cheap Japanese theories: first the one
// whose words are more frequent (by the frequency classes of their FLAGS),
// and when that does not decide, the one whose shortest word is longest.
// Both work on fixed arrays as wide as the segmenter's beam.
#include "ja_analyzer/japanese_morpheme.h"
#include "ja_analyzer/yzt_segmentation_theory.h"
#include "ja_analyzer/yzt_theory_sets.h"
#include "qd_japanese_language_support.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr unsigned kBeam = QD_YZT_TheoryManager::kCapacity;

// Must run before any per-theory array is filled, as those arrays have exactly kBeam slots.
void CheckBeam(unsigned n) {
  if (n > kBeam)
    throw std::invalid_argument("Japanese tie-break: more theories than the beam width of 23");
}

// The lowest of the five bits that is set decides: flags 0x6 weigh 10000, not 11000. Without any
// of them the weight is 0.
uint32_t FrequencyWeight(uint32_t flags) {
  if (flags & 0x2) return 10000;
  if (flags & 0x4) return 1000;
  if (flags & 0x8) return 100;
  if (flags & 0x10) return 10;
  if (flags & 0x20) return 1;
  return 0;
}

// The indexes 0 .. n-1 ordered stably by before.
template <typename Before>
void StableOrder(unsigned (&order)[kBeam], unsigned n, Before before) {
  for (unsigned i = 0; i < n; ++i) order[i] = i;
  // Stability matters: theories that compare equal keep their input order, so the earlier one
  // wins.
  std::stable_sort(order, order + n, before);
}

} // namespace

QD_YZT_SegmentationTheory* QD_JapaneseLanguageSupport::TieBreak(
    QD_YZT_SegmentationTheory* const* theories, unsigned n) const {
  CheckBeam(n);
  if (n == 0 || theories == nullptr) return nullptr;
  QD_YZT_SegmentationTheory* best = Frequency_TieBreak(theories, n);
  return best != nullptr ? best : Length_TieBreak(theories, n);
}

QD_SegmentationTheory* QD_JapaneseLanguageSupport::TieBreak(QD_SegmentationTheory* const*,
                                                            unsigned) const {
  // Theories passed through the base type get no decision; the answer is null whatever they hold.
  return nullptr;
}

QD_YZT_SegmentationTheory* QD_JapaneseLanguageSupport::Frequency_TieBreak(
    QD_YZT_SegmentationTheory* const* theories, unsigned n) const {
  CheckBeam(n);
  if (n == 0) return nullptr;
  uint32_t score[kBeam];
  bool startsWithSkipped = false;
  for (unsigned t = 0; t < n; ++t) {
    const QD_YZT_SegmentationTheory* theory = theories[t];
    uint32_t sum = 0;
    for (uint32_t i = 0; i < theory->GetCount(); ++i) {
      const QD_JapaneseMorpheme* m = theory->GetMorpheme(i);
      // A first morpheme with this POS bit adds no weight but still counts in the divisor below:
      // followed by one word of weight 1000, it gives 1000 / 2 = 500.
      if (i == 0 && (m->GetPOS() & 0x2000000)) {
        startsWithSkipped = true;
        continue;
      }
      sum += FrequencyWeight(m->GetFLAGS());
    }
    // The integer mean, so that more words do not score higher by number alone: weights 10000, 10
    // and 0 give 3336. A theory without morphemes scores 0.
    score[t] = theory->GetCount() == 0 ? 0 : sum / theory->GetCount();
  }
  unsigned order[kBeam];
  StableOrder(order, n, [&](unsigned a, unsigned b) { return score[a] > score[b]; });
  // Null on a tie at the top sends TieBreak on to the length rule. If any theory starts with a
  // skipped morpheme, the first of the tied ones is returned instead and lengths are not compared.
  if (n > 1 && !startsWithSkipped && score[order[0]] == score[order[1]]) return nullptr;
  return theories[order[0]];
}

QD_YZT_SegmentationTheory* QD_JapaneseLanguageSupport::Length_TieBreak(
    QD_YZT_SegmentationTheory* const* theories, unsigned n) const {
  CheckBeam(n);
  if (n == 0) return nullptr;
  unsigned shortest[kBeam];
  unsigned atShortest[kBeam];
  for (unsigned t = 0; t < n; ++t) {
    const QD_YZT_SegmentationTheory* theory = theories[t];
    // A start value above ordinary word lengths; a theory whose morphemes are all passed over
    // keeps it and sorts to the front.
    shortest[t] = 10000;
    atShortest[t] = 0;
    for (uint32_t i = 0; i < theory->GetCount(); ++i) {
      const QD_JapaneseMorpheme* m = theory->GetMorpheme(i);
      if (m->Length() == 1 && (m->GetPOS() & 0x4000000)) continue;
      const unsigned len = m->GetLengthMinusVoiceMark();
      if (len < shortest[t]) {
        shortest[t] = len;
        atShortest[t] = 1;
      } else if (len == shortest[t]) {
        ++atShortest[t];
      }
    }
  }
  unsigned order[kBeam];
  // The longer shortest word wins, then the fewer words of that length. Lengths 2, 5 beat 1, 6;
  // lengths 2, 4 beat 2, 3, 2, because only one word has length 2.
  StableOrder(order, n, [&](unsigned a, unsigned b) {
    if (shortest[a] != shortest[b]) return shortest[a] > shortest[b];
    return atShortest[a] < atShortest[b];
  });
  return theories[order[0]];
}
