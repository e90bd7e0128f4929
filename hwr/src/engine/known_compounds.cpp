// A word's first selected reading B is compared with each later selected
// reading D while both are nouns. A long B (more than 6 bytes of Hangul)
// with an unknown piece gives way to a D without one: B leaves the
// selection, and a plain noun reading further down the order list without
// an unknown piece is offered just before D. A B without an unknown piece
// before a D with one ends the selection there, letting a noun reading that
// follows D stand in for D when its pieces are all known.
//
// Only the selected head of `order` is used after this step: an entry
// moved into it may also still stand further down.
#include "engine/known_compounds.h"

#include <cstring>

#include "engine/segment_profile.h"

namespace qd::hwr::engine {

namespace {

constexpr std::size_t kShortCompound = 6;

const char* HangulPart(const char* stem) {
  while (*stem != 0 && static_cast<unsigned char>(*stem) < 0x80) {
    ++stem;
  }
  return stem;
}

// The word's order list as far as it names candidates.
int OrderLength(const WordRecord& word) {
  return word.candidateCount < 0                   ? 0
         : word.candidateCount > MaxWordCandidates ? MaxWordCandidates
                                                   : word.candidateCount;
}

WordCandidate& At(WordRecord* word, int position) {
  return word->candidates[word->order[position] % MaxWordCandidates];
}

void PreferInWord(WordRecord* word) {
  const int length = OrderLength(*word);
  int selected = word->selectedCount < length ? word->selectedCount : length;
  int b = 0; // B's position
  for (int d = 1; d < selected; ++d) {
    WordCandidate& bc = At(word, b);
    WordCandidate& dc = At(word, d);
    if (bc.tag != 'N' || dc.tag != 'N') {
      break;
    }
    if (std::strlen(HangulPart(bc.stem)) <= kShortCompound) {
      continue;
    }
    const bool dUnknown = HasUnknownPiece(dc.stem);
    if (HasUnknownPiece(bc.stem)) {
      if (dUnknown) {
        b = d;
        continue;
      }
      // B leaves the selection for the first place behind it.
      const std::uint8_t leaving = word->order[b];
      std::memmove(&word->order[b], &word->order[b + 1],
                   static_cast<std::size_t>(selected - b - 1));
      word->order[selected - 1] = leaving;
      --selected;
      --d;
      const std::int32_t dCost = At(word, d).cost;
      for (int f = d + 2; f < length; ++f) {
        WordCandidate& fc = At(word, f);
        if (fc.pattern != kPatternNoun) {
          continue;
        }
        if (!HasUnknownPiece(fc.stem)) {
          fc.cost = dCost - 3;
          word->order[d + 1] = word->order[d];
          word->order[d] = word->order[f];
          ++selected;
          ++d;
        }
        break;
      }
      b = d;
      continue;
    }
    if (!dUnknown) {
      b = d;
      continue;
    }
    // B is known, D is not: the selection ends at D's place.
    int p = d;
    int e = p + 1;
    if (e >= length) {
      selected = p;
      break;
    }
    if (e < length - 1) {
      if (At(word, e).tag != 'N') {
        selected = p;
        break;
      }
      if (std::strlen(At(word, e).stem) == std::strlen(bc.stem)) {
        word->order[p] = word->order[e];
        ++p;
        ++e;
      }
    }
    WordCandidate& ec = At(word, e);
    if (ec.tag != 'N' || HasUnknownPiece(ec.stem)) {
      selected = p;
      break;
    }
    ec.cost = bc.cost - 3;
    const std::uint8_t entry = word->order[e];
    if (ec.pattern == kPatternNoun) {
      word->order[p] = word->order[0];
      word->order[0] = entry;
    } else {
      word->order[p] = entry;
    }
    selected = p + 1;
    break;
  }
  word->selectedCount = static_cast<std::uint8_t>(selected);
}

} // namespace

bool HasUnknownPiece(const char* stem) {
  const char* hangul = HangulPart(stem);
  if (*hangul == 0) {
    return false;
  }
  SegmentProfile profiles[kMostSegmentProfiles];
  if (ProfileNounSegments(hangul, profiles) == 0) {
    return false;
  }
  for (char c : profiles[0].segmentClass) {
    if (c == kUnknownSegment) {
      return true;
    }
  }
  return false;
}

void PreferKnownCompounds(SentenceRecord* sentence) {
  const int words = sentence->wordCount < 0                  ? 0
                    : sentence->wordCount > MaxSentenceWords ? MaxSentenceWords
                                                             : sentence->wordCount;
  for (int w = 0; w < words; ++w) {
    WordRecord& word = sentence->words[w];
    if (word.WordStatus != kWordAnalysed && word.selectedCount > 1) {
      PreferInWord(&word);
    }
  }
}

} // namespace qd::hwr::engine
