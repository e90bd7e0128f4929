/*
 * Rates how much a text looks like a personal name. The text is split into tokens, each word is
 * analysed morphologically, and the kinds of reading found raise or lower a total that is averaged
 * over the words. A residue word ends the scoring at once with a fixed negative score, and strict
 * mode gives 0 unless some word counted as a name.
 */
#include <vector>

#include "arabic_names/cleaner/cleaner_evaluator.h"
#include "arabic_names/cleaner/simple_ar_tokenize.h"

namespace QD_VORLIX {

namespace {

constexpr uint16_t kAdj = 1537;
constexpr uint16_t kDet = 1548;
constexpr uint16_t kNoun = 1560;
constexpr uint16_t kNounProp = 1561;

constexpr double kResidueScore = -20;
constexpr double kUnreadPenalty = 0.25;

// A component without segments gives 0, which equals none of the tags above, so an empty stem
// counts as another kind of word.
uint16_t FirstPos(const arab_dictionary::category_info& component) {
  return component.segment_count > 0 ? component.segments[0].pos : 0;
}

bool IsMark(unsigned short unit) { return (unit >= 0x064B && unit <= 0x0652) || unit == 0x0670; }

// The word, read without its marks, is one of the residues.
bool IsResidue(const qd_ustring& word) {
  // Only the word loses its marks, so a residue has to be listed without them to match.
  qd_ustring bare;
  for (unsigned short unit : word) {
    if (!IsMark(unit)) {
      bare.push_back(unit);
    }
  }
  for (const unsigned short* residue : DontWantTheseResidues) {
    if (bare == qd_ustring(residue)) {
      return true;
    }
  }
  return false;
}

} // namespace

std::unique_ptr<AR_Evaluator> AR_Evaluator::Create(ext_tarn::ExtMorphAnalyzer* analyzer) {
  return std::make_unique<xAR_Evaluator>(analyzer);
}

double xAR_Evaluator::Score(const qd_ustring& text, bool strict) const {
  std::vector<qd_ustring> tokens;
  std::vector<bool> isWord;
  simple_ar_tokenize(text, tokens, isWord);
  double total = 0;
  size_t words = 0;
  bool nameSeen = false;
  for (size_t j = 0; j < tokens.size(); ++j) {
    if (!isWord[j]) {
      continue;
    }
    ++words;
    const qd_ustring& word = tokens[j];
    if (IsResidue(word)) {
      // Returned directly, past the floor at 0 below, so callers can tell it from a merely poor
      // score.
      return kResidueScore;
    }
    std::vector<arab::analysis_result> analyses;
    analyzer_->AnalyzeToken(word, analyses, 0);
    analyzer_->SortAndFilterForProperNames(analyses);
    if (analyses.empty()) {
      total -= kUnreadPenalty;
      continue;
    }
    bool determiner = false;
    bool name = false;
    bool foreignName = false;
    bool common = false;
    bool other = false;
    for (const arab::analysis_result& analysis : analyses) {
      if (analyzer_->IsParseANonrecognizedWord(analysis)) {
        // If this is the first analysis no flag is set, and the word is penalised like one with no
        // analyses.
        break;
      }
      determiner = FirstPos(analysis.prefix) == kDet;
      const uint16_t stemPos = FirstPos(analysis.stem);
      if (stemPos == kNounProp) {
        qd_ustring gloss;
        if (analyzer_->GetComponentGloss(analysis.stem, gloss) == 1 &&
            ForeignNameP(QD_UTIL::GenCStringU16(gloss))) {
          foreignName = true;
        } else {
          name = true;
        }
      } else if (stemPos == kNoun || stemPos == kAdj) {
        common = true;
      } else {
        other = true;
      }
    }
    // One native name reading outweighs foreign and common ones.
    if (name) {
      total += 1;
      nameSeen = true;
    } else if (foreignName) {
      // In a longer text a foreign name adds nothing, yet still counts in the divisor.
      if (tokens.size() == 1 && !determiner) {
        total += 1;
        nameSeen = true;
      }
    } else if (common) {
      if (!strict) {
        total += 1;
      } else {
        total += analyses.size() == j + 1 ? 0.5 : -0.5;
      }
    } else if (!other) {
      total -= kUnreadPenalty;
    }
  }
  // A name plus an unread word gives (1 - 0.25) / 2 = 0.375; testing words also prevents division
  // by zero.
  if ((strict && !nameSeen) || total < 0 || words == 0) {
    return 0;
  }
  return total / static_cast<double>(words);
}

} // namespace QD_VORLIX
